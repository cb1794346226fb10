// Start-up benchmark: from nothing to the first drawn diagram, as main() does
// it, on the offscreen platform at the designed client size 1024 x 709. One
// iteration builds the main window, shows it, runs its creation handler,
// makes the two boxes that start-up makes and never shows, runs the first
// redraw tick and paints the window once. Tearing the window down is not
// timed.
//
// The floor is what no start-up can beat: a bare top-level widget of the same
// size that shows a retained image, copied in once and painted once.
//
// The same start-up of the real program under Xvfb and a window manager, to
// the axes on the screen, is timed by bench/startup_xvfb.sh.
#include "bench/bench_main.h"
#include "ui/mainwindow/principale.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QStyleFactory>
#include <QWidget>

#include <memory>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 709;

class BareWindow : public QWidget {
public:
    BareWindow()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kWidth, kHeight);
    }
    QImage surface;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.drawImage(event->rect().topLeft(), surface, event->rect());
    }
};

void TearDown(benchmark::State& state, std::unique_ptr<QWidget> window)
{
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

void Floor(benchmark::State& state)
{
    QImage background(kWidth, kHeight, QImage::Format_RGB32);
    background.fill(Qt::black);
    for (auto _ : state) {
        auto window = std::make_unique<BareWindow>();
        window->show();
        window->surface = QImage(kWidth, kHeight, QImage::Format_RGB32);
        QPainter(&window->surface).drawImage(0, 0, background);
        window->repaint();
        TearDown(state, std::move(window));
    }
}

void Startup(benchmark::State& state)
{
    for (auto _ : state) {
        // English, no language file looked for.
        auto window = std::make_unique<Tprincipale>(nullptr, WindowEnvironment{{}, 1033});
        window->resize(kWidth, kHeight);
        window->show();
        window->FormCreate();
        window->Timer1Timer();
        window->repaint();
        if (window->Controller().Diagram().Surface().isNull())
            state.SkipWithError("no diagram was drawn");
        TearDown(state, std::move(window));
    }
}

} // namespace

BENCHMARK(Floor)->Name("Startup/1024x709/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(Startup)->Name("Startup/1024x709/to_first_diagram")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return RunBenchmarks(argc, argv);
}
