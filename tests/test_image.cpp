// The core's image and its seam to Qt: the scan-line layout Qt expects, the
// wrapper that shares the pixels, copies that share until written, and the
// surface that keeps its pixels through an animation.
#include "core/diagram.h"
#include "core/image.h"
#include "core/lang/langfile.h"
#include "core/lang/texts.h"
#include "qtseam/images.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace orv {
void PrintTo(const Image& image, std::ostream* os)
{
    *os << image.width() << " x " << image.height() << ", format " << int(image.format());
}
} // namespace orv

using namespace orv;

namespace {

// A small picture with distinct pixels, to tell rows and columns apart.
Image Pattern(int w, int h, Image::Format format)
{
    Image image(w, h, format);
    if (format == Image::Format::Indexed8)
        image.setColorTable({cl::Black, cl::Red, cl::Lime, cl::Blue, 0x80102030});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           format == Image::Format::Indexed8 ? static_cast<std::uint32_t>((x + 2 * y) % 5)
                                                             : 0x01000000u * (x + 1) + 0x00010203u * (y + 7) + x);
    return image;
}

const Image::Format kFormats[] = {Image::Format::Indexed8, Image::Format::RGB32, Image::Format::ARGB32};

} // namespace

TEST(ImageLayout, ScanLinesAreQtsForEveryFormatAndWidth)
{
    for (Image::Format format : kFormats) {
        for (int w : {1, 2, 3, 4, 5, 7, 682, 1366}) {
            SCOPED_TRACE(testing::Message() << "format " << int(format) << " width " << w);
            const Image image(w, 3, format);
            const QImage qt(w, 3, ToQImageFormat(format));
            EXPECT_EQ(image.bytesPerLine(), qt.bytesPerLine());
            EXPECT_EQ(image.bytesPerLine() % 4, 0);
            EXPECT_EQ(image.depth(), qt.depth());
            EXPECT_EQ(image.sizeInBytes(), static_cast<std::size_t>(qt.sizeInBytes()));
        }
    }
    for (Size empty : {Size(0, 5), Size(5, 0), Size(-1, 3)})
        EXPECT_TRUE(Image(empty, Image::Format::RGB32).isNull());
    EXPECT_TRUE(Image(4, 4, Image::Format::Invalid).isNull());
}

TEST(ImageSeam, TheWrapperSharesThePixelsAndShowsTheSameColours)
{
    for (Image::Format format : kFormats) {
        SCOPED_TRACE(int(format));
        const Image image = Pattern(7, 5, format);
        const QImage wrapped = ToQImage(image);
        EXPECT_EQ(wrapped.constBits(), image.constBits());
        EXPECT_EQ(wrapped.bytesPerLine(), image.bytesPerLine());
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(wrapped.pixel(x, y), image.pixel(x, y)) << x << "," << y;
        // Qt copies before it writes: the core's pixels stay as they were.
        QImage written = ToQImage(image);
        written.setPixel(0, 0, format == Image::Format::Indexed8 ? 3 : 0xFFFFFFFF);
        EXPECT_NE(written.constBits(), image.constBits());
        EXPECT_EQ(image, Pattern(7, 5, format));
        // And back: a deep copy that is the same picture.
        const Image back = FromQImage(wrapped);
        EXPECT_FALSE(back.SharesPixelsWith(image));
        EXPECT_NE(back.constBits(), image.constBits());
        EXPECT_EQ(back, image);
        EXPECT_EQ(back.colorTable(), image.colorTable());
    }
    // Other Qt formats arrive as 32-bit pictures of the same colours.
    QImage rgb888(3, 2, QImage::Format_RGB888);
    rgb888.fill(QColor(10, 20, 30));
    const Image fromRgb888 = FromQImage(rgb888);
    EXPECT_EQ(fromRgb888.format(), Image::Format::RGB32);
    EXPECT_EQ(fromRgb888.pixel(2, 1), MakeRgb(10, 20, 30));
    QImage translucent(3, 2, QImage::Format_ARGB32_Premultiplied);
    translucent.fill(Qt::transparent);
    EXPECT_EQ(FromQImage(translucent).format(), Image::Format::ARGB32);
    EXPECT_TRUE(ToQImage(Image()).isNull());
    EXPECT_TRUE(FromQImage(QImage()).isNull());
}

TEST(ImageCopies, ShareUntilOneIsWrittenTo)
{
    Image original = Pattern(6, 4, Image::Format::Indexed8);
    const Image snapshot = Pattern(6, 4, Image::Format::Indexed8);
    const std::uint8_t* pixels = original.constBits();

    Image copy = original;
    EXPECT_TRUE(copy.SharesPixelsWith(original));
    EXPECT_EQ(copy.constBits(), pixels);

    // Each kind of write gives the copy pixels of its own and leaves the
    // original alone.
    const std::function<void(Image&)> writes[] = {
        [](Image& i) { i.setPixel(1, 1, 4); },
        [](Image& i) { i.fill(2); },
        [](Image& i) { i.scanLine(3)[0] = 4; },
        [](Image& i) { i.setColor(0, cl::White); },
        [](Image& i) { i.setColorTable({cl::Yellow}); },
    };
    for (const auto& write : writes) {
        Image c = original;
        write(c);
        EXPECT_FALSE(c.SharesPixelsWith(original));
        EXPECT_NE(c, original);
        EXPECT_EQ(original, snapshot);
        EXPECT_EQ(original.constBits(), pixels);
    }

    // An image no one shares is written in place.
    copy = Image();
    original.setPixel(0, 0, 3);
    EXPECT_EQ(original.constBits(), pixels);
    EXPECT_EQ(original.bits(), pixels);
}

TEST(ImageCopies, AnAreaIsCopiedAsQtCopiesItWithTheTable)
{
    const Image image = Pattern(9, 6, Image::Format::Indexed8);
    for (Rect r : {Rect(0, 0, 9, 6), Rect(2, 1, 4, 3), Rect(-2, -1, 5, 4), Rect(7, 4, 5, 5), Rect(20, 20, 2, 2)}) {
        SCOPED_TRACE(testing::Message() << r.x() << "," << r.y() << " " << r.width() << "x" << r.height());
        const Image piece = image.copy(r);
        EXPECT_EQ(piece.colorTable(), image.colorTable());
        EXPECT_EQ(ToQImage(piece), ToQImage(image).copy(ToQRect(r)));
    }
}

TEST(ImageEquality, ComparesColoursNotStorage)
{
    // The same colours through two different tables.
    Image a(2, 1, Image::Format::Indexed8), b(2, 1, Image::Format::Indexed8);
    a.setColorTable({cl::Red, cl::Blue});
    b.setColorTable({cl::Blue, cl::Red});
    a.setPixel(0, 0, 0);
    a.setPixel(1, 0, 1);
    b.setPixel(0, 0, 1);
    b.setPixel(1, 0, 0);
    EXPECT_EQ(a, b);
    b.setPixel(1, 0, 1);
    EXPECT_NE(a, b);

    // RGB32 reads the top byte as opaque; ARGB32 does not.
    for (Image::Format format : {Image::Format::RGB32, Image::Format::ARGB32}) {
        Image p(1, 1, format), q(1, 1, format);
        reinterpret_cast<Rgb*>(p.scanLine(0))[0] = 0x00123456;
        reinterpret_cast<Rgb*>(q.scanLine(0))[0] = 0xFF123456;
        EXPECT_EQ(p == q, format == Image::Format::RGB32) << int(format);
    }
    EXPECT_NE(Image(2, 2, Image::Format::RGB32), Image(2, 2, Image::Format::ARGB32));
    EXPECT_NE(Image(2, 2, Image::Format::RGB32), Image(2, 3, Image::Format::RGB32));
    EXPECT_EQ(Image(), Image());
}

// The animation draws into the window's surface frame after frame: its
// pixels must stay where they are, or every frame would copy them.
TEST(ImageCopies, TheSurfaceKeepsItsPixelsThroughRedrawsAndSteps)
{
    const LanguageState lang;
    Diagram diagram(Size(640, 400));
    const std::uint8_t* pixels = diagram.Surface().constBits();
    ASSERT_TRUE(diagram.Show(Topic::Postulates, 60, Texts{&lang.tables, slot::English}));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(diagram.Step());
    EXPECT_EQ(diagram.Surface().constBits(), pixels);
    EXPECT_EQ(ToQImage(diagram.Surface()).constBits(), pixels);
}
