#pragma once
// A figure: a diagram as it leaves the program for a slide, a worksheet or
// paper. It is the part of the client area that the diagram uses (not the
// black under the side panel), and beside it, unless left out, the side
// panel's relations in their colours and the formula picture that shows.
//
// A figure is drawn in the canvas's pixel units: its exact form at scale 1
// is made of the exact picture's own pixels; every other form (a scale, SVG,
// PDF, print) replays the diagram's display list on a painter.

#include "core/diagram.h"
#include "core/displaylist.h"
#include "core/lang/texts.h"
#include "core/topic.h"
#include "output/painter.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>

class QPainter;

namespace orv {

// What to draw: a topic at a speed for a client size, in a language, and for
// the postulates a frame of the animation.
struct FigureSource {
    QSize client{1024, 709};
    Topic topic = Topic::Galilean;
    int speed = 30;
    Texts texts;
    std::optional<int> frame;
    bool exactAngle = false;
    Exploration exploration; // the explorer's events
};

struct FigureOptions {
    Palette palette = Palette::Screen;
    bool withPanel = true; // the relations and the formula picture beside the diagram
};

struct Figure {
    DisplayList drawing; // what the client area shows, as a display list
    Image exact;         // the same as the exact picture's pixels, shared
    SidePanel panel;
    QRect area;          // the part of the client area the figure shows
    bool clientArea = false; // the whole client area, nothing beside it
};

// Draws the source on a recording diagram and keeps what a figure needs:
// the area the diagram uses (the bounds of what it drew, with a margin,
// within the diagram area of the window), or with `wholeClient` the whole
// client area as the window's surface holds it.
Figure MakeFigure(const FigureSource& source, bool wholeClient = false);
// The same from a diagram that already shows what is wanted and records.
Figure FigureOf(const Diagram& diagram, bool wholeClient = false);

// The figure's size in pixel units.
QSize FigureSize(const Figure& figure, const FigureOptions& options);

// Paints the figure with its top-left at (0, 0) in pixel units; set the
// painter's transform for another scale and its hints for anti-aliasing.
void PaintFigure(QPainter& p, const Figure& figure, const FigureOptions& options);

// The figure as an image, `scale` image pixels per unit (the size rounded
// up). Scale 1 in the screen palette is the exact picture's pixels; other
// scales are drawn with anti-aliasing through the display list.
QImage FigureImage(const Figure& figure, const FigureOptions& options, double scale);

} // namespace orv
