#pragma once
// Diagram: one diagram on a surface of a client's size. It owns the surface
// image, the canvas that draws on it, the scene state and the side panel, and
// runs the start-up for a client size, the redraw of a topic at a speed and the
// steps of the light-front animation, always in the same order. The window
// shows its surface, the render tool writes it out, tests and benchmarks look
// at it: none of them repeats the sequence.
//
// It knows no widget and no timer: whoever owns it decides when to redraw and
// when to step, and copies the side panel into whatever shows it.

#include "core/arith.h"
#include "core/canvas.h"
#include "core/diagrams/diagrams.h"
#include "core/displaylist.h"
#include "core/geometry.h"
#include "core/image.h"
#include "core/layout.h"
#include "core/lang/texts.h"
#include "core/scene.h"
#include "core/topic.h"


#include <memory>

namespace orv {

class Diagram {
public:
    Diagram() = default;
    explicit Diagram(Size client) { Start(client); }
    Diagram(const Diagram&) = delete;
    Diagram& operator=(const Diagram&) = delete;

    // Lays everything out for a client size: a black surface of that size,
    // its canvas, and the scene start-up (first topic, 30 %, the axes).
    void Start(Size client);
    // Keeps, besides the pixels, the display list of what the surface shows
    // (Drawing()); takes effect at the next Start.
    void SetRecording(bool on) { recording_ = on; }
    bool Started() const { return canvas_ != nullptr; }
    Size Client() const { return surface_.size(); }

    // The explorer computes with the exact speed, the topics with the stored
    // single: a change of topic keeps the speed and changes its motion.
    void SetTopic(Topic topic);
    // The exact tilt (sin phi = beta) instead of the default (tan phi = beta);
    // it stays through later starts.
    void SetExactAngle(bool exact) { scene_.exactAngle = exact; }
    // The speed in whole percent of c, stored as the single beta (the
    // explorer takes -99 to 99).
    void SetSpeed(int percent);
    // The explorer's events and worldlines, drawn when the topic is the
    // explorer.
    void SetExploration(const Exploration& exploration) { scene_.exploration = exploration; }
    const Exploration& GetExploration() const { return scene_.exploration; }
    // The event being dragged (or -1): until it is let go, a redraw draws
    // only that event over a picture of the others, which is the whole
    // picture with that event drawn last. Letting go draws all in order.
    void SetExplorerDragging(int index) { scene_.explorerDragging = index; }
    int ExplorerDragging() const { return scene_.explorerDragging; }
    // Whether the explorer writes the readings' numbers on the picture.
    void SetExplorerValues(bool shown) { scene_.explorerValues = shown; }

    // Redraws the current topic in the given texts; true when the topic starts
    // the light-front animation. The client size is the surface's, or, for a
    // window whose size is read at every use, the one given.
    bool Redraw(const Texts& texts) { return Redraw(texts, Client()); }
    bool Redraw(const Texts& texts, Size client);
    // SetTopic, SetSpeed and Redraw in one.
    bool Show(Topic topic, int percent, const Texts& texts);
    // One step of the animation; false when it has reached its limit.
    bool Step() { return Step(Client()); }
    bool Step(Size client);

    // One byte a pixel: indexes into CanvasColourTable().
    const Image& Surface() const { return surface_; }
    // The pixels of the surface that the last redraw or animation step
    // changed, all a window needs to show anew: those it put back to the bare
    // axes (what the step before drew) and those it drew.
    const std::vector<Span>& Restored() const { return scene_.restored; }
    const std::vector<Span>& Drawn() const { return scene_.windowChanges; }
    // What the surface shows since the last redraw or animation step, when
    // recording.
    const DisplayList& Drawing() const { return drawing_; }
    Canvas& WindowCanvas() { return *canvas_; }
    SceneState& Scene() { return scene_; }
    const SceneState& Scene() const { return scene_; }
    SidePanel& Panel() { return panel_; }
    const SidePanel& Panel() const { return panel_; }

private:
    DrawContext Context(const Texts& texts, Size client) { return {*canvas_, client, texts}; }
    void UpdateMotion();

    Image surface_;
    std::unique_ptr<Canvas> canvas_;
    SceneState scene_;
    SidePanel panel_;
    DisplayList drawing_;
    bool recording_ = false;
};

} // namespace orv
