/*
 * Draws lines, rectangles, arcs, polygons, text and pictures into the pixels of an image, either
 * indexed or with 32-bit colours, and can record the same calls in a display list. A shape or text
 * call captures its geometry and colours in one entry, Emit hands it to Rasterise, and the list
 * then takes the entry over. Every rasterising path runs Begin before it touches a pixel, because
 * the pixel pointer and the clip limits set there are what Put, FillRow and CopyRun work with.
 * Colours become inks through InkOf, which keeps the image's colour table and its copy here in
 * step. Written spans are reported as changes, which a caller can take and later hand to
 * RestoreSpans to put back just those pixels.
 */
#include "core/canvas.h"

#include "core/arith.h"
#include "core/displaylist.h"
#include "core/utf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace orv {


// ---------------------------------------------------------------------------
// Window font: with kerning off a text is the plain sequence of its glyphs,
// so drawing from the table is exactly what the font would draw.

WindowFont::WindowFont()
{
    // Glyphs with small codes are indexed by the code itself, so that Find reaches them without a
    // search. The others stay in the sorted table only.
    for (int i = 0; i < glyphtable::kGlyphCount; ++i)
        if (glyphtable::kGlyphs[i].ch < low_.size())
            low_[glyphtable::kGlyphs[i].ch] = &glyphtable::kGlyphs[i];
}

const WindowFont& WindowFont::Instance()
{
    static const WindowFont font;
    return font;
}

int WindowFont::CellHeight() const { return glyphtable::kCellHeight; }

int WindowFont::Ascent() const { return glyphtable::kAscent; }

const char* WindowFont::ResolvedFamily() const { return glyphtable::kFamily; }

const glyphtable::Glyph* WindowFont::Find(char16_t c) const
{
    if (c < low_.size())
        return low_[c];
    // The binary search needs kGlyphs in ascending order of ch. lower_bound gives the first glyph
    // not below c, which may be a later one or the end, hence the test for equality before it is
    // returned.
    const glyphtable::Glyph* end = glyphtable::kGlyphs + glyphtable::kGlyphCount;
    const glyphtable::Glyph* g =
        std::lower_bound(glyphtable::kGlyphs, end, c, [](const glyphtable::Glyph& e, char16_t v) { return e.ch < v; });
    return g != end && g->ch == c ? g : nullptr;
}

int WindowFont::Advance(char16_t c) const
{
    const glyphtable::Glyph* g = Find(c);
    // A character without a glyph has no advance, and Glyph gives it no pixels, so it leaves no
    // gap. Measuring and drawing both go through here and therefore agree.
    return g ? g->advance : 0;
}

std::span<const glyphtable::PixelOffset> WindowFont::Glyph(char16_t c) const
{
    const glyphtable::Glyph* g = Find(c);
    if (!g)
        return {};
    return {glyphtable::kPixels + g->first, static_cast<std::size_t>(g->count)};
}

char16_t SymbolToGreek(char16_t c)
{
    // One character maps to one character, so a translated text keeps its length. Letters without
    // a case, such as 'b', come back as they are.
    switch (c) {
    case 'a': return 0x03B1; // alpha
    case 'c': return 0x03C7; // chi
    case 'o': return 0x03BF; // omicron
    case 's': return 0x03C3; // sigma
    case 't': return 0x03C4; // tau
    case 'x': return 0x03BE; // xi
    case 'X': return 0x039E; // Xi
    default: return c;
    }
}

std::u16string SymbolToGreek(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& ch : out)
        ch = SymbolToGreek(ch);
    return out;
}

// ---------------------------------------------------------------------------

namespace {

bool Drawable(const Image* image)
{
    return image && !image->isNull();
}

} // namespace

const std::vector<Rgb>& CanvasColourTable()
{
    // The diagrams' eleven colours first; the explorer's after them.
    static const std::vector<Rgb> table = {cl::Black, cl::White, cl::Gray,  cl::Silver,  cl::Aqua,   cl::Yellow,
                                           cl::Lime,  cl::Red,   cl::Blue,  cl::Navy,    cl::Olive,  cl::Fuchsia,
                                           cl::Orange, cl::DarkGray, cl::Violet};
    return table;
}

Image CanvasImage(Size size, Rgb fill)
{
    Image image(size, Image::Format::Indexed8);
    image.setColorTable(CanvasColourTable());
    const std::vector<Rgb>& table = CanvasColourTable();
    // The table's colours are opaque, so the alpha bits are set before the comparison. A fill
    // colour that is not in the table becomes index 0, which is black.
    const auto at = std::find(table.begin(), table.end(), fill | 0xFF000000);
    image.fill(at == table.end() ? 0 : static_cast<std::uint32_t>(at - table.begin()));
    return image;
}

// An image that is missing or null is replaced by the member refused_, so image_ is never a null
// pointer and the other methods need no test for one. The format and the table must be read before
// the three inks are looked up, since InkOf depends on both.
Canvas::Canvas(Image* image) : image_(Drawable(image) ? image : &refused_)
{
    indexed_ = image_->format() == Image::Format::Indexed8;
    if (indexed_)
        table_ = image_->colorTable();
    penInk_ = InkOf(pen_);
    brushInk_ = InkOf(brush_);
    fontInk_ = InkOf(fontColor_);
}

// Gives the value that is stored in a pixel: the opaque colour itself, or its index in the table
// of an indexed image. An unknown colour is appended, so a lookup can change the image: with the
// 15 colours of CanvasColourTable, the first new one gets index 15.
Canvas::Ink Canvas::InkOf(Rgb c)
{
    c |= 0xFF000000;
    if (!indexed_)
        return c;
    const auto at = std::find(table_.begin(), table_.end(), c);
    if (at != table_.end())
        return static_cast<Ink>(at - table_.begin());
    if (table_.size() >= 256)
        return 0; // a full table: no room for another colour
    // Both tables grow together. If they differed, indices would name other colours in the image
    // than here, and SameLayout would compare against the wrong table.
    table_.push_back(c);
    image_->setColor(static_cast<int>(table_.size() - 1), c);
    return static_cast<Ink>(table_.size() - 1);
}

// The pixels of the image for one drawing call: taken once (which detaches a
// shared image once), then written through directly.
void Canvas::Begin()
{
    bits_ = image_->isNull() ? nullptr : image_->bits();
    stride_ = image_->bytesPerLine();
    width_ = image_->width();
    height_ = image_->height();
    // The limits are half-open: left_ and top_ are the first pixel inside, right_ and bottom_ the
    // first one outside. A clip at x = 10 with width 5 allows columns 10 to 14. On an image of
    // width 0, right_ is at most 0, so no column passes.
    left_ = std::max(clip_.x(), 0);
    top_ = std::max(clip_.y(), 0);
    right_ = std::min(clipped_ ? clip_.x() + clip_.width() : width_, width_);
    bottom_ = std::min(clipped_ ? clip_.y() + clip_.height() : height_, height_);
}

// A pixel that already has the colour is left alone and not counted as
// changed: whatever gave it that colour is either the background or was
// counted itself.
inline void Canvas::Put(int x, int y, Ink ink)
{
    if (x < left_ || y < top_ || x >= right_ || y >= bottom_)
        return;
    // The row offset is computed in ptrdiff_t, so that y times the stride does not overflow an int
    // on a large image.
    std::uint8_t* row = bits_ + static_cast<std::ptrdiff_t>(y) * stride_;
    if (indexed_) {
        if (row[x] == ink)
            return;
        row[x] = static_cast<std::uint8_t>(ink);
    } else {
        if (reinterpret_cast<Rgb*>(row)[x] == ink)
            return;
        reinterpret_cast<Rgb*>(row)[x] = ink;
    }
    Changed(y, x, x);
}

// Columns x0 to x1 of row y, both within the image.
inline void Canvas::FillRow(int y, int x0, int x1, Ink ink)
{
    // The whole run is reported as changed, without Put's comparison with the old pixels. Nothing
    // is clipped here either: callers pass x0 <= x1, already limited to the image.
    Changed(y, x0, x1);
    std::uint8_t* row = bits_ + static_cast<std::ptrdiff_t>(y) * stride_;
    if (indexed_)
        std::memset(row + x0, static_cast<int>(ink), static_cast<std::size_t>(x1 - x0 + 1));
    else
        std::fill(reinterpret_cast<Rgb*>(row) + x0, reinterpret_cast<Rgb*>(row) + x1 + 1, ink);
}

void Canvas::SetPenColor(Rgb c)
{
    pen_ = c | 0xFF000000;
    penInk_ = InkOf(pen_);
}

void Canvas::SetPenStyle(PenStyle s) { penStyle_ = s; }

void Canvas::SetBrushColor(Rgb c)
{
    brush_ = c | 0xFF000000;
    brushInk_ = InkOf(brush_);
}

void Canvas::SetFontColor(Rgb c)
{
    fontColor_ = c | 0xFF000000;
    fontInk_ = InkOf(fontColor_);
}

void Canvas::SetFontName(std::string_view name) { fontName_ = name; }

// The clip, the image and the list being recorded are not part of the state, so RestoreState
// leaves them as they are.
Canvas::State Canvas::SaveState() const { return {pos_, pen_, penStyle_, brush_, fontColor_, fontName_, dotPhase_}; }

void Canvas::RestoreState(const State& s)
{
    pos_ = s.pos;
    pen_ = s.pen;
    penStyle_ = s.penStyle;
    brush_ = s.brush;
    fontColor_ = s.fontColor;
    fontName_ = s.fontName;
    dotPhase_ = s.dotPhase;
    // The state holds colours, not inks, so the inks have to be derived again. Without this the
    // next call would draw with the inks of the colours just replaced.
    penInk_ = InkOf(pen_);
    brushInk_ = InkOf(brush_);
    fontInk_ = InkOf(fontColor_);
}

bool Canvas::Symbol() const
{
    constexpr std::string_view symbol = "symbol";
    return fontName_.size() == symbol.size() &&
           std::equal(fontName_.begin(), fontName_.end(), symbol.begin(), [](char a, char b) {
               // Only the letters A to Z are lowered, independent of the locale, so "Symbol" and
               // "SYMBOL" both match.
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

// ---------------------------------------------------------------------------
// The verbs: each one records its call once, as a display-list entry with
// its geometry resolved and the pen, brush and font it draws with, and the
// pixels are drawn from that entry (Rasterise). A list being recorded keeps
// the entry.

DisplayOp Canvas::Op(DisplayOp::Kind kind) const
{
    DisplayOp op;
    op.kind = kind;
    op.pen = pen_;
    op.brush = brush_;
    op.style = penStyle_;
    return op;
}

void Canvas::Emit(DisplayOp&& op)
{
    // The pixels come first because the entry is moved into the list afterwards, which may leave
    // its points and text empty.
    Rasterise(op);
    if (list_)
        list_->push_back(std::move(op));
}

void Canvas::MoveTo(int x, int y)
{
    pos_ = {x, y};
    // The dot pattern starts afresh at a new position, whereas successive LineTo calls carry it on
    // from one line to the next.
    dotPhase_ = 0;
}

void Canvas::LineTo(int x, int y)
{
    DisplayOp op = Op(DisplayOp::Kind::Line);
    // The entry keeps the phase at which its dots begin, and Rasterise sets dotPhase_ back to it.
    // Drawing then advances dotPhase_ along the line, which is where the next LineTo picks it up.
    op.phase = dotPhase_;
    op.x1 = pos_.x();
    op.y1 = pos_.y();
    op.x2 = x;
    op.y2 = y;
    pos_ = {x, y};
    Emit(std::move(op));
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    DisplayOp op = Op(DisplayOp::Kind::Rectangle);
    // The corners may come in either order. The smaller coordinates are inside the shape and the
    // larger ones just outside it, so equal coordinates give an empty shape.
    op.x1 = std::min(x1, x2);
    op.y1 = std::min(y1, y2);
    op.x2 = std::max(x1, x2);
    op.y2 = std::max(y1, y2);
    Emit(std::move(op));
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DisplayOp op = Op(DisplayOp::Kind::Arc);
    op.x1 = std::min(x1, x2);
    op.y1 = std::min(y1, y2);
    op.x2 = std::max(x1, x2);
    op.y2 = std::max(y1, y2);
    // The two points only give directions from the centre, so they stay as passed and are not
    // sorted along with the corners of the box.
    op.a = {x3, y3};
    op.b = {x4, y4};
    Emit(std::move(op));
}

void Canvas::Polygon(std::span<const Point> points)
{
    DisplayOp op = Op(DisplayOp::Kind::Polygon);
    op.points.assign(points.begin(), points.end());
    Emit(std::move(op));
}

int Canvas::TextWidth(std::u16string_view text) const
{
    const WindowFont& font = WindowFont::Instance();
    const bool symbol = Symbol();
    int w = 0;
    for (char16_t ch : text)
        w += font.Advance(symbol ? SymbolToGreek(ch) : ch);
    return w;
}

int Canvas::TextHeight(std::u16string_view) const { return WindowFont::Instance().CellHeight(); }

void Canvas::TextOut(int x, int y, std::u16string_view text)
{
    DisplayOp op = Op(DisplayOp::Kind::Text);
    op.ink = fontColor_;
    // The text is translated before it is stored, so the entry needs no font name and the
    // rasteriser can look up the characters directly.
    op.text = Symbol() ? SymbolToGreek(text) : std::u16string(text);
    const WindowFont& font = WindowFont::Instance();
    for (char16_t ch : op.text)
        op.textWidth += font.Advance(ch);
    op.x1 = x;
    op.y1 = y;
    op.x2 = x + op.textWidth;
    op.y2 = y + font.CellHeight();
    // The position moves to the right end of the text at the same y, so a LineTo after it starts
    // there.
    pos_ = {op.x2, y};
    Emit(std::move(op));
}

// ---------------------------------------------------------------------------
// The rasteriser: one display-list entry into the pixels.

Canvas::Ink Canvas::InkFor(Rgb c)
{
    // The entry's colours are almost always the canvas's current ones.
    if (c == pen_)
        return penInk_;
    if (c == brush_)
        return brushInk_;
    if (c == fontColor_)
        return fontInk_;
    return InkOf(c);
}

void Canvas::Rasterise(const DisplayOp& op)
{
    switch (op.kind) {
    case DisplayOp::Kind::Line: {
        Begin();
        dotPhase_ = op.phase;
        RawLine(op.x1, op.y1, op.x2, op.y2, InkFor(op.pen), InkFor(op.brush), op.style);
        return;
    }
    case DisplayOp::Kind::Rectangle: RasteriseRectangle(op); return;
    case DisplayOp::Kind::Arc: RasteriseArc(op); return;
    case DisplayOp::Kind::Polygon: RasterisePolygon(op); return;
    case DisplayOp::Kind::Text: RasteriseText(op); return;
    case DisplayOp::Kind::Image: CopyPixels(op.x1, op.y1, op.image); return;
    }
}

// Bresenham from (x0, y0) to (x1, y1): the start pixel is drawn, the end
// pixel is not. A dotted pen paints its gaps with the brush.
void Canvas::RawLine(int x0, int y0, int x1, int y1, Ink pen, Ink brush, PenStyle style)
{
    // The distances are held in 64 bits: between two ints they can reach almost 2^32, and the
    // error term is doubled below.
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    const long long dy = -std::llabs(static_cast<long long>(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    long long err = dx + dy;
    long long x = x0, y = y0;
    const bool dotted = style == PenStyle::Dot;
    // From (0, 0) to (3, 1), err starts at 3 - 1 = 2 and the pixels drawn are (0, 0), (1, 0) and
    // (2, 1). Leaving out the end lets joined lines share a corner without drawing it twice, and a
    // line of no length draws nothing.
    while (x != x1 || y != y1) {
        Ink ink = pen;
        // The phase also advances for pixels outside the clip, so the visible part of a dotted
        // line has the same pattern whether or not it is cut off.
        if (dotted) {
            ink = dotPhase_ < kDotOn ? pen : brush;
            dotPhase_ = (dotPhase_ + 1) % (kDotOn + kDotOff);
        }
        if (x >= left_ && y >= top_ && x < right_ && y < bottom_)
            Put(static_cast<int>(x), static_cast<int>(y), ink);
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Canvas::RasteriseRectangle(const DisplayOp& op)
{
    const int x1 = op.x1, y1 = op.y1, x2 = op.x2, y2 = op.y2;
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    Begin();
    const Ink pen = InkFor(op.pen), brush = InkFor(op.brush);
    const int fx0 = std::max(x1, left_), fx1 = std::min(x2, right_);
    const int fy0 = std::max(y1, top_), fy1 = std::min(y2, bottom_);
    // The brush covers the whole rectangle, including the border pixels, and the outline is then
    // drawn over it.
    for (int y = fy0; y < fy1 && fx1 > fx0; ++y)
        FillRow(y, fx0, fx1 - 1, brush);
    // The outline: columns x1 and x2 - 1, rows y1 and y2 - 1.
    const int r = x2 - 1, b = y2 - 1;
    // The four lines run round the rectangle, each leaving its last pixel to the next, with the
    // dots continuing over the corners. For a 3 by 3 rectangle they draw 2 pixels each, which
    // makes the 8 of the border.
    dotPhase_ = 0;
    RawLine(x1, y1, r, y1, pen, brush, op.style);
    RawLine(r, y1, r, b, pen, brush, op.style);
    RawLine(r, b, x1, b, pen, brush, op.style);
    RawLine(x1, b, x1, y1, pen, brush, op.style);
    // In a 1 by 1 rectangle all four lines have no length, so its only pixel comes from this Put.
    if (r == x1 || b == y1) // a one-pixel line has no pixel left for the joint
        Put(r, b, pen);
}

void Canvas::RasteriseArc(const DisplayOp& op)
{
    const int x1 = op.x1, y1 = op.y1, x2 = op.x2, y2 = op.y2;
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return; // an empty bounding rectangle draws nothing
    Begin();
    const Ink pen = InkFor(op.pen);

    // Doubled coordinates keep the half-pixel centre exact.
    const long long cx2 = static_cast<long long>(x1) + x2 - 1;
    const long long cy2 = static_cast<long long>(y1) + y2 - 1;
    // For a box from 0 to 5, cx2 is 4 and a2 is 4: centre 2, semi-axis 2, columns 0 to 4. For 0 to
    // 4 both are 3, so the centre lies at 1.5.
    const double a2 = x2 - x1 - 1; // twice the semi-axes
    const double b2 = y2 - y1 - 1;

    const double vx3 = 2.0 * op.a.x() - cx2, vy3 = 2.0 * op.a.y() - cy2;
    const double vx4 = 2.0 * op.b.x() - cx2, vy4 = 2.0 * op.b.y() - cy2;
    // Start and end in the same direction from the centre mean the full ellipse: the cross product
    // is zero and the dot product is not negative. A point exactly on the centre counts as this
    // case too.
    const bool whole = vx3 * vy4 - vy3 * vx4 == 0.0 && vx3 * vx4 + vy3 * vy4 >= 0.0;
    constexpr double kTwoPi = 6.283185307179586476925286766559;
    // Rows grow downwards, so y is negated to make angles grow counterclockwise on the screen. The
    // arc runs that way from a to b: from 90 to 0 degrees the difference of -90 becomes a sweep of
    // 270.
    const double a0 = std::atan2(-vy3, vx3);
    double sweep = std::atan2(-vy4, vx4) - a0;
    while (sweep <= 0)
        sweep += kTwoPi;

    auto plot = [&](long long px, long long py) {
        if (px < left_ || py < top_ || px >= right_ || py >= bottom_)
            return;
        if (!whole) {
            const double t = std::atan2(-(2.0 * py - cy2), 2.0 * px - cx2);
            double d = t - a0;
            while (d < 0)
                d += kTwoPi;
            while (d >= kTwoPi)
                d -= kTwoPi;
            // The small allowance keeps a pixel at the very end of the arc from being lost to
            // rounding.
            if (d > sweep + 1e-9)
                return;
        }
        Put(static_cast<int>(px), static_cast<int>(py), pen);
    };
    auto roundHalf = [](double v) { return static_cast<long long>(std::floor(v + 0.5)); };

    // The outline seen along both axes, so the curve has no holes where it
    // runs steeply or flatly.
    for (long long x = x1; x < x2; ++x) {
        // u runs from -1 at the first column to 1 at the last. A box one pixel wide has a2 = 0 and
        // takes u = 0 instead of dividing by it. In a 5 by 5 box at the origin, column 2 gives s =
        // 4 and so rows 0 and 4.
        const double u = a2 > 0 ? (2.0 * x - cx2) / a2 : 0.0;
        const double s = std::sqrt(std::max(0.0, 1.0 - u * u)) * b2;
        plot(x, roundHalf((cy2 - s) / 2.0));
        plot(x, roundHalf((cy2 + s) / 2.0));
    }
    for (long long y = y1; y < y2; ++y) {
        const double v = b2 > 0 ? (2.0 * y - cy2) / b2 : 0.0;
        const double s = std::sqrt(std::max(0.0, 1.0 - v * v)) * a2;
        plot(roundHalf((cx2 - s) / 2.0), y);
        plot(roundHalf((cx2 + s) / 2.0), y);
    }
}

void Canvas::RasterisePolygon(const DisplayOp& op)
{
    const std::vector<Point>& points = op.points;
    const std::size_t n = points.size();
    if (n == 0)
        return;
    Begin();
    const Ink pen = InkFor(op.pen), brush = InkFor(op.brush);
    // Alternate fill: pixel centres between an odd number of edge crossings.
    int top = points[0].y(), bottom = points[0].y();
    for (const Point& p : points) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    top = std::max(top, top_);
    bottom = std::min(bottom, bottom_ - 1);
    std::vector<double> xs;
    for (int y = top; y <= bottom; ++y) {
        xs.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const Point a = points[i], b = points[(i + 1) % n];
            // An edge counts from its upper end up to, but not including, its lower end. A corner
            // where the outline passes on downwards is thus counted once, horizontal edges never,
            // and the crossings of a row come in pairs.
            if ((a.y() <= y && y < b.y()) || (b.y() <= y && y < a.y()))
                xs.push_back(a.x() + double(y - a.y()) * (b.x() - a.x()) / double(b.y() - a.y()));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Rounding both crossings up makes the run half-open: crossings at 0.5 and 3.2 fill
            // columns 1 to 3, and crossings at 0 and 4 fill columns 0 to 3. The outline drawn
            // afterwards covers the edges themselves.
            const int from = std::max(left_, static_cast<int>(std::ceil(xs[i])));
            const int to = std::min(right_, static_cast<int>(std::ceil(xs[i + 1])));
            if (to > from)
                FillRow(y, from, to - 1, brush);
        }
    }
    // The phase is reset once for the whole outline, so the dots run on from edge to edge. The
    // last edge leads back to the first point.
    dotPhase_ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = points[i], b = points[(i + 1) % n];
        RawLine(a.x(), a.y(), b.x(), b.y(), pen, brush, op.style);
    }
}

void Canvas::RasteriseText(const DisplayOp& op)
{
    Begin();
    const WindowFont& font = WindowFont::Instance();
    const Ink brush = InkFor(op.brush), ink = InkFor(op.ink);
    // The opaque text box in the brush colour, then the glyphs.
    const int fx0 = std::max(op.x1, left_), fx1 = std::min(op.x2, right_);
    if (fx1 > fx0)
        for (int yy = std::max(op.y1, top_); yy < std::min(op.y2, bottom_); ++yy)
            FillRow(yy, fx0, fx1 - 1, brush);
    int penX = op.x1;
    for (char16_t ch : op.text) {
        // Glyph pixels are offsets from the top left corner of the character's cell. Put clips
        // each one, so a glyph may be partly outside the image.
        for (const glyphtable::PixelOffset& p : font.Glyph(ch))
            Put(penX + p.x, op.y1 + p.y, ink);
        penX += font.Advance(ch);
    }
}

void Canvas::Draw(int x, int y, const Image& bitmap) { Draw(x, y, bitmap, nullptr); }

void Canvas::Draw(int x, int y, const Image& bitmap, const DisplayList* form)
{
    if (list_)
        ListCopy(x, y, bitmap, form);
    CopyPixels(x, y, bitmap);
}

void Canvas::CopyPixels(int x, int y, const Image& bitmap)
{
    Begin();
    // A negative position skips the bitmap's first columns or rows: x = -3 starts at its column 3.
    // The copy is bounded by the edges of the two images, not by clip_.
    const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    const int sx1 = std::min(bitmap.width(), width_ - x);
    const int sy1 = std::min(bitmap.height(), height_ - y);
    const bool same = SameLayout(bitmap);
    for (int sy = sy0; sy < sy1 && sx1 > sx0; ++sy)
        CopyRun(bitmap, same, sy, sx0, sx1 - 1, x, y);
}

// A display list takes a copied bitmap as its own display list, moved, or
// as a picture when it has none.
void Canvas::ListCopy(int x, int y, const Image& bitmap, const DisplayList* form)
{
    if (form) {
        // Kept to the bitmap: what its list draws outside it is not in its pixels.
        const Rect box(x, y, bitmap.width(), bitmap.height());
        // Each entry is copied before it is shifted, so the bitmap's own list stays usable for
        // further copies. That list must not be the one being recorded, because push_back can move
        // the entries while they are being read.
        for (DisplayOp op : *form) {
            op.x1 += x;
            op.x2 += x;
            op.y1 += y;
            op.y2 += y;
            op.a += Point(x, y);
            op.b += Point(x, y);
            for (Point& p : op.points)
                p += Point(x, y);
            if (op.clip) {
                // The entry's own clip is shifted and intersected with the box. right() and
                // bottom() are the last pixel inside: columns 2 to 6 shifted by 10 become 12 to
                // 16, and a box of 10 to 14 leaves 12 to 14, a width of 3. Where they do not meet,
                // the size is held at 0.
                const int left = std::max(op.clip->left() + x, box.left()), top = std::max(op.clip->top() + y, box.top());
                const int right = std::min(op.clip->right() + x, box.right());
                const int bottom = std::min(op.clip->bottom() + y, box.bottom());
                op.clip = Rect(left, top, std::max(right - left + 1, 0), std::max(bottom - top + 1, 0));
            } else {
                op.clip = box;
            }
            list_->push_back(std::move(op));
        }
        return;
    }
    DisplayOp op;
    op.kind = DisplayOp::Kind::Image;
    op.x1 = x;
    op.y1 = y;
    op.x2 = x + bitmap.width();
    op.y2 = y + bitmap.height();
    op.image = bitmap; // shared, not copied
    list_->push_back(std::move(op));
}

// Columns x0 to x1 of row sy of a bitmap, to (x0 + dx, sy + dy) here: bytes
// copied as they are when both images store pixels alike, else colour by
// colour.
bool Canvas::SameLayout(const Image& from) const
{
    const bool fromIndexed = from.format() == Image::Format::Indexed8;
    // Equal indices mean equal colours only if the tables are equal as well. Comparing tables
    // takes time, so callers do it once per copy and pass the result to CopyRun for each run.
    return fromIndexed == indexed_ && (!indexed_ || from.colorTable() == table_);
}

void Canvas::CopyRun(const Image& from, bool same, int sy, int x0, int x1, int dx, int dy)
{
    Changed(sy + dy, x0 + dx, x1 + dx);
    std::uint8_t* to = bits_ + static_cast<std::ptrdiff_t>(sy + dy) * stride_;
    const std::uint8_t* src = from.constBits() + static_cast<std::ptrdiff_t>(sy) * from.bytesPerLine();
    if (same) {
        if (indexed_) {
            if (x1 == x0) // a single pixel: most changed spans are
                to[x0 + dx] = src[x0];
            else
                std::memcpy(to + x0 + dx, src + x0, static_cast<std::size_t>(x1 - x0 + 1));
        } else {
            std::memcpy(to + static_cast<std::ptrdiff_t>(x0 + dx) * 4, src + static_cast<std::ptrdiff_t>(x0) * 4,
                        static_cast<std::size_t>(x1 - x0 + 1) * 4);
        }
        return;
    }
    const bool fromIndexed = from.format() == Image::Format::Indexed8;
    const std::vector<Rgb>& fromTable = from.colorTable();
    Rgb last = 0;
    Ink lastInk = InkOf(0);
    for (int x = x0; x <= x1; ++x) {
        // An index beyond the source's table is read as black. The alpha bits are set in every
        // colour, so the first one never equals the initial last of 0 and is looked up; after
        // that, a run of one colour needs a single lookup.
        const Rgb c = fromIndexed ? (src[x] < fromTable.size() ? fromTable[src[x]] : 0) | 0xFF000000 : reinterpret_cast<const Rgb*>(src)[x] | 0xFF000000;
        if (c != last) {
            last = c;
            lastInk = InkOf(c);
        }
        if (indexed_)
            to[x + dx] = static_cast<std::uint8_t>(lastInk);
        else
            reinterpret_cast<Rgb*>(to)[x + dx] = lastInk;
    }
}

void Canvas::TrackChanges(bool on)
{
    track_ = on;
    changes_.clear();
}

void Canvas::TakeChanges(std::vector<Span>& into)
{
    // The swap hands the collected spans over without copying them. The caller's old vector comes
    // back in exchange, and clearing it drops its contents but keeps its storage for the next
    // changes.
    into.swap(changes_);
    changes_.clear();
}

void Canvas::RestoreSpans(const Image& from, const std::vector<Span>& spans, const DisplayList* form, bool listed)
{
    const bool track = track_;
    // With listed false the restored pixels are not reported as changes. It cannot switch tracking
    // on if it was off, and the former setting is put back at the end.
    track_ = track_ && listed;
    // The list takes the whole picture although only the spans are copied into the pixels. The two
    // agree only if the spans cover every pixel that differs from it.
    if (list_)
        ListCopy(0, 0, from, form);
    Begin();
    const int w = std::min(width_, from.width());
    const int h = std::min(height_, from.height());
    const bool same = SameLayout(from);
    const std::uint8_t* fromBits = from.constBits();
    const std::ptrdiff_t fromStride = from.bytesPerLine();
    // The spans lie scattered over the picture: fetch a few ahead, so that
    // the waits for memory overlap.
    constexpr std::size_t kAhead = 16;
    const std::size_t n = spans.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            const Span& next = spans[i + kAhead];
            // A span may lie outside the images, so its address is formed only after this test.
            // The prefetch is a hint and does not change the result.
            if (next.y >= 0 && next.y < h && next.x0 >= 0 && next.x0 < w) {
                __builtin_prefetch(fromBits + next.y * fromStride + next.x0);
                __builtin_prefetch(bits_ + next.y * stride_ + next.x0 * (indexed_ ? 1 : 4), 1);
            }
        }
        const Span& sp = spans[i];
        // The ends of a span are both inside it, so the last column allowed is w - 1. A span that
        // is left empty or lies on a row outside either image is skipped.
        const int x0 = std::max(sp.x0, 0), x1 = std::min(sp.x1, w - 1);
        if (sp.y < 0 || sp.y >= h || x1 < x0)
            continue;
        if (same && indexed_ && x0 == x1) {
            // A single pixel of the same layout, most of what is restored.
            Changed(sp.y, x0, x1);
            bits_[sp.y * stride_ + x0] = fromBits[sp.y * fromStride + x0];
            continue;
        }
        CopyRun(from, same, sp.y, x0, x1, 0, 0);
    }
    track_ = track;
}

} // namespace orv
