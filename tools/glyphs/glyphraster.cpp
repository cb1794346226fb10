/*
 * Draws a single character in white on a small transparent image and reads back which pixels came
 * out set, as offsets from the top-left of its text cell. One font setup gives both the cell's
 * measurements and the drawing, so the baseline and the pixels agree. The list of characters to
 * draw is built separately, sorted and without duplicates, and the caller loops over it.
 */
#include "tools/glyphs/glyphraster.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace orv::glyphs {

namespace {

QFont WindowFont()
{
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias | QFont::PreferMatch));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

} // namespace

RasterFont WindowFontMetrics()
{
    const QFont f = WindowFont();
    const QFontMetrics m(f);
    return {QFontInfo(f).family(), m.ascent() + m.descent(), m.ascent()};
}

RasterGlyph RasterizeGlyph(char16_t c)
{
    static const QFont f = WindowFont();
    static const RasterFont metrics = WindowFontMetrics();
    const QFontMetrics m(f);
    const QString s(QChar{c});
    RasterGlyph g;
    g.advance = m.horizontalAdvance(s);
    // Ink can fall outside the cell, so 8 spare pixels surround it on each side. The scan
    // subtracts them again and offsets may be negative: image column 6 is stored as x = -2.
    const int pad = 8;
    QImage img(std::max(g.advance, 0) + 2 * pad, metrics.cellHeight + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QPoint(pad, pad + metrics.ascent), s);
    }
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(line[x]) >= 128)
                g.pixels.emplace_back(x - pad, y - pad);
    }
    return g;
}

std::vector<char16_t> TableCharacters()
{
    std::vector<char16_t> chars;
    for (char16_t c = 0x01; c <= 0xFF; ++c)
        chars.push_back(c);
    // Windows-1252's letters and signs at 0x80..0x9F.
    for (char16_t c : {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
                       0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
                       0x0161, 0x203A, 0x0153, 0x017E, 0x0178})
        chars.push_back(c);
    // The "Symbol" font's Greek letters.
    for (char16_t c : {0x03B1, 0x03C7, 0x03BF, 0x03C3, 0x03C4, 0x03BE, 0x039E})
        chars.push_back(c);
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(chars.begin(), chars.end());
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
    return chars;
}

} // namespace orv::glyphs
