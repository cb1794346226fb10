// The floors of the measurements of the real window: the least a Qt program
// does to show a window under the same X server.
//
//   minimal-window --still     a maximised window that paints its client
//                              area black once, with a white line across the
//                              probe column of the start-up measurement and
//                              a line of text (a window shows some text)
//   minimal-window --repaint   the same, and every 50 ms it repaints one
//                              64 x 64 area in another colour (20 frames a
//                              second)
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

class Window : public QWidget {
public:
    explicit Window(bool repaint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(QStringLiteral("minimal"));
        if (repaint) {
            connect(&timer_, &QTimer::timeout, this, [this] {
                ++frame_;
                update(QRect(100, 100, 64, 64));
            });
            timer_.start(50);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        for (const QRect& r : event->region())
            p.fillRect(r, Qt::black);
        p.setPen(Qt::white);
        p.drawLine(0, height() / 2, width(), height() / 2);
        p.drawText(QPoint(20, 40), QStringLiteral("minimal"));
        p.fillRect(QRect(100, 100, 64, 64), QColor::fromHsv(frame_ * 7 % 360, 255, 255));
    }

private:
    QTimer timer_;
    int frame_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool repaint = argc > 1 && std::strcmp(argv[1], "--repaint") == 0;
    Window w(repaint);
    w.showMaximized();
    return app.exec();
}
