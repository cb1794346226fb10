#include "ui/mainwindow/diagramview.h"

#include "output/painter.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <array>

namespace {

constexpr int kTileW = 16; // the damage is shown in tiles of 16 x 8 pixels
constexpr int kTileH = 8;

// The tiles, 16 x 8 pixels each, that changed spans touch, and the rows of
// tiles between which they lie.
struct Tiles {
    int columns = 0;
    int rows = 0;
    int first = INT_MAX; // the first and last rows with a marked tile
    int last = -1;
    std::vector<unsigned char> marked;

    explicit Tiles(QSize size)
        : columns((size.width() + kTileW - 1) / kTileW), rows((size.height() + kTileH - 1) / kTileH),
          marked(static_cast<std::size_t>(std::max(columns, 0)) * std::max(rows, 0), 0)
    {
    }
    unsigned char* Row(int row) { return marked.data() + static_cast<std::ptrdiff_t>(row) * columns; }
    const unsigned char* Row(int row) const { return marked.data() + static_cast<std::ptrdiff_t>(row) * columns; }
    void Mark(const std::vector<orv::Span>& spans, QSize size)
    {
        for (const orv::Span& sp : spans) {
            if (sp.y < 0 || sp.y >= size.height() || sp.x1 < 0 || sp.x0 >= size.width())
                continue;
            const int row = sp.y / kTileH;
            first = std::min(first, row);
            last = std::max(last, row);
            unsigned char* line = Row(row);
            const int from = std::max(sp.x0, 0) / kTileW, to = std::min(sp.x1, size.width() - 1) / kTileW;
            for (int c = from; c <= to; ++c)
                line[c] = 1;
        }
    }
    // Adds the marks of other tiles of the same size.
    void Add(const Tiles& other)
    {
        if (other.last >= 0) {
            // Eight tiles at a time.
            unsigned char* to = Row(other.first);
            const unsigned char* from = other.Row(other.first);
            const std::size_t n = static_cast<std::size_t>(other.last - other.first + 1) * columns;
            std::size_t i = 0;
            for (; i + 8 <= n; i += 8) {
                std::uint64_t a, b;
                std::memcpy(&a, to + i, 8);
                std::memcpy(&b, from + i, 8);
                a |= b;
                std::memcpy(to + i, &a, 8);
            }
            for (; i < n; ++i)
                to[i] |= from[i];
        }
        if (other.last >= 0) {
            first = std::min(first, other.first);
            last = std::max(last, other.last);
        }
    }
};

// The region of marked tiles in few rectangles: the marked tiles of a row of
// tiles that follow one another become one rectangle. So the window system
// gets a handful of rectangles, not one a row, and nothing needs sorting.
QRegion RegionOf(const Tiles& tiles, QSize size)
{
    QList<QRect> rects;
    for (int row = std::max(tiles.first, 0); row <= tiles.last; ++row) {
        const unsigned char* line = tiles.Row(row);
        for (int c = 0; c < tiles.columns;) {
            const void* next = std::memchr(line + c, 1, static_cast<std::size_t>(tiles.columns - c));
            if (!next)
                break;
            c = static_cast<int>(static_cast<const unsigned char*>(next) - line);
            const int start = c;
            while (c < tiles.columns && line[c])
                ++c;
            rects.append(QRect(start * kTileW, row * kTileH, (c - start) * kTileW, kTileH).intersected(QRect(QPoint(), size)));
        }
    }
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

} // namespace

DiagramView::DiagramView(QWidget* parent, const orv::Diagram& diagram) : QWidget(parent), diagram_(diagram)
{
    setObjectName(QStringLiteral("diagram"));
    // Every pixel is painted each time: Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Space-time diagram"));
}

double DiagramView::RenderScale() const { return scale_ * devicePixelRatioF(); }

void DiagramView::Present()
{
    lastTiles_.clear();
    if (Exact() || !diagram_.Started()) {
        presented_ = QImage();
    } else {
        const double ratio = devicePixelRatioF();
        const QSize device = (QSizeF(size()) * ratio).toSize();
        if (presented_.size() != device)
            presented_ = QImage(device, QImage::Format_RGB32);
        presented_.fill(Qt::black);
        presented_.setDevicePixelRatio(ratio);
        QPainter p(&presented_);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.scale(scale_, scale_); // the ratio is the image's own
        orv::PaintDisplayList(p, diagram_.Drawing(), orv::Palette::Screen);
    }
    update();
}

void DiagramView::PresentDrawn(const std::vector<orv::Span>& drawn)
{
    if (!Exact())
        return Present();
    presented_ = QImage();
    Tiles now(size());
    now.Mark(drawn, size());
    if (lastTiles_.size() != now.marked.size()) {
        update(); // a new size: all of it
    } else {
        Tiles both(size());
        both.marked = lastTiles_;
        both.first = lastFirst_;
        both.last = lastLast_;
        both.Add(now);
        update(RegionOf(both, size()));
    }
    lastTiles_ = std::move(now.marked);
    lastFirst_ = now.first;
    lastLast_ = now.last;
}

QImage DiagramView::Shown() const
{
    if (!presented_.isNull())
        return presented_;
    return diagram_.Surface();
}

void DiagramView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect r = event->rect();
    if (!presented_.isNull()) {
        p.drawImage(r, presented_, QRectF(QPointF(r.topLeft()) * presented_.devicePixelRatio(),
                                          QSizeF(r.size()) * presented_.devicePixelRatio()));
        return;
    }
    const QImage& surface = diagram_.Surface();
    // The surface keeps one byte a pixel; each rectangle to show is turned
    // into 32-bit pixels through its colour table, row by row, into a buffer
    // kept for the purpose: far cheaper than a general conversion.
    std::array<QRgb, 256> lut{};
    const QList<QRgb> table = surface.colorTable();
    for (qsizetype i = 0; i < table.size() && i < 256; ++i)
        lut[static_cast<std::size_t>(i)] = table[i] | 0xFF000000;
    const bool indexed = surface.format() == QImage::Format_Indexed8;
    for (const QRect& rect : event->region()) {
        const QRect inside = rect.intersected(surface.rect());
        if (inside != rect)
            p.fillRect(rect, Qt::black); // beyond the surface, during a resize
        if (!diagram_.Started() || inside.isEmpty())
            continue;
        if (!indexed) {
            p.drawImage(inside.topLeft(), surface, inside);
            continue;
        }
        // A few rows at a time, so that the buffer stays small.
        constexpr int kRows = 32;
        const std::size_t w = static_cast<std::size_t>(inside.width());
        if (rows_.size() < w * kRows)
            rows_.resize(w * kRows);
        for (int top = inside.top(); top <= inside.bottom(); top += kRows) {
            const int h = std::min(kRows, inside.bottom() + 1 - top);
            for (int y = 0; y < h; ++y) {
                const uchar* from = surface.constScanLine(top + y) + inside.left();
                QRgb* to = rows_.data() + static_cast<std::size_t>(y) * w;
                for (std::size_t x = 0; x < w; ++x)
                    to[x] = lut[from[x]];
            }
            const QImage piece(reinterpret_cast<const uchar*>(rows_.data()), inside.width(), h,
                               static_cast<qsizetype>(w * sizeof(QRgb)), QImage::Format_RGB32);
            p.drawImage(QPoint(inside.left(), top), piece);
        }
    }
}
