/*
 * Holds a pixel buffer in one of three layouts, 8-bit indices into a colour table or 32-bit RGB32
 * and ARGB32, behind a shared pointer to Data. Writers call Detach before changing pixels or
 * table, so a block shared by several images is duplicated at the first write and the others keep
 * their content. An image without Data is the null image: readers answer it with zeros, a null
 * pointer or an empty table, and writers do nothing. Reading, copying and comparing all follow the
 * table and the format, so equality means equal colours, not equal bytes.
 */
#include "core/image.h"

#include <algorithm>
#include <cstring>

namespace orv {

struct Image::Data {
    int width = 0;
    int height = 0;
    Format format = Format::Invalid;
    // Bytes from one row to the next, padding included, so it can exceed the bytes the pixels use.
    std::ptrdiff_t stride = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<Rgb> table;
};

namespace {

// colorTable returns a reference, so a null image needs an empty table that outlives the call.
const std::vector<Rgb> kNoTable;

int DepthOf(Image::Format f)
{
    switch (f) {
    case Image::Format::Indexed8: return 8;
    case Image::Format::RGB32:
    case Image::Format::ARGB32: return 32;
    case Image::Format::Invalid: break;
    }
    return 0;
}

} // namespace

Image::Image(int width, int height, Format format)
{
    const int depth = DepthOf(format);
    // Leaving d_ null here is how an empty size or an Invalid format yields a null image.
    if (width <= 0 || height <= 0 || depth == 0)
        return;
    d_ = std::make_shared<Data>();
    d_->width = width;
    d_->height = height;
    d_->format = format;
    // Rounds each row up to a multiple of four bytes: 5 pixels of Indexed8 take (5 + 3) & ~3 = 8
    // bytes, while 32-bit rows need no padding.
    d_->stride = (static_cast<std::ptrdiff_t>(width) * depth / 8 + 3) & ~std::ptrdiff_t{3};
    d_->pixels.assign(static_cast<std::size_t>(d_->stride) * static_cast<std::size_t>(height), 0);
}

int Image::width() const { return d_ ? d_->width : 0; }
int Image::height() const { return d_ ? d_->height : 0; }
Image::Format Image::format() const { return d_ ? d_->format : Format::Invalid; }
int Image::depth() const { return DepthOf(format()); }
std::ptrdiff_t Image::bytesPerLine() const { return d_ ? d_->stride : 0; }
std::size_t Image::sizeInBytes() const { return d_ ? d_->pixels.size() : 0; }
const std::uint8_t* Image::constBits() const { return d_ ? d_->pixels.data() : nullptr; }
const std::vector<Rgb>& Image::colorTable() const { return d_ ? d_->table : kNoTable; }

void Image::Detach()
{
    // A sole owner writes in place; otherwise pixels and table are copied together.
    if (d_ && d_.use_count() > 1)
        d_ = std::make_shared<Data>(*d_);
}

std::uint8_t* Image::bits()
{
    Detach();
    return d_ ? d_->pixels.data() : nullptr;
}

void Image::setColorTable(std::vector<Rgb> table)
{
    if (!d_)
        return;
    Detach();
    d_->table = std::move(table);
}

void Image::setColor(int index, Rgb colour)
{
    if (!d_ || index < 0)
        return;
    Detach();
    // Setting index 3 in an empty table makes four entries, with 0 to 2 left at 0.
    if (static_cast<std::size_t>(index) >= d_->table.size())
        d_->table.resize(static_cast<std::size_t>(index) + 1, 0);
    d_->table[static_cast<std::size_t>(index)] = colour;
}

Rgb Image::pixel(int x, int y) const
{
    if (!d_ || x < 0 || y < 0 || x >= d_->width || y >= d_->height)
        return 0;
    const std::uint8_t* row = constScanLine(y);
    switch (d_->format) {
    case Format::Indexed8:
        // An index past the end of the table reads as 0.
        return row[x] < d_->table.size() ? d_->table[row[x]] : 0;
    case Format::RGB32:
        // The stored top byte is ignored and reported as opaque, so a fresh RGB32 pixel, stored as
        // 0, reads 0xFF000000.
        return reinterpret_cast<const Rgb*>(row)[x] | 0xFF000000u;
    case Format::ARGB32:
        return reinterpret_cast<const Rgb*>(row)[x];
    case Format::Invalid:
        break;
    }
    return 0;
}

void Image::setPixel(int x, int y, std::uint32_t value)
{
    if (!d_ || x < 0 || y < 0 || x >= d_->width || y >= d_->height)
        return;
    std::uint8_t* row = scanLine(y);
    if (d_->format == Format::Indexed8)
        row[x] = static_cast<std::uint8_t>(value);
    else
        reinterpret_cast<Rgb*>(row)[x] = d_->format == Format::RGB32 ? value | 0xFF000000u : value;
}

void Image::fill(std::uint32_t value)
{
    if (!d_)
        return;
    Detach();
    if (d_->format == Format::Indexed8) {
        std::fill(d_->pixels.begin(), d_->pixels.end(), static_cast<std::uint8_t>(value));
        return;
    }
    if (d_->format == Format::RGB32)
        value |= 0xFF000000u;
    for (int y = 0; y < d_->height; ++y) {
        auto* row = reinterpret_cast<Rgb*>(scanLine(y));
        std::fill(row, row + d_->width, value);
    }
}

Image Image::copy(const Rect& area) const
{
    if (!d_)
        return {};
    Image out(area.size(), d_->format);
    if (out.isNull())
        return out;
    out.d_->table = d_->table;
    const int bytes = depth() / 8;
    // Clips to the source columns. With x = -2 and width 5 on a 10-pixel row, columns 0 to 2 are
    // copied to columns 2 to 4 of the result; whatever lies outside the source stays 0.
    const int x0 = std::max(area.x(), 0), x1 = std::min(area.x() + area.width(), d_->width);
    if (x1 <= x0)
        return out;
    for (int y = std::max(area.y(), 0); y < std::min(area.y() + area.height(), d_->height); ++y)
        std::memcpy(out.scanLine(y - area.y()) + static_cast<std::ptrdiff_t>(x0 - area.x()) * bytes,
                    constScanLine(y) + static_cast<std::ptrdiff_t>(x0) * bytes,
                    static_cast<std::size_t>(x1 - x0) * bytes);
    return out;
}

bool operator==(const Image& a, const Image& b)
{
    if (a.d_ == b.d_)
        return true;
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    const int w = a.width();
    if (a.format() == Image::Format::Indexed8) {
        Rgb la[256] = {}, lb[256] = {};
        // The zero-filled local tables treat missing entries as pixel() does, and the cap at 256
        // keeps a longer table from overrunning them. Images with differently ordered tables can
        // thus still be equal.
        std::copy_n(a.colorTable().begin(), std::min<std::size_t>(a.colorTable().size(), 256), la);
        std::copy_n(b.colorTable().begin(), std::min<std::size_t>(b.colorTable().size(), 256), lb);
        for (int y = 0; y < a.height(); ++y) {
            const std::uint8_t* pa = a.constScanLine(y);
            const std::uint8_t* pb = b.constScanLine(y);
            for (int x = 0; x < w; ++x)
                if (la[pa[x]] != lb[pb[x]])
                    return false;
        }
        return true;
    }
    // RGB32 leaves the top byte out of the comparison.
    const Rgb mask = a.format() == Image::Format::RGB32 ? 0x00FFFFFFu : 0xFFFFFFFFu;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const Rgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const Rgb*>(b.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if ((pa[x] & mask) != (pb[x] & mask))
                return false;
    }
    return true;
}

} // namespace orv
