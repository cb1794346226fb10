#pragma once
// The space-time diagrams: the redraw of the current topic (Timer1Timer's
// work), the event plotter DrawEvent with the per-topic constructions, and
// one step of the light-front animation of the postulates topic.
//
// Everything here draws on a Canvas and reads the SceneState; the side panel
// is a plain value that the window copies into its labels and pictures. No
// widget is known here.

#include "core/canvas.h"
#include "core/geometry.h"
#include "core/lang/texts.h"
#include "core/scene.h"
#include "core/topic.h"

#include <array>
#include <string>
#include <vector>

namespace orv {

// What the side panel shows: Label1..Label5 with their font colours, and
// whether Image1 (Lorentz for time) and Image2 (Lorentz for positions) show.
struct SidePanel {
    struct Caption {
        std::u16string text;
        Rgb colour = cl::Black;
    };
    std::array<Caption, 5> label; // label[0] is Label1
    bool image1Visible = false;
    bool image2Visible = true;
    // The explorer's coordinates and relations, one a line (the topics have
    // none).
    std::vector<std::u16string> lines;
};

// The three colours of event constructions.
constexpr std::array<Rgb, 3> eventColours = {cl::Aqua, cl::Yellow, cl::Lime};

// Everything a drawing routine needs besides the scene: the window canvas,
// the current client size (read at every use by the window) and the texts of
// the current language.
struct DrawContext {
    Canvas& window;
    Size client;
    Texts texts;
};

// An event of a topic: where it lies (right of O, above O, in pixels of the
// client), its colour and its label digit (' ' for none).
struct TopicEvent {
    int x;
    int y;
    int colourIndex;
    char label;
};
// The events of a topic for a client size, in the order they are plotted.
std::vector<TopicEvent> TopicEvents(Topic topic, Size client);

// The redraw of the current topic. Returns true when the topic's set-up starts
// the light-front animation (the postulates): the caller then enables the
// pause button, switches the animation timer on, and frameCount is already 0.
bool RedrawTopic(SceneState& scene, const DrawContext& ctx, SidePanel& panel);

// The event plotter: one event of the current topic.
void DrawEvent(SceneState& scene, const DrawContext& ctx, SidePanel& panel, int x, int y, int colourIndex,
               char labelChar, bool isLast);

// One animation step on the window canvas of a client of the given size.
// Returns false when the limit was reached: nothing was drawn and the caller
// switches the animation timer off.
bool AnimationStep(SceneState& scene, Canvas& window, Size client);

} // namespace orv
