// Export benchmarks: what orvanta-render does for one picture (scene start-up
// on a fresh surface, the redraw of a topic at a speed, PNG encoding), run
// over all eleven topics at every speed 0..99, one picture per iteration, at
// the window's designed client size 1024 x 709.
//
// The floor is what no picture can beat: one plain copy of axesBitmap onto
// the surface and the PNG encoding of that surface, the axes alone. (An
// all-black surface is no floor: zlib takes longer over it than over a
// diagram.)
#include "bench/bench_main.h"
#include "core/diagram.h"
#include "core/lang/texts.h"
#include "qtseam/images.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdlib>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 709;
constexpr int kSpeeds = 100;

// Encodes as the render tool writes its file, into memory.
qint64 EncodePng(const QImage& image, QByteArray& out)
{
    out.clear();
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        std::abort();
    return out.size();
}

void Floor(benchmark::State& state)
{
    orv::Diagram diagram(orv::Size(kWidth, kHeight));
    QByteArray png;
    qint64 bytes = 0;
    for (auto _ : state) {
        diagram.WindowCanvas().Draw(0, 0, diagram.Scene().axesBitmap);
        bytes += EncodePng(orv::ToQImage(diagram.Surface()), png);
    }
    state.counters["png_bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// Iteration i draws topic i % 11 at speed (i / 11) % 100: the benchmark runs
// exactly 1100 iterations, so every topic is drawn at every speed once.
void Render(benchmark::State& state)
{
    const orv::LanguageTables tables;
    QByteArray png;
    qint64 bytes = 0;
    int i = 0;
    for (auto _ : state) {
        const int topic = i % orv::kTopicCount;
        const int speed = (i / orv::kTopicCount) % kSpeeds;
        ++i;
        orv::Diagram diagram(orv::Size(kWidth, kHeight));
        diagram.Show(orv::TopicAt(topic), speed, orv::Texts{&tables, orv::slot::English});
        bytes += EncodePng(orv::ToQImage(diagram.Surface()), png);
    }
    state.counters["png_bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(Floor)->Name("RenderPng/1024x709/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(Render)
    ->Name("RenderPng/1024x709/all_topics_all_speeds")
    ->Iterations(orv::kTopicCount * kSpeeds)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // PNG encoding goes through Qt's image plugins, which want a GUI
    // application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
