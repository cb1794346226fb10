/*
 * Draws the program's pictures in code: the information balloon, the icon, and the two derivations
 * of the Lorentz formulas. A derivation passes through two stages: MathSetter measures and nests
 * boxes, each carrying a closure that can draw it, then SetFormulas places them line by line and
 * runs the closures. The closures draw with the painter's current pen, so the ink colour is set
 * once, in SetFormulas. Measuring and drawing text with QFont needs a running QGuiApplication. The
 * string lists repeat the painted formulas as plain text, so a change to one has to be made in the
 * other.
 */
#include "output/artwork.h"

#include "core/pictures.h"
#include "qtseam/images.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace orv {

namespace {

// Navy serves both forms of the icon. The tile's edge and the light line have their colours
// written out in each form, so a change there has to be made twice.
constexpr QRgb kNavy = qRgb(0, 0, 128);
constexpr QRgb kGrey = qRgb(128, 128, 128);
constexpr QRgb kSilver = qRgb(192, 192, 192);

} // namespace

// ---------------------------------------------------------------------------
// The information balloon.

QImage InfoBalloon()
{
    // This format has no transparency, so the silver fill stays visible around the balloon.
    QImage image(34, 39, QImage::Format_RGB32);
    image.fill(kSilver);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    QPainterPath balloon;
    balloon.addEllipse(QRectF(0.5, 0.5, 29, 26));
    QPolygonF tail;
    tail << QPointF(7.5, 20.5) << QPointF(4.5, 34.5) << QPointF(16.5, 24.5);
    QPainterPath tailPath;
    tailPath.addPolygon(tail);
    tailPath.closeSubpath();
    // United into one outline, so that the black pen does not draw a line across the place where
    // the tail leaves the ellipse.
    balloon = balloon.united(tailPath);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kGrey));
    // The shadow goes first, so that the balloon covers all but its edge. Shifted by 3, the
    // ellipse's right side moves from 29.5 to 32.5 and the tail's tip from 34.5 to 37.5, both
    // still inside the 34 by 39 image.
    p.drawPath(balloon.translated(3, 3));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(balloon);

    const QColor blue(0, 0, 255);
    p.fillRect(QRect(14, 5, 3, 3), blue);   // the dot
    p.fillRect(QRect(13, 10, 4, 2), blue);  // the stem with its serifs
    p.fillRect(QRect(14, 12, 3, 8), blue);
    p.fillRect(QRect(12, 20, 7, 2), blue);
    return image;
}

// ---------------------------------------------------------------------------
// The program's icon.

namespace {

// Drawn on a 48-unit grid: a light tile, the K axes with arrowheads, the K'
// axes tilted toward the light line (tan phi = 1/2) and the light line itself.
void PaintIconVector(QPainter& p, int size)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    // From here on coordinates and pen widths count in grid units: at size 96 the factor is 2, and
    // the 1.5 pen of the tile's edge comes out 3 pixels wide.
    p.scale(size / 48.0, size / 48.0);

    QLinearGradient paper(0, 2, 0, 46);
    paper.setColorAt(0, QColor(255, 255, 255));
    paper.setColorAt(1, QColor(226, 231, 244));
    p.setPen(QPen(QColor(112, 122, 168), 1.5));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(2.75, 2.75, 42.5, 42.5), 7, 7);

    const QColor navy(kNavy);
    const QPointF o(13, 36);
    QPen light(QColor(224, 150, 0), 2, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths count in pen widths, so 1.5 with a pen of 2 gives dashes and gaps of 3 units.
    light.setDashPattern({1.5, 1.5});
    p.setPen(light);
    p.drawLine(o, o + QPointF(24, -24));

    // The ends (12, 24) and (24, 12) mirror each other in the 45-degree light line; moving one
    // axis means moving the other by the same swap.
    QPen primed(navy, 2, Qt::SolidLine, Qt::FlatCap);
    p.setPen(primed);
    p.drawLine(o, o + QPointF(12, -24));
    p.drawLine(o, o + QPointF(24, -12));

    // The K axes come after the tilted ones and cover their flat ends at O. The upright shaft ends
    // at 13, and its square cap adds 1.75, up to 11.25, where the arrowhead (6.5 to 15) is already
    // wider than the shaft.
    p.setPen(QPen(navy, 3.5, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(o, QPointF(o.x(), 13));
    p.drawLine(o, QPointF(35, o.y()));
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawPolygon(QPolygonF({QPointF(o.x(), 6.5), QPointF(o.x() - 5, 15), QPointF(o.x() + 5, 15)}));
    p.drawPolygon(QPolygonF({QPointF(41.5, o.y()), QPointF(33, o.y() - 5), QPointF(33, o.y() + 5)}));
}

// The same picture at 16 x 16, set pixel by pixel: thin lines would blur.
QImage IconSixteen()
{
    Image image = PixelArt({
        ".bbbbbbbbbbbbbb.",
        "bwwwwwwwwwwwwwwb",
        "bwwNwwwwwwwwwwwb",
        "bwNNNwwwwwwwywwb",
        "bwwNwwwNwwwwwwwb",
        "bwwNwwwNwwywwwwb",
        "bwwNwwNwwwwwwwwb",
        "bwwNwwNwywwwwwwb",
        "bwwNwNwwwwNNwwwb",
        "bwwNwNwwNNwwwwwb",
        "bwwNNwNNwwwwwwwb",
        "bwwNNNwwwwwwNwwb",
        "bwwNNNNNNNNNNNwb",
        "bwwwwwwwwwwwNwwb",
        "bwwwwwwwwwwwwwwb",
        ".bbbbbbbbbbbbbb.",
    }, {{'b', qRgb(112, 122, 168)}, {'w', qRgb(255, 255, 255)}, {'N', kNavy}, {'y', qRgb(224, 150, 0)}});
    // The copy has pixels of its own, so the result does not depend on `image`, which is destroyed
    // on return.
    return ToQImage(image).copy();
}

} // namespace

QImage ProgramIcon(int size)
{
    // A size below 1 gives a null image, and nothing is painted.
    if (size < 1)
        return {};
    if (size == 16)
        return IconSixteen();
    // The pixels of a new QImage are undefined, so the fill must come before the painting. It also
    // keeps the corners outside the rounded tile transparent.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintIconVector(p, size);
    return image;
}

// ---------------------------------------------------------------------------
// Formula pictures: a small box layout in the manner of a math typesetter.
// A box knows its width and how far its ink reaches above and below the
// baseline; rows, fractions, roots and superscripts are boxes made of boxes.

namespace {

// A measured piece of a formula. `paint` takes the left edge and the baseline, and draws without
// clipping, so a size that is too small makes neighbours overlap. The closures own copies of their
// fonts, texts and inner boxes; a Box can therefore be copied, and can outlive the MathSetter that
// made it.
struct Box {
    int width = 0;
    int ascent = 0;   // rows of ink above the baseline
    int descent = 0;  // rows of ink from the baseline down
    std::function<void(QPainter&, int x, int baseline)> paint;
    int Height() const { return ascent + descent; }
};

// Its methods only build boxes. Each combining method works out the outer size first and then
// moves the parts into the closure; after that move the parts can no longer be measured.
class MathSetter {
public:
    explicit MathSetter(int pixelSize)
        : upright_(Font(pixelSize, false)), italic_(Font(pixelSize, true)),
          script_(Font(pixelSize * 3 / 4, false)),
          space_(std::max(2, pixelSize / 4))
    {
        // The fraction bars sit on the math axis: the middle of the minus sign.
        const QRect minus = QFontMetrics(upright_).tightBoundingRect(QStringLiteral("\u2212"));
        // Heights above the baseline are negative in the rectangle, hence the sign: top -6 and
        // bottom -5 give an axis of 5.
        axis_ = -(minus.top() + minus.bottom()) / 2;
    }

    // Variables are italic; digits, operators and function names upright.
    Box Var(const QString& text) const { return Run(italic_, text); }
    Box Up(const QString& text) const { return Run(upright_, text); }
    Box Script(const QString& text) const { return Run(script_, text); }

    // The closure does nothing but must be there: Row calls `paint` on every box, and an empty
    // std::function would throw.
    static Box Space(int width) { return Box{width, 0, 0, [](QPainter&, int, int) {}}; }
    Box Thin() const { return Space(std::max(2, space_ * 2 / 3)); }
    // A relation or a binary operator with the space around it.
    Box Rel(const QString& op) const { return Row({Space(space_ + 1), Up(op), Space(space_ + 1)}); }
    // At a pixel size of 14, space_ is 14 / 4 = 3, so an operator gets 3 pixels on each side and a
    // relation 4.
    Box Bin(const QString& op) const { return Row({Space(space_), Up(op), Space(space_)}); }

    // Sets boxes side by side on one baseline without gaps; any space has to be a box of its own.
    // An empty list gives a box of no size.
    static Box Row(std::vector<Box> boxes)
    {
        Box row;
        for (const Box& b : boxes) {
            row.width += b.width;
            row.ascent = std::max(row.ascent, b.ascent);
            row.descent = std::max(row.descent, b.descent);
        }
        row.paint = [boxes = std::move(boxes)](QPainter& p, int x, int baseline) {
            for (const Box& b : boxes) {
                b.paint(p, x, baseline);
                x += b.width;
            }
        };
        return row;
    }

    // A built-up fraction: numerator and denominator centred over and under
    // a one-pixel bar that reaches a little beyond both.
    Box Frac(Box num, Box den) const
    {
        const int gap = 2, overhang = 1;
        Box f;
        f.width = std::max(num.width, den.width) + 2 * overhang;
        // The height is taken from the bar, which lies on the axis and not on the baseline. With
        // an axis of 5, a numerator 10 high and a denominator 11 high, the ascent is 5 + 2 + 10 =
        // 17 and the descent 1 + 2 + 11 - 5 = 9.
        f.ascent = axis_ + gap + num.Height();
        f.descent = 1 + gap + den.Height() - axis_;
        const int axis = axis_;
        // `gap` can be used inside without being captured because it is a compile-time constant;
        // computed at run time, it would have to be captured like the axis.
        f.paint = [num = std::move(num), den = std::move(den), w = f.width, axis](QPainter& p, int x, int baseline) {
            const int bar = baseline - axis;
            p.fillRect(QRect(x, bar, w, 1), p.pen().color());
            // Raised by its own descent, so that the numerator's lowest ink, not its baseline,
            // stays two rows clear of the bar.
            num.paint(p, x + (w - num.width) / 2, bar - gap - num.descent);
            den.paint(p, x + (w - den.width) / 2, bar + 1 + gap + den.ascent);
        };
        return f;
    }

    // A radical sign: a short rising tick, a heavy stroke down to the foot,
    // a thin stroke up to the vinculum, which covers the whole radicand.
    Box Sqrt(Box radicand) const
    {
        const int clearance = 2;
        // With a radicand 10 rows high this is 13: the line lies 13 rows above the baseline, two
        // rows stay free, and the radicand begins at the tenth.
        const int top = radicand.ascent + clearance + 1;  // the vinculum row, above the baseline
        // At least one row, so that the foot stands on the baseline row when the radicand has no
        // ink below it.
        const int bottom = std::max(radicand.descent, 1);
        // Grows with the height so that the slope stays similar: 13 above and 1 below give 14 / 3
        // = 4 pixels.
        const int rise = std::max(3, (top + bottom) / 3);  // width of the up-stroke
        const int lead = 4;                                // tick and down-stroke
        Box r;
        r.width = lead + rise + radicand.width + 1;
        r.ascent = top;
        r.descent = bottom;
        r.paint = [radicand = std::move(radicand), top, bottom, rise, lead](QPainter& p, int x, int baseline) {
            const int yTop = baseline - top;
            const int yFoot = baseline + bottom - 1;
            const int yTick = yFoot - (top + bottom) * 2 / 5;
            p.drawLine(x, yTick + 1, x + 1, yTick);                  // the tick
            // The pen is one pixel wide, so the weight comes from two parallel lines one pixel
            // apart.
            p.drawLine(x + 1, yTick, x + lead - 1, yFoot);            // heavy stroke down
            p.drawLine(x + 2, yTick, x + lead, yFoot);
            p.drawLine(x + lead, yFoot, x + lead + rise - 1, yTop);   // thin stroke up
            p.drawLine(x + lead + rise - 1, yTop, x + lead + rise + radicand.width, yTop);
            radicand.paint(p, x + lead + rise, baseline);
        };
        return r;
    }

    // A superscript in the script size, raised from the baseline.
    Box Sup(Box base, Box exponent) const
    {
        // The first term puts the exponent's top two rows above the base: ascents of 11 and 7 give
        // 6, and 6 + 7 = 13. The second takes over for a low base: with ascents of 4 and 7 the
        // first is -1, and the exponent is raised by 2 instead.
        const int raise = std::max(base.ascent - exponent.ascent + 2, exponent.ascent * 2 / 5);
        Box s;
        s.width = base.width + 1 + exponent.width;
        s.ascent = std::max(base.ascent, raise + exponent.ascent);
        s.descent = std::max(base.descent, exponent.descent - raise);
        s.paint = [base = std::move(base), exponent = std::move(exponent), raise](QPainter& p, int x, int baseline) {
            base.paint(p, x, baseline);
            exponent.paint(p, x + base.width + 1, baseline - raise);
        };
        return s;
    }

    // Parentheses that grow with what they enclose: text glyphs while the
    // contents fit a line of text, drawn arcs beyond.
    Box Parens(Box inside) const
    {
        const Box open = Up(QStringLiteral("("));
        const Box close = Up(QStringLiteral(")"));
        // Both directions must fit; contents that reach too far only below the baseline also get
        // the drawn arcs.
        if (inside.ascent <= open.ascent && inside.descent <= open.descent)
            return Row({open, inside, close});
        const int ascent = inside.ascent + 1;
        const int descent = inside.descent + 1;
        // Contents of 17 above and 9 below become 18 and 10, so the bow is 28 / 7 = 4. Small
        // contents keep a bow of 3.
        const int bow = std::max(3, (ascent + descent) / 7);
        Box b;
        b.width = bow + 2 + inside.width + 2 + bow;
        b.ascent = ascent;
        b.descent = descent;
        b.paint = [inside = std::move(inside), ascent, descent, bow](QPainter& p, int x, int baseline) {
            // Must stay the same sum as b.width, or the right arc moves away from the place Row
            // has kept for it.
            const int w = bow + 2 + inside.width + 2 + bow;
            const double yTop = baseline - ascent + 0.5;
            const double yBottom = baseline + descent - 0.5;
            const double yMid = (yTop + yBottom) / 2;
            // Smoothing and the wider pen are for the arcs alone. All boxes share one painter, so
            // without the restore before the contents are painted, fraction bars and roots would
            // be drawn with them too.
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setBrush(Qt::NoBrush);
            QPen pen = p.pen();
            pen.setWidthF(1.2);
            p.setPen(pen);
            QPainterPath left;
            left.moveTo(x + bow + 0.5, yTop);
            // The control point lies outside the box, but the curve goes only halfway to it. With
            // a bow of 4 the ends are at x + 4.5, the control point at x - 0.9 and the middle of
            // the arc at x + 1.8.
            left.quadTo(x + 0.5 - bow * 0.35, yMid, x + bow + 0.5, yBottom);
            QPainterPath right;
            right.moveTo(x + w - bow - 0.5, yTop);
            right.quadTo(x + w - 0.5 + bow * 0.35, yMid, x + w - bow - 0.5, yBottom);
            p.drawPath(left);
            p.drawPath(right);
            p.restore();
            inside.paint(p, x + bow + 2, baseline);
        };
        return b;
    }

private:
    // Sizes are in pixels, not points, so the layout does not change with the screen's resolution.
    // If the family is not installed Qt substitutes another, and the boxes follow, since they are
    // measured with the same QFont that draws them.
    static QFont Font(int pixelSize, bool italic)
    {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(pixelSize);
        f.setItalic(italic);
        f.setHintingPreference(QFont::PreferFullHinting);
        // Grey anti-aliasing only: colour fringes would break the white on black.
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::PreferAntialias));
        f.setKerning(false);
        return f;
    }

    static Box Run(const QFont& font, const QString& text)
    {
        const QFontMetrics fm(font);
        const QRect ink = fm.tightBoundingRect(text);
        Box b;
        // A slanted letter can reach past its advance; the larger value keeps the next box clear
        // of it. right() is the last ink column, hence the + 1.
        b.width = std::max(fm.horizontalAdvance(text), ink.right() + 1);
        b.ascent = std::max(0, -ink.top());
        // Ink from -10 to 2 has an ascent of 10 and a descent of 3, counting the baseline row. Ink
        // wholly above the baseline, such as a minus sign, gives 0.
        b.descent = std::max(0, ink.bottom() + 1);
        b.paint = [font, text](QPainter& p, int x, int baseline) {
            // Set on every call, as the painter still has the font of whichever run was drawn
            // before.
            p.setFont(font);
            p.drawText(QPoint(x, baseline), text);
        };
        return b;
    }

    QFont upright_, italic_, script_;
    int space_ = 3;
    int axis_ = 4;
};

// One line of a derivation, split at its equals sign.
struct Formula {
    // The equals sign is in neither side: SetFormulas adds it, which lets it line the signs up.
    Box left;
    Box right;
};

// Sets the formulas one under the other with equal space above, between and
// below them. The equals signs line up when the widest sides fit the picture
// side by side; otherwise every formula is centred on its own.
void SetFormulas(QPainter& p, int width, int height, const MathSetter& m, const std::vector<Formula>& formulas,
                 QRgb ink, QRgb paper)
{
    // The caller's painter may be in use for more than this, so its pen, brush, font and hints are
    // put back at the end.
    p.save();
    p.fillRect(QRect(0, 0, width, height), QColor::fromRgb(paper));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(QPen(QColor::fromRgb(ink), 1));
    p.setBrush(Qt::NoBrush);

    const Box equals = m.Rel(QStringLiteral("="));
    int leftMax = 0, rightMax = 0, inkHeight = 0;
    for (const Formula& f : formulas) {
        leftMax = std::max(leftMax, f.left.width);
        rightMax = std::max(rightMax, f.right.width);
        inkHeight += std::max({f.left.Height(), f.right.Height(), equals.Height()});
    }
    const int margin = 4;
    // One wide left side and one wide right side can rule alignment out even if they belong to
    // different lines and each line would fit by itself.
    const bool aligned = leftMax + equals.width + rightMax <= width - 2 * margin;
    const int alignedLeft = (width - (leftMax + equals.width + rightMax)) / 2;

    const int gaps = static_cast<int>(formulas.size()) + 1;
    // Seven formulas make 8 gaps. With 100 rows left over each gap is 12, the six inner ones take
    // 72, and the first line starts at (100 - 72) / 2 = 14. Ink higher than the picture makes the
    // gap negative and pushes the lines together, so a longer derivation needs a higher picture.
    // An empty list still divides by 1.
    const int gap = (height - inkHeight) / gaps;
    int y = (height - inkHeight - gap * (gaps - 2)) / 2;  // what is left over goes to the margins
    for (const Formula& f : formulas) {
        const int ascent = std::max({f.left.ascent, f.right.ascent, equals.ascent});
        const int descent = std::max({f.left.descent, f.right.descent, equals.descent});
        const int baseline = y + ascent;
        const int total = f.left.width + equals.width + f.right.width;
        // When aligned, a narrower left side starts further right: 40 wide under a maximum of 60
        // starts 20 pixels in, and its equals sign falls in the common column.
        const int x = aligned ? alignedLeft + leftMax - f.left.width : (width - total) / 2;
        f.left.paint(p, x, baseline);
        equals.paint(p, x + f.left.width, baseline);
        f.right.paint(p, x + f.left.width + equals.width, baseline);
        y = baseline + descent + gap;
    }
    p.restore();
}

QImage FormulaImage(int width, int height, const std::function<void(QPainter&)>& paint)
{
    // The pixels start undefined, so `paint` has to cover the whole image, as SetFormulas does
    // with its first fillRect.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    paint(p);
    return image;
}

constexpr int kFormulaPixelSize = 14;

const QString kBeta = QStringLiteral("\u03b2");
const QString kGamma = QStringLiteral("\u03b3");
const QString kAlpha = QStringLiteral("\u03b1");
// The same character whose middle gives MathSetter its axis, so fraction bars and minus signs stay
// level.
const QString kMinus = QStringLiteral("\u2212");
const QString kPrime = QStringLiteral("\u2032");

// The pieces the two derivations share.
struct Pieces {
    // Only a reference: the setter must be declared before the Pieces that use it and live as
    // long. The boxes made here do not need it afterwards.
    const MathSetter& m;

    Box Primed(const QString& var) const { return MathSetter::Row({m.Var(var), MathSetter::Space(1), m.Up(kPrime)}); }
    Box Trig(const QString& name) const { return MathSetter::Row({m.Up(name), m.Thin(), m.Var(kAlpha)}); }
    Box RootOneMinusBetaSquared() const
    {
        return m.Sqrt(MathSetter::Row({m.Up(QStringLiteral("1")), m.Bin(kMinus),
                                       m.Sup(m.Var(kBeta), m.Script(QStringLiteral("2")))}));
    }
    Box VxOverCSquared() const
    {
        return m.Frac(m.Var(QStringLiteral("vx")), m.Sup(m.Var(QStringLiteral("c")), m.Script(QStringLiteral("2"))));
    }
    std::vector<Formula> Opening() const
    {
        // These lines rest on sin alpha = beta. For beta = 0.6 the root is 0.8, which is cos
        // alpha, and gamma is 1 / 0.8 = 1.25.
        return {
            {m.Var(kBeta), m.Frac(m.Var(QStringLiteral("v")), m.Var(QStringLiteral("c")))},
            {m.Var(kGamma), m.Frac(m.Up(QStringLiteral("1")), RootOneMinusBetaSquared())},
            {Trig(QStringLiteral("cos")), RootOneMinusBetaSquared()},
        };
    }
};

} // namespace

void PaintLorentzTime(QPainter& p, QRgb ink, QRgb paper)
{
    const MathSetter m(kFormulaPixelSize);
    const Pieces k{m};
    using R = MathSetter;
    const Box c = m.Var(QStringLiteral("c"));
    const Box t = m.Var(QStringLiteral("t"));
    const Box x = m.Var(QStringLiteral("x"));
    const Box ctPrime = R::Row({c, m.Thin(), k.Primed(QStringLiteral("t"))});
    const Box ctMinusXSin = R::Row({c, m.Thin(), t, m.Bin(kMinus), x, m.Thin(), k.Trig(QStringLiteral("sin"))});

    std::vector<Formula> formulas = k.Opening();
    // The four lines are one equation rewritten, so they must stay equal. With beta = 0.6, ct = 10
    // and x = 5 the right side is 10 - 3 = 7, and ct' is 7 / 0.8 = 8.75, the same as 1.25 times 7.
    formulas.push_back({R::Row({ctPrime, m.Thin(), k.Trig(QStringLiteral("cos"))}), ctMinusXSin});
    formulas.push_back({ctPrime, m.Frac(ctMinusXSin, k.Trig(QStringLiteral("cos")))});
    // Here sin alpha is replaced by v/c and both sides are divided by c, which turns x sin alpha
    // into vx/c² and ct' into t'.
    formulas.push_back({k.Primed(QStringLiteral("t")),
                        m.Frac(R::Row({t, m.Bin(kMinus), k.VxOverCSquared()}), k.RootOneMinusBetaSquared())});
    formulas.push_back({k.Primed(QStringLiteral("t")),
                        R::Row({m.Var(kGamma), m.Thin(), m.Parens(R::Row({t, m.Bin(kMinus), k.VxOverCSquared()}))})});
    // The layout starts at the painter's origin and has the fixed picture size; a caller who wants
    // it elsewhere or larger transforms the painter first.
    SetFormulas(p, kLorentzTimeSize.width(), kLorentzTimeSize.height(), m, formulas, ink, paper);
}

QImage LorentzTimePicture()
{
    // White ink on black paper. PaintLorentzTime takes both colours, so a caller with a painter of
    // its own can choose others.
    return FormulaImage(kLorentzTimeSize.width(), kLorentzTimeSize.height(),
                        [](QPainter& p) { PaintLorentzTime(p, 0xFFFFFFFF, 0xFF000000); });
}

void PaintLorentzPositions(QPainter& p, QRgb ink, QRgb paper)
{
    const MathSetter m(kFormulaPixelSize);
    const Pieces k{m};
    using R = MathSetter;
    const Box xPrime = k.Primed(QStringLiteral("x"));
    const Box xMinusVt = R::Row({m.Var(QStringLiteral("x")), m.Bin(kMinus), m.Var(QStringLiteral("v")), m.Thin(),
                                 m.Var(QStringLiteral("t"))});

    std::vector<Formula> formulas = k.Opening();
    // With beta = 0.6, x = 11 and ct = 5, vt is 3 and the right side 8; x' is then 8 / 0.8 = 10,
    // and the last line gives 1.25 times 8, again 10.
    formulas.push_back({R::Row({xPrime, m.Thin(), k.Trig(QStringLiteral("cos"))}), xMinusVt});
    formulas.push_back({xPrime, m.Frac(xMinusVt, k.Trig(QStringLiteral("cos")))});
    // Only the denominator changes, by the third line of Opening(), which equates cos alpha with
    // the root.
    formulas.push_back({xPrime, m.Frac(xMinusVt, k.RootOneMinusBetaSquared())});
    formulas.push_back({xPrime, R::Row({m.Var(kGamma), m.Thin(), m.Parens(xMinusVt)})});
    SetFormulas(p, kLorentzPositionsSize.width(), kLorentzPositionsSize.height(), m, formulas, ink, paper);
}

QStringList LorentzTimeFormulas()
{
    // One entry for each painted line in the same order: three from Opening(), then the four that
    // PaintLorentzTime adds.
    return {QStringLiteral("\u03b2 = v/c"),
            QStringLiteral("\u03b3 = 1/\u221a(1 \u2212 \u03b2\u00b2)"),
            QStringLiteral("cos \u03b1 = \u221a(1 \u2212 \u03b2\u00b2)"),
            QStringLiteral("ct' cos \u03b1 = ct \u2212 x sin \u03b1"),
            QStringLiteral("ct' = (ct \u2212 x sin \u03b1)/cos \u03b1"),
            QStringLiteral("t' = (t \u2212 vx/c\u00b2)/\u221a(1 \u2212 \u03b2\u00b2)"),
            QStringLiteral("t' = \u03b3(t \u2212 vx/c\u00b2)")};
}

QStringList LorentzPositionsFormulas()
{
    // Follows PaintLorentzPositions in the same way. Primes are plain apostrophes here, while the
    // picture uses U+2032.
    return {QStringLiteral("\u03b2 = v/c"),
            QStringLiteral("\u03b3 = 1/\u221a(1 \u2212 \u03b2\u00b2)"),
            QStringLiteral("cos \u03b1 = \u221a(1 \u2212 \u03b2\u00b2)"),
            QStringLiteral("x' cos \u03b1 = x \u2212 vt"),
            QStringLiteral("x' = (x \u2212 vt)/cos \u03b1"),
            QStringLiteral("x' = (x \u2212 vt)/\u221a(1 \u2212 \u03b2\u00b2)"),
            QStringLiteral("x' = \u03b3(x \u2212 vt)")};
}

QImage LorentzPositionsPicture()
{
    return FormulaImage(kLorentzPositionsSize.width(), kLorentzPositionsSize.height(),
                        [](QPainter& p) { PaintLorentzPositions(p, 0xFFFFFFFF, 0xFF000000); });
}

} // namespace orv
