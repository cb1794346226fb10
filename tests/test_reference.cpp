// Pixels checked against something other than the canvas. The window, the
// render tool, the web page and the other tests all draw through the one
// canvas, so a wrong rule there moves every picture together and no
// comparison between them notices. Here the lines come from a rasteriser
// written below from the rule alone (and a table worked out by hand), the
// arcs from the ellipse's own equation in whole numbers, the text from glyphs
// copied into this file once, and whole pictures from PNG files committed
// once under tests/reference/.
//
// Only the public drawing verbs and an image's pixels are used, so the canvas
// may be rebuilt inside as it likes.
#include "core/canvas.h"
#include "core/diagram.h"
#include "core/lang/texts.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace orv;

namespace {

using Pixel = std::pair<int, int>; // x, y
using Pixels = std::set<Pixel>;

std::string Show(const Pixels& pixels)
{
    std::ostringstream out;
    for (const Pixel& p : pixels)
        out << " (" << p.first << "," << p.second << ")";
    return out.str();
}

// A small surface of the diagrams' own kind (8-bit, the canvas colours) in
// one colour, with a canvas whose pen, brush and font differ from it.
struct Surface {
    Image image;
    Canvas canvas;
    explicit Surface(int w, int h, Rgb ground = cl::Gray) : image(CanvasImage(Size(w, h), ground)), canvas(&image)
    {
        canvas.SetPenColor(cl::White);
        canvas.SetBrushColor(cl::Black);
        canvas.SetFontColor(cl::White);
    }
    Rgb At(int x, int y) const { return image.pixel(x, y) | 0xFF000000; }
    Pixels Of(Rgb colour) const
    {
        Pixels out;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(x, y) == colour)
                    out.insert({x, y});
        return out;
    }
    Pixels NotOf(Rgb colour) const
    {
        Pixels out;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(x, y) != colour)
                    out.insert({x, y});
        return out;
    }
};

// ---------------------------------------------------------------------------
// Lines

// The line rule, from its definition alone. A line from A to B takes
// n = max(|dx|, |dy|) steps, one pixel a step: the first pixel is A, B itself
// is not drawn. After i steps each axis has moved i * d / n pixels (d its dx
// or dy), rounded to the nearest pixel, an exact half towards B. Along the
// longer axis that is i pixels; a diagonal moves i along both.
int Moved(int i, int d, int n)
{
    const int m = i * std::abs(d);
    const int whole = m / n, rest = m % n;
    const int moved = 2 * rest >= n ? whole + 1 : whole;
    return d < 0 ? -moved : moved;
}

std::vector<Pixel> ReferenceLine(Pixel a, Pixel b)
{
    const int dx = b.first - a.first, dy = b.second - a.second;
    const int n = std::max(std::abs(dx), std::abs(dy));
    std::vector<Pixel> pixels;
    for (int i = 0; i < n; ++i)
        pixels.emplace_back(a.first + Moved(i, dx, n), a.second + Moved(i, dy, n));
    return pixels;
}

// What LineTo draws from a to b on a fresh 25 x 25 surface.
Pixels CanvasLine(Pixel a, Pixel b)
{
    Surface s(25, 25);
    s.canvas.MoveTo(a.first, a.second);
    s.canvas.LineTo(b.first, b.second);
    EXPECT_EQ(s.canvas.PenPos(), Point(b.first, b.second));
    return s.NotOf(cl::Gray);
}

Pixels Inside(const std::vector<Pixel>& pixels, int w, int h)
{
    Pixels out;
    for (const Pixel& p : pixels)
        if (p.first >= 0 && p.second >= 0 && p.first < w && p.second < h)
            out.insert(p);
    return out;
}

// A few lines worked out by hand, from (0, 0), in drawing order. The ties are
// the lines with an even number of steps and an odd shorter side.
struct HandLine {
    Pixel to;
    std::vector<Pixel> pixels;
    const char* what;
};
const std::vector<HandLine>& HandLines()
{
    static const std::vector<HandLine> lines = {
        {{4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}, "shallow, down right: y = 0.5 at x = 2 goes down, to the end"},
        {{-4, -1}, {{0, 0}, {-1, 0}, {-2, -1}, {-3, -1}}, "shallow, up left: the tie goes up"},
        {{4, -1}, {{0, 0}, {1, 0}, {2, -1}, {3, -1}}, "shallow, up right"},
        {{-4, 1}, {{0, 0}, {-1, 0}, {-2, 1}, {-3, 1}}, "shallow, down left"},
        {{1, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}, "steep, down right: x = 0.5 at y = 2 goes right, to the end"},
        {{-1, -4}, {{0, 0}, {0, -1}, {-1, -2}, {-1, -3}}, "steep, up left: the tie goes left"},
        {{1, -4}, {{0, 0}, {0, -1}, {1, -2}, {1, -3}}, "steep, up right"},
        {{-1, 4}, {{0, 0}, {0, 1}, {-1, 2}, {-1, 3}}, "steep, down left"},
        {{2, 1}, {{0, 0}, {1, 1}}, "a tie at the first step"},
        {{-1, -2}, {{0, 0}, {-1, -1}}, "a steep tie at the first step"},
        {{6, 3}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}}, "ties at every odd step"},
        {{3, -6}, {{0, 0}, {1, -1}, {1, -2}, {2, -3}, {2, -4}, {3, -5}}, "steep ties at every odd step"},
        {{5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}, "no tie: 0.4, 0.8, 1.2, 1.6"},
        {{-2, 5}, {{0, 0}, {0, 1}, {-1, 2}, {-1, 3}, {-2, 4}}, "no tie, steep"},
        {{5, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, "horizontal"},
        {{-3, 0}, {{0, 0}, {-1, 0}, {-2, 0}}, "horizontal, leftwards"},
        {{0, -3}, {{0, 0}, {0, -1}, {0, -2}}, "vertical, upwards"},
        {{0, 2}, {{0, 0}, {0, 1}}, "vertical, downwards"},
        {{3, 3}, {{0, 0}, {1, 1}, {2, 2}}, "diagonal"},
        {{-3, 3}, {{0, 0}, {-1, 1}, {-2, 2}}, "diagonal, down left"},
        {{1, 0}, {{0, 0}}, "one step: the start pixel alone"},
        {{0, 0}, {}, "to its own start: nothing"},
    };
    return lines;
}

TEST(ReferenceLines, HandWorkedTableIncludingTies)
{
    const Pixel c{12, 12};
    for (const HandLine& line : HandLines()) {
        const Pixel to{c.first + line.to.first, c.second + line.to.second};
        std::vector<Pixel> hand;
        for (const Pixel& p : line.pixels)
            hand.emplace_back(c.first + p.first, c.second + p.second);
        // The reference rasteriser agrees with the hand, in drawing order too.
        EXPECT_EQ(ReferenceLine(c, to), hand) << line.what;
        EXPECT_EQ(CanvasLine(c, to), Pixels(hand.begin(), hand.end()))
            << "line by " << line.to.first << "," << line.to.second << ": " << line.what;
    }
}

// Every line from the centre of a 25 x 25 surface to every point of it: all
// eight octants, the axes and diagonals, every tie a 12-pixel line can have.
TEST(ReferenceLines, EveryLineFromTheCentreWithin12Pixels)
{
    const Pixel c{12, 12};
    int differ = 0;
    std::string first;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx) {
            const Pixel to{c.first + dx, c.second + dy};
            const std::vector<Pixel> reference = ReferenceLine(c, to);
            const Pixels drawn = CanvasLine(c, to);
            if (drawn == Pixels(reference.begin(), reference.end()))
                continue;
            if (++differ <= 8)
                first += "\n  by " + std::to_string(dx) + "," + std::to_string(dy) + ": drawn" + Show(drawn) +
                         "\n          expected" + Show(Pixels(reference.begin(), reference.end()));
        }
    EXPECT_EQ(differ, 0) << "of 625 lines; the first:" << first;
}

// A line that starts or ends outside the surface keeps the pixels it has
// inside: the edge cuts it, it does not move it.
TEST(ReferenceLines, ClippingCutsALineWithoutMovingIt)
{
    const std::pair<Pixel, Pixel> lines[] = {
        {{-30, 5}, {40, 17}}, {{30, -9}, {-8, 40}}, {{12, -50}, {13, 60}}, {{-7, -7}, {31, 31}}, {{24, 3}, {-40, 4}}};
    for (const auto& [a, b] : lines)
        EXPECT_EQ(CanvasLine(a, b), Inside(ReferenceLine(a, b), 25, 25))
            << a.first << "," << a.second << " to " << b.first << "," << b.second;
}

// The dotted pen: along the line's pixels in drawing order, 3 in the pen
// colour, then 3 in the brush colour, and so on; a LineTo that continues a
// chain continues the pattern, a MoveTo starts it afresh.
TEST(ReferenceLines, DottedLinesThreeOnThreeOffWithGapsInTheBrushColour)
{
    struct Chain {
        std::vector<Pixel> points; // MoveTo the first, LineTo the others
    };
    const Chain chains[] = {
        {{{2, 3}, {22, 10}}},          // shallow, 20 pixels
        {{{20, 2}, {15, 22}}},         // steep, leftwards
        {{{23, 23}, {1, 1}}},          // diagonal, up left
        {{{2, 20}, {10, 20}, {10, 5}}}, // a chain: the joint is pixel 8, in the pen colour
        {{{12, 12}, {18, 15}}},        // a tie in it, after the chain above
    };
    Surface s(25, 25);
    s.canvas.SetPenStyle(PenStyle::Dot);
    Pixels expectedPen, expectedBrush;
    for (const Chain& chain : chains) {
        s.canvas.MoveTo(chain.points[0].first, chain.points[0].second);
        int k = 0;
        for (std::size_t i = 1; i < chain.points.size(); ++i) {
            s.canvas.LineTo(chain.points[i].first, chain.points[i].second);
            for (const Pixel& p : ReferenceLine(chain.points[i - 1], chain.points[i])) {
                // A later pixel over an earlier one wins.
                (k % 6 < 3 ? expectedBrush : expectedPen).erase(p);
                (k % 6 < 3 ? expectedPen : expectedBrush).insert(p);
                ++k;
            }
        }
    }
    EXPECT_EQ(s.Of(cl::White), expectedPen);
    EXPECT_EQ(s.Of(cl::Black), expectedBrush);
}

// ---------------------------------------------------------------------------
// Arcs

// The ellipse inscribed in the box [x1, x2) x [y1, y2), in doubled
// coordinates so that everything is a whole number: centre (cx, cy) =
// (x1 + x2 - 1, y1 + y2 - 1), semi-axes a = x2 - x1 - 1, b = y2 - y1 - 1.
// Over a column whose doubled distance from the centre is X, the curve lies
// at doubled heights cy -+ s, s = b * sqrt(a^2 - X^2) / a; across a row,
// likewise. An outline pixel is, in each column and in each row of the box,
// the pixel nearest each crossing of the curve: that leaves no holes where
// the curve runs steeply or flatly. Where a crossing lies exactly halfway
// between two pixels, the rule leaves the choice: either will do, one must
// be there.
struct Box {
    int x1, y1, x2, y2;
    long long Cx() const { return x1 + x2 - 1; }
    long long Cy() const { return y1 + y2 - 1; }
};

struct Outline {
    Pixels sure;                           // these and only these...
    std::vector<std::pair<Pixel, Pixel>> ties; // ...and one of each of these
};

// The sign of s - m for s = q * sqrt(p^2 - t^2) / p, exactly.
int CompareCrossing(long long q, long long p, long long t, long long m)
{
    if (m < 0)
        return 1;
    const long long left = q * q * (p * p - t * t), right = m * m * p * p;
    return left < right ? -1 : left > right ? 1 : 0;
}

Outline EllipseOutline(const Box& box)
{
    Outline out;
    // Along one axis: for each line u (column or row) of the box, the pixels
    // v across it nearest the two crossings. `at` makes (x, y) from (u, v).
    auto scan = [&out](int u0, int u1, int v0, int v1, long long cu, long long cv, long long p, long long q,
                       auto at) {
        for (int u = u0; u < u1; ++u) {
            const long long t = 2LL * u - cu;
            for (int side : {-1, 1}) {
                // The pixel v holds the crossing cv + side * s when
                // 2v - 1 <= cv + side * s <= 2v + 1.
                std::vector<int> near;
                bool tie = false;
                for (int v = v0; v < v1; ++v) {
                    const long long lo = side * (2LL * v - 1 - cv), hi = side * (2LL * v + 1 - cv);
                    const long long from = std::min(lo, hi), to = std::max(lo, hi);
                    const int cFrom = CompareCrossing(q, p, t, from), cTo = CompareCrossing(q, p, t, to);
                    if (cFrom >= 0 && cTo <= 0) {
                        near.push_back(v);
                        tie = tie || cFrom == 0 || cTo == 0;
                    }
                }
                if (near.size() == 1 && !tie)
                    out.sure.insert(at(u, near[0]));
                else if (near.size() == 2)
                    out.ties.emplace_back(at(u, near[0]), at(u, near[1]));
                else
                    ADD_FAILURE() << "no pixel for the crossing at " << u;
            }
        }
    };
    const long long a = box.x2 - box.x1 - 1, b = box.y2 - box.y1 - 1;
    scan(box.x1, box.x2, box.y1, box.y2, box.Cx(), box.Cy(), a, b, [](int u, int v) { return Pixel{u, v}; });
    scan(box.y1, box.y2, box.x1, box.x2, box.Cy(), box.Cx(), b, a, [](int u, int v) { return Pixel{v, u}; });
    return out;
}

// Whether the centre of pixel p lies in the closed sector swept
// counter-clockwise on the screen from the ray through `from` to the ray
// through `to`, both rays from the box's centre. Exact: cross and dot
// products of whole numbers, y taken upwards.
bool InSector(const Box& box, Pixel p, Pixel from, Pixel to)
{
    struct V {
        long long x, y;
    };
    auto rel = [&box](Pixel q) { return V{2LL * q.first - box.Cx(), box.Cy() - 2LL * q.second}; };
    auto cross = [](V u, V v) { return u.x * v.y - u.y * v.x; };
    auto dot = [](V u, V v) { return u.x * v.x + u.y * v.y; };
    const V s = rel(from), e = rel(to), v = rel(p);
    if (cross(s, e) == 0 && dot(s, e) > 0)
        return true; // the same ray twice: the whole ellipse
    // Which half turn from s a vector lies in: [0, pi) or [pi, 2 pi).
    auto half = [&](V u) { return cross(s, u) > 0 || (cross(s, u) == 0 && dot(s, u) > 0) ? 0 : 1; };
    if (half(v) != half(e))
        return half(v) < half(e);
    return cross(v, e) >= 0;
}

struct ArcCase {
    const char* what;
    Box box;
    Pixel from, to;
};

// The arc's pixels against the outline and the sector; nothing else drawn.
void CheckArc(const ArcCase& arc)
{
    Surface s(36, 36);
    s.canvas.MoveTo(3, 4);
    s.canvas.Arc(arc.box.x1, arc.box.y1, arc.box.x2, arc.box.y2, arc.from.first, arc.from.second, arc.to.first,
                 arc.to.second);
    EXPECT_EQ(s.canvas.PenPos(), Point(3, 4)) << arc.what;
    const Pixels drawn = s.NotOf(cl::Gray);
    ASSERT_EQ(drawn, s.Of(cl::White)) << arc.what;

    const Outline outline = EllipseOutline(arc.box);
    auto in = [&](Pixel p) { return InSector(arc.box, p, arc.from, arc.to); };
    Pixels allowed, missing;
    for (const Pixel& p : outline.sure)
        if (in(p)) {
            allowed.insert(p);
            if (!drawn.count(p))
                missing.insert(p);
        }
    for (const auto& [p, q] : outline.ties) {
        if (in(p))
            allowed.insert(p);
        if (in(q))
            allowed.insert(q);
        if (in(p) && in(q) && !drawn.count(p) && !drawn.count(q))
            missing.insert(p);
    }
    Pixels extra;
    std::set_difference(drawn.begin(), drawn.end(), allowed.begin(), allowed.end(), std::inserter(extra, extra.end()));
    EXPECT_TRUE(missing.empty()) << arc.what << ": missing" << Show(missing);
    EXPECT_TRUE(extra.empty()) << arc.what << ": drawn off the arc" << Show(extra);
}

const ArcCase kWhole[] = {
    {"circle 31 x 31, one point for both rays", {2, 2, 33, 33}, {2, 2}, {2, 2}},
    {"circle 20 x 20, centre between pixels", {4, 4, 24, 24}, {30, 30}, {30, 30}},
    {"flat ellipse 26 x 15, two points on one ray", {3, 5, 29, 20}, {20, 10}, {29, 6}},
    {"steep ellipse 9 x 29", {10, 1, 19, 30}, {0, 0}, {0, 0}},
    {"small circle 5 x 5", {20, 20, 25, 25}, {22, 0}, {22, 0}},
};

TEST(ReferenceArcs, TheSameRayTwiceDrawsTheWholeEllipse)
{
    for (const ArcCase& arc : kWhole) {
        CheckArc(arc);
        // Where the rule leaves a choice, the choice keeps the ellipse
        // symmetric about both axes through its centre.
        Surface s(36, 36);
        s.canvas.Arc(arc.box.x1, arc.box.y1, arc.box.x2, arc.box.y2, arc.from.first, arc.from.second, arc.to.first,
                     arc.to.second);
        const Pixels drawn = s.Of(cl::White);
        Pixels mirrorX, mirrorY;
        for (const auto& [x, y] : drawn) {
            mirrorX.insert({static_cast<int>(arc.box.Cx()) - x, y});
            mirrorY.insert({x, static_cast<int>(arc.box.Cy()) - y});
        }
        EXPECT_EQ(mirrorX, drawn) << arc.what;
        EXPECT_EQ(mirrorY, drawn) << arc.what;
    }
}

TEST(ReferenceArcs, PartsRunCounterClockwiseOnTheScreenBetweenTheRays)
{
    const ArcCase parts[] = {
        // From 3 o'clock to 12 o'clock; both end pixels lie on the rays.
        {"upper right quarter of a circle", {0, 0, 31, 31}, {30, 15}, {15, 0}},
        {"the other three quarters", {0, 0, 31, 31}, {15, 0}, {30, 15}},
        // Across 3 o'clock, on an ellipse, rays through points off it.
        {"across the start of the angles", {2, 6, 34, 27}, {30, 24}, {8, 3}},
        {"and the rest", {2, 6, 34, 27}, {8, 3}, {30, 24}},
        {"half, between opposite rays", {4, 4, 24, 24}, {0, 0}, {27, 27}},
        {"a sliver on a steep ellipse", {10, 1, 19, 30}, {19, 9}, {19, 5}},
    };
    for (const ArcCase& arc : parts)
        CheckArc(arc);
}

TEST(ReferenceArcs, AnEmptyBoxDrawsNothing)
{
    const Box boxes[] = {{5, 5, 5, 5}, {3, 8, 20, 8}, {7, 2, 7, 20}, {20, 9, 4, 9}};
    for (const Box& box : boxes) {
        Surface s(25, 25);
        s.canvas.Arc(box.x1, box.y1, box.x2, box.y2, 0, 0, 0, 0);
        EXPECT_EQ(s.NotOf(cl::Gray), Pixels()) << box.x1 << "," << box.y1 << " " << box.x2 << "," << box.y2;
    }
}

// ---------------------------------------------------------------------------
// Text

// Glyphs of the window font in their text cells (13 rows), copied once from
// the font's generated glyph table: '#' is a pixel in the font colour. The
// cell is as wide as the advance.
const std::vector<std::string> kOne = {
    "......", "......", ".###..", "...#..", "...#..", "...#..", "...#..",
    "...#..", "...#..", ".####.", "......", "......", "......",
};
const std::vector<std::string> kAlpha = {
    ".......", ".......", ".......", ".......", ".###.#.", ".#..#..", ".#..#..",
    ".#..#..", ".#..#..", ".###.#.", ".......", ".......", ".......",
};

void AddGlyph(Pixels& into, const std::vector<std::string>& glyph, int x, int y)
{
    for (int row = 0; row < static_cast<int>(glyph.size()); ++row)
        for (int col = 0; col < static_cast<int>(glyph[row].size()); ++col)
            if (glyph[row][col] == '#')
                into.insert({x + col, y + row});
}

TEST(ReferenceText, GlyphsSitInAnOpaqueCellAtTheGivenTopLeft)
{
    struct Case {
        const char* font;
        std::u16string text;
        std::vector<const std::vector<std::string>*> glyphs;
    };
    const Case cases[] = {
        {"MS Sans Serif", u"1", {&kOne}},
        {"MS Sans Serif", u"11", {&kOne, &kOne}},
        {"Symbol", u"a1", {&kAlpha, &kOne}}, // "a" shows as alpha
    };
    for (const Case& c : cases) {
        Surface s(40, 30);
        s.canvas.SetBrushColor(cl::Navy);
        s.canvas.SetFontName(c.font);
        const int x = 9, y = 7;
        s.canvas.TextOut(x, y, c.text);
        Pixels glyphs;
        int width = 0;
        for (const auto* g : c.glyphs) {
            AddGlyph(glyphs, *g, x + width, y);
            width += static_cast<int>(g->front().size());
        }
        EXPECT_EQ(s.canvas.TextWidth(c.text), width) << c.font;
        EXPECT_EQ(s.canvas.TextHeight(c.text), 13) << c.font;
        EXPECT_EQ(s.canvas.PenPos(), Point(x + width, y)) << c.font;
        EXPECT_EQ(s.Of(cl::White), glyphs) << c.font;
        // The rest of the cell, and nothing outside it, takes the brush.
        Pixels box;
        for (int yy = y; yy < y + 13; ++yy)
            for (int xx = x; xx < x + width; ++xx)
                if (!glyphs.count({xx, yy}))
                    box.insert({xx, yy});
        EXPECT_EQ(s.Of(cl::Navy), box) << c.font;
    }
}

TEST(ReferenceText, AGlyphCutByTheEdgeKeepsItsPlace)
{
    Surface s(10, 10);
    s.canvas.TextOut(-2, -3, u"1");
    Pixels whole, inside;
    AddGlyph(whole, kOne, -2, -3);
    for (const Pixel& p : whole)
        if (p.first >= 0 && p.second >= 0)
            inside.insert(p);
    EXPECT_EQ(s.Of(cl::White), inside);
    EXPECT_EQ(s.canvas.PenPos(), Point(4, -3));
}

// ---------------------------------------------------------------------------
// Whole pictures

// Reference pictures of a 320 x 240 client area, made once by the render
// tool of the commit that added them:
//   orvanta-render --size 320x240 --topic T --speed P [--frame N] [--exact] --out F
// with the arguments listed below, English texts. They were checked by eye
// when they were made. Never regenerate them to make this test pass: a
// difference is a change of the picture, and the picture of a topic does not
// change.
struct Picture {
    const char* file;
    int topic;
    int speed;
    int frame; // animation steps for the postulates topic, -1 for none
    bool exact;
};
const Picture kPictures[] = {
    {"galilean-30.png", 0, 30, -1, false},    {"brehme-60.png", 2, 60, -1, false},
    {"simultaneity-40.png", 4, 40, -1, false}, {"dilation-k-50.png", 5, 50, -1, false},
    {"contraction-2-68.png", 8, 68, -1, false}, {"lorentz-time-9.png", 10, 9, -1, false},
    {"postulates-frame-40.png", 1, 30, 40, false}, {"space-time-60-exact.png", 3, 60, -1, true},
};

TEST(ReferencePictures, TheDiagramDrawsTheCommittedPicturesPixelForPixel)
{
    static const LanguageTables tables;
    for (const Picture& p : kPictures) {
        const QString path = QStringLiteral(ORVANTA_SOURCE_DIR "/tests/reference/%1").arg(QLatin1String(p.file));
        const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(reference.isNull()) << "cannot read " << p.file;

        Diagram diagram;
        diagram.SetExactAngle(p.exact);
        diagram.Start(Size(320, 240));
        const bool animated = diagram.Show(TopicAt(p.topic), p.speed, Texts{&tables, slot::English});
        if (p.frame >= 0) {
            ASSERT_TRUE(animated) << p.file;
            for (int n = 0; n <= p.frame; ++n)
                if (!diagram.Step())
                    break;
        }
        const Image& drawn = diagram.Surface();
        ASSERT_EQ(drawn.width(), reference.width()) << p.file;
        ASSERT_EQ(drawn.height(), reference.height()) << p.file;
        int differ = 0;
        std::string first;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const Rgb want = reference.pixel(x, y) | 0xFF000000, got = drawn.pixel(x, y) | 0xFF000000;
                if (want != got && ++differ <= 5) {
                    std::ostringstream at;
                    at << " (" << x << "," << y << ") #" << std::hex << (want & 0xFFFFFF) << " drawn #"
                       << (got & 0xFFFFFF);
                    first += at.str();
                }
            }
        EXPECT_EQ(differ, 0) << p.file << " differs in " << differ << " pixels, first:" << first;
    }
}

} // namespace
