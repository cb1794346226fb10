// The bitmap reader of the flag pictures: every kind of Windows bitmap a flag
// may come as reads like Qt's own reader reads it, and what cannot be read
// whole, or is too large, gives nothing.
#include "core/lang/bmp.h"
#include "core/lang/langfile.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using orv::Bitmap;
using orv::DecodeBmp;

// A 5 x 3 picture with a different colour in every corner, so that a row
// read upside down or a column read mirrored shows.
constexpr int kW = 5;
// Three rows are enough for the middle one to differ from both the first and the last.
constexpr int kH = 3;
// Opaque colours as 0xAARRGGBB. Their channels are only 0x00, 0x80 or 0xFF, which the tolerance
// for 16-bit pictures relies on.
const std::uint32_t kColours[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                  0xFFFFFF00, 0xFF00FFFF, 0xFF800080, 0xFF808080};
// An index into the nine colours. The rows come out as 7 2 4 6 8, then 3 5 7 0 2, then 6 8 1 3 5,
// so the corners are 7, 8, 6 and 5.
int IndexAt(int x, int y) { return (x * 2 + y * 3 + (x == 0 && y == 0 ? 7 : 0)) % 9; }
// A one-bit picture has two colours only.
int IndexAt(int x, int y, int bpp) { return bpp == 1 ? IndexAt(x, y) % 2 : IndexAt(x, y); }

// Low byte first, as bitmap files store numbers; bits above the sixteenth are dropped.
void Put16(QByteArray& b, std::uint32_t v) { b.append(char(v & 0xFF)).append(char(v >> 8 & 0xFF)); }
void Put32(QByteArray& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// How the pixels are stored. The two Fields kinds carry explicit channel masks, and the two Rle
// kinds are run-length coded with a palette.
enum class Coding { Palette, Rgb16, Rgb24, Rgb32, Fields16, Fields32, Rle8, Rle4 };

// Describes one file for Build. The name only labels test output, and the defaults give a 40-byte
// header with the bottom row first.
struct Layout {
    const char* name;
    Coding coding;
    int bpp;
    int headerSize = 40;
    bool topDown = false;
};

// One uncompressed row of the picture as it lies in the file, padding included. y counts from the
// top of the picture; Build decides the order of the rows.
QByteArray Row(Coding coding, int bpp, int y)
{
    QByteArray row;
    if (coding == Coding::Palette) {
        std::uint32_t bits = 0;
        int used = 0;
        for (int x = 0; x < kW; ++x) {
            // Indexes are packed with the leftmost pixel in the highest bits. With four bits, 7 2
            // 4 6 8 becomes 0x72, 0x46 and a half-filled byte.
            bits = bits << bpp | static_cast<std::uint32_t>(IndexAt(x, y, bpp));
            used += bpp;
            if (used == 8) {
                row.append(char(bits));
                bits = 0;
                used = 0;
            }
        }
        // The left-over bits move to the top of the last byte: the final 8 is written as 0x80, and
        // five one-bit pixels are shifted up by three.
        if (used > 0)
            row.append(char(bits << (8 - used)));
    } else {
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t c = kColours[IndexAt(x, y)];
            const std::uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
            switch (coding) {
            case Coding::Rgb16: Put16(row, (r >> 3) << 10 | (g >> 3) << 5 | b >> 3); break;
            case Coding::Fields16: Put16(row, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3); break;
            case Coding::Rgb24: row.append(char(b)).append(char(g)).append(char(r)); break;
            // The top byte is written as zero, so a reader that took it for alpha would give a
            // transparent picture.
            case Coding::Rgb32: Put32(row, c & 0xFFFFFF); break;
            // This order differs from the plain 32-bit one, so a reader that ignored the masks
            // would show wrong colours. The 0x7F lies in the byte no mask covers and must not
            // reach the pixels.
            default: Put32(row, r << 24 | g << 8 | b << 16 | 0x7F); break; // red in the top byte
            }
        }
    }
    // Bitmap rows end on a multiple of four bytes: five 24-bit pixels take 15 bytes and get one
    // more, five 16-bit pixels take 10 and get two.
    while (row.size() % 4 != 0)
        row.append('\0');
    return row;
}

// Runs of equal indexes where there are any, literal runs elsewhere.
QByteArray RlePixels(bool four)
{
    QByteArray out;
    for (int fileRow = 0; fileRow < kH; ++fileRow) {
        // The first row in the file is the bottom one, y = 2.
        const int y = kH - 1 - fileRow;
        // This row uses a zero byte and a pixel count, then the indexes themselves. The count must
        // be at least 3, because 0, 1 and 2 after a zero byte are escapes; kW is 5.
        if (fileRow == 0) {
            // A literal run of the whole row.
            out.append('\0').append(char(kW));
            QByteArray lit;
            for (int x = 0; x < kW; ++x) {
                // In RLE4 two pixels share a byte, the left one in the high half: 6 8 1 3 5 gives
                // 0x68, 0x13, 0x50.
                if (four && x % 2 == 1)
                    lit[lit.size() - 1] = char(lit.back() | IndexAt(x, y));
                else
                    lit.append(char(four ? IndexAt(x, y) << 4 : IndexAt(x, y)));
            }
            // Literal data is filled to an even length: five bytes become six in RLE8, three
            // become four in RLE4.
            if (lit.size() % 2 != 0)
                lit.append('\0');
            out.append(lit);
        } else {
            for (int x = 0; x < kW; ++x) // runs of one pixel
                out.append('\1').append(char(four ? IndexAt(x, y) << 4 : IndexAt(x, y)));
        }
        // Zero, zero ends the row.
        out.append('\0').append('\0');
    }
    // Zero, one ends the picture. A reader can do without it once the rows are complete, as a
    // later test checks.
    out.append('\0').append('\1');
    return out;
}

// Puts a whole file together: file header, picture header, channel masks if needed, colour table,
// pixels. The pixels are made first because the headers hold their size.
QByteArray Build(const Layout& s)
{
    const bool paletted = s.coding == Coding::Palette || s.coding == Coding::Rle8 || s.coding == Coding::Rle4;
    const bool fields = s.coding == Coding::Fields16 || s.coding == Coding::Fields32;
    QByteArray pixels;
    if (s.coding == Coding::Rle8 || s.coding == Coding::Rle4) {
        pixels = RlePixels(s.coding == Coding::Rle4);
    } else {
        for (int i = 0; i < kH; ++i)
            pixels.append(Row(s.coding, s.bpp, s.topDown ? i : kH - 1 - i));
    }
    QByteArray header;
    // The format's compression numbers: 0 for plain, 1 for RLE8, 2 for RLE4, 3 for channel masks.
    const std::uint32_t compression = s.coding == Coding::Rle8 ? 1 : s.coding == Coding::Rle4 ? 2 : fields ? 3 : 0;
    // The 12-byte core header has 16-bit sides and no field for compression or the number of
    // colours.
    if (s.headerSize == 12) {
        Put32(header, 12);
        Put16(header, kW);
        Put16(header, kH);
        Put16(header, 1);
        Put16(header, static_cast<std::uint32_t>(s.bpp));
    } else {
        Put32(header, static_cast<std::uint32_t>(s.headerSize));
        Put32(header, kW);
        // A negative height marks a picture stored top row first: -3 is written as 0xFFFFFFFD.
        Put32(header, static_cast<std::uint32_t>(s.topDown ? -kH : kH));
        Put16(header, 1);
        Put16(header, static_cast<std::uint32_t>(s.bpp));
        Put32(header, compression);
        Put32(header, static_cast<std::uint32_t>(pixels.size()));
        Put32(header, 2835);
        Put32(header, 2835);
        // The number of colours in the table, which must agree with the entries written below: two
        // for one bit, otherwise nine.
        Put32(header, paletted ? (s.bpp == 1 ? 2 : 9) : 0);
        Put32(header, 0);
        // Red, green, blue, alpha. They match the shifts used in Row; the alpha mask stays zero.
        const std::uint32_t masks[] = {s.coding == Coding::Fields16 ? 0xF800u : 0xFF000000u,
                                       s.coding == Coding::Fields16 ? 0x07E0u : 0x0000FF00u,
                                       s.coding == Coding::Fields16 ? 0x001Fu : 0x00FF0000u, 0u};
        QByteArray extra;
        for (std::uint32_t m : masks)
            Put32(extra, fields ? m : 0);
        // Longer headers hold the four masks inside, right after the first 40 bytes, and zeros
        // fill the rest. With a 40-byte header the three colour masks follow it instead, so the
        // pixels begin 12 bytes later.
        if (s.headerSize > 40) {
            header.append(extra);
            header.append(QByteArray(s.headerSize - header.size(), '\0'));
        } else if (fields) {
            header.append(extra.left(12));
        }
    }
    QByteArray palette;
    if (paletted) {
        // Without a colour count in the core header the table must be full, 256 entries for eight
        // bits, so the nine colours repeat.
        const int entries = s.headerSize == 12 || s.bpp == 1 ? 1 << s.bpp : 9;
        for (int i = 0; i < entries; ++i) {
            const std::uint32_t c = kColours[i % 9];
            // Blue, green, red. Entries are three bytes with the core header and four with the
            // others.
            palette.append(char(c & 0xFF)).append(char(c >> 8 & 0xFF)).append(char(c >> 16 & 0xFF));
            if (s.headerSize != 12)
                palette.append('\0');
        }
    }
    QByteArray file("BM");
    // Where the pixels begin. For the plain 24-bit picture this is 14 + 40 = 54, and with 48 bytes
    // of pixels the file has 102.
    const std::uint32_t offBits = static_cast<std::uint32_t>(14 + header.size() + palette.size());
    Put32(file, offBits + static_cast<std::uint32_t>(pixels.size()));
    Put32(file, 0);
    Put32(file, offBits);
    return file + header + palette + pixels;
}

// Views the bytes without copying them, so they must outlive the call. The size limit is 2048
// unless a test gives another.
std::optional<Bitmap> Decode(const QByteArray& bytes, std::string* why = nullptr, int maxSide = 2048)
{
    return DecodeBmp(std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                    static_cast<std::size_t>(bytes.size())),
                     maxSide, why);
}

// One entry for each path through Build that the test compares with Qt; a new kind of file only
// needs a line here.
const Layout kKinds[] = {
    {"1 bit", Coding::Palette, 1},
    {"4 bits", Coding::Palette, 4},
    {"8 bits", Coding::Palette, 8},
    {"8 bits, top-down", Coding::Palette, 8, 40, true},
    {"8 bits, core header", Coding::Palette, 8, 12},
    {"16 bits 5-5-5", Coding::Rgb16, 16},
    {"16 bits 5-6-5 fields", Coding::Fields16, 16},
    {"24 bits", Coding::Rgb24, 24},
    {"24 bits, top-down", Coding::Rgb24, 24, 40, true},
    {"24 bits, core header", Coding::Rgb24, 24, 12},
    {"32 bits", Coding::Rgb32, 32},
    {"32 bits, fields", Coding::Fields32, 32},
    {"32 bits, fields in a V4 header", Coding::Fields32, 32, 108},
    {"32 bits, fields in a V5 header, top-down", Coding::Fields32, 32, 124, true},
    {"RLE8", Coding::Rle8, 8},
    {"RLE4", Coding::Rle4, 4},
};

} // namespace

// A failed ASSERT leaves the whole test, so the kinds after it are not tried; the trace names the
// one that failed.
TEST(BitmapReader, ReadsEveryKindAsQtDoes)
{
    for (const Layout& s : kKinds) {
        SCOPED_TRACE(s.name);
        const QByteArray bytes = Build(s);
        std::string why;
        const std::optional<Bitmap> ours = Decode(bytes, &why);
        ASSERT_TRUE(ours) << why;
        ASSERT_EQ(ours->width, kW);
        ASSERT_EQ(ours->height, kH);
        const QImage qt = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        // A file Qt cannot read gives an empty image, which stops here instead of being compared.
        ASSERT_EQ(qt.size(), QSize(kW, kH));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t got = ours->pixels[static_cast<std::size_t>(y * kW + x)];
                // Five-bit channels are widened differently (Qt gives 248 for
                // full red); ours keep 0 and 255 exact and the rest within a step.
                if (s.bpp == 16) {
                    const std::uint32_t want = kColours[IndexAt(x, y, s.bpp)];
                    // Only the three colour channels are compared here. 0x80 is 16 in five bits,
                    // and widening that to 132 is just within the allowed 4.
                    for (int shift : {0, 8, 16}) {
                        const int a = static_cast<int>(got >> shift & 0xFF), b = static_cast<int>(want >> shift & 0xFF);
                        EXPECT_LE(std::abs(a - b), (b == 0 || b == 255) ? 0 : 4) << x << "," << y;
                    }
                } else
                    EXPECT_EQ(got, qt.pixel(x, y)) << x << "," << y;
            }
    }
}

TEST(BitmapReader, TopDownReadsLikeBottomUp)
{
    for (Coding coding : {Coding::Palette, Coding::Rgb24}) {
        const int bpp = coding == Coding::Palette ? 8 : 24;
        // The two files hold the same rows in opposite order, so equal pixels mean the sign of the
        // height was obeyed.
        const std::optional<Bitmap> up = Decode(Build({"up", coding, bpp}));
        const std::optional<Bitmap> down = Decode(Build({"down", coding, bpp, 40, true}));
        ASSERT_TRUE(up && down);
        EXPECT_EQ(up->pixels, down->pixels);
    }
    // And a top-down flag file gives its flag.
    EXPECT_FALSE(orv::FlagFromBitmapBytes(Build({"down", Coding::Rgb24, 24, 40, true}).toStdString()).isNull());
}

TEST(BitmapReader, APictureThatCannotBeReadWholeGivesNothing)
{
    const QByteArray rgb = Build({"24", Coding::Rgb24, 24});
    const QByteArray rle = Build({"rle", Coding::Rle8, 8});
    const QByteArray pal = Build({"8", Coding::Palette, 8});
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The cut at 54 leaves no pixels at all. The one at 74 leaves 20 of the colour table's 36
    // bytes, five entries of nine. The last byte of the 24-bit file is only padding, yet a row
    // without it counts as incomplete. Eight bytes off the RLE8 file take both end marks and the
    // last two pixels of the top row.
    const Case cases[] = {
        {"headers only", rgb.left(54)},
        {"last pixel row cut", rgb.left(rgb.size() - 1)},
        {"colour table cut", pal.left(14 + 40 + 20)},
        {"coded pixels cut", rle.left(rle.size() - 8)},
        {"header cut", rgb.left(30)},
        {"not a bitmap", QByteArray("GIF89a") + QByteArray(100, '\0')},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        // New for each case, so a reason left by an earlier one cannot pass for this one's.
        std::string why;
        EXPECT_FALSE(Decode(c.bytes, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
        EXPECT_TRUE(orv::FlagFromBitmapBytes(c.bytes.toStdString()).isNull()) << c.name;
    }
    // Nothing more than the closing escape missing: the picture is whole.
    EXPECT_TRUE(Decode(rle.left(rle.size() - 2)));
}

TEST(BitmapReader, SidesUpToTheLimitOnly)
{
    // A one-row picture as wide as the limit reads; one pixel more does not,
    // whatever the file holds.
    const auto wide = [](int width) {
        QByteArray b("BM");
        // The row length rounded up to four bytes: a width of 5 gives 151 / 32 = 4, times 4 = 16.
        const std::uint32_t stride = static_cast<std::uint32_t>((width * 24 + 31) / 32 * 4);
        Put32(b, 54 + stride);
        Put32(b, 0);
        Put32(b, 54);
        Put32(b, 40);
        Put32(b, static_cast<std::uint32_t>(width));
        Put32(b, 1);
        Put16(b, 1);
        Put16(b, 24);
        // The last 24 bytes of the 40-byte header, all zero: no compression, and the picture size
        // left out, which plain pictures may do.
        for (int i = 0; i < 6; ++i)
            Put32(b, 0);
        // The pixels are all there at either width, so only the limit can be the reason for a
        // refusal.
        return b + QByteArray(static_cast<int>(stride), '\x40');
    };
    // Decode uses its own default of 2048 here, not kMaxFlagSide, so a change of that constant
    // must be carried over to Decode.
    EXPECT_TRUE(Decode(wide(orv::kMaxFlagSide)));
    EXPECT_FALSE(orv::FlagFromBitmapBytes(wide(orv::kMaxFlagSide).toStdString()).isNull());
    std::string why;
    EXPECT_FALSE(Decode(wide(orv::kMaxFlagSide + 1), &why));
    // The exact text is compared, so rewording the reader's message breaks this test.
    EXPECT_EQ(why, "larger than the largest flag");
    EXPECT_TRUE(orv::FlagFromBitmapBytes(wide(orv::kMaxFlagSide + 1).toStdString()).isNull());
}
