#pragma once
// Image: the core's picture, a block of pixels in one of three formats:
// 8-bit indexes into a colour table, 32-bit RGB (the top byte read as opaque)
// and 32-bit ARGB. Colours are 0xAARRGGBB values (Rgb).
//
// The layout is the one Qt's images use: rows top to bottom, each scan line
// padded to a multiple of four bytes, 32-bit pixels in native byte order. The
// shell can therefore show an Image without copying its pixels
// (qtseam/images.h).
//
// Copies share their pixels until one of them is written to: whatever hands
// out writable pixels (bits, scanLine, setPixel, fill, setColor...) first
// gives the image pixels of its own when they are shared. Reading never
// copies. An image with no width or no height is null.

#include "core/geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace orv {

using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int r, int g, int b)
{
    return 0xFF000000u | (static_cast<Rgb>(r & 0xFF) << 16) | (static_cast<Rgb>(g & 0xFF) << 8) |
           static_cast<Rgb>(b & 0xFF);
}
constexpr int AlphaOf(Rgb c) { return static_cast<int>(c >> 24); }
constexpr int RedOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int GreenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Rgb c) { return static_cast<int>(c & 0xFF); }

class Image {
public:
    enum class Format : std::uint8_t { Invalid, Indexed8, RGB32, ARGB32 };

    Image() = default;
    // Pixels all zero; an Indexed8 image starts with an empty colour table.
    Image(int width, int height, Format format);
    Image(Size size, Format format) : Image(size.width(), size.height(), format) {}

    bool isNull() const { return !d_; }
    int width() const;
    int height() const;
    Size size() const { return {width(), height()}; }
    Rect rect() const { return {0, 0, width(), height()}; }
    Format format() const;
    int depth() const;
    std::ptrdiff_t bytesPerLine() const;
    std::size_t sizeInBytes() const;

    const std::uint8_t* constBits() const;
    const std::uint8_t* constScanLine(int y) const { return constBits() + y * bytesPerLine(); }
    std::uint8_t* bits();
    std::uint8_t* scanLine(int y) { return bits() + y * bytesPerLine(); }

    const std::vector<Rgb>& colorTable() const;
    int colorCount() const { return static_cast<int>(colorTable().size()); }
    void setColorTable(std::vector<Rgb> table);
    // Grows the table to index + 1 entries (new ones 0) when needed.
    void setColor(int index, Rgb colour);

    // The colour of a pixel: through the colour table (0 for an index past
    // its end), opaque for RGB32.
    Rgb pixel(int x, int y) const;
    // A colour table index for Indexed8, else a colour (made opaque for RGB32).
    void setPixel(int x, int y, std::uint32_t value);
    void fill(std::uint32_t value);

    // The pixels inside `area`, with the colour table; what lies outside the
    // image is zero.
    Image copy(const Rect& area) const;
    Image copy(int x, int y, int w, int h) const { return copy(Rect(x, y, w, h)); }

    // Same size, format and colours (through the table for Indexed8, RGB32
    // ignoring the top byte).
    friend bool operator==(const Image& a, const Image& b);

    // True while `other` shares this image's pixels.
    bool SharesPixelsWith(const Image& other) const { return d_ && d_ == other.d_; }

private:
    struct Data;
    void Detach();
    std::shared_ptr<Data> d_;
};

} // namespace orv
