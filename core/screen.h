#pragma once
// From diagram coordinates to the screen. The diagram has its origin at O,
// x to the right and heights upwards, one unit per pixel; the screen has y
// downwards, so the diagram point (dx, dh) is the screen point
// (originX + dx, originY - dh).

#include "core/geometry.h"

namespace orv {

struct ScreenFrame {
    int originX = 0;
    int originY = 0;

    constexpr int X(int dx) const { return originX + dx; }
    constexpr int Y(int dh) const { return originY - dh; }
    constexpr Point At(int dx, int dh) const { return {X(dx), Y(dh)}; }
};

} // namespace orv
