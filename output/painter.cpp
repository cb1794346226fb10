#include "output/painter.h"

#include "core/canvas.h"

#include "qtseam/images.h"
#include "qtseam/strings.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace orv {

namespace {

// The centre of the pixel (x, y).
QPointF Centre(int x, int y) { return {x + 0.5, y + 0.5}; }
QPointF Centre(Point p) { return Centre(p.x(), p.y()); }

QColor Colour(QRgb c, Palette palette) { return QColor::fromRgb(DiagramColour(c, palette)); }

// A one-unit pen; a dotted one continues its pattern where the previous
// segment left it.
void SetPen(QPainter& p, const DisplayOp& op, Palette palette)
{
    QPen pen(Colour(op.pen, palette), 1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    if (op.style == PenStyle::Dot) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({double(kDotOn), double(kDotOff)});
        pen.setDashOffset(op.phase);
    } else {
        // A square cap covers the whole start and end pixels.
        pen.setCapStyle(Qt::SquareCap);
    }
    p.setPen(pen);
}

// A dotted line paints its gaps in the brush colour, as the exact picture
// does: first the whole line in that colour, then the dots over it. (Not
// every back end knows an opaque background for dashes; this works in all.)
void PaintLine(QPainter& p, const DisplayOp& op, Palette palette)
{
    const QLineF line(Centre(op.x1, op.y1), Centre(op.x2, op.y2));
    if (op.style == PenStyle::Dot) {
        QPen gaps(Colour(op.brush, palette), 1.0);
        gaps.setCapStyle(Qt::FlatCap);
        p.setPen(gaps);
        p.drawLine(line);
    }
    SetPen(p, op, palette);
    p.drawLine(line);
}

// Degrees counter-clockwise on screen of the ray from the centre through a
// pixel.
double RayAngle(QPointF centre, Point through)
{
    const QPointF v = Centre(through) - centre;
    return std::atan2(-v.y(), v.x()) * 180.0 / 3.14159265358979323846;
}

void PaintArc(QPainter& p, const DisplayOp& op)
{
    if (op.x2 - op.x1 < 1 || op.y2 - op.y1 < 1)
        return; // an empty box draws nothing
    const QRectF box(op.x1 + 0.5, op.y1 + 0.5, op.x2 - op.x1 - 1, op.y2 - op.y1 - 1);
    const QPointF c = box.center();
    const QPointF va = Centre(op.a) - c, vb = Centre(op.b) - c;
    const bool whole = va.x() * vb.y() - va.y() * vb.x() == 0 && va.x() * vb.x() + va.y() * vb.y() >= 0;
    p.setBrush(Qt::NoBrush);
    if (whole) {
        p.drawEllipse(box);
        return;
    }
    const double start = RayAngle(c, op.a);
    double span = RayAngle(c, op.b) - start;
    while (span <= 0)
        span += 360;
    p.drawArc(box, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
}

QImage MappedImage(const QImage& image, Palette palette)
{
    if (palette == Palette::Screen)
        return image;
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = DiagramColour(line[x], palette);
    }
    return out;
}

} // namespace

QRgb DiagramColour(QRgb colour, Palette palette)
{
    colour |= 0xFF000000;
    if (palette == Palette::Screen)
        return colour;
    switch (colour) {
    case cl::Black: return cl::White;
    case cl::White: return cl::Black;
    case cl::Gray: return 0xFF5A5A5A;
    case cl::Aqua: return 0xFF0072A8;   // a deep cyan-blue
    case cl::Yellow: return 0xFFB06E00; // a dark amber
    case cl::Lime: return 0xFF168A00;   // a leaf green
    case cl::Red: return 0xFFC80000;
    case cl::Fuchsia: return 0xFF9C0090;  // a deep magenta
    case cl::Orange: return 0xFFB84A00;   // a burnt orange
    case cl::DarkGray: return 0xFFC8C8C8; // the grid, faint on paper too
    case cl::Silver: return 0xFF6E6E6E;
    default: return colour;
    }
}

QFont VectorWindowFont(bool bold)
{
    QFont f(QString::fromLatin1(kWindowFontFamily));
    f.setPixelSize(11);
    f.setBold(bold);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void PaintDisplayList(QPainter& p, const DisplayList& list, Palette palette)
{
    p.save();
    const QFont font = VectorWindowFont();
    const int ascent = WindowFont::Instance().Ascent();
    const int cell = WindowFont::Instance().CellHeight();
    for (const DisplayOp& op : list) {
        switch (op.kind) {
        case DisplayOp::Kind::Line:
            if (op.x1 == op.x2 && op.y1 == op.y2)
                break; // nothing: LineTo leaves out its end, which is its start
            PaintLine(p, op, palette);
            break;
        case DisplayOp::Kind::Rectangle:
            if (op.x2 - op.x1 < 1 || op.y2 - op.y1 < 1)
                break;
            p.fillRect(QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1), Colour(op.brush, palette));
            SetPen(p, op, palette);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(op.x1 + 0.5, op.y1 + 0.5, op.x2 - op.x1 - 1, op.y2 - op.y1 - 1));
            break;
        case DisplayOp::Kind::Arc:
            SetPen(p, op, palette);
            PaintArc(p, op);
            break;
        case DisplayOp::Kind::Polygon: {
            QPolygonF polygon;
            for (Point q : op.points)
                polygon << Centre(q);
            SetPen(p, op, palette);
            p.setBrush(Colour(op.brush, palette));
            p.drawPolygon(polygon, Qt::OddEvenFill);
            break;
        }
        case DisplayOp::Kind::Text:
            // The opaque text box in the brush colour, then the glyphs.
            p.fillRect(QRectF(op.x1, op.y1, op.textWidth, cell), Colour(op.brush, palette));
            p.setFont(font);
            p.setPen(Colour(op.ink, palette));
            p.drawText(QPointF(op.x1, op.y1 + ascent), qt::ToQString(op.text));
            break;
        case DisplayOp::Kind::Image:
            p.drawImage(QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1), MappedImage(ToQImage(op.image).convertToFormat(QImage::Format_RGB32), palette));
            break;
        }
    }
    p.restore();
}

} // namespace orv
