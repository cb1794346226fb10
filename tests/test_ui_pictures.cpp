// The pictures the program draws for itself: sizes, the colours that carry
// their meaning, and the layout rules of the formula pictures.
#include "core/pictures.h"
#include "output/artwork.h"
#include "qtseam/images.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace orv;

namespace {

// A glyph as a Qt image with pixels of its own, which outlives the glyph.
QImage Copied(const Image& glyph) { return ToQImage(glyph).copy(); }

// Sorts a flag pixel into the colour a viewer would name.
char FlagColour(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (qAlpha(c) != 255)
        return '.';
    if (r > 200 && g > 200 && b > 200)
        return 'w';
    if (r > 150 && g < 100 && b < 100)
        return 'r';
    if (g > 100 && r < 80 && b < 120)
        return 'g';
    if (b > 90 && r < 60 && g < 80)
        return 'b';
    return '?';
}

// Rows of a picture that hold anything but black, grouped into bands; two
// bands are apart when at least minGap black rows lie between them.
struct Band {
    int top;
    int bottom;  // inclusive
    int Height() const { return bottom - top + 1; }
};

bool RowIsBlack(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if ((image.pixel(x, y) & 0xFFFFFF) != 0)
            return false;
    }
    return true;
}

std::vector<Band> InkBands(const QImage& image, int minGap)
{
    std::vector<Band> bands;
    int blackRun = minGap;
    for (int y = 0; y < image.height(); ++y) {
        if (RowIsBlack(image, y)) {
            ++blackRun;
            continue;
        }
        if (blackRun >= minGap || bands.empty())
            bands.push_back({y, y});
        else
            bands.back().bottom = y;
        blackRun = 0;
    }
    return bands;
}

} // namespace

TEST(Pictures, SizesOfEveryPicture)
{
    struct Case {
        std::string name;
        QImage image;
        int width;
        int height;
    };
    std::vector<Case> cases = {
        {"time formulas", LorentzTimePicture(), 200, 300},
        {"position formulas", LorentzPositionsPicture(), 170, 300},
        {"balloon", InfoBalloon(), 34, 39},
        {"hourglass", Copied(HourglassGlyph()), 16, 16},
    };
    for (int i = 0; i < glyph::Count; ++i)
        cases.push_back({"glyph " + std::to_string(i), Copied(ToolGlyph(i)), 16, 16});
    for (int size : {16, 24, 32, 48, 128})
        cases.push_back({"icon " + std::to_string(size), ProgramIcon(size), size, size});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.image.width(), c.width);
        EXPECT_EQ(c.image.height(), c.height);
    }
    EXPECT_TRUE(ToolGlyph(-1).isNull());
    EXPECT_TRUE(ToolGlyph(glyph::Count).isNull());
    EXPECT_TRUE(ProgramIcon(0).isNull());
}

// Glyphs are masked images: every pixel fully on or fully off, a transparent
// corner, and enough ink to be seen.
TEST(Pictures, GlyphsAreCrispAndNotEmpty)
{
    std::vector<QImage> glyphs;
    for (int i = 0; i < glyph::Count; ++i)
        glyphs.push_back(Copied(ToolGlyph(i)));
    glyphs.push_back(Copied(HourglassGlyph()));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        SCOPED_TRACE("glyph " + std::to_string(i));
        const QImage& g = glyphs[i];
        ASSERT_TRUE(g.hasAlphaChannel());
        EXPECT_EQ(qAlpha(g.pixel(0, 0)), 0);
        int opaque = 0;
        for (int y = 0; y < g.height(); ++y) {
            for (int x = 0; x < g.width(); ++x) {
                const int a = qAlpha(g.pixel(x, y));
                EXPECT_TRUE(a == 0 || a == 255) << "at " << x << "," << y;
                opaque += a == 255;
            }
        }
        EXPECT_GE(opaque, 25);
    }
}

TEST(Pictures, LetterGlyphsAreTeal)
{
    for (int index : {glyph::Help, glyph::Info, glyph::Language, glyph::Pause}) {
        SCOPED_TRACE("glyph " + std::to_string(index));
        const QImage g = Copied(ToolGlyph(index));
        int teal = 0;
        for (int y = 0; y < g.height(); ++y) {
            for (int x = 0; x < g.width(); ++x)
                teal += g.pixel(x, y) == qRgb(0, 128, 128);
        }
        EXPECT_GE(teal, 16);
    }
}

// Italy and France: three upright stripes of 5, 6 and 5 columns over the
// body of the flag; the outline pixels are a darker shade and left out here.
TEST(Pictures, TricoloursHaveTheirStripesInOrder)
{
    struct Case {
        int index;
        char hoist;
    };
    for (const Case& c : {Case{glyph::Italy, 'g'}, Case{glyph::France, 'b'}}) {
        SCOPED_TRACE("glyph " + std::to_string(c.index));
        const QImage g = Copied(ToolGlyph(c.index));
        for (int y = 3; y <= 12; ++y) {
            for (int x = 1; x <= 14; ++x) {
                const char expected = x <= 4 ? c.hoist : x <= 10 ? 'w' : 'r';
                EXPECT_EQ(FlagColour(g.pixel(x, y)), expected) << "at " << x << "," << y;
            }
        }
        // Above and below the flag the glyph stays transparent.
        EXPECT_EQ(qAlpha(g.pixel(8, 1)), 0);
        EXPECT_EQ(qAlpha(g.pixel(8, 14)), 0);
    }
}

TEST(Pictures, UnionJackHasRedCrossOnBlueField)
{
    const QImage g = Copied(ToolGlyph(glyph::Britain));
    // The cross of St George, two pixels wide, across the whole body.
    for (int x = 1; x <= 14; ++x) {
        EXPECT_EQ(FlagColour(g.pixel(x, 7)), 'r') << x;
        EXPECT_EQ(FlagColour(g.pixel(x, 8)), 'r') << x;
    }
    for (int y = 3; y <= 12; ++y) {
        EXPECT_EQ(FlagColour(g.pixel(7, y)), 'r') << y;
        EXPECT_EQ(FlagColour(g.pixel(8, y)), 'r') << y;
    }
    // Its white border, and blue in each of the four cantons.
    EXPECT_EQ(FlagColour(g.pixel(2, 6)), 'w');
    EXPECT_EQ(FlagColour(g.pixel(6, 11)), 'w');
    struct Canton {
        int x0, y0, x1, y1;
    };
    for (const Canton& k : {Canton{1, 3, 5, 5}, Canton{10, 3, 14, 5}, Canton{1, 10, 5, 12}, Canton{10, 10, 14, 12}}) {
        int blue = 0;
        int red = 0;
        for (int y = k.y0; y <= k.y1; ++y) {
            for (int x = k.x0; x <= k.x1; ++x) {
                blue += FlagColour(g.pixel(x, y)) == 'b';
                red += FlagColour(g.pixel(x, y)) == 'r';
            }
        }
        EXPECT_GE(blue, 4) << "canton at " << k.x0 << "," << k.y0;
        EXPECT_GE(red, 2) << "the red saltire, canton at " << k.x0 << "," << k.y0;
    }
}

struct FormulaCase {
    const char* name;
    QImage (*make)();
    friend void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.name; }
};

class FormulaPicture : public ::testing::TestWithParam<FormulaCase> {};

// White on black: grey anti-aliasing at most, never a colour fringe.
TEST_P(FormulaPicture, IsWhiteOnBlackOnly)
{
    const QImage image = GetParam().make();
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            ASSERT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << "at " << x << "," << y;
            white += c == qRgb(255, 255, 255);
        }
    }
    EXPECT_GT(white, 500);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
}

// Seven formulas in seven bands, none cut at an edge of the picture.
TEST_P(FormulaPicture, SevenBandsInsideTheMargins)
{
    const QImage image = GetParam().make();
    const std::vector<Band> bands = InkBands(image, 4);
    ASSERT_EQ(bands.size(), 7u);
    EXPECT_GE(bands.front().top, 3);
    EXPECT_LE(bands.back().bottom, image.height() - 4);
    for (int y = 0; y < image.height(); ++y) {
        for (int x : {0, 1, 2, image.width() - 3, image.width() - 2, image.width() - 1})
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0u) << "ink at the edge, " << x << "," << y;
    }
    // Each band holds full white, not only the grey edges of something cut.
    for (const Band& b : bands) {
        bool hasWhite = false;
        for (int y = b.top; y <= b.bottom && !hasWhite; ++y) {
            for (int x = 0; x < image.width() && !hasWhite; ++x)
                hasWhite = image.pixel(x, y) == qRgb(255, 255, 255);
        }
        EXPECT_TRUE(hasWhite) << "band at " << b.top;
    }
    // Built-up fractions make their formulas taller than the fourth, which
    // has none: the first (v over c) and the fifth (something over cos).
    EXPECT_GT(bands[0].Height(), bands[3].Height() * 3 / 2);
    EXPECT_GT(bands[4].Height(), bands[3].Height() * 3 / 2);
    // The sixth, whose denominator is a root, is the tallest.
    for (int i = 0; i < 7; ++i) {
        if (i != 5) {
            EXPECT_GE(bands[5].Height(), bands[i].Height()) << "band " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FormulaPicture,
    ::testing::Values(FormulaCase{"time", LorentzTimePicture}, FormulaCase{"positions", LorentzPositionsPicture}),
    [](const auto& info) { return std::string(info.param.name); });

// The axes are navy, and they meet near the lower left: the navy column with
// most pixels lies in the left half, the navy row with most in the lower half.
TEST(Pictures, IconHasNavyAxesMeetingLowerLeft)
{
    for (int size : {16, 32, 48, 128}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const QImage icon = ProgramIcon(size);
        std::vector<int> perColumn(size), perRow(size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (icon.pixel(x, y) == qRgb(0, 0, 128)) {
                    ++perColumn[x];
                    ++perRow[y];
                }
            }
        }
        const int column = static_cast<int>(std::max_element(perColumn.begin(), perColumn.end()) - perColumn.begin());
        const int row = static_cast<int>(std::max_element(perRow.begin(), perRow.end()) - perRow.begin());
        EXPECT_GE(perColumn[column], size / 2);
        EXPECT_GE(perRow[row], size / 2);
        EXPECT_LT(column, size / 2);
        EXPECT_GT(row, size / 2);
    }
}

// Drawn without anti-aliasing in five colours of the 16-colour palette,
// silver all round the balloon's corner and blue for the letter.
TEST(Pictures, BalloonUsesFewFlatColours)
{
    const QImage image = InfoBalloon();
    const std::set<QRgb> allowed = {qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 255, 255), qRgb(0, 0, 0),
                                    qRgb(0, 0, 255)};
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000;
            ASSERT_TRUE(allowed.count(c)) << "at " << x << "," << y;
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen, allowed);
    EXPECT_EQ(image.pixel(33, 0) | 0xFF000000, qRgb(192, 192, 192));
    EXPECT_EQ(image.pixel(0, 38) | 0xFF000000, qRgb(192, 192, 192));
}

TEST(Pictures, HourglassLooksDisabled)
{
    const QImage g = Copied(HourglassGlyph());
    for (int y = 0; y < g.height(); ++y) {
        for (int x = 0; x < g.width(); ++x) {
            const QRgb c = g.pixel(x, y);
            if (qAlpha(c) != 0) {
                EXPECT_TRUE(c == qRgb(128, 128, 128) || c == qRgb(255, 255, 255)) << "at " << x << "," << y;
            }
        }
    }
}
