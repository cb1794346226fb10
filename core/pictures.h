#pragma once
// The small pictures the program sets pixel by pixel instead of loading
// them: the glyphs of the main window's image list and the greyed hourglass
// of the about box. The pictures drawn with a painter (the formula pictures,
// the icon, the information balloon) are in output/artwork.h.
//
// Every picture is made afresh on each call; nothing here knows about widgets
// or about where a picture is shown.

#include "core/image.h"

#include <initializer_list>

namespace orv {

// Indexes of the image list of the main window, in the order of its glyphs.
namespace glyph {
constexpr int Help = 0, Pause = 1, Info = 2, Language = 3;
constexpr int Italy = 4, France = 5, Britain = 6;
constexpr int Count = 7;
constexpr int Size = 16;
} // namespace glyph

// A picture written as rows of characters, one a pixel, each character
// standing for the colour the palette gives it; characters not in the
// palette ('.' by habit) stay transparent. ARGB32.
struct PixelInk {
    char key;
    Rgb colour;
};
Image PixelArt(std::initializer_list<const char*> rows, std::initializer_list<PixelInk> palette);

// One 16 x 16 glyph of the image list, ARGB32 on a transparent background:
// teal question mark, pause sign, teal I, teal L, and the Italian, French and
// British flags. A null image for an index outside 0..6.
Image ToolGlyph(int index);

// 16 x 16: the pause button's glyph while it is down (the animation is
// paused): a play sign, a triangle in the pause sign's square frame.
Image ResumeGlyph();

// 16 x 16: an hourglass in the grey, embossed look of a disabled glyph.
Image HourglassGlyph();

} // namespace orv
