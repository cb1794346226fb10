// The redraw of the current topic: the bare axes, empty captions, then the
// topic's events in their fixed order with the texts around them.
#include "core/diagrams/diagrams.h"

#include "core/arith.h"
#include "core/explorer/explorerview.h"
#include "core/lang/words.h"

#include <cmath>

namespace orv {

namespace {

// W / divisor, formed in extended precision and rounded once.
int RoundedPart(int W, Real divisor) { return Round(W / divisor); }

// W / divisor · cos(angle), formed in extended precision and rounded once.
int RoundedPart(int W, Real divisor, Real angle) { return Round(W / divisor * Cos(angle)); }

} // namespace

std::vector<TopicEvent> TopicEvents(Topic topic, Size client)
{
    const int W = client.width();
    switch (topic) {
    case Topic::Galilean:
    case Topic::Brehme:
    case Topic::SpaceTime:
    case Topic::LorentzPositions:
    case Topic::LorentzTime:
        return {{RoundedPart(W, 4, kPi / 6), Div(W, 8), 0, ' '}};
    case Topic::Simultaneity:
        return {{RoundedPart(W, 4, kPi / 6), Div(W, 8), 0, '1'},
                {RoundedPart(W, 3, kPi / 12), Div(W, 12), 1, '2'},
                {RoundedPart(W, Real(2.5L), kPi / 9), Div(W, 8), 2, '3'}};
    case Topic::DilationK:
        return {{RoundedPart(W, 5), Div(W, 8), 1, '1'}, {RoundedPart(W, Real(3.5L)), Div(W, 4), 0, '2'}};
    case Topic::DilationKPrime:
        // Event 2 first.
        return {{RoundedPart(W, 4), Div(W, 5), 1, '2'}, {RoundedPart(W, 4), Div(W, 9), 0, '1'}};
    case Topic::Contraction1:
        return {{RoundedPart(W, 3), Div(W, 7), 1, '1'}, {RoundedPart(W, Real(4.5L)), Div(W, 5), 0, '2'}};
    case Topic::Contraction2:
        // Event 2 first.
        return {{RoundedPart(W, 3), Div(W, 7), 1, '2'}, {RoundedPart(W, Real(4.5L)), Div(W, 7), 0, '1'}};
    default:
        return {};
    }
}

namespace {

WordLanguage LanguageOfWords(const DrawContext& ctx) { return WordLanguageOf(*ctx.texts.tables, ctx.texts.slot); }

// The explorer's background for the client size, the diagram type and the
// speed: made again only when one of them (or the language of its note)
// changes. Its lines stay on a board for the labels drawn over it.
void PrepareExplorerBase(SceneState& scene, const DrawContext& ctx)
{
    const std::u16string note(WordText(Word::ExplorerUnit, LanguageOfWords(ctx)));
    SceneState::BaseKey key{ctx.client, scene.exploration.type, scene.Beta(), note};
    if (!scene.explorerBase.isNull() && key == scene.explorerBaseKey)
        return;
    // As large as the axes bitmap, so that going back to a topic puts back
    // every pixel the explorer drew.
    scene.explorerBase = CanvasImage(scene.axesBitmap.size(), cl::Black);
    scene.explorerBaseForm.clear();
    Canvas base(&scene.explorerBase);
    if (scene.recording)
        base.SetDisplayList(&scene.explorerBaseForm);
    const ExplorerView view(ctx.client, scene.exploration.type, scene.motion);
    base.SetClip(view.Area());
    view.DrawBackground(base, note, scene.explorerBoard);
    scene.explorerBaseKey = std::move(key);
    scene.explorerBaseVersion = ++scene.nextBackground;
}

// While an event is dragged: the background with every other event on it,
// their labels and the frame's placed as if the dragged one were not there,
// made again only when something but the dragged event's place changes.
void PrepareDragBase(SceneState& scene, const DrawContext& ctx)
{
    const int dragging = scene.explorerDragging;
    if (dragging < 0 || dragging >= static_cast<int>(scene.exploration.events.size())) {
        scene.dragBase = Image();
        scene.dragBaseForm.clear();
        return;
    }
    const WordLanguage language = LanguageOfWords(ctx);
    SceneState::DragKey key{scene.explorerBaseVersion, dragging, scene.exploration, static_cast<int>(language),
                            scene.explorerValues};
    key.others.events[static_cast<std::size_t>(dragging)].k = {};
    if (!scene.dragBase.isNull() && key == scene.dragBaseKey)
        return;
    scene.dragBase = CanvasImage(scene.explorerBase.size(), cl::Black);
    scene.dragBaseForm.clear();
    Canvas base(&scene.dragBase);
    if (scene.recording)
        base.SetDisplayList(&scene.dragBaseForm);
    base.Draw(0, 0, scene.explorerBase, &scene.explorerBaseForm);
    const ExplorerView view(ctx.client, scene.exploration.type, scene.motion);
    base.SetClip(view.Area());
    scene.dragBoard = scene.explorerBoard;
    view.DrawExploration(base, scene.exploration, language, scene.explorerValues, {-1, dragging}, scene.dragBoard);
    scene.dragBaseKey = std::move(key);
    scene.dragBaseVersion = ++scene.nextBackground;
}

void DrawExplorer(const SceneState& scene, const DrawContext& ctx, SidePanel& panel)
{
    const WordLanguage language = LanguageOfWords(ctx);
    const ExplorerView view(ctx.client, scene.exploration.type, scene.motion);
    Canvas& c = ctx.window;
    const Canvas::State kept = c.SaveState();
    c.SetClip(view.Area());
    // While an event is dragged the others are in the background already,
    // and its labels keep clear of theirs.
    const bool dragging = scene.explorerDragging >= 0 && !scene.dragBase.isNull();
    LabelBoard board = LabelBoard::Over(dragging ? scene.dragBoard : scene.explorerBoard);
    view.DrawExploration(c, scene.exploration, language, scene.explorerValues,
                         {dragging ? scene.explorerDragging : -1, -1}, board);
    c.ClearClip();
    c.RestoreState(kept);
    panel.lines = ExplorerPanelLines(scene.exploration, scene.motion, language);
}

// The texts and events of the current topic, on the bare axes.
bool SetUpTopic(SceneState& scene, const DrawContext& ctx, SidePanel& panel)
{
    for (SidePanel::Caption& caption : panel.label)
        caption.text.clear();
    // Only the simultaneity topic colours Label3; every redraw starts it black
    // again so that a red tie does not carry over to other topics.
    panel.label[2].colour = cl::Black;
    panel.image1Visible = false;
    panel.image2Visible = false;
    panel.lines.clear();

    const Texts& t = ctx.texts;
    auto& label = panel.label;
    // The fixed captions first: the construction on a topic's last event
    // writes the relations it reads off the picture over them.
    switch (scene.topic) {
    case Topic::Galilean:
        label[2].text = u"x' = x - vt";
        break;
    case Topic::Postulates:
        scene.frameCount = 0;
        return true;
    case Topic::Simultaneity:
        label[3].text = u"ct'2 < ct'1 = ct'3";
        break;
    case Topic::DilationK:
        label[1].text = u"x1 < x2";
        label[2].text = u"ct'2 - ct'1  " + t(row::ProperTimeKPrime);
        label[3].text = u"ct2 - ct1  " + t(row::ProperTimeK);
        break;
    case Topic::DilationKPrime:
        label[0].text = u"x'1 = x'2";
        label[1].text = u"x1 = x2";
        label[2].text = u"ct'2 - ct'1  " + t(row::ProperTimeKPrime);
        label[3].text = u"ct2 - ct1  " + t(row::ProperTimeK);
        break;
    case Topic::Contraction1:
        label[0].text = u"x'1 - x'2   " + t(row::LengthKPrime);
        label[1].text = u"x1 - x2   " + t(row::LengthK);
        label[3].text = u"ct1 < ct2";
        break;
    case Topic::Contraction2:
        label[0].text = u"x'2 - x'1   " + t(row::LengthKPrime);
        label[1].text = u"x2 - x1   " + t(row::LengthK);
        label[2].text = u"ct'1 = ct'2";
        break;
    case Topic::LorentzPositions:
        panel.image2Visible = true;
        break;
    case Topic::LorentzTime:
        panel.image1Visible = true;
        break;
    case Topic::Explorer:
        DrawExplorer(scene, ctx, panel);
        break;
    default:
        break; // no topic selected: the bare axes
    }
    const std::vector<TopicEvent> events = TopicEvents(scene.topic, ctx.client);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const TopicEvent& e = events[i];
        DrawEvent(scene, ctx, panel, e.x, e.y, e.colourIndex, e.label, i + 1 == events.size());
    }
    return false;
}

} // namespace

bool RedrawTopic(SceneState& scene, const DrawContext& ctx, SidePanel& panel)
{
    if (scene.topic == Topic::Explorer) {
        PrepareExplorerBase(scene, ctx);
        PrepareDragBase(scene, ctx);
    }
    WipeToAxes(scene, ctx.window);
    const bool animates = SetUpTopic(scene, ctx, panel);
    EndDrawing(scene, ctx.window);
    return animates;
}

} // namespace orv
