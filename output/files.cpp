#include "output/files.h"

#include "output/xmltext.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <atomic>
#include <cstdlib>
#include <iterator>
#include <new>

#ifdef Q_OS_UNIX
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace orv {

namespace {

// PDF pages are laid out at this many device pixels per unit: fine enough
// that no coordinate is rounded visibly.
constexpr int kPdfPixelsPerUnit = 10;

// The memory a PDF's ending takes besides the file itself (embedding the
// fonts, compressing the last page), with room to spare.
constexpr std::size_t kPdfEndingRoom = 32u << 20;

// What the SVG writer is given as the title and then replaced by the title
// written as text: the writer puts a title into the file as it gets it.
// Letters only, so that it comes out as it went in; the first one in the
// file is the title, whatever the drawing's texts hold.
constexpr char kTitleMark[] = "ORVANTATITLEMARK";

QString NoMemory(QSize size)
{
    return QStringLiteral("not enough memory for a picture of %1 x %2 pixels").arg(size.width()).arg(size.height());
}

// Painters given up for lack of memory: kept where they can be found (so
// that a leak checker sees them held, not lost), never touched again.
std::atomic<QPainter*> givenUp[16];
std::atomic<int> givenUpCount{0};

} // namespace

bool GuardedPainter::End(std::size_t room)
{
    if (void* tried = std::malloc(room))
        std::free(tried);
    else
        throw std::bad_alloc();
    return painter_->end();
}

QString NotEnoughMemoryFor(const QString& what) { return QStringLiteral("not enough memory to write %1").arg(what); }

GuardedPainter::~GuardedPainter()
{
    // Active here only when painting or ending was cut short by an
    // exception, which left the paint engine in a state nothing may touch
    // again: it is given up as it is.
    if (!painter_ || !painter_->isActive())
        return;
    const int slot = givenUpCount.fetch_add(1);
    if (slot < static_cast<int>(std::size(givenUp)))
        givenUp[slot] = painter_.get();
    (void)painter_.release();
}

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

QString PictureSizeRefusal(QSize size, int scale)
{
    const qint64 w = qint64(size.width()) * scale, h = qint64(size.height()) * scale;
    if (w * h <= kMaxPicturePixels)
        return {};
    return QStringLiteral("a picture of %1 x %2 pixels is too large: at most %3 million pixels can be written; "
                          "choose a smaller size or scale")
        .arg(w)
        .arg(h)
        .arg(kMaxPicturePixels / 1000000);
}

QByteArray EncodePng(const QImage& image, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    if (image.isNull())
        return fail(QStringLiteral("not enough memory for the picture"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return fail(QStringLiteral("the picture cannot be encoded: %1").arg(writer.errorString()));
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
    svg.setTitle(QLatin1String(kTitleMark));
    svg.setDescription(QStringLiteral("Orvanta"));
    GuardedPainter p;
    p->begin(&svg);
    paint(*p);
    p->end();
    const qsizetype at = bytes.indexOf(kTitleMark);
    if (at >= 0)
        bytes.replace(at, qsizetype(sizeof kTitleMark - 1), XmlEscaped(title).toUtf8());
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
    // The metadata may be written as XML too.
    pdf.setTitle(XmlSafeText(title));
    pdf.setCreator(QStringLiteral("Orvanta"));
    pdf.setResolution(96 * kPdfPixelsPerUnit);
    // 96 units an inch, 72 points an inch.
    pdf.setPageSize(QPageSize(QSizeF(size.width() * 0.75, size.height() * 0.75), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    GuardedPainter p;
    p->begin(&pdf);
    p->scale(kPdfPixelsPerUnit, kPdfPixelsPerUnit);
    PaintFigure(*p, figure, options);
    // Room for the fonts and the page, and for the file to grow twice over.
    p.End(kPdfEndingRoom + 2 * static_cast<std::size_t>(bytes.size()));
    return bytes;
}

QByteArray FigureFile(const Figure& figure, const FigureOptions& options, FigureFormat format, int scale,
                      const QString& title, QString* error)
{
    QString why;
    QByteArray bytes;
    try {
        switch (format) {
        case FigureFormat::Png: {
            const QSize size = FigureSize(figure, options);
            why = PictureSizeRefusal(size, scale);
            if (!why.isEmpty())
                break;
            const QImage image = FigureImage(figure, options, scale);
            if (image.isNull()) {
                why = NoMemory(size * scale);
                break;
            }
            bytes = EncodePng(image, &why);
            break;
        }
        case FigureFormat::Svg: bytes = FigureSvg(figure, options, title); break;
        case FigureFormat::Pdf: bytes = FigurePdf(figure, options, title); break;
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        const QSize size = FigureSize(figure, options);
        why = format == FigureFormat::Png
                  ? NoMemory(size * scale)
                  : NotEnoughMemoryFor(QStringLiteral("a drawing of %1 x %2 units as %3")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(ExtensionOf(format).toUpper()));
    }
    if (bytes.isEmpty() && why.isEmpty())
        why = QStringLiteral("the drawing could not be made");
    if (error)
        *error = bytes.isEmpty() ? why : QString();
    return bytes;
}

#ifdef Q_OS_UNIX

namespace {

QString SystemReason(int code) { return qt_error_string(code); }

// A temporary file beside `target`, created afresh (never an existing one)
// with the permissions a new file gets, or those of the file it replaces.
int CreateBeside(const QString& target, const struct stat* replaced, QString& tempPath, int& code)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = info.absolutePath() + QStringLiteral("/.%1.%2.tmp")
                                             .arg(info.fileName())
                                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(tempPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Held while it is written: a later save sees it is in use.
            ::flock(fd, LOCK_EX | LOCK_NB);
            if (replaced)
                ::fchmod(fd, replaced->st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST) {
            code = errno;
            return -1;
        }
    }
    code = EEXIST;
    return -1;
}

// Temporary files of `target` left by a save that never finished (its
// process was killed): those no process holds locked any more.
void RemoveStaleTemporaries(const QString& target)
{
    const QFileInfo info(target);
    const QRegularExpression ours(QStringLiteral("^\\.%1\\.[0-9a-f]{8}\\.tmp$")
                                      .arg(QRegularExpression::escape(info.fileName())));
    const QDir dir = info.absoluteDir();
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!ours.match(name).hasMatch())
            continue;
        const QByteArray stale = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(stale.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(stale.constData());
        ::close(fd);
    }
}

// The file a path names, its links followed one by one: a loop of links is
// the system's error, as opening it would be.
bool FollowLinks(const QString& path, QString& target, int& code)
{
    target = QFileInfo(path).absoluteFilePath();
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(QFile::encodeName(target).constData(), &st) != 0) {
            code = errno;
            return code == ENOENT; // a new file, or a link to one
        }
        if (!S_ISLNK(st.st_mode))
            return true;
        if (hops == 40) {
            code = ELOOP;
            return false;
        }
        target = QFileInfo(target).symLinkTarget();
        if (target.isEmpty()) {
            code = EINVAL;
            return false;
        }
    }
}

} // namespace

QString WriteFileWhole(const QString& path, const QByteArray& bytes, const WriteCall& write)
{
    if (path.isEmpty())
        return QStringLiteral("no file name");
    // Look before opening: a FIFO would block and a device would take the
    // bytes somewhere else. A link is followed to the file it names.
    QString target;
    int linkError = 0;
    if (!FollowLinks(path, target, linkError))
        return SystemReason(linkError);
    struct stat st {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return QStringLiteral("%1 is not a regular file").arg(path);
    RemoveStaleTemporaries(target);

    QString tempPath;
    int code = 0;
    const int fd = CreateBeside(target, exists ? &st : nullptr, tempPath, code);
    if (fd < 0)
        return SystemReason(code);
    const QByteArray tempName = QFile::encodeName(tempPath);
    const auto fail = [&](int why) {
        ::close(fd); // what it says no longer matters
        ::unlink(tempName.constData());
        return SystemReason(why);
    };
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const long n = write(fd, data, static_cast<long>(std::min<qint64>(left, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (n == 0)
            return fail(EIO);
        data += n;
        left -= n;
    }
    // A full disk may show only now (delayed allocation, network file
    // systems); a file system that cannot flush says EINVAL and is trusted.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        return fail(errno);
    if (::close(fd) != 0) {
        const int why = errno;
        ::unlink(tempName.constData());
        return SystemReason(why);
    }
    if (::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0) {
        const int why = errno;
        ::unlink(tempName.constData());
        return SystemReason(why);
    }
    return {};
}

QString WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    return WriteFileWhole(path, bytes, [](int fd, const char* data, long size) {
        return static_cast<long>(::write(fd, data, static_cast<std::size_t>(size)));
    });
}

#else

// Elsewhere Qt's save file does the same, with its own words for a failure.
QString WriteFileWhole(const QString& path, const QByteArray& bytes, const WriteCall&)
{
    return WriteFileWhole(path, bytes);
}

QString WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return QStringLiteral("no file name");
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("%1 is not a regular file").arg(path);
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

#endif

} // namespace orv
