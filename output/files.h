#pragma once
// Figures as files: PNG at any scale, SVG and PDF (vector drawings with real
// text), and writing a file so that it is either there whole or not at all.
//
// Nothing here shows anything; the window and the render tool turn an error
// text into a message box or a line on standard error.

#include "output/figure.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace orv {

enum class FigureFormat { Png, Svg, Pdf };

// The format a file name asks for, by its extension (letter case aside).
std::optional<FigureFormat> FormatOfPath(const QString& path);
QString ExtensionOf(FigureFormat format);

QByteArray EncodePng(const QImage& image);
// An SVG drawing of the given size, one unit a pixel, with what `paint`
// draws on it.
QByteArray PaintedSvg(QSize size, const QString& title, const std::function<void(QPainter&)>& paint);
// A vector drawing of the figure, one unit a pixel of the exact picture.
QByteArray FigureSvg(const Figure& figure, const FigureOptions& options, const QString& title);
// A one-page PDF whose page is the figure at 96 units an inch.
QByteArray FigurePdf(const Figure& figure, const FigureOptions& options, const QString& title);
// The file of the figure in a format (scale for PNG only).
QByteArray FigureFile(const Figure& figure, const FigureOptions& options, FigureFormat format, int scale,
                      const QString& title);

// Writes bytes to `path` through a temporary file beside it, checking every
// write and the close, then renaming it into place: on any failure nothing is
// left behind and an existing file is untouched. A path that exists and is
// not a regular file (a folder, a FIFO, a device) is refused without being
// opened. Returns an empty text on success, else why it failed.
QString WriteFileWhole(const QString& path, const QByteArray& bytes);

} // namespace orv
