#include "core/scene.h"

#include "core/arith.h"

namespace orv {

namespace {

// A new bitmap is white until something is drawn.
Image BlankBitmap(int w, int h) { return CanvasImage(Size(w, h), cl::White); }

void InitialColours(Canvas& c)
{
    c.SetPenColor(cl::White);
    c.SetBrushColor(cl::Black);
    c.SetFontColor(cl::White);
}

} // namespace

void SceneStartup(SceneState& scene, Canvas& window, int cw, int ch, bool record)
{
    scene.topic = Topic::Galilean;
    scene.percent = 30;
    scene.motion = Motion(Single(Real(0.3L)));
    scene.originX = Div(cw, 10);
    scene.originY = Div(2 * ch, 3);
    InitialColours(window);

    scene.axesBitmap = BlankBitmap(Div(2 * cw, 3), ch);
    scene.windowHolds = SceneState::kHoldsNothing;
    scene.recording = record;
    scene.explorerBase = Image();
    scene.explorerBaseForm.clear();
    scene.explorerBaseKey = {};
    scene.windowChanges.clear();
    scene.restored.clear();
    scene.frameCount = 0;
    scene.axesForm.clear();
    scene.besideAxes = Image();
    Canvas a(&scene.axesBitmap);
    InitialColours(a);
    if (record)
        a.SetDisplayList(&scene.axesForm);

    // Deliberately as large as the whole client area: the bitmap is two thirds
    // as wide, so the right edge of the outline falls outside it.
    a.Rectangle(0, 0, cw, ch);
    a.MoveTo(scene.originX, scene.originY - Div(ch, 2));
    a.LineTo(scene.originX, scene.originY);
    a.LineTo(Div(cw, 2) + scene.originX, scene.originY);
    a.TextOut(scene.originX - a.TextWidth(u"O"), scene.originY + 1, u"O");
}

void WipeToAxes(SceneState& scene, Canvas& window)
{
    // Anything drawn since the last redraw or frame ended (usually nothing),
    // and what that one drew, are put back: they are what is restored.
    const bool explorer = scene.topic == Topic::Explorer && !scene.explorerBase.isNull();
    const bool dragging = explorer && scene.explorerDragging >= 0 && !scene.dragBase.isNull();
    const Image& background = dragging ? scene.dragBase : explorer ? scene.explorerBase : scene.axesBitmap;
    const DisplayList* form = dragging ? &scene.dragBaseForm : explorer ? &scene.explorerBaseForm : &scene.axesForm;
    const int held = dragging ? scene.dragBaseVersion : explorer ? scene.explorerBaseVersion : SceneState::kAxes;
    std::vector<Span>& restored = scene.restored;
    window.TakeChanges(restored);
    if (scene.windowHolds == held && window.Tracking()) {
        if (restored.empty())
            restored.swap(scene.windowChanges);
        else
            restored.insert(restored.end(), scene.windowChanges.begin(), scene.windowChanges.end());
        scene.windowChanges.clear();
        window.RestoreSpans(background, restored, form, false);
    } else {
        window.Draw(0, 0, background, form);
        scene.windowHolds = window.Tracking() ? held : SceneState::kHoldsNothing;
        scene.windowChanges.clear();
        window.TakeChanges(restored);
    }
}

void EndDrawing(SceneState& scene, Canvas& window)
{
    window.TakeChanges(scene.windowChanges);
}

} // namespace orv
