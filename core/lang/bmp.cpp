#include "core/lang/bmp.h"

#include <bit>
#include <climits>

namespace orv {

namespace {

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

constexpr std::size_t kFileHeader = 14;

class Bytes {
public:
    explicit Bytes(std::span<const unsigned char> b) : b_(b) {}
    std::size_t Size() const { return b_.size(); }
    bool Has(std::uint64_t offset, std::uint64_t count) const
    {
        return offset <= b_.size() && count <= b_.size() - offset;
    }
    unsigned char U8(std::size_t at) const { return b_[at]; }
    std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(b_[at] | b_[at + 1] << 8); }
    std::uint32_t U32(std::size_t at) const
    {
        return static_cast<std::uint32_t>(b_[at]) | static_cast<std::uint32_t>(b_[at + 1]) << 8 |
               static_cast<std::uint32_t>(b_[at + 2]) << 16 | static_cast<std::uint32_t>(b_[at + 3]) << 24;
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }

private:
    std::span<const unsigned char> b_;
};

// One colour channel of a bit-field pixel, scaled to 0..255.
class Channel {
public:
    bool Set(std::uint32_t mask)
    {
        mask_ = mask;
        if (mask == 0)
            return true; // the channel is simply absent
        shift_ = std::countr_zero(mask);
        const std::uint32_t field = mask >> shift_;
        max_ = field;
        return (field & (field + 1)) == 0; // one run of set bits
    }
    std::uint32_t Of(std::uint32_t pixel) const
    {
        if (mask_ == 0)
            return 0;
        const std::uint64_t v = (pixel & mask_) >> shift_;
        return static_cast<std::uint32_t>((v * 255 + max_ / 2) / max_);
    }

private:
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    std::uint32_t max_ = 1;
};

std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

std::optional<Bitmap> Refuse(std::string* why, const char* reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

std::optional<Bitmap> DecodeBmp(std::span<const unsigned char> data, int maxSide, std::string* why)
{
    const Bytes in(data);
    if (!in.Has(0, kFileHeader + 4))
        return Refuse(why, "too short for a bitmap");
    if (in.U8(0) != 'B' || in.U8(1) != 'M')
        return Refuse(why, "not a Windows bitmap");
    const std::uint32_t offBits = in.U32(10);
    const std::uint32_t headerSize = in.U32(kFileHeader);
    if (!in.Has(kFileHeader, headerSize))
        return Refuse(why, "the header is cut short");

    std::int64_t width = 0, height = 0;
    std::uint32_t bpp = 0, compression = kRgb, colours = 0;
    std::size_t paletteEntry = 4;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    std::size_t paletteAt = kFileHeader + headerSize;
    if (headerSize == 12) { // OS/2 1.x and Windows core header
        width = in.U16(18);
        height = in.U16(20);
        bpp = in.U16(24);
        paletteEntry = 3;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
        width = in.I32(18);
        height = in.I32(22);
        bpp = in.U16(28);
        compression = in.U32(30);
        colours = in.U32(46);
        if (compression == kBitFields || compression == kAlphaBitFields) {
            // The masks follow a plain info header, or are part of a longer one.
            const std::size_t count = compression == kAlphaBitFields ? 4 : 3;
            if (headerSize == 40) {
                if (!in.Has(kFileHeader + 40, count * 4))
                    return Refuse(why, "the colour masks are cut short");
                paletteAt += count * 4;
            } else if (headerSize < 40 + count * 4) {
                return Refuse(why, "the colour masks are missing");
            }
            for (std::size_t i = 0; i < count; ++i)
                masks[i] = in.U32(kFileHeader + 40 + i * 4);
        }
    } else {
        return Refuse(why, "an unknown kind of bitmap header");
    }

    if (width <= 0 || height == 0 || height == INT_MIN)
        return Refuse(why, "an empty picture");
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width > maxSide || height > maxSide)
        return Refuse(why, "larger than the largest flag");

    const bool rle = compression == kRle8 || compression == kRle4;
    const bool fields = compression == kBitFields || compression == kAlphaBitFields;
    if (compression == kRgb) {
        if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
            return Refuse(why, "an unknown number of bits per pixel");
    } else if (rle) {
        if ((compression == kRle8 && bpp != 8) || (compression == kRle4 && bpp != 4))
            return Refuse(why, "run-length coding that does not match the bits per pixel");
    } else if (fields) {
        if (bpp != 16 && bpp != 32)
            return Refuse(why, "colour masks on a pixel that is not 16 or 32 bits");
    } else {
        return Refuse(why, "a compression this reader does not know");
    }
    if (rle && topDown)
        return Refuse(why, "a run-length coded picture cannot be top-down");

    // The colour table.
    std::vector<std::uint32_t> palette;
    if (bpp <= 8) {
        const std::uint32_t count = colours != 0 ? colours : 1u << bpp;
        if (count > 256)
            return Refuse(why, "a colour table of more than 256 colours");
        if (!in.Has(paletteAt, static_cast<std::uint64_t>(count) * paletteEntry))
            return Refuse(why, "the colour table is cut short");
        palette.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = paletteAt + i * paletteEntry;
            palette[i] = Rgb(in.U8(at + 2), in.U8(at + 1), in.U8(at));
        }
    }
    const auto colourOf = [&palette](std::uint32_t index) { return index < palette.size() ? palette[index] : Rgb(0, 0, 0); };

    Channel red, green, blue;
    if (bpp == 16 && !fields) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    if ((bpp == 16 || fields) && (!red.Set(masks[0]) || !green.Set(masks[1]) || !blue.Set(masks[2])))
        return Refuse(why, "colour masks that are not one run of bits");

    const std::uint64_t dataAt =
        offBits != 0 ? offBits : paletteAt + static_cast<std::uint64_t>(palette.size()) * paletteEntry;
    if (dataAt > in.Size())
        return Refuse(why, "the pixels are missing");

    Bitmap out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.assign(static_cast<std::size_t>(width * height), palette.empty() ? Rgb(0, 0, 0) : palette[0]);
    // File rows run from the bottom up unless the picture is top-down.
    const auto rowAt = [&](std::int64_t fileRow) -> std::uint32_t* {
        const std::int64_t y = topDown ? fileRow : height - 1 - fileRow;
        return out.pixels.data() + y * width;
    };

    if (!rle) {
        const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bpp + 31) / 32 * 4;
        if (!in.Has(dataAt, stride * static_cast<std::uint64_t>(height)))
            return Refuse(why, "the pixels are cut short");
        for (std::int64_t r = 0; r < height; ++r) {
            const std::size_t row = static_cast<std::size_t>(dataAt + stride * static_cast<std::uint64_t>(r));
            std::uint32_t* to = rowAt(r);
            for (std::int64_t x = 0; x < width; ++x) {
                const std::size_t ux = static_cast<std::size_t>(x);
                switch (bpp) {
                case 1:
                    to[x] = colourOf(in.U8(row + ux / 8) >> (7 - ux % 8) & 1);
                    break;
                case 4:
                    to[x] = colourOf(ux % 2 == 0 ? in.U8(row + ux / 2) >> 4 : in.U8(row + ux / 2) & 15);
                    break;
                case 8:
                    to[x] = colourOf(in.U8(row + ux));
                    break;
                case 16: {
                    const std::uint32_t p = in.U16(row + ux * 2);
                    to[x] = Rgb(red.Of(p), green.Of(p), blue.Of(p));
                    break;
                }
                case 24:
                    to[x] = Rgb(in.U8(row + ux * 3 + 2), in.U8(row + ux * 3 + 1), in.U8(row + ux * 3));
                    break;
                default: { // 32
                    const std::uint32_t p = in.U32(row + ux * 4);
                    to[x] = fields ? Rgb(red.Of(p), green.Of(p), blue.Of(p)) : (p & 0xFFFFFF) | 0xFF000000u;
                    break;
                }
                }
            }
        }
        return out;
    }

    // Run-length coding: runs of one index, escapes for the end of a line, the
    // end of the picture, a jump, and literal runs padded to two bytes.
    const bool four = compression == kRle4;
    std::uint64_t at = dataAt;
    std::int64_t x = 0, r = 0;
    const auto put = [&](std::uint32_t index) {
        if (x < width && r < height)
            rowAt(r)[x] = colourOf(index);
        ++x;
    };
    bool ended = false;
    while (!ended && r < height) {
        if (!in.Has(at, 2))
            break;
        const unsigned count = in.U8(static_cast<std::size_t>(at));
        const unsigned value = in.U8(static_cast<std::size_t>(at + 1));
        at += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i)
                put(four ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
        } else if (value == 0) {
            x = 0;
            ++r;
        } else if (value == 1) {
            ended = true;
        } else if (value == 2) {
            if (!in.Has(at, 2))
                break;
            x += in.U8(static_cast<std::size_t>(at));
            r += in.U8(static_cast<std::size_t>(at + 1));
            at += 2;
        } else {
            const std::uint64_t bytes = four ? (value + 1) / 2 : value;
            const std::uint64_t padded = (bytes + 1) / 2 * 2;
            if (!in.Has(at, padded))
                break;
            for (unsigned i = 0; i < value; ++i) {
                const unsigned byte = in.U8(static_cast<std::size_t>(at + (four ? i / 2 : i)));
                put(four ? (i % 2 == 0 ? byte >> 4 : byte & 15) : byte);
            }
            at += padded;
        }
    }
    // A picture whose last row is complete is whole, even without the
    // closing escape.
    const bool lastRowFull = r == height - 1 && x >= width;
    if (!ended && r < height && !lastRowFull)
        return Refuse(why, "the coded pixels are cut short");
    return out;
}

} // namespace orv
