// Export benchmarks: a figure (the diagram the window shows, with its
// relations and formula picture beside it) written as SVG and as PDF, each
// beside its floor, the PNG of the same figure at scale 1; and a PNG at the
// presentation scale 2, drawn through the vector back end.
#include "bench/bench_main.h"
#include "core/lang/texts.h"
#include "output/files.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

namespace {

const orv::Figure& TheFigure()
{
    static const orv::LanguageTables tables;
    static const orv::Figure figure = [] {
        orv::FigureSource source;
        source.topic = orv::Topic::LorentzTime; // relations, a construction and formulas
        source.speed = 60;
        source.texts = orv::Texts{&tables, orv::slot::English};
        return orv::MakeFigure(source);
    }();
    return figure;
}

void Export(benchmark::State& state, orv::FigureFormat format, int scale)
{
    const orv::Figure& figure = TheFigure();
    const orv::FigureOptions options;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray file = orv::FigureFile(figure, options, format, scale, QStringLiteral("figure"));
        bytes += file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["file_bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// The window at a presentation scale: the diagram of half the client size
// redrawn and drawn at 200 % through the vector back end, beside the exact
// redraw of the full size.
void Presentation(benchmark::State& state, bool scaled)
{
    static const orv::LanguageTables tables;
    const orv::Texts texts{&tables, orv::slot::English};
    orv::Diagram d;
    d.SetRecording(scaled);
    d.Start(scaled ? orv::Size(960, 540) : orv::Size(1920, 1080));
    d.SetTopic(orv::Topic::Simultaneity);
    QImage screen(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        d.Redraw(texts);
        if (scaled) {
            screen.fill(Qt::black);
            QPainter p(&screen);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.scale(2, 2);
            orv::PaintDisplayList(p, d.Drawing(), orv::Palette::Screen);
        }
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK_CAPTURE(Presentation, exact, false)->Name("Redraw/1920x1080/floor_exact_100")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Presentation, scaled, true)->Name("Redraw/1920x1080/vector_200")->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Export, floor_png_scale1, orv::FigureFormat::Png, 1)
    ->Name("ExportFigure/1024x709/floor_png")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, svg, orv::FigureFormat::Svg, 1)->Name("ExportFigure/1024x709/svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, pdf, orv::FigureFormat::Pdf, 1)->Name("ExportFigure/1024x709/pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, png_scale2, orv::FigureFormat::Png, 2)
    ->Name("ExportFigure/1024x709/png_scale2")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
