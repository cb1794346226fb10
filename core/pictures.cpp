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

constexpr Rgb kTeal = MakeRgb(0, 128, 128);
constexpr Rgb kGrey = MakeRgb(128, 128, 128);

// Characters not in the palette ('.' by habit) stay transparent.
} // namespace

Image PixelArt(std::initializer_list<const char*> rows, std::initializer_list<PixelInk> palette)
{
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(std::strlen(*rows.begin()));
    Image image(width, height, Image::Format::ARGB32);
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
void DropShadow(Image& image, Rgb shadow)
{
    const Image source = image; // the glyph before any shadow pixel: shared until written
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x + 1 < image.width(); ++x) {
            if (AlphaOf(source.pixel(x, y)) != 0 && AlphaOf(source.pixel(x + 1, y + 1)) == 0)
                image.setPixel(x + 1, y + 1, shadow);
        }
    }
}

Rgb Darker(Rgb c, int percent)
{
    return MakeRgb(RedOf(c) * percent / 100, GreenOf(c) * percent / 100, BlueOf(c) * percent / 100);
}

// A flag is 16 x 12 on rows 2..13 of its glyph; its border pixels are a
// darker shade of the colour under them, which outlines even a white stripe.
Image FlagGlyph(std::initializer_list<const char*> rows, std::initializer_list<PixelInk> palette)
{
    const Image flag = PixelArt(rows, palette);
    Image image(glyph::Size, glyph::Size, Image::Format::ARGB32);
    const int top = (glyph::Size - flag.height()) / 2;
    for (int y = 0; y < flag.height(); ++y) {
        for (int x = 0; x < flag.width(); ++x) {
            Rgb c = flag.pixel(x, y);
            if (x == 0 || y == 0 || x == flag.width() - 1 || y == flag.height() - 1)
                c = Darker(c, 62);
            image.setPixel(x, top + y, c);
        }
    }
    return image;
}

Image HelpGlyph()
{
    Image image = PixelArt({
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

Image PauseGlyph()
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
    }, {{'K', MakeRgb(0, 0, 0)}, {'W', MakeRgb(255, 255, 255)}, {'T', kTeal}});
}

Image InfoGlyph()
{
    Image image = PixelArt({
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

Image LanguageGlyph()
{
    Image image = PixelArt({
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

Image ItalyGlyph()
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
    }, {{'G', MakeRgb(0, 146, 70)}, {'W', MakeRgb(255, 255, 255)}, {'R', MakeRgb(206, 43, 55)}});
}

Image FranceGlyph()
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
    }, {{'B', MakeRgb(0, 35, 149)}, {'W', MakeRgb(255, 255, 255)}, {'R', MakeRgb(237, 41, 57)}});
}

// The saltires are counterchanged: the red diagonals lie below the white
// centre line on the hoist side and above it on the fly side.
Image BritainGlyph()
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
    }, {{'B', MakeRgb(1, 33, 105)}, {'W', MakeRgb(255, 255, 255)}, {'R', MakeRgb(200, 16, 46)}});
}

} // namespace

Image ToolGlyph(int index)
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

Image ResumeGlyph()
{
    return PixelArt({
        "................",
        ".KKKKKKKKKKKKKK.",
        ".KWWWWWWWWWWWWK.",
        ".KWWWWWWWWWWWWK.",
        ".KWWWTWWWWWWWWK.",
        ".KWWWTTWWWWWWWK.",
        ".KWWWTTTWWWWWWK.",
        ".KWWWTTTTWWWWWK.",
        ".KWWWTTTTTWWWWK.",
        ".KWWWTTTTWWWWWK.",
        ".KWWWTTTWWWWWWK.",
        ".KWWWTTWWWWWWWK.",
        ".KWWWTWWWWWWWWK.",
        ".KWWWWWWWWWWWWK.",
        ".KKKKKKKKKKKKKK.",
        "................",
    }, {{'K', MakeRgb(0, 0, 0)}, {'W', MakeRgb(255, 255, 255)}, {'T', kTeal}});
}

Image HourglassGlyph()
{
    // Drawn in the grey of a disabled glyph; the white emboss below and to the
    // right is what makes it read as disabled.
    Image image = PixelArt({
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
    }, {{'g', kGrey}, {'w', MakeRgb(255, 255, 255)}});
    DropShadow(image, MakeRgb(255, 255, 255));
    return image;
}

} // namespace orv
