#include "core/lang/bmp.h"

#include <bit>
#include <climits>
#include <variant>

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

// What the headers say, checked against each other and against the file's
// length: all a decoder needs.
struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0; // rows; topDown says which way they run
    bool topDown = false;
    std::uint32_t bpp = 0;
    std::uint32_t compression = kRgb;
    std::vector<std::uint32_t> palette; // 1, 4 and 8 bits
    Channel red, green, blue;           // 16 bits, and bit fields
    std::uint64_t dataAt = 0;           // where the pixels start

    bool Fields() const { return compression == kBitFields || compression == kAlphaBitFields; }
    bool RunLength() const { return compression == kRle8 || compression == kRle4; }
    std::uint32_t ColourOf(std::uint32_t index) const { return index < palette.size() ? palette[index] : Rgb(0, 0, 0); }
};

// What the headers say of the colour table, the masks and where the pixels
// lie; ReadColours turns it into the Header's table, channels and dataAt.
struct Tables {
    std::uint32_t offBits = 0;
    std::size_t paletteAt = 0;
    std::size_t paletteEntry = 4;
    std::uint32_t colours = 0;
    std::uint32_t masks[3] = {0, 0, 0};
};

struct Refusal {
    const char* reason;
};

// The steps of reading the header give nullptr when all is well, or the
// reason of a refusal.

// The file header and the bitmap header of any version.
const char* ReadHeaders(const Bytes& in, Header& h, Tables& t)
{
    if (!in.Has(0, kFileHeader + 4))
        return "too short for a bitmap";
    if (in.U8(0) != 'B' || in.U8(1) != 'M')
        return "not a Windows bitmap";
    t.offBits = in.U32(10);
    const std::uint32_t headerSize = in.U32(kFileHeader);
    if (!in.Has(kFileHeader, headerSize))
        return "the header is cut short";
    t.paletteAt = kFileHeader + headerSize;

    if (headerSize == 12) { // OS/2 1.x and Windows core header
        h.width = in.U16(18);
        h.height = in.U16(20);
        h.bpp = in.U16(24);
        t.paletteEntry = 3;
        return nullptr;
    }
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return "an unknown kind of bitmap header";
    h.width = in.I32(18);
    h.height = in.I32(22);
    h.bpp = in.U16(28);
    h.compression = in.U32(30);
    t.colours = in.U32(46);
    if (h.Fields()) {
        // The masks follow a plain info header, or are part of a longer one.
        const std::size_t count = h.compression == kAlphaBitFields ? 4 : 3;
        if (headerSize == 40) {
            if (!in.Has(kFileHeader + 40, count * 4))
                return "the colour masks are cut short";
            t.paletteAt += count * 4;
        } else if (headerSize < 40 + count * 4) {
            return "the colour masks are missing";
        }
        for (std::size_t i = 0; i < 3; ++i) // the alpha mask is not used
            t.masks[i] = in.U32(kFileHeader + 40 + i * 4);
    }
    return nullptr;
}

// The size within bounds, and a coding that fits the depth.
const char* CheckPicture(Header& h, int maxSide)
{
    if (h.width <= 0 || h.height == 0 || h.height == INT_MIN)
        return "an empty picture";
    h.topDown = h.height < 0;
    if (h.topDown)
        h.height = -h.height;
    if (h.width > maxSide || h.height > maxSide)
        return "larger than the largest flag";

    switch (h.compression) {
    case kRgb:
        if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32)
            return "an unknown number of bits per pixel";
        break;
    case kRle8:
    case kRle4:
        if ((h.compression == kRle8 && h.bpp != 8) || (h.compression == kRle4 && h.bpp != 4))
            return "run-length coding that does not match the bits per pixel";
        if (h.topDown)
            return "a run-length coded picture cannot be top-down";
        break;
    case kBitFields:
    case kAlphaBitFields:
        if (h.bpp != 16 && h.bpp != 32)
            return "colour masks on a pixel that is not 16 or 32 bits";
        break;
    default:
        return "a compression this reader does not know";
    }
    return nullptr;
}

// The colour table of a depth of 8 bits or less, the channels of the others,
// and where the pixels start.
const char* ReadColours(const Bytes& in, const Tables& t, Header& h)
{
    if (h.bpp <= 8) {
        const std::uint32_t count = t.colours != 0 ? t.colours : 1u << h.bpp;
        if (count > 256)
            return "a colour table of more than 256 colours";
        if (!in.Has(t.paletteAt, static_cast<std::uint64_t>(count) * t.paletteEntry))
            return "the colour table is cut short";
        h.palette.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = t.paletteAt + i * t.paletteEntry;
            h.palette[i] = Rgb(in.U8(at + 2), in.U8(at + 1), in.U8(at));
        }
    }

    if (h.bpp == 16 || h.Fields()) {
        // Sixteen bits without masks are 5-5-5.
        const bool given = h.Fields();
        if (!h.red.Set(given ? t.masks[0] : 0x7C00) || !h.green.Set(given ? t.masks[1] : 0x03E0) ||
            !h.blue.Set(given ? t.masks[2] : 0x001F))
            return "colour masks that are not one run of bits";
    }

    h.dataAt = t.offBits != 0 ? t.offBits : t.paletteAt + static_cast<std::uint64_t>(h.palette.size()) * t.paletteEntry;
    if (h.dataAt > in.Size())
        return "the pixels are missing";
    return nullptr;
}

// The header of a bitmap file, or why it is not read.
std::variant<Header, Refusal> ReadHeader(const Bytes& in, int maxSide)
{
    Header h;
    Tables t;
    if (const char* reason = ReadHeaders(in, h, t))
        return Refusal{reason};
    if (const char* reason = CheckPicture(h, maxSide))
        return Refusal{reason};
    if (const char* reason = ReadColours(in, t, h))
        return Refusal{reason};
    return h;
}

// A picture of the header's size, every pixel the first colour (black when
// there is no table): what a run-length picture shows where it skips.
Bitmap Blank(const Header& h)
{
    Bitmap out;
    out.width = static_cast<int>(h.width);
    out.height = static_cast<int>(h.height);
    out.pixels.assign(static_cast<std::size_t>(h.width * h.height), h.palette.empty() ? Rgb(0, 0, 0) : h.palette[0]);
    return out;
}

// File rows run from the bottom up unless the picture is top-down.
std::uint32_t* RowOf(Bitmap& out, const Header& h, std::int64_t fileRow)
{
    const std::int64_t y = h.topDown ? fileRow : h.height - 1 - fileRow;
    return out.pixels.data() + y * h.width;
}

// Uncompressed pixels: rows padded to four bytes, pixel(row, x) the colour of
// pixel x of the row starting at byte `row`.
template <class Pixel>
std::optional<Bitmap> DecodeRows(const Bytes& in, const Header& h, std::string* why, Pixel pixel)
{
    const std::uint64_t stride = (static_cast<std::uint64_t>(h.width) * h.bpp + 31) / 32 * 4;
    if (!in.Has(h.dataAt, stride * static_cast<std::uint64_t>(h.height)))
        return Refuse(why, "the pixels are cut short");
    Bitmap out = Blank(h);
    for (std::int64_t r = 0; r < h.height; ++r) {
        const std::size_t row = static_cast<std::size_t>(h.dataAt + stride * static_cast<std::uint64_t>(r));
        std::uint32_t* to = RowOf(out, h, r);
        for (std::int64_t x = 0; x < h.width; ++x)
            to[x] = pixel(row, static_cast<std::size_t>(x));
    }
    return out;
}

// 1, 4 and 8 bits: indices into the colour table, the leftmost pixel in the
// highest bits.
std::optional<Bitmap> DecodeIndexed(const Bytes& in, const Header& h, std::string* why)
{
    switch (h.bpp) {
    case 1:
        return DecodeRows(in, h, why, [&](std::size_t row, std::size_t x) {
            return h.ColourOf(in.U8(row + x / 8) >> (7 - x % 8) & 1);
        });
    case 4:
        return DecodeRows(in, h, why, [&](std::size_t row, std::size_t x) {
            const unsigned byte = in.U8(row + x / 2);
            return h.ColourOf(x % 2 == 0 ? byte >> 4 : byte & 15);
        });
    default: // 8
        return DecodeRows(in, h, why, [&](std::size_t row, std::size_t x) { return h.ColourOf(in.U8(row + x)); });
    }
}

// 24 and 32 bits without masks: blue, green, red (and a byte not used).
std::optional<Bitmap> DecodeTrueColour(const Bytes& in, const Header& h, std::string* why)
{
    if (h.bpp == 24)
        return DecodeRows(in, h, why, [&](std::size_t row, std::size_t x) {
            const std::size_t at = row + x * 3;
            return Rgb(in.U8(at + 2), in.U8(at + 1), in.U8(at));
        });
    return DecodeRows(in, h, why,
                      [&](std::size_t row, std::size_t x) { return (in.U32(row + x * 4) & 0xFFFFFF) | 0xFF000000u; });
}

// 16 bits (5-5-5 unless masks are given) and 32 bits with masks.
std::optional<Bitmap> DecodeBitFields(const Bytes& in, const Header& h, std::string* why)
{
    const auto colour = [&h](std::uint32_t p) { return Rgb(h.red.Of(p), h.green.Of(p), h.blue.Of(p)); };
    if (h.bpp == 16)
        return DecodeRows(in, h, why, [&](std::size_t row, std::size_t x) { return colour(in.U16(row + x * 2)); });
    return DecodeRows(in, h, why, [&](std::size_t row, std::size_t x) { return colour(in.U32(row + x * 4)); });
}

// RLE8 and RLE4: runs of one index (RLE4: two alternating), escapes for the
// end of a line, the end of the picture, a jump, and literal runs padded to
// two bytes.
std::optional<Bitmap> DecodeRunLength(const Bytes& in, const Header& h, std::string* why)
{
    const bool four = h.compression == kRle4;
    Bitmap out = Blank(h);
    std::uint64_t at = h.dataAt;
    std::int64_t x = 0, r = 0;
    const auto put = [&](std::uint32_t index) {
        if (x < h.width && r < h.height)
            RowOf(out, h, r)[x] = h.ColourOf(index);
        ++x;
    };
    bool ended = false;
    while (!ended && r < h.height) {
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
    const bool lastRowFull = r == h.height - 1 && x >= h.width;
    if (!ended && r < h.height && !lastRowFull)
        return Refuse(why, "the coded pixels are cut short");
    return out;
}

} // namespace

std::optional<Bitmap> DecodeBmp(std::span<const unsigned char> data, int maxSide, std::string* why)
{
    const Bytes in(data);
    const std::variant<Header, Refusal> read = ReadHeader(in, maxSide);
    if (const Refusal* refusal = std::get_if<Refusal>(&read))
        return Refuse(why, refusal->reason);
    const Header& h = std::get<Header>(read);
    if (h.RunLength())
        return DecodeRunLength(in, h, why);
    if (h.Fields() || h.bpp == 16)
        return DecodeBitFields(in, h, why);
    if (h.bpp <= 8)
        return DecodeIndexed(in, h, why);
    return DecodeTrueColour(in, h, why);
}

} // namespace orv
