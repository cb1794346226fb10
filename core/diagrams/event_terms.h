#pragma once
// Inside the diagrams: the stored terms of the event being plotted, shared by
// the event plotter and the per-topic constructions.
//
// Every value here is a single as the plotter stored it (the tilt as the
// motion holds it); the derived points
// are formed from those singles in extended precision and rounded only by the
// caller, once, so that every coordinate matches the plotter's own.

#include "core/diagrams/diagrams.h"
#include "core/arith.h"
#include "core/screen.h"

namespace orv::detail {

struct EventTerms {
    Tilt tilt; // of the topic's rule, from the scene's motion
    int x = 0;
    int y = 0;
    bool isLast = false;
    float r = 0.0f;
    float ux = 0.0f;
    float uy = 0.0f;
    float perpSin = 0.0f;
    float perpCos = 0.0f;

    // Q, the foot of the perpendicular from the event onto the tilted axis.
    Real Qx() const { return (static_cast<Real>(ux) - perpCos) * r; }
    Real Qh() const { return (static_cast<Real>(uy) + perpSin) * r; }
    // Q rounded to a pixel: its offset right of O and its height above O.
    int QX() const { return Round(Qx()); }
    int QH() const { return Round(Qh()); }
};

// The drawing that belongs to the current topic, step 2 of DrawEvent: lines
// that join or project the topic's events, and on the last event of topics
// 4 to 8 the relation texts of the side panel.
void DrawTopicConstruction(SceneState& scene, const DrawContext& ctx, SidePanel& panel, const EventTerms& e);

// Font names the diagrams switch between. Names match without regard to case.
inline constexpr std::string_view SymbolFont() { return "Symbol"; }
inline constexpr std::string_view PlainFont() { return "Ms Sans Serif"; }

} // namespace orv::detail
