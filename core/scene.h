#pragma once
// SceneState: the values every diagram is drawn from: the topic, the motion of
// K' (speed and tilts, computed once when the speed changes), the tilt rule,
// the origin O, the background bitmap with the K axes, the animation's frame
// count and the events the plotter records for the topic's comparisons. The origin and the bitmaps are laid out for one client size by
// SceneStartup().
//
// It holds no widget and draws nothing by itself; Diagram owns one and runs the
// start-up, the redraws and the animation on it.

#include "core/arith.h"
#include "core/canvas.h"
#include "core/displaylist.h"
#include "core/explorer/exploration.h"
#include "core/labels.h"
#include "core/motion.h"
#include "core/image.h"
#include "core/screen.h"
#include "core/topic.h"

#include <array>
#include <vector>

namespace orv {

struct SceneState {
    SceneState() = default;
    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;

    Topic topic = Topic::Galilean;
    // The speed in whole percent of c, and the motion made from it.
    int percent = 30;
    Motion motion;
    // The tilt of the ct axis: tan phi = beta (the program's own picture, the
    // default) or, exactly, sin phi = beta, with which every perpendicular
    // reading is a true coordinate of the Lorentz transformation. The
    // Galilean diagram keeps tan phi = v/c, exact for it.
    bool exactAngle = false;
    int originX = 0;
    int originY = 0;
    Image axesBitmap; // one byte a pixel (CanvasImage)
    int frameCount = 0;
    // What the window's surface holds: the pixels of a background (kAxes:
    // axesBitmap; a positive number: that version of explorerBase; none)
    // wherever windowChanges does not say otherwise. A redraw and an
    // animation frame then restore only those pixels instead of copying the
    // whole bitmap; the result is the same to the pixel.
    static constexpr int kHoldsNothing = -1;
    static constexpr int kAxes = 0;
    int windowHolds = kHoldsNothing;
    std::vector<Span> windowChanges;
    // The pixels the last redraw or animation frame put back to the bare
    // axes; with windowChanges, the pixels it drew, all a window needs to
    // show anew.
    std::vector<Span> restored;
    // Indexed by the event's label digit 1..3; entry 0 is unused.
    std::array<int, 4> eventX{};
    std::array<int, 4> eventY{};
    std::array<int, 4> eventTiltHeight{};
    // axesBitmap as a display list, kept only while the scene records (for a
    // vector picture of the diagram).
    DisplayList axesForm;
    bool recording = false;

    // The explorer: the student's events, and the background it is drawn on
    // (grid and the axes of both frames for a client size, a type and a
    // speed), made anew when one of those changes.
    Exploration exploration;
    bool explorerValues = true; // the readings' numbers written on the picture
    Image explorerBase;
    DisplayList explorerBaseForm;
    LabelBoard explorerBoard; // the background's lines, for the labels
    int explorerBaseVersion = 0;
    // While an event is dragged, the picture of everything but that event
    // (explorerBase with the other events on it): a move then puts back and
    // draws only what the dragged event changes. Versions of both backgrounds
    // come from one counter, so that windowHolds tells them apart.
    int explorerDragging = -1;
    Image dragBase;
    DisplayList dragBaseForm;
    LabelBoard dragBoard; // with the other events' lines and every label but the dragged event's
    int dragBaseVersion = 0;
    int nextBackground = 0;
    struct DragKey {
        int baseVersion = 0;
        int dragging = -1;
        Exploration others; // the exploration with the dragged event's place left out
        int language = 0;
        bool values = true;
        friend bool operator==(const DragKey&, const DragKey&) = default;
    } dragBaseKey;
    struct BaseKey {
        Size client;
        DiagramType type = DiagramType::Brehme;
        float beta = 0.0f;
        std::u16string note;
        friend bool operator==(const BaseKey&, const BaseKey&) = default;
    } explorerBaseKey;
    // What the window's surface held right of axesBitmap when the animation
    // started: a frame keeps to the bitmap's size, so what it draws past it
    // is put back from here.
    Image besideAxes;

    ScreenFrame Screen() const { return {originX, originY}; }
    float Beta() const { return motion.Beta(); }
    // The rule the current topic is drawn with.
    TiltRule Rule() const { return exactAngle && topic != Topic::Galilean ? TiltRule::Sine : TiltRule::Tangent; }
    const Tilt& DrawnTilt() const { return motion.TiltFor(Rule()); }
    // The slope of the tilted axis, dx per unit of height, as the lines
    // parallel to it are drawn: beta itself in the default picture.
    Real AxisSlope() const { return exactAngle ? DrawnTilt().Slope() : static_cast<Real>(Beta()); }
};

// The scene start-up: the first topic, beta 0.3 as a single, the origin, the
// window canvas colours, and the K axes with "O" drawn into axesBitmap. cw
// and ch are the client width and height. With `record`, axesForm keeps the
// axes as a display list.
void SceneStartup(SceneState& scene, Canvas& window, int cw, int ch, bool record = false);

// Puts the bare axes (for the explorer, its background) on the window's
// surface: the whole bitmap the first time, afterwards only the pixels
// changed since (the window canvas tracks its changes), listed in `restored`.
void WipeToAxes(SceneState& scene, Canvas& window);
// Ends a redraw or a frame: what the window canvas drew (windowChanges) is
// what the next wipe restores.
void EndDrawing(SceneState& scene, Canvas& window);

} // namespace orv
