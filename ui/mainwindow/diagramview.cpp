#include "ui/mainwindow/diagramview.h"

#include "output/painter.h"
#include "qtseam/images.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kTileW = 16; // the damage is shown in tiles of 16 x 8 pixels
constexpr int kTileH = 8;

} // namespace

// The tiles, 16 x 8 pixels each, that changed spans touch, and the rows of
// tiles between which they lie.
struct DiagramView::Tiles {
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
    // Unmarks all, touching only the rows that were marked.
    void Clear()
    {
        if (last >= first)
            std::memset(Row(first), 0, static_cast<std::size_t>(last - first + 1) * columns);
        first = INT_MAX;
        last = -1;
    }
};

// The region of marked tiles in few rectangles: the marked tiles of a row of
// tiles that follow one another become one rectangle. So the window system
// gets a handful of rectangles, not one a row, and nothing needs sorting.
namespace {

QRegion RegionOf(const DiagramView::Tiles& tiles, QSize size)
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

// The part of the view that the widgets stacked above it leave open (the
// tool bar, the side panel and the bottom strip cover the rest).
QRegion DiagramView::Uncovered() const
{
    QRegion open = rect();
    const QWidget* parent = parentWidget();
    if (!parent)
        return open;
    bool above = false;
    for (const QObject* child : parent->children()) {
        if (child == this) {
            above = true;
            continue;
        }
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (above && sibling && sibling->isVisible() && !sibling->isWindow())
            open -= sibling->geometry().translated(-pos());
    }
    return open;
}

double DiagramView::RenderScale() const { return scale_ * devicePixelRatioF(); }

DiagramView::~DiagramView() = default;

void DiagramView::Relaid()
{
    tilesFor_ = QSize();
    openFor_ = QSize();
    requested_ = QRegion();
    pendingSpans_ = false;
    update();
}

void DiagramView::Present()
{
    tilesFor_ = QSize();
    requested_ = QRegion();
    pendingSpans_ = false;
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

void DiagramView::PresentDrawn()
{
    if (!Exact())
        return Present();
    presented_ = QImage();
    if (size() != tilesFor_) {
        // A new size: all of it.
        tilesFor_ = size();
        tiles_ = std::make_unique<Tiles>(size());
        requested_ = QRegion();
        pendingSpans_ = false;
        update();
        return;
    }
    // What the diagram put back (what it drew the time before) and what it
    // drew now.
    tiles_->Mark(diagram_.Restored(), size());
    tiles_->Mark(diagram_.Drawn(), size());
    if (parentWidget() && parentWidget()->size() != openFor_) {
        openFor_ = parentWidget()->size();
        open_ = Uncovered();
    }
    const QRegion region = RegionOf(*tiles_, size()) & open_;
    tiles_->Clear();
    // The spans of one step can be shown alone; when a second step comes
    // before the paint, the first one's are gone and the region is painted
    // the general way.
    pendingSpans_ = requested_.isEmpty() && open_.rectCount() == 1;
    requested_ += region;
    update(region);
}

QImage DiagramView::Shown() const
{
    if (!presented_.isNull())
        return presented_;
    return orv::ToQImage(diagram_.Surface()).copy();
}

// The fast way to show a step: the changed spans written straight into the
// window's 32-bit surface, when the paint is for just the region asked and
// goes to an image without scaling. Anything else is painted the general way.
bool DiagramView::PaintPending(QPainter& painter, const QRegion& region)
{
    if (!pendingSpans_ || region != requested_)
        return false;
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != 1.0)
        return false;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return false;
    const orv::Image& surface = diagram_.Surface();
    if (surface.format() != orv::Image::Format::Indexed8 || !diagram_.Started())
        return false;
    const int dx = static_cast<int>(t.dx()), dy = static_cast<int>(t.dy());
    const QRect bounds = orv::ToQRect(surface.rect()).intersected(open_.boundingRect()).intersected(image->rect().translated(-dx, -dy));
    std::array<QRgb, 256> lut{};
    const std::vector<orv::Rgb>& table = surface.colorTable();
    for (std::size_t i = 0; i < table.size() && i < 256; ++i)
        lut[i] = table[i] | 0xFF000000;
    const uchar* fromBits = surface.constBits();
    const qsizetype fromStride = surface.bytesPerLine();
    uchar* toBits = image->bits();
    const qsizetype toStride = image->bytesPerLine();
    // The spans lie scattered over the picture, each on lines of memory of
    // its own: fetch a few spans ahead, so that the waits overlap.
    const auto write = [&](const std::vector<orv::Span>& spans) {
        constexpr std::size_t kAhead = 16;
        const std::size_t n = spans.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) {
                const orv::Span& next = spans[i + kAhead];
                if (next.y >= bounds.top() && next.y <= bounds.bottom() && next.x0 >= 0) {
                    __builtin_prefetch(fromBits + next.y * fromStride + next.x0);
                    __builtin_prefetch(toBits + (next.y + dy) * toStride + (next.x0 + dx) * 4, 1);
                }
            }
            const orv::Span& sp = spans[i];
            if (sp.y < bounds.top() || sp.y > bounds.bottom())
                continue;
            const int x0 = std::max(sp.x0, bounds.left()), x1 = std::min(sp.x1, bounds.right());
            if (x0 > x1)
                continue;
            const uchar* from = fromBits + sp.y * fromStride;
            auto* to = reinterpret_cast<QRgb*>(toBits + (sp.y + dy) * toStride) + dx;
            for (int x = x0; x <= x1; ++x)
                to[x] = lut[from[x]];
        }
    };
    write(diagram_.Restored());
    write(diagram_.Drawn());
    return true;
}

void DiagramView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const bool done = PaintPending(p, event->region());
    requested_ = QRegion();
    pendingSpans_ = false;
    if (done)
        return;
    const QRect r = event->rect();
    if (!presented_.isNull()) {
        p.drawImage(r, presented_, QRectF(QPointF(r.topLeft()) * presented_.devicePixelRatio(),
                                          QSizeF(r.size()) * presented_.devicePixelRatio()));
        return;
    }
    const orv::Image& surface = diagram_.Surface();
    // The surface keeps one byte a pixel; each rectangle to show is turned
    // into 32-bit pixels through its colour table, row by row, into a buffer
    // kept for the purpose: far cheaper than a general conversion.
    std::array<QRgb, 256> lut{};
    const std::vector<orv::Rgb>& table = surface.colorTable();
    for (std::size_t i = 0; i < table.size() && i < 256; ++i)
        lut[i] = table[i] | 0xFF000000;
    const bool indexed = surface.format() == orv::Image::Format::Indexed8;
    for (const QRect& rect : event->region()) {
        const QRect inside = rect.intersected(orv::ToQRect(surface.rect()));
        if (inside != rect)
            p.fillRect(rect, Qt::black); // beyond the surface, during a resize
        if (!diagram_.Started() || inside.isEmpty())
            continue;
        if (!indexed) {
            p.drawImage(inside.topLeft(), orv::ToQImage(surface), inside);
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
