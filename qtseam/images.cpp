/*
 * Carries pictures between the core's Image and QImage, wrapping the pixels in one direction and
 * copying them in the other. Three pixel formats pass straight through, and FromQImage first
 * converts anything else to one of them. FlagIcon builds on the wrapper but hands out pixels of
 * its own.
 */
#include "qtseam/images.h"

#include "core/lang/langfile.h"

#include <QList>
#include <QRgb>

#include <cstring>

namespace orv {

QImage::Format ToQImageFormat(Image::Format format)
{
    switch (format) {
    case Image::Format::Indexed8: return QImage::Format_Indexed8;
    case Image::Format::RGB32: return QImage::Format_RGB32;
    case Image::Format::ARGB32: return QImage::Format_ARGB32;
    case Image::Format::Invalid: break;
    }
    return QImage::Format_Invalid;
}

QImage ToQImage(const Image& image)
{
    if (image.isNull())
        return {};
    // The stride is passed explicitly, so Qt does not work out a row length of its own.
    QImage out(image.constBits(), image.width(), image.height(), static_cast<qsizetype>(image.bytesPerLine()),
               ToQImageFormat(image.format()));
    if (image.format() == Image::Format::Indexed8) {
        const std::vector<Rgb>& table = image.colorTable();
        out.setColorTable(QList<QRgb>(table.begin(), table.end()));
    }
    return out;
}

Image FromQImage(const QImage& image)
{
    if (image.isNull())
        return {};
    Image::Format format = Image::Format::Invalid;
    QImage source = image;
    switch (image.format()) {
    case QImage::Format_Indexed8: format = Image::Format::Indexed8; break;
    case QImage::Format_RGB32: format = Image::Format::RGB32; break;
    case QImage::Format_ARGB32: format = Image::Format::ARGB32; break;
    default:
        format = image.hasAlphaChannel() ? Image::Format::ARGB32 : Image::Format::RGB32;
        source = image.convertToFormat(ToQImageFormat(format));
        break;
    }
    Image out(source.width(), source.height(), format);
    // Only a row's pixels are copied, without padding, as the two strides may differ: 5 pixels
    // take 5 bytes in Indexed8 and 20 in RGB32.
    const std::size_t rowBytes = static_cast<std::size_t>(source.width()) * static_cast<std::size_t>(source.depth() / 8);
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(out.scanLine(y), source.constScanLine(y), rowBytes);
    if (format == Image::Format::Indexed8) {
        const QList<QRgb> table = source.colorTable();
        out.setColorTable(std::vector<Rgb>(table.begin(), table.end()));
    }
    return out;
}

QImage FlagIcon(const Image& flag)
{
    const QImage wrapped = ToQImage(flag);
    // The copy detaches the result from the flag's memory; a null picture stays null. Scaling
    // below allocates a new image anyway.
    if (wrapped.isNull() || wrapped.size() == QSize(kFlagSize, kFlagSize))
        return wrapped.copy();
    return wrapped.scaled(kFlagSize, kFlagSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace orv
