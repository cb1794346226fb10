#pragma once
// A display list: what a canvas drew, call by call, with the pen, brush and
// font each call used. The exact rasteriser of the canvas makes the window's
// pixels; a display list lets another back end draw the same picture as
// vectors (SVG, PDF, print) or at another scale.
//
// Coordinates are the canvas's own integer pixel coordinates, with their
// meaning: a line from its start pixel towards its end pixel, a rectangle
// covering columns x1..x2-1 and rows y1..y2-1, an arc of the ellipse inscribed
// in such a box, counter-clockwise on screen from the ray through `a` to the
// ray through `b`, text with the top-left of its cell at the given point.

#include "core/colours.h"
#include "core/geometry.h"
#include "core/image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

struct DisplayOp {
    enum class Kind : std::uint8_t { Line, Rectangle, Arc, Polygon, Text, Image };
    Kind kind = Kind::Line;
    Rgb pen = cl::Black;
    Rgb brush = cl::White;
    Rgb ink = cl::Black;             // the font colour of a text
    PenStyle style = PenStyle::Solid;
    int phase = 0;                   // where a dotted line's pattern stands at its start pixel
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Line: from, to; Rectangle, Arc, Image: the box
    Point a, b;                      // Arc: the start and end ray points
    std::vector<Point> points;       // Polygon
    std::u16string text;             // Text, as shown (the Greek letters of "Symbol" already mapped)
    int textWidth = 0;               // Text: the width of its cell
    orv::Image image;                // Image: a bitmap that has no display list of its own, shared
    // When set, the op shows only inside it: a bitmap's own list copied onto
    // a canvas keeps to the bitmap, as its pixels do.
    std::optional<Rect> clip;
};

using DisplayList = std::vector<DisplayOp>;

} // namespace orv
