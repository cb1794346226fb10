#pragma once
// The second back end of the drawing: a display list replayed on a QPainter,
// so that a diagram can be drawn as vectors (SVG, PDF, a printer) or at any
// scale with anti-aliasing. The canvas's own rasteriser stays the reference
// for the exact picture at 100 %; this one follows its geometry with pixel
// centres at half-integers, so that at scale 1 every line end lands on the
// pixel the exact picture has.
//
// It draws in the canvas's pixel units; the caller sets the painter's
// transform for the scale and the hints for anti-aliasing.

#include "core/displaylist.h"

#include <QFont>
#include <QRgb>

class QPainter;

namespace orv {

// The colours of an output. The screen palette is the window's: a black
// background, white axes, aqua, yellow and lime events. The print palette
// puts the diagram on white paper: white becomes black, black white, and
// the light colours darker shades that read on paper and on a bright
// projector.
enum class Palette { Screen, Print };

QRgb DiagramColour(QRgb colour, Palette palette);

// The window font as a vector font: DejaVu Sans Condensed at 11 pixels,
// kerning off, to be scaled by the painter.
QFont VectorWindowFont(bool bold = false);

void PaintDisplayList(QPainter& p, const DisplayList& list, Palette palette);

} // namespace orv
