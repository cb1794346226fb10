#include "core/pictures.h"


#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace orv {

namespace {

// ---------------------------------------------------------------------------
// Pixel art: a picture written as rows of characters, one per pixel.

constexpr QRgb kTeal = qRgb(0, 128, 128);
constexpr QRgb kNavy = qRgb(0, 0, 128);
constexpr QRgb kGrey = qRgb(128, 128, 128);
constexpr QRgb kSilver = qRgb(192, 192, 192);

// Characters not in the palette ('.' by habit) stay transparent.
} // namespace

QImage PixelArt(std::initializer_list<const char*> rows, std::initializer_list<PixelInk> palette)
{
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(std::strlen(*rows.begin()));
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width && row[x] != '\0'; ++x) {
            for (const PixelInk& ink : palette) {
                if (ink.key == row[x]) {
                    image.setPixel(x, y, ink.colour);
                    break;
                }
            }
        }
        ++y;
    }
    return image;
}

namespace {

// Gives the glyph a copy of itself in one colour, one pixel down and to the
// right and behind it: a dark one lifts a flat glyph off the tool bar, a
// white one gives the embossed look of a disabled glyph.
void DropShadow(QImage& image, QRgb shadow)
{
    const QImage source = image.copy();
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x + 1 < image.width(); ++x) {
            if (qAlpha(source.pixel(x, y)) != 0 && qAlpha(source.pixel(x + 1, y + 1)) == 0)
                image.setPixel(x + 1, y + 1, shadow);
        }
    }
}

QRgb Darker(QRgb c, int percent)
{
    return qRgb(qRed(c) * percent / 100, qGreen(c) * percent / 100, qBlue(c) * percent / 100);
}

// A flag is 16 x 12 on rows 2..13 of its glyph; its border pixels are a
// darker shade of the colour under them, which outlines even a white stripe.
QImage FlagGlyph(std::initializer_list<const char*> rows, std::initializer_list<PixelInk> palette)
{
    const QImage flag = PixelArt(rows, palette);
    QImage image(glyph::Size, glyph::Size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int top = (glyph::Size - flag.height()) / 2;
    for (int y = 0; y < flag.height(); ++y) {
        for (int x = 0; x < flag.width(); ++x) {
            QRgb c = flag.pixel(x, y);
            if (x == 0 || y == 0 || x == flag.width() - 1 || y == flag.height() - 1)
                c = Darker(c, 62);
            image.setPixel(x, top + y, c);
        }
    }
    return image;
}

QImage HelpGlyph()
{
    QImage image = PixelArt({
        "................",
        ".....TTTTTT.....",
        "....TTTTTTTT....",
        "...TTT....TTT...",
        "...TT......TT...",
        "...........TT...",
        "..........TTT...",
        ".........TTT....",
        "........TTT.....",
        ".......TTT......",
        ".......TT.......",
        ".......TT.......",
        "................",
        ".......TT.......",
        ".......TT.......",
        "................",
    }, {{'T', kTeal}});
    DropShadow(image, Darker(kTeal, 50));
    return image;
}

QImage PauseGlyph()
{
    return PixelArt({
        "................",
        ".KKKKKKKKKKKKKK.",
        ".KWWWWWWWWWWWWK.",
        ".KWWWWWWWWWWWWK.",
        ".KWWTTWWWWTTWWK.",
        ".KWWTTWWWWTTWWK.",
        ".KWWTTWWWWTTWWK.",
        ".KWWTTWWWWTTWWK.",
        ".KWWTTWWWWTTWWK.",
        ".KWWTTWWWWTTWWK.",
        ".KWWTTWWWWTTWWK.",
        ".KWWTTWWWWTTWWK.",
        ".KWWWWWWWWWWWWK.",
        ".KWWWWWWWWWWWWK.",
        ".KKKKKKKKKKKKKK.",
        "................",
    }, {{'K', qRgb(0, 0, 0)}, {'W', qRgb(255, 255, 255)}, {'T', kTeal}});
}

QImage InfoGlyph()
{
    QImage image = PixelArt({
        "................",
        "................",
        ".....TTTTTT.....",
        ".....TTTTTT.....",
        ".......TT.......",
        ".......TT.......",
        ".......TT.......",
        ".......TT.......",
        ".......TT.......",
        ".......TT.......",
        ".......TT.......",
        ".......TT.......",
        ".....TTTTTT.....",
        ".....TTTTTT.....",
        "................",
        "................",
    }, {{'T', kTeal}});
    DropShadow(image, Darker(kTeal, 50));
    return image;
}

QImage LanguageGlyph()
{
    QImage image = PixelArt({
        "................",
        "................",
        "...TTTTTT.......",
        "...TTTTTT.......",
        ".....TT.........",
        ".....TT.........",
        ".....TT.........",
        ".....TT.........",
        ".....TT.........",
        ".....TT.........",
        ".....TT.....TT..",
        ".....TT.....TT..",
        "...TTTTTTTTTTT..",
        "...TTTTTTTTTTT..",
        "................",
        "................",
    }, {{'T', kTeal}});
    DropShadow(image, Darker(kTeal, 50));
    return image;
}

QImage ItalyGlyph()
{
    return FlagGlyph({
        "GGGGGWWWWWWRRRRR",
        "GGGGGWWWWWWRRRRR",
        "GGGGGWWWWWWRRRRR",
        "GGGGGWWWWWWRRRRR",
        "GGGGGWWWWWWRRRRR",
        "GGGGGWWWWWWRRRRR",
        "GGGGGWWWWWWRRRRR",
        "GGGGGWWWWWWRRRRR",
        "GGGGGWWWWWWRRRRR",
        "GGGGGWWWWWWRRRRR",
        "GGGGGWWWWWWRRRRR",
        "GGGGGWWWWWWRRRRR",
    }, {{'G', qRgb(0, 146, 70)}, {'W', qRgb(255, 255, 255)}, {'R', qRgb(206, 43, 55)}});
}

QImage FranceGlyph()
{
    return FlagGlyph({
        "BBBBBWWWWWWRRRRR",
        "BBBBBWWWWWWRRRRR",
        "BBBBBWWWWWWRRRRR",
        "BBBBBWWWWWWRRRRR",
        "BBBBBWWWWWWRRRRR",
        "BBBBBWWWWWWRRRRR",
        "BBBBBWWWWWWRRRRR",
        "BBBBBWWWWWWRRRRR",
        "BBBBBWWWWWWRRRRR",
        "BBBBBWWWWWWRRRRR",
        "BBBBBWWWWWWRRRRR",
        "BBBBBWWWWWWRRRRR",
    }, {{'B', qRgb(0, 35, 149)}, {'W', qRgb(255, 255, 255)}, {'R', qRgb(237, 41, 57)}});
}

// The saltires are counterchanged: the red diagonals lie below the white
// centre line on the hoist side and above it on the fly side.
QImage BritainGlyph()
{
    return FlagGlyph({
        "WBBBBBWRRWBBBRRW",
        "RWWBBBWRRWBRRWWB",
        "BRRWWBWRRWRWWBBB",
        "BBBRRWWRRWWBBBBB",
        "WWWWWWWRRWWWWWWW",
        "RRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRR",
        "WWWWWWWRRWWWWWWW",
        "BBBBBWWRRWWRRBBB",
        "BBBWWRWRRWBWWRRB",
        "BWWRRBWRRWBBBWWR",
        "WRRBBBWRRWBBBBBW",
    }, {{'B', qRgb(1, 33, 105)}, {'W', qRgb(255, 255, 255)}, {'R', qRgb(200, 16, 46)}});
}

} // namespace

QImage ToolGlyph(int index)
{
    switch (index) {
    case glyph::Help: return HelpGlyph();
    case glyph::Pause: return PauseGlyph();
    case glyph::Info: return InfoGlyph();
    case glyph::Language: return LanguageGlyph();
    case glyph::Italy: return ItalyGlyph();
    case glyph::France: return FranceGlyph();
    case glyph::Britain: return BritainGlyph();
    default: return {};
    }
}

QImage HourglassGlyph()
{
    // Drawn in the grey of a disabled glyph; the white emboss below and to the
    // right is what makes it read as disabled.
    QImage image = PixelArt({
        "................",
        "................",
        "...gggggggggg...",
        "....gwwwwwwg....",
        "....gwwwwwwg....",
        ".....gwwwwg.....",
        "......gwwg......",
        ".......gg.......",
        ".......gg.......",
        "......gwwg......",
        ".....gwggwg.....",
        "....gwggggwg....",
        "....gggggggg....",
        "...gggggggggg...",
        "................",
        "................",
    }, {{'g', kGrey}, {'w', qRgb(255, 255, 255)}});
    DropShadow(image, qRgb(255, 255, 255));
    return image;
}

} // namespace orv
