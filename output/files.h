#pragma once
// Figures as files: PNG at any scale, SVG and PDF (vector drawings with real
// text), and writing a file so that it is either there whole or not at all.
//
// Nothing here shows anything; the window and the render tool turn an error
// text into a message box or a line on standard error.

#include "output/figure.h"

#include <QByteArray>
#include <QString>

#include <QPainter>

#include <functional>
#include <memory>
#include <optional>

namespace orv {

// A painter for a file being written (PDF, SVG) that may run out of memory
// while it paints or ends. Ending a PDF painter writes the rest of the file;
// a painter ended by its destructor while a std::bad_alloc is on its way out
// would throw a second time during unwinding, which ends the process, and a
// paint engine an exception went through is in no state to be used again.
// This one, still painting when it is destroyed, is given up (kept, never
// used again) instead of ended; the std::bad_alloc goes on to the catch
// where the writing started.
class GuardedPainter {
public:
    GuardedPainter() : painter_(std::make_unique<QPainter>()) {}
    ~GuardedPainter();
    GuardedPainter(const GuardedPainter&) = delete;
    GuardedPainter& operator=(const GuardedPainter&) = delete;
    QPainter& operator*() { return *painter_; }
    QPainter* operator->() { return painter_.get(); }
    // Ends the painting: for a PDF, writes the rest of the file (the fonts,
    // the last page). Qt's PDF engine takes some of the memory it needs
    // there without checking that it got it, so that running short would
    // crash the process: first the room is tried (`room` bytes taken and
    // given back at once), and without it std::bad_alloc is thrown here.
    bool End(std::size_t room);

private:
    std::unique_ptr<QPainter> painter_;
};

// What a file that could not be made for lack of memory says.
QString NotEnoughMemoryFor(const QString& what);

enum class FigureFormat { Png, Svg, Pdf };

// The format a file name asks for, by its extension (letter case aside).
std::optional<FigureFormat> FormatOfPath(const QString& path);
QString ExtensionOf(FigureFormat format);

// The most pixels a picture file may have: 100 million, 400 MB of 32-bit
// pixels (a client of 8192 x 8192 at scale 1 or a figure of 1250 x 1000 at
// scale 8 fits). A larger one is refused at once: it would take many minutes
// and gigabytes, if it could be had at all.
inline constexpr qint64 kMaxPicturePixels = 100'000'000;

// Why a picture of `size` at `scale` pixels a unit is not made, or an empty
// text when it can be.
QString PictureSizeRefusal(QSize size, int scale);

// The image as a PNG file. Empty, with the reason in `error`, when there is
// no image (it could not be allocated) or it cannot be encoded.
QByteArray EncodePng(const QImage& image, QString* error = nullptr);
// An SVG drawing of the given size, one unit a pixel, with what `paint`
// draws on it. The title is written as text, whatever characters it has.
QByteArray PaintedSvg(QSize size, const QString& title, const std::function<void(QPainter&)>& paint);
// A vector drawing of the figure, one unit a pixel of the exact picture.
QByteArray FigureSvg(const Figure& figure, const FigureOptions& options, const QString& title);
// A one-page PDF whose page is the figure at 96 units an inch.
QByteArray FigurePdf(const Figure& figure, const FigureOptions& options, const QString& title);
// The file of the figure in a format (scale for PNG only). Empty, with the
// reason in `error`, when it cannot be made: a PNG over kMaxPicturePixels is
// refused before anything is drawn, and one whose pixels cannot be had (too
// little memory) fails; neither ever gives an empty file.
QByteArray FigureFile(const Figure& figure, const FigureOptions& options, FigureFormat format, int scale,
                      const QString& title, QString* error = nullptr);

// Writes bytes to `path` through a temporary file beside it, checking every
// write, the flush to the disk and the close, then renaming it into place: on
// any failure nothing is left behind and an existing file is untouched. A
// path that exists and is not a regular file (a folder, a FIFO, a device) is
// refused without being opened; a symbolic link is written through to the
// file it names, and a loop of links is refused. Returns an empty text on
// success, else why it failed, in the system's own words for a system error
// ("No space left on device", "File too large", "Too many levels of symbolic
// links").
//
// The temporary file (".NAME.xxxxxxxx.tmp") is locked while it is written;
// one of the same target that no process holds any more (its writer was
// killed before the rename) is removed at the next save.
//
// A process that writes files should ignore SIGXFSZ, so that a file-size
// limit makes the write fail here instead of ending the process; both
// programs do.
QString WriteFileWhole(const QString& path, const QByteArray& bytes);

// What writes each piece of the file: as write(2), the count of bytes
// written or -1 with errno set. The seam through which a test fills a disk.
using WriteCall = std::function<long(int fd, const char* data, long size)>;
QString WriteFileWhole(const QString& path, const QByteArray& bytes, const WriteCall& write);

} // namespace orv
