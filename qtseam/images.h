#pragma once
// The seam between the core's pictures and geometry (core/image.h,
// core/geometry.h) and Qt's. Everything the shells hand to the core or take
// from it passes through here.
//
// ToQImage wraps an Image's pixels without copying them: the QImage is valid
// while the Image lives and is not written to (nor any image its pixels are
// shared with). Qt never writes through the wrapper: a QImage made over const
// pixels copies them first. Whatever may keep the QImage longer (a pixmap, an
// icon, a member) takes a copy() of its own: QPixmap::fromImage, for one, can
// keep sharing the wrapped pixels. FromQImage copies.

#include "core/geometry.h"
#include "core/image.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace orv {

QImage::Format ToQImageFormat(Image::Format format);
QImage ToQImage(const Image& image);
// A deep copy. Indexed8, RGB32 and ARGB32 keep their format; a picture with
// any other format becomes ARGB32 if it has an alpha channel, else RGB32.
Image FromQImage(const QImage& image);

// The flag of a language file as its button shows it: kFlagSize square,
// scaled smoothly when the bitmap has another size.
QImage FlagIcon(const Image& flag);

constexpr QPoint ToQPoint(Point p) { return {p.x(), p.y()}; }
constexpr QSize ToQSize(Size s) { return {s.width(), s.height()}; }
constexpr QRect ToQRect(const Rect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
constexpr Point FromQPoint(QPoint p) { return {p.x(), p.y()}; }
constexpr Size FromQSize(QSize s) { return {s.width(), s.height()}; }
constexpr Rect FromQRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

} // namespace orv
