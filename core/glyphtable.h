#pragma once
// The window font's glyphs as a table, generated at build time from the font
// itself (tools/glyphs/make_glyph_table): for each character its advance and
// its pixels, as offsets from the top-left of its text cell. The core draws
// text from it and needs no font engine.

#include <cstdint>

namespace orv::glyphtable {

struct Glyph {
    char16_t ch;
    std::int16_t advance;
    std::int32_t first; // index of its first pixel in kPixels
    std::int32_t count;
};

struct PixelOffset {
    std::int8_t x;
    std::int8_t y;
};

extern const char kFamily[];
extern const int kCellHeight;
extern const int kAscent;
extern const int kGlyphCount;
extern const Glyph kGlyphs[]; // sorted by character
extern const PixelOffset kPixels[];

} // namespace orv::glyphtable
