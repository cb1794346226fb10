/*
 * Turns a diagram that has been shown into a picture of the part it uses, with the relations and a
 * formula picture in a column to its right. MakeFigure runs a recording diagram and FigureOf
 * copies out what is needed. From then on FigureSize, PaintFigure and FigureImage work on the
 * Figure alone, and all of them decide with the same column test, so size and painting agree.
 * PaintFigure replays the display list on a painter; FigureImage uses it too, except at scale 1
 * with an exact picture, where it recolours that picture's pixels and paints only the column.
 */
#include "output/figure.h"

#include "core/pictures.h"
#include "output/artwork.h"
#include "output/xmltext.h"
#include "qtseam/images.h"
#include "qtseam/strings.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

constexpr int kMargin = 12;        // around what the diagram drew
constexpr int kColumnMargin = 16;  // inside the column beside it
constexpr int kCaptionStep = 20;   // from one relation to the next
constexpr int kPictureGap = 12;    // between the relations and the formulas
constexpr QRgb kPanelFace = 0xFFEFEFEF;

// The part of the client area the drawing covers, apart from the background
// rectangle of the axes.
QRect DrawnBounds(const DisplayList& list)
{
    QRect bounds;
    for (const DisplayOp& op : list) {
        QRect r;
        switch (op.kind) {
        // The continue moves on to the next operation of the loop, so these two kinds never widen
        // the bounds.
        case DisplayOp::Kind::Rectangle:
        case DisplayOp::Kind::Image:
            continue;
        case DisplayOp::Kind::Line:
            r = QRect(QPoint(op.x1, op.y1), QPoint(op.x2, op.y2)).normalized();
            break;
        case DisplayOp::Kind::Arc:
        case DisplayOp::Kind::Text:
            // The second corner is exclusive here, while QRect's corner constructor includes it:
            // x1 = 10 and x2 = 20 must give a width of 10, hence the -1.
            r = QRect(QPoint(op.x1, op.y1), QPoint(op.x2 - 1, op.y2 - 1));
            break;
        case DisplayOp::Kind::Polygon:
            for (Point q : op.points)
                r = r.united(QRect(ToQPoint(q), QSize(1, 1)));
            break;
        }
        bounds = bounds.united(r);
    }
    return bounds;
}

struct Caption {
    QString text;
    QRgb colour;
};

// Empty entries are dropped, so the captions after them move up and the column's height counts
// only lines with text.
std::vector<Caption> Captions(const SidePanel& panel)
{
    std::vector<Caption> out;
    for (const SidePanel::Caption& c : panel.label)
        if (!c.text.empty())
            out.push_back({XmlSafeText(qt::ToQString(LabelCaption(c.text))), c.colour});
    return out;
}

// When both pictures are visible the first one wins; PaintColumn tests in the same order and must
// keep doing so. The empty size stands for no picture.
QSize PictureSize(const SidePanel& panel)
{
    if (panel.image1Visible)
        return kLorentzTimeSize;
    if (panel.image2Visible)
        return kLorentzPositionsSize;
    return {0, 0};
}

bool HasColumn(const Figure& f, const FigureOptions& o)
{
    return o.withPanel && !f.clientArea && (!Captions(f.panel).empty() || !PictureSize(f.panel).isEmpty());
}

struct ColumnLayout {
    int width = 0;
    int height = 0;
    int pictureTop = 0;
};

// Three captions narrower than the 200 x 300 picture give pictureTop = 16 + 3 * 20 + 12 = 88, a
// width of 200 + 2 * 16 = 232 and a height of 88 + 300 + 16 = 404.
ColumnLayout LayOutColumn(const Figure& f, const QFont& font)
{
    const std::vector<Caption> captions = Captions(f.panel);
    const QSize picture = PictureSize(f.panel);
    const QFontMetrics metrics(font);
    int widest = picture.width();
    for (const Caption& c : captions)
        widest = std::max(widest, metrics.horizontalAdvance(c.text));
    ColumnLayout l;
    l.width = widest + 2 * kColumnMargin;
    l.pictureTop = kColumnMargin + static_cast<int>(captions.size()) * kCaptionStep +
                   (captions.empty() ? 0 : kPictureGap);
    // Without a picture the gap is taken back: three captions alone give 88 - 12 + 16 = 92.
    l.height = (picture.isEmpty() ? l.pictureTop - (captions.empty() ? 0 : kPictureGap) : l.pictureTop + picture.height()) +
               kColumnMargin;
    return l;
}

QRgb ColumnPaper(Palette palette) { return palette == Palette::Print ? cl::White : kPanelFace; }

// The relations and the formula picture, in a column of the given size whose
// top-left is (0, 0). The size is the figure's, laid out in the vector font;
// the font the captions are drawn in may be narrower.
void PaintColumn(QPainter& p, const Figure& f, const FigureOptions& o, const QFont& font, QSize column)
{
    // Only pictureTop is used from this layout. It depends on the number of captions and not on
    // the font, so it matches the layout the size was taken from.
    const ColumnLayout l = LayOutColumn(f, font);
    p.fillRect(QRect(QPoint(0, 0), column), QColor::fromRgb(ColumnPaper(o.palette)));
    p.setFont(font);
    const QFontMetrics metrics(font);
    int y = kColumnMargin;
    for (const Caption& c : Captions(f.panel)) {
        // The relations keep their own colours: black, or red for a tie.
        p.setPen(QColor::fromRgb(c.colour));
        // drawText takes the baseline, so the ascent is added to make y the top of the line.
        p.drawText(QPoint(kColumnMargin, y + metrics.ascent()), c.text);
        y += kCaptionStep;
    }
    if (PictureSize(f.panel).isEmpty())
        return;
    p.save();
    p.translate(kColumnMargin, l.pictureTop);
    const QRgb ink = o.palette == Palette::Print ? cl::Black : cl::White;
    const QRgb paper = o.palette == Palette::Print ? cl::White : cl::Black;
    if (f.panel.image1Visible)
        PaintLorentzTime(p, ink, paper);
    else
        PaintLorentzPositions(p, ink, paper);
    p.restore();
}

QFont ExactBoldFont()
{
    QFont f = VectorWindowFont(true);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return f;
}

} // namespace

// The area falls back to the whole diagram area when nothing was drawn or when the drawing lies
// entirely outside it, so an empty intersection is not kept.
Figure FigureOf(const Diagram& diagram, bool wholeClient)
{
    Figure f;
    f.drawing = diagram.Drawing();
    f.exact = diagram.Surface();
    f.panel = diagram.Panel();
    f.clientArea = wholeClient;
    const QSize client = ToQSize(diagram.Client());
    if (wholeClient) {
        f.area = QRect(QPoint(0, 0), client);
    } else {
        const QRect area = ToQRect(WindowLayout::DiagramArea(diagram.Client()));
        const QRect drawn = DrawnBounds(f.drawing);
        // Bounds of 100 x 80 grow to 124 x 104 before they are cut to the diagram area.
        f.area = drawn.isEmpty() ? area : drawn.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersected(area);
        if (f.area.isEmpty())
            f.area = area;
    }
    return f;
}

Figure MakeFigure(const FigureSource& source, bool wholeClient)
{
    Diagram diagram;
    diagram.SetRecording(true);
    diagram.SetExactAngle(source.exactAngle);
    diagram.SetExploration(source.exploration);
    diagram.Start(FromQSize(source.client));
    const bool animated = diagram.Show(source.topic, source.speed, source.texts);
    if (animated && source.frame) {
        // Frames count from 0, so frame 0 takes one step and frame 5 takes six. A frame past the
        // end stops at the first step that returns false.
        for (int n = 0; n <= *source.frame; ++n)
            if (!diagram.Step())
                break;
    }
    return FigureOf(diagram, wholeClient);
}

// Widths add up and the taller part sets the height: an area of 500 x 300 beside a column of 232 x
// 404 gives 732 x 404.
QSize FigureSize(const Figure& figure, const FigureOptions& options)
{
    QSize size = figure.area.size();
    if (HasColumn(figure, options)) {
        const ColumnLayout l = LayOutColumn(figure, VectorWindowFont(true));
        size = QSize(size.width() + l.width, std::max(size.height(), l.height));
    }
    return size;
}

void PaintFigure(QPainter& p, const Figure& figure, const FigureOptions& options)
{
    const QSize size = FigureSize(figure, options);
    p.save();
    p.fillRect(QRect(0, 0, figure.area.width(), size.height()), QColor::fromRgb(DiagramColour(cl::Black, options.palette)));
    p.save();
    // The clip is set before the translation, in the figure's coordinates. With an area starting
    // at (40, 30), a point drawn at (52, 42) then lands on (12, 12).
    p.setClipRect(QRect(QPoint(0, 0), figure.area.size()));
    p.translate(-figure.area.topLeft());
    PaintDisplayList(p, figure.drawing, options.palette);
    p.restore();
    // Not every back end clips (SVG does not): what reaches below the area
    // is painted over. Left and above lies outside the picture, and the
    // column covers the right.
    if (size.height() > figure.area.height())
        p.fillRect(QRect(0, figure.area.height(), figure.area.width(), size.height() - figure.area.height()),
                   QColor::fromRgb(DiagramColour(cl::Black, options.palette)));
    if (HasColumn(figure, options)) {
        p.translate(figure.area.width(), 0);
        // What remains after the area's width is the column's width at the figure's full height,
        // so its paper reaches the bottom even beside a taller diagram.
        PaintColumn(p, figure, options, VectorWindowFont(true), size - QSize(figure.area.width(), 0));
    }
    p.restore();
}

QImage FigureImage(const Figure& figure, const FigureOptions& options, double scale)
{
    const QSize size = FigureSize(figure, options);
    QImage image(static_cast<int>(std::ceil(size.width() * scale)), static_cast<int>(std::ceil(size.height() * scale)),
                 QImage::Format_RGB32);
    if (image.isNull())
        return image; // too little memory: the caller says so
    if (scale != 1 || figure.exact.isNull()) {
        // A new QImage holds undefined pixels, and rounding up can leave an edge the scaled figure
        // covers only in part: 101 units at 1.5 are 151.5, so 152 pixels.
        image.fill(DiagramColour(cl::Black, options.palette));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.scale(scale, scale);
        PaintFigure(p, figure, options);
        return image;
    }
    // Scale 1: the exact picture's own pixels, in the palette's colours.
    image.fill(DiagramColour(cl::Black, options.palette));
    // The conversion gives four bytes a pixel, which the QRgb pointers below rely on.
    const QImage exact = ToQImage(figure.exact).copy(figure.area).convertToFormat(QImage::Format_RGB32);
    if (exact.isNull() && !figure.area.isEmpty())
        return {};
    // FigureSize is never smaller than the area in either direction, so each row and column of the
    // cut-out has its place in the image.
    for (int y = 0; y < exact.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(exact.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < exact.width(); ++x)
            to[x] = DiagramColour(from[x], options.palette);
    }
    if (HasColumn(figure, options)) {
        QPainter p(&image);
        p.translate(figure.area.width(), 0);
        PaintColumn(p, figure, options, ExactBoldFont(), size - QSize(figure.area.width(), 0));
    }
    return image;
}

} // namespace orv
