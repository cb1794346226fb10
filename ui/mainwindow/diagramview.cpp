#include "ui/mainwindow/diagramview.h"

#include "output/painter.h"

#include <QPaintEvent>
#include <QPainter>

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
    p.fillRect(r, Qt::black);
    if (diagram_.Started())
        p.drawImage(r.topLeft(), diagram_.Surface(), r);
}
