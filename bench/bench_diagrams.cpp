// Drawing benchmarks: one full redraw of every topic on 1366 x 768 and
// 1920 x 1080 client areas, and one step of the light-front animation at 1366 x 768 and
// 1920 x 1080. Each group is preceded by its floor: one plain copy of an
// axesBitmap of that size onto a client-size surface, the first thing every
// redraw and every animation step does anyway.
#include "bench/bench_main.h"
#include "core/diagram.h"
#include "core/lang/texts.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace {

void Floor(benchmark::State& state, int w, int h)
{
    orv::Diagram d(orv::Size(w, h));
    orv::Canvas& window = d.WindowCanvas();
    for (auto _ : state) {
        window.Draw(0, 0, d.Scene().axesBitmap);
        benchmark::DoNotOptimize(d.Surface().constBits());
        benchmark::ClobberMemory();
    }
}

void Redraw(benchmark::State& state, int topic, int w, int h)
{
    const orv::LanguageTables tables;
    const orv::Texts texts{&tables, orv::slot::English};
    orv::Diagram d(orv::Size(w, h));
    d.SetTopic(orv::TopicAt(topic));
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.Redraw(texts));
        benchmark::ClobberMemory();
    }
}

void Animation(benchmark::State& state, int w, int h)
{
    const orv::LanguageTables tables;
    orv::Diagram d(orv::Size(w, h));
    d.SetTopic(orv::Topic::Postulates);
    d.Redraw(orv::Texts{&tables, orv::slot::English});
    for (auto _ : state) {
        // Every iteration draws a frame: past the last one, start again.
        if (!d.Step()) {
            d.Scene().frameCount = 0;
            d.Step();
        }
        benchmark::ClobberMemory();
    }
}

// A resize of the window: the diagram laid out again for the new size and
// redrawn, beside the plain redraw of the same topic.
void Relayout(benchmark::State& state, bool start)
{
    const orv::LanguageTables tables;
    const orv::Texts texts{&tables, orv::slot::English};
    orv::Diagram d(orv::Size(1920, 1080));
    d.SetTopic(orv::Topic::Simultaneity);
    for (auto _ : state) {
        if (start) {
            d.Start(orv::Size(1920, 1080));
            d.SetTopic(orv::Topic::Simultaneity);
        }
        benchmark::DoNotOptimize(d.Redraw(texts));
        benchmark::ClobberMemory();
    }
}

void Register()
{
    benchmark::RegisterBenchmark("Resize/1920x1080/floor", Relayout, false);
    benchmark::RegisterBenchmark("Resize/1920x1080/relayout_and_redraw", Relayout, true);
    for (const auto& [w, h] : {std::pair{1366, 768}, std::pair{1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(("RedrawTopic/" + size + "/floor").c_str(), Floor, w, h);
        for (int topic = 0; topic < orv::kTopicCount; ++topic)
            benchmark::RegisterBenchmark(("RedrawTopic/" + size + "/topic:" + std::to_string(topic)).c_str(), Redraw,
                                         topic, w, h);
    }
    benchmark::RegisterBenchmark("AnimationStep/1366x768/floor", Floor, 1366, 768);
    benchmark::RegisterBenchmark("AnimationStep/1366x768/step", Animation, 1366, 768);
    benchmark::RegisterBenchmark("AnimationStep/1920x1080/floor", Floor, 1920, 1080);
    benchmark::RegisterBenchmark("AnimationStep/1920x1080/step", Animation, 1920, 1080);
}

} // namespace

int main(int argc, char** argv)
{
    Register();
    return RunBenchmarks(argc, argv);
}
