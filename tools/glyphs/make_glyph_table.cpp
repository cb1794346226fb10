// Writes the window font's glyph table as C++ source for the core: the
// pixels and advance of every character a diagram can show, as Qt draws them
// on this machine from DejaVu Sans Condensed. Run at build time.
//
// usage: make_glyph_table OUTPUT.cpp
#include "tools/glyphs/glyphraster.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make_glyph_table OUTPUT.cpp\n", stderr);
        return 2;
    }
    const orv::glyphs::RasterFont font = orv::glyphs::WindowFontMetrics();
    if (font.family != QStringLiteral("DejaVu Sans Condensed")) {
        std::fprintf(stderr, "make_glyph_table: the window font resolved to '%s', not DejaVu Sans Condensed "
                             "(install fonts-dejavu-core and fonts-dejavu-extra)\n",
                     qPrintable(font.family));
        return 1;
    }
    std::string records, pixels;
    int count = 0, first = 0;
    for (char16_t c : orv::glyphs::TableCharacters()) {
        const orv::glyphs::RasterGlyph g = orv::glyphs::RasterizeGlyph(c);
        records += "    {0x" + QString::number(c, 16).rightJustified(4, QLatin1Char('0')).toStdString() + ", " +
                   std::to_string(g.advance) + ", " + std::to_string(first) + ", " +
                   std::to_string(g.pixels.size()) + "},\n";
        for (const QPoint& p : g.pixels)
            pixels += "    {" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + "},\n";
        first += static_cast<int>(g.pixels.size());
        ++count;
    }
    std::string out = "// Generated at build time by make_glyph_table from the window font as Qt\n"
                      "// draws it (DejaVu Sans Condensed, 11 px, no anti-aliasing, full hinting,\n"
                      "// no kerning). Do not edit.\n"
                      "#include \"core/glyphtable.h\"\n\n"
                      "namespace orv::glyphtable {\n\n"
                      "const char kFamily[] = \"" + font.family.toStdString() + "\";\n"
                      "const int kCellHeight = " + std::to_string(font.cellHeight) + ";\n"
                      "const int kAscent = " + std::to_string(font.ascent) + ";\n"
                      "const int kGlyphCount = " + std::to_string(count) + ";\n\n"
                      "const Glyph kGlyphs[] = {\n" + records + "};\n\n"
                      "const PixelOffset kPixels[] = {\n" + (pixels.empty() ? "    {0, 0},\n" : pixels) + "};\n\n"
                      "} // namespace orv::glyphtable\n";
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "make_glyph_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
