// The floors of the measurements of the real window: the least a Qt program
// does to show a window under the same X server.
//
//   minimal-window --still     a maximised window that paints its client
//                              area black once, with a white line across the
//                              probe column of the start-up measurement and
//                              a line of text (a window shows some text)
//   minimal-window --repaint   the same, and every 50 ms it repaints one
//                              64 x 64 area in another colour (20 frames a
//                              second) and nothing else; each paint is
//                              written to the standard output as
//                              "paint SECONDS X Y W H" (SECONDS on the
//                              monotonic clock, for the measuring script to
//                              check what was painted and how often)
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

const QRect kSquare(100, 100, 64, 64);

double MonotonicSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class Window : public QWidget {
public:
    explicit Window(bool repaint) : log_(repaint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(QStringLiteral("minimal"));
        if (repaint) {
            connect(&timer_, &QTimer::timeout, this, [this] {
                ++frame_;
                update(kSquare);
            });
            timer_.start(50);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        const QColor colour = QColor::fromHsv(frame_ * 7 % 360, 255, 255);
        if (log_) {
            for (const QRect& r : event->region())
                std::printf("paint %.3f %d %d %d %d\n", MonotonicSeconds(), r.x(), r.y(), r.width(), r.height());
            std::fflush(stdout);
        }
        if (event->region() == QRegion(kSquare)) {
            // A frame: the square alone.
            p.fillRect(kSquare, colour);
            return;
        }
        for (const QRect& r : event->region())
            p.fillRect(r, Qt::black);
        p.setPen(Qt::white);
        p.drawLine(0, height() / 2, width(), height() / 2);
        p.drawText(QPoint(20, 40), QStringLiteral("minimal"));
        p.fillRect(kSquare, colour);
    }

private:
    QTimer timer_;
    int frame_ = 0;
    bool log_;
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
