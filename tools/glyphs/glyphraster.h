#pragma once
// The window font as Qt draws it: DejaVu Sans Condensed, 11 px, no
// anti-aliasing, full hinting, no kerning. Each glyph is drawn alone and kept
// as the list of its pixels (offsets from the top-left of its text cell) and
// its advance. The glyph table the core draws text from is generated from
// this at build time (make_glyph_table), and a test compares the two at run
// time. Needs a QGuiApplication.

#include <QPoint>
#include <QString>

#include <vector>

namespace orv::glyphs {

struct RasterGlyph {
    int advance = 0;
    std::vector<QPoint> pixels;
};

struct RasterFont {
    QString family; // the family the font resolved to
    int cellHeight = 0;
    int ascent = 0;
};

RasterFont WindowFontMetrics();
RasterGlyph RasterizeGlyph(char16_t c);

// The characters the table holds: every one a language file can bring
// (Windows-1252 decoded, the C0 and C1 controls included), and the Greek
// letters of the "Symbol" font.
std::vector<char16_t> TableCharacters();

} // namespace orv::glyphs
