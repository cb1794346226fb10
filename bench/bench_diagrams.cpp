// Drawing benchmarks: one full redraw of every topic on a 1920 x 1080 client
// area, and one step of the light-front animation at 1366 x 768 and
// 1920 x 1080. Each group is preceded by its floor: one plain copy of an
// axesBitmap of that size onto a client-size surface, the first thing every
// redraw and every animation step does anyway.
#include "diagrams/diagrams.h"
#include "lang/texts.h"
#include "mainwindow/scene.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <string>

namespace {

struct Client {
    QImage surface;
    orv::Canvas window{&surface};
    orv::SceneState scene;
    orv::LanguageTables tables;
    orv::SidePanel panel;

    Client(int w, int h) : surface(w, h, QImage::Format_RGB32)
    {
        surface.fill(orv::cl::Black);
        orv::SceneStartup(scene, window, w, h);
    }
    orv::DrawContext Context() { return {window, surface.size(), orv::Texts{&tables, 2}}; }
};

void Floor(benchmark::State& state, int w, int h)
{
    Client c(w, h);
    for (auto _ : state) {
        c.window.Draw(0, 0, c.scene.axesBitmap);
        benchmark::DoNotOptimize(c.surface.constBits());
        benchmark::ClobberMemory();
    }
}

void Redraw(benchmark::State& state, int topic)
{
    Client c(1920, 1080);
    c.scene.topic = topic;
    const orv::DrawContext ctx = c.Context();
    for (auto _ : state) {
        benchmark::DoNotOptimize(orv::RedrawTopic(c.scene, ctx, c.panel));
        benchmark::ClobberMemory();
    }
}

void Animation(benchmark::State& state, int w, int h)
{
    Client c(w, h);
    c.scene.topic = 1;
    const orv::DrawContext ctx = c.Context();
    orv::RedrawTopic(c.scene, ctx, c.panel);
    for (auto _ : state) {
        // Every iteration draws a frame: past the last one, start again.
        if (!orv::AnimationStep(c.scene, ctx)) {
            c.scene.frameCount = 0;
            orv::AnimationStep(c.scene, ctx);
        }
        benchmark::ClobberMemory();
    }
}

void Register()
{
    benchmark::RegisterBenchmark("RedrawTopic/1920x1080/floor", Floor, 1920, 1080);
    for (int topic = 0; topic < orv::kTopicCount; ++topic)
        benchmark::RegisterBenchmark(("RedrawTopic/1920x1080/topic:" + std::to_string(topic)).c_str(), Redraw,
                                     topic);
    benchmark::RegisterBenchmark("AnimationStep/1366x768/floor", Floor, 1366, 768);
    benchmark::RegisterBenchmark("AnimationStep/1366x768", Animation, 1366, 768);
    benchmark::RegisterBenchmark("AnimationStep/1920x1080/floor", Floor, 1920, 1080);
    benchmark::RegisterBenchmark("AnimationStep/1920x1080", Animation, 1920, 1080);
}

} // namespace

int main(int argc, char** argv)
{
    // Text is rasterised through Qt's font machinery, which needs a GUI
    // application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
