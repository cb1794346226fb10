#include "output/painter.h"

#include "core/canvas.h"
#include "output/xmltext.h"
#include "qtseam/images.h"
#include "qtseam/strings.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QFontMetricsF>
#include <QPolygonF>

#include <algorithm>
#include <utility>
#include <vector>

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

// The box an arc's ellipse is inscribed in, through the pixel centres, and
// its angles in sixteenths of a degree; false when it draws nothing.
struct ArcShape {
    QRectF box;
    bool whole = false;
    int start = 0;
    int span = 0;
};

bool ShapeOfArc(const DisplayOp& op, ArcShape& arc)
{
    if (op.x2 - op.x1 < 1 || op.y2 - op.y1 < 1)
        return false; // an empty box draws nothing
    arc.box = QRectF(op.x1 + 0.5, op.y1 + 0.5, op.x2 - op.x1 - 1, op.y2 - op.y1 - 1);
    const QPointF c = arc.box.center();
    const QPointF va = Centre(op.a) - c, vb = Centre(op.b) - c;
    arc.whole = va.x() * vb.y() - va.y() * vb.x() == 0 && va.x() * vb.x() + va.y() * vb.y() >= 0;
    const double start = RayAngle(c, op.a);
    double span = RayAngle(c, op.b) - start;
    while (span <= 0)
        span += 360;
    arc.start = static_cast<int>(std::lround(start * 16));
    arc.span = static_cast<int>(std::lround(span * 16));
    return true;
}

void PaintArc(QPainter& p, const DisplayOp& op)
{
    ArcShape arc;
    if (!ShapeOfArc(op, arc))
        return;
    p.setBrush(Qt::NoBrush);
    if (arc.whole)
        p.drawEllipse(arc.box);
    else
        p.drawArc(arc.box, arc.start, arc.span);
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
    case cl::Violet: return 0xFF6A2BC2;   // the light cone: a deep violet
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

namespace {

// What the display list is painted with.
struct Fonts {
    QFont font = VectorWindowFont();
    int ascent = WindowFont::Instance().Ascent();
    int cell = WindowFont::Instance().CellHeight();
};

// Shown as the canvas shows it: a character it has no glyph for, such as a
// control character, takes no room, and XML does not allow most of them.
QString ShownText(const DisplayOp& op) { return XmlSafeText(qt::ToQString(op.text)); }

void PaintOp(QPainter& p, const DisplayOp& op, Palette palette, const Fonts& fonts)
{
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
        p.fillRect(QRectF(op.x1, op.y1, op.textWidth, fonts.cell), Colour(op.brush, palette));
        p.setFont(fonts.font);
        p.setPen(Colour(op.ink, palette));
        p.drawText(QPointF(op.x1, op.y1 + fonts.ascent), ShownText(op));
        break;
    case DisplayOp::Kind::Image:
        p.drawImage(QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1), MappedImage(ToQImage(op.image).convertToFormat(QImage::Format_RGB32), palette));
        break;
    }
}

// Where an op may paint, in pixel units (pixel centres at +0.5, a one-unit
// pen): within this box.
QRectF Reach(const DisplayOp& op, const Fonts& fonts)
{
    switch (op.kind) {
    case DisplayOp::Kind::Line:
        return QRectF(QPointF(std::min(op.x1, op.x2), std::min(op.y1, op.y2)),
                      QPointF(std::max(op.x1, op.x2) + 1, std::max(op.y1, op.y2) + 1));
    case DisplayOp::Kind::Polygon: {
        QRectF box;
        for (Point q : op.points)
            box |= QRectF(q.x(), q.y(), 1, 1);
        return box;
    }
    case DisplayOp::Kind::Text: {
        // The glyphs of the vector font may reach a little past the cell.
        const double wide = QFontMetricsF(fonts.font).horizontalAdvance(ShownText(op));
        return QRectF(op.x1, op.y1, std::max<double>(op.textWidth, wide), fonts.cell).adjusted(-2, -2, 2, 2);
    }
    case DisplayOp::Kind::Rectangle:
    case DisplayOp::Kind::Arc:
    case DisplayOp::Kind::Image: break;
    }
    return QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1);
}

QPainterPath Stroke(const DisplayOp& op, const QPainterPath& path, bool dotted)
{
    QPainterPathStroker stroker;
    stroker.setWidth(1.0);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setCapStyle(dotted ? Qt::FlatCap : Qt::SquareCap);
    if (dotted) {
        stroker.setDashPattern(QList<qreal>{double(kDotOn), double(kDotOff)});
        stroker.setDashOffset(op.phase);
    }
    return stroker.createStroke(path);
}

// The outline of a pen's stroke along a path: the brush-coloured gaps of a
// dotted pen first, then the pen's own.
void StrokeShapes(const DisplayOp& op, Palette palette, const QPainterPath& path,
                  std::vector<std::pair<QPainterPath, QColor>>& shapes)
{
    if (op.style == PenStyle::Dot) {
        QPainterPathStroker gaps;
        gaps.setWidth(1.0);
        gaps.setCapStyle(Qt::FlatCap);
        shapes.emplace_back(gaps.createStroke(path), Colour(op.brush, palette));
        shapes.emplace_back(Stroke(op, path, true), Colour(op.pen, palette));
    } else {
        shapes.emplace_back(Stroke(op, path, false), Colour(op.pen, palette));
    }
}

// An op as filled outlines in their colours, in the order they are painted:
// what a back end that cannot clip is given, cut to the clip.
std::vector<std::pair<QPainterPath, QColor>> Shapes(const DisplayOp& op, Palette palette, const Fonts& fonts)
{
    std::vector<std::pair<QPainterPath, QColor>> shapes;
    QPainterPath path;
    switch (op.kind) {
    case DisplayOp::Kind::Line:
        if (op.x1 == op.x2 && op.y1 == op.y2)
            break;
        path.moveTo(Centre(op.x1, op.y1));
        path.lineTo(Centre(op.x2, op.y2));
        StrokeShapes(op, palette, path, shapes);
        break;
    case DisplayOp::Kind::Rectangle: {
        if (op.x2 - op.x1 < 1 || op.y2 - op.y1 < 1)
            break;
        QPainterPath fill;
        fill.addRect(QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1));
        shapes.emplace_back(fill, Colour(op.brush, palette));
        path.addRect(QRectF(op.x1 + 0.5, op.y1 + 0.5, op.x2 - op.x1 - 1, op.y2 - op.y1 - 1));
        StrokeShapes(op, palette, path, shapes);
        break;
    }
    case DisplayOp::Kind::Arc: {
        ArcShape arc;
        if (!ShapeOfArc(op, arc))
            break;
        if (arc.whole) {
            path.addEllipse(arc.box);
        } else {
            path.arcMoveTo(arc.box, arc.start / 16.0);
            path.arcTo(arc.box, arc.start / 16.0, arc.span / 16.0);
        }
        StrokeShapes(op, palette, path, shapes);
        break;
    }
    case DisplayOp::Kind::Polygon: {
        QPolygonF polygon;
        for (Point q : op.points)
            polygon << Centre(q);
        path.addPolygon(polygon);
        path.closeSubpath();
        path.setFillRule(Qt::OddEvenFill);
        shapes.emplace_back(path, Colour(op.brush, palette));
        StrokeShapes(op, palette, path, shapes);
        break;
    }
    case DisplayOp::Kind::Text: {
        QPainterPath box;
        box.addRect(QRectF(op.x1, op.y1, op.textWidth, fonts.cell));
        shapes.emplace_back(box, Colour(op.brush, palette));
        path.addText(QPointF(op.x1, op.y1 + fonts.ascent), fonts.font, ShownText(op));
        shapes.emplace_back(path, Colour(op.ink, palette));
        break;
    }
    case DisplayOp::Kind::Image: break;
    }
    return shapes;
}

// An op kept to its clip. Most back ends clip; the SVG writer ignores a clip,
// so there what reaches past it is cut off the op's outlines, and a text
// that does is drawn as outlines (one that keeps inside stays text).
void PaintClipped(QPainter& p, const DisplayOp& op, Palette palette, const Fonts& fonts)
{
    const QRectF clip = ToQRect(*op.clip);
    const QRectF reach = Reach(op, fonts);
    if (clip.contains(reach))
        return PaintOp(p, op, palette, fonts);
    if (!clip.intersects(reach))
        return;
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::SVG) {
        p.save();
        p.setClipRect(clip, Qt::IntersectClip);
        PaintOp(p, op, palette, fonts);
        p.restore();
        return;
    }
    if (op.kind == DisplayOp::Kind::Image) {
        const QRectF target = QRectF(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1) & clip;
        const QImage image = MappedImage(ToQImage(op.image).convertToFormat(QImage::Format_RGB32), palette);
        p.drawImage(target, image, target.translated(-op.x1, -op.y1));
        return;
    }
    QPainterPath inside;
    inside.addRect(clip);
    p.save();
    p.setPen(Qt::NoPen);
    for (const auto& [shape, colour] : Shapes(op, palette, fonts))
        p.fillPath(shape.intersected(inside), colour);
    p.restore();
}

} // namespace

void PaintDisplayList(QPainter& p, const DisplayList& list, Palette palette)
{
    p.save();
    const Fonts fonts;
    for (const DisplayOp& op : list) {
        if (op.clip)
            PaintClipped(p, op, palette, fonts);
        else
            PaintOp(p, op, palette, fonts);
    }
    p.restore();
}

} // namespace orv
