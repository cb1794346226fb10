// The drawing conventions: arithmetic rules, canvas operations to the pixel,
// the window font, and the scene start-up with its K axes.
#include "core/arith.h"
#include "core/canvas.h"
#include "tools/glyphs/glyphraster.h"
#include "core/diagram.h"
#include "core/scene.h"

#include <QFontInfo>
#include <QPoint>
#include <array>
#include <bit>
#include "tests/ops.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct Surface {
    Image image;
    Canvas canvas;
    Surface(int w, int h) : image(w, h, Image::Format::RGB32), canvas(&image)
    {
        image.fill(cl::Black);
        canvas.SetPenColor(cl::White);
        canvas.SetBrushColor(cl::Black);
        canvas.SetFontColor(cl::White);
    }
    Rgb At(int x, int y) const { return image.pixel(x, y) | 0xFF000000; }
};

} // namespace

TEST(Arithmetic, RoundIsNearestWithTiesToEven)
{
    struct Case {
        long double v;
        int expected;
    };
    for (Case c : {Case{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-2.5L, -2}, {221.5L, 222}, {222.5L, 222}, {-0.5000001L, -1},
                   {221.49999999L, 221}})
        EXPECT_EQ(Round(c.v), c.expected) << static_cast<double>(c.v);
}

TEST(Arithmetic, DivTruncatesTowardZero)
{
    EXPECT_EQ(Div(7, 2), 3);
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Div(1023, 3), 341);
}

TEST(Arithmetic, SpeedsAreStoredAsSingles)
{
    EXPECT_EQ(std::bit_cast<std::uint32_t>(BetaFromPercent(30)), 0x3E99999Au);
    EXPECT_EQ(static_cast<long double>(BetaFromPercent(10)), 0.100000001490116119384765625L);
    EXPECT_TRUE(AboveTenth(BetaFromPercent(10)));
    EXPECT_FALSE(AboveTenth(BetaFromPercent(9)));
    EXPECT_EQ(BetaFromPercent(0), 0.0f);
    EXPECT_EQ(BetaFromPercent(99), 0.99f);
}

TEST(WindowFontTest, IsDejaVuSansCondensedWithA13PixelCell)
{
    const WindowFont& f = WindowFont::Instance();
    ASSERT_STREQ(f.ResolvedFamily(), kWindowFontFamily)
        << "The window font resolved to '" << f.ResolvedFamily()
        << "': install fonts-dejavu-extra, or every text metric differs from the reference.";
    EXPECT_EQ(f.CellHeight(), 13);
    Surface s(10, 10);
    EXPECT_EQ(s.canvas.TextHeight(u"x"), 13);
    // A text is as wide as the sum of its characters' advances.
    EXPECT_EQ(s.canvas.TextWidth(u"x1cosa"), s.canvas.TextWidth(u"x1") + s.canvas.TextWidth(u"cosa"));
}

// The table the core draws text from was generated at build time; Qt, drawing
// the same font with the same settings now, must give every glyph the same
// pixels and advance, and the same cell.
TEST(WindowFontTest, TheGlyphTableIsWhatQtDrawsNow)
{
    const WindowFont& f = WindowFont::Instance();
    const glyphs::RasterFont now = glyphs::WindowFontMetrics();
    EXPECT_EQ(now.family.toStdString(), f.ResolvedFamily());
    EXPECT_EQ(now.cellHeight, f.CellHeight());
    EXPECT_EQ(now.ascent, f.Ascent());
    const std::vector<char16_t> chars = glyphs::TableCharacters();
    EXPECT_EQ(static_cast<int>(chars.size()), glyphtable::kGlyphCount);
    for (char16_t c : chars) {
        const glyphs::RasterGlyph g = glyphs::RasterizeGlyph(c);
        EXPECT_EQ(g.advance, f.Advance(c)) << "U+" << std::hex << int(c);
        std::vector<QPoint> table;
        for (const glyphtable::PixelOffset& p : f.Glyph(c))
            table.emplace_back(p.x, p.y);
        EXPECT_EQ(g.pixels, table) << "U+" << std::hex << int(c);
    }
    // Outside the table: nothing, and no width.
    EXPECT_EQ(f.Advance(u'\u4E2D'), 0);
    EXPECT_TRUE(f.Glyph(u'\u4E2D').empty());
}

TEST(CanvasTest, SymbolFontShowsGreekLettersOfTheSameFont)
{
    EXPECT_EQ(SymbolToGreek(u"acostxX"), u"αχοστξΞ");
    Surface s(10, 10);
    const int latin = s.canvas.TextWidth(u"a");
    s.canvas.SetFontName("Symbol");
    EXPECT_EQ(s.canvas.TextWidth(u"a"), WindowFont::Instance().Advance(u'α'));
    s.canvas.SetFontName("Ms Sans Serif");
    EXPECT_EQ(s.canvas.TextWidth(u"a"), latin);
}

TEST(CanvasTest, LineDrawsItsStartPixelButNotItsEndPixel)
{
    Surface s(20, 20);
    s.canvas.MoveTo(2, 5);
    s.canvas.LineTo(10, 5);
    EXPECT_EQ(s.At(2, 5), cl::White);
    EXPECT_EQ(s.At(9, 5), cl::White);
    EXPECT_EQ(s.At(10, 5), cl::Black);
    EXPECT_EQ(s.canvas.PenPos(), Point(10, 5));

    // A chain draws each joint as the first pixel of the next segment and
    // leaves the last end point undrawn.
    s.canvas.LineTo(10, 12);
    EXPECT_EQ(s.At(10, 5), cl::White);
    EXPECT_EQ(s.At(10, 11), cl::White);
    EXPECT_EQ(s.At(10, 12), cl::Black);

    // A slanted line likewise, and a line to its own start draws nothing.
    s.canvas.MoveTo(0, 0);
    s.canvas.LineTo(6, 3);
    EXPECT_EQ(s.At(0, 0), cl::White);
    EXPECT_EQ(s.At(6, 3), cl::Black);
    s.canvas.MoveTo(15, 15);
    s.canvas.LineTo(15, 15);
    EXPECT_EQ(s.At(15, 15), cl::Black);
}

TEST(CanvasTest, RectangleLeavesOutItsRightAndBottomEdges)
{
    Surface s(20, 20);
    s.canvas.SetBrushColor(cl::Gray);
    s.canvas.Rectangle(2, 3, 8, 9);
    EXPECT_EQ(s.At(2, 3), cl::White);  // outline: column 2, row 3
    EXPECT_EQ(s.At(7, 8), cl::White);  // outline: column 7, row 8
    EXPECT_EQ(s.At(7, 3), cl::White);
    EXPECT_EQ(s.At(2, 8), cl::White);
    EXPECT_EQ(s.At(5, 5), cl::Gray);   // filled with the brush
    EXPECT_EQ(s.At(8, 5), cl::Black);  // right coordinate outside
    EXPECT_EQ(s.At(5, 9), cl::Black);  // bottom coordinate outside
}

TEST(CanvasTest, ArcWithTheSameRayTwiceDrawsTheWholeEllipse)
{
    Surface s(40, 40);
    s.canvas.Arc(5, 5, 25, 25, 5, 5, 5, 5);
    // Leftmost, rightmost, top and bottom points of the circle.
    EXPECT_EQ(s.At(5, 15), cl::White);
    EXPECT_EQ(s.At(24, 15), cl::White);
    EXPECT_EQ(s.At(15, 5), cl::White);
    EXPECT_EQ(s.At(15, 24), cl::White);
    EXPECT_EQ(s.At(25, 15), cl::Black); // the right edge of the box is excluded
    EXPECT_EQ(s.At(15, 15), cl::Black); // nothing is filled
    EXPECT_EQ(s.canvas.PenPos(), Point(0, 0));
}

TEST(CanvasTest, ArcRunsCounterClockwiseOnScreenFromStartToEnd)
{
    // White pixels of each quarter around the centre (15, 15): upper right,
    // upper left, lower left, lower right.
    auto quarters = [](const Surface& s) {
        std::array<int, 4> n{};
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 31; ++x)
                if (s.At(x, y) == cl::White && x != 15 && y != 15)
                    ++n[y < 15 ? (x > 15 ? 0 : 1) : (x < 15 ? 2 : 3)];
        return n;
    };
    // From 3 o'clock counter-clockwise to 12 o'clock: the upper right quarter.
    Surface s(40, 40);
    s.canvas.Arc(0, 0, 31, 31, 30, 15, 15, 0);
    const auto q = quarters(s);
    EXPECT_GT(q[0], 15);
    EXPECT_EQ(q[1] + q[2] + q[3], 0);

    // The other way round: everything but that quarter.
    Surface t(40, 40);
    t.canvas.Arc(0, 0, 31, 31, 15, 0, 30, 15);
    const auto r = quarters(t);
    EXPECT_EQ(r[0], 0);
    EXPECT_GT(r[1], 15);
    EXPECT_GT(r[2], 15);
    EXPECT_GT(r[3], 15);
}

TEST(CanvasTest, EmptyArcDrawsNothing)
{
    Surface s(10, 10);
    s.canvas.Arc(5, 5, 5, 5, 5, 5, 5, 5);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(s.At(x, y), cl::Black);
}

TEST(CanvasTest, DottedLinePaintsItsGapsInTheBrushColour)
{
    Surface s(20, 20);
    s.canvas.SetPenColor(cl::Aqua);
    s.canvas.MoveTo(4, 0);
    s.canvas.LineTo(4, 20); // a solid aqua vertical
    s.canvas.SetPenColor(cl::White);
    s.canvas.SetPenStyle(PenStyle::Dot);
    s.canvas.MoveTo(0, 7);
    s.canvas.LineTo(20, 7); // dots at 0..2, gaps at 3..5, dots at 6..8, ...
    EXPECT_EQ(s.At(0, 7), cl::White);
    EXPECT_EQ(s.At(6, 7), cl::White);
    // The gap crossing the aqua line leaves a black (brush) pixel in it.
    EXPECT_EQ(s.At(4, 7), cl::Black);
    EXPECT_EQ(s.At(4, 6), cl::Aqua);
    EXPECT_EQ(s.At(4, 8), cl::Aqua);
}

TEST(CanvasTest, TextOutPaintsAnOpaqueBoxAndMovesThePenToItsEnd)
{
    Surface s(60, 30);
    s.canvas.SetPenColor(cl::Gray);
    s.canvas.MoveTo(0, 10);
    s.canvas.LineTo(60, 10);
    s.canvas.SetBrushColor(cl::Black);
    s.canvas.TextOut(5, 4, u"ab");
    const int w = s.canvas.TextWidth(u"ab");
    // The gray line is covered inside the box and left alone outside it.
    for (int x = 5; x < 5 + w; ++x)
        EXPECT_NE(s.At(x, 10), cl::Gray) << x;
    EXPECT_EQ(s.At(5 + w, 10), cl::Gray);
    EXPECT_EQ(s.canvas.PenPos(), Point(5 + w, 4));
    // LineTo without MoveTo starts from the end of the text.
    s.canvas.SetPenColor(cl::Lime);
    s.canvas.LineTo(5 + w, 25);
    EXPECT_EQ(s.At(5 + w, 4), cl::Lime);
    // The glyphs are in the font colour.
    int white = 0;
    for (int y = 4; y < 17; ++y)
        for (int x = 5; x < 5 + w; ++x)
            white += s.At(x, y) == cl::White;
    EXPECT_GT(white, 10);
}

TEST(CanvasTest, PolygonFillsWithTheBrushAndOutlinesWithThePen)
{
    Surface s(30, 30);
    s.canvas.SetBrushColor(cl::Yellow);
    const Point tri[] = {{5, 15}, {25, 25}, {25, 5}};
    s.canvas.Polygon(tri);
    EXPECT_EQ(s.At(20, 15), cl::Yellow);
    EXPECT_EQ(s.At(5, 15), cl::White);
    EXPECT_EQ(s.At(25, 15), cl::White); // the closing edge is outlined too
    EXPECT_EQ(s.At(3, 15), cl::Black);
    EXPECT_EQ(s.canvas.PenPos(), Point(0, 0));
}

TEST(CanvasTest, DrawCopiesPixelsAndClips)
{
    Image bmp(4, 4, Image::Format::RGB32);
    bmp.fill(cl::Red);
    Surface s(6, 6);
    s.canvas.Draw(3, -1, bmp);
    EXPECT_EQ(s.At(3, 0), cl::Red);
    EXPECT_EQ(s.At(5, 2), cl::Red);
    EXPECT_EQ(s.At(5, 3), cl::Black);
    EXPECT_EQ(s.At(2, 0), cl::Black);
}

TEST(CanvasTest, TakesEveryImageFormatAndRefusesANullImage)
{
    for (Image::Format format : {Image::Format::RGB32, Image::Format::ARGB32, Image::Format::Indexed8}) {
        Image image(8, 8, format);
        if (format == Image::Format::Indexed8)
            image.setColorTable({cl::Black});
        else
            image.fill(cl::Black);
        Canvas c(&image);
        EXPECT_TRUE(c.Valid()) << int(format);
        c.SetPenColor(cl::White);
        c.MoveTo(0, 0);
        c.LineTo(4, 0);
        EXPECT_EQ(image.pixel(3, 0) | 0xFF000000, cl::White) << int(format);
        EXPECT_EQ(image.pixel(4, 0) | 0xFF000000, cl::Black) << int(format);
    }
    Image null;
    Canvas refused(&null);
    EXPECT_FALSE(refused.Valid());
    refused.SetPenColor(cl::White);
    refused.SetBrushColor(cl::White);
    refused.MoveTo(0, 0);
    refused.LineTo(7, 7);
    refused.Rectangle(0, 0, 8, 8);
    refused.TextOut(0, 0, u"x");
    refused.Arc(0, 0, 8, 8, 0, 0, 0, 0);
    const Point triangle[] = {{0, 0}, {7, 0}, {0, 7}};
    refused.Polygon(triangle);
    refused.Draw(0, 0, Image(4, 4, Image::Format::RGB32));
    EXPECT_TRUE(null.isNull());
    Canvas none(nullptr);
    EXPECT_FALSE(none.Valid());
    none.LineTo(3, 3);
}

// A call is recorded once, with its geometry resolved and the state it drew
// with.
TEST(CanvasTest, DisplayListHoldsEveryCallAsDrawn)
{
    Surface s(40, 30);
    DisplayList list;
    s.canvas.SetDisplayList(&list);
    s.canvas.SetPenColor(cl::Gray);
    s.canvas.SetPenStyle(PenStyle::Dot);
    s.canvas.MoveTo(1, 2);
    s.canvas.LineTo(3, 4);
    s.canvas.LineTo(20, 4); // continues the pattern from where the last line left it
    s.canvas.SetPenStyle(PenStyle::Solid);
    s.canvas.Rectangle(30, 20, 25, 10);
    s.canvas.SetFontName("Symbol");
    s.canvas.SetFontColor(cl::Aqua);
    s.canvas.TextOut(0, 10, u"vt a");
    s.canvas.SetDisplayList(nullptr);

    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(test::Describe(list[0]), "Line 1 2 3 4");
    EXPECT_EQ(list[0].pen, cl::Gray);
    EXPECT_EQ(test::Describe(list[1]), "Line 3 4 20 4");
    EXPECT_EQ(list[1].style, PenStyle::Dot);
    EXPECT_EQ(list[1].phase, 2); // the first line drew two pixels
    EXPECT_EQ(test::Describe(list[2]), "Rectangle 25 10 30 20"); // corners put in order
    EXPECT_EQ(list[3].text, u"v\u03c4 \u03b1");                 // the Greek letters it shows
    EXPECT_EQ(list[3].ink, cl::Aqua);
    EXPECT_EQ(list[3].x2, s.canvas.TextWidth(u"vt a"));

}

TEST(SceneStartupTest, DrawsTheKAxesAndOAt1024x709)
{
    Diagram diagram(Size(1024, 709));
    const SceneState& scene = diagram.Scene();
    Canvas& window = diagram.WindowCanvas();
    EXPECT_EQ(scene.topic, Topic::Galilean);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(scene.Beta()), 0x3E99999Au);
    EXPECT_EQ(scene.originX, 102);
    EXPECT_EQ(scene.originY, 472);
    EXPECT_EQ(scene.axesBitmap.size(), Size(682, 709));
    const Image& a = scene.axesBitmap;
    auto at = [&](int x, int y) { return a.pixel(x, y) | 0xFF000000; };
    for (int y = 118; y <= 471; ++y)
        ASSERT_EQ(at(102, y), cl::White) << y;
    EXPECT_EQ(at(102, 117), cl::Black);
    for (int x = 102; x <= 613; ++x)
        ASSERT_EQ(at(x, 472), cl::White) << x;
    EXPECT_EQ(at(614, 472), cl::Black);
    // The clipped client-size rectangle: column 0, rows 0 and 708 white.
    for (int y = 0; y < 709; ++y)
        ASSERT_EQ(at(0, y), cl::White);
    for (int x = 0; x < 682; ++x) {
        ASSERT_EQ(at(x, 0), cl::White);
        ASSERT_EQ(at(x, 708), cl::White);
    }
    EXPECT_EQ(at(681, 300), cl::Black);
    // "O": its cell's top-right corner at (102, 473), white glyph pixels in it.
    const int w = window.TextWidth(u"O");
    int white = 0;
    for (int y = 473; y < 473 + 13; ++y)
        for (int x = 102 - w; x < 102; ++x)
            white += at(x, y) == cl::White;
    EXPECT_GT(white, 8);
    for (int y = 473; y < 473 + 13; ++y)
        EXPECT_EQ(at(102, y), cl::Black) << y;
    EXPECT_EQ(window.PenColor(), cl::White);
    EXPECT_EQ(window.BrushColor(), cl::Black);
    EXPECT_EQ(window.FontColor(), cl::White);
}
