#include "output/files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace orv {

namespace {

// PDF pages are laid out at this many device pixels per unit: fine enough
// that no coordinate is rounded visibly.
constexpr int kPdfPixelsPerUnit = 10;

} // namespace

std::optional<FigureFormat> FormatOfPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png")
        return FigureFormat::Png;
    if (suffix == u"svg")
        return FigureFormat::Svg;
    if (suffix == u"pdf")
        return FigureFormat::Pdf;
    return std::nullopt;
}

QString ExtensionOf(FigureFormat format)
{
    switch (format) {
    case FigureFormat::Png: return QStringLiteral("png");
    case FigureFormat::Svg: return QStringLiteral("svg");
    case FigureFormat::Pdf: return QStringLiteral("pdf");
    }
    return {};
}

QByteArray EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(image);
    return bytes;
}

QByteArray PaintedSvg(QSize size, const QString& title, const std::function<void(QPainter&)>& paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    svg.setTitle(title);
    svg.setDescription(QStringLiteral("Orvanta"));
    QPainter p(&svg);
    paint(p);
    p.end();
    return bytes;
}

QByteArray FigureSvg(const Figure& figure, const FigureOptions& options, const QString& title)
{
    return PaintedSvg(FigureSize(figure, options), title,
                      [&](QPainter& p) { PaintFigure(p, figure, options); });
}

QByteArray FigurePdf(const Figure& figure, const FigureOptions& options, const QString& title)
{
    const QSize size = FigureSize(figure, options);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Orvanta"));
    pdf.setResolution(96 * kPdfPixelsPerUnit);
    // 96 units an inch, 72 points an inch.
    pdf.setPageSize(QPageSize(QSizeF(size.width() * 0.75, size.height() * 0.75), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&pdf);
    p.scale(kPdfPixelsPerUnit, kPdfPixelsPerUnit);
    PaintFigure(p, figure, options);
    p.end();
    return bytes;
}

QByteArray FigureFile(const Figure& figure, const FigureOptions& options, FigureFormat format, int scale,
                      const QString& title)
{
    switch (format) {
    case FigureFormat::Png: return EncodePng(FigureImage(figure, options, scale));
    case FigureFormat::Svg: return FigureSvg(figure, options, title);
    case FigureFormat::Pdf: return FigurePdf(figure, options, title);
    }
    return {};
}

QString WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return QStringLiteral("no file name");
#ifdef Q_OS_UNIX
    // Look before opening: a FIFO would block and a device would take the
    // bytes somewhere else.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return QStringLiteral("%1 is not a regular file").arg(path);
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("%1 is not a regular file").arg(path);
#endif
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace orv
