#include "core/scene.h"

#include "core/arith.h"

namespace orv {

namespace {

QImage BlankBitmap(int w, int h)
{
    QImage img(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    img.fill(cl::White); // a new bitmap is white until something is drawn
    return img;
}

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
    scene.beta = Single(0.3L);
    scene.originX = Div(cw, 10);
    scene.originY = Div(2 * ch, 3);
    InitialColours(window);

    scene.axesBitmap = BlankBitmap(Div(2 * cw, 3), ch);
    scene.axesCanvas = std::make_unique<Canvas>(&scene.axesBitmap);
    scene.frameBitmap = BlankBitmap(Div(2 * cw, 3), ch);
    scene.frameCanvas = std::make_unique<Canvas>(&scene.frameBitmap);
    scene.frameCanvas->TrackChanges(true);
    scene.frameChanges.clear();
    for (int y = 0; y < scene.frameBitmap.height(); ++y)
        scene.frameChanges.push_back({y, 0, scene.frameBitmap.width() - 1});
    InitialColours(*scene.frameCanvas);
    InitialColours(*scene.axesCanvas);
    scene.axesForm.clear();
    scene.frameForm.clear();
    if (record) {
        scene.axesCanvas->SetDisplayList(&scene.axesForm);
        scene.frameCanvas->SetDisplayList(&scene.frameForm);
    }

    Canvas& a = *scene.axesCanvas;
    // Deliberately as large as the whole client area: the bitmap is two thirds
    // as wide, so the right edge of the outline falls outside it.
    a.Rectangle(0, 0, cw, ch);
    a.MoveTo(scene.originX, scene.originY - Div(ch, 2));
    a.LineTo(scene.originX, scene.originY);
    a.LineTo(Div(cw, 2) + scene.originX, scene.originY);
    a.TextOut(scene.originX - a.TextWidth(QStringLiteral("O")), scene.originY + 1, QStringLiteral("O"));
}

} // namespace orv
