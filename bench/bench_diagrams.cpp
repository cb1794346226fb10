// Drawing benchmarks: the redraw of every topic on 1366 x 768 and 1920 x 1080
// client areas, one step of the light-front animation at both sizes, and a
// resize at 1920 x 1080; dragging an event of the explorer at 1920 x 1080
// and 3840 x 2160.
//
// Each figure is what the window does for it: the diagram's own work, then
// the pixels it changed (those it put back to the bare axes and those it
// drew) turned into the screen's 32-bit pixels through the colour table, as
// the window's view writes them. The two parts are also given apart.
//
// Each group starts with its floors, a whole frame put on the screen the
// plain way, measured in the same run:
//   floor_copy     the whole axesBitmap copied onto a surface of the client
//                  size, one byte a pixel;
//   floor_convert  those pixels turned into 32-bit screen pixels.
// bench/ratios.py prints every figure beside their sum. A redraw that puts
// back only what the last one drew can come in under a whole frame, and a
// ratio below 1 says by how much.
//
// The topics whose redraw only starts the animation (the postulates) are left
// out of the redraws: their work is the animation step's.
#include "bench/bench_main.h"
#include "core/diagram.h"
#include "core/explorer/exploration.h"
#include "core/lang/texts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the window shows of the surface at 100 %: the part the axes bitmap
// covers (the side panel lies over the rest).
orv::Rect ShownArea(const orv::Diagram& d)
{
    const orv::Image& axes = d.Scene().axesBitmap;
    return {0, 0, std::min(axes.width(), d.Client().width()), std::min(axes.height(), d.Client().height())};
}

// The screen's pixels: 32 bits each, the surface's colours opaque.
class Screen {
public:
    explicit Screen(const orv::Image& surface)
        : width_(surface.width()), pixels_(static_cast<std::size_t>(surface.width()) * surface.height())
    {
        const std::vector<orv::Rgb>& table = surface.colorTable();
        for (std::size_t i = 0; i < table.size() && i < lut_.size(); ++i)
            lut_[i] = table[i] | 0xFF000000u;
    }

    // Every pixel of the area, row by row.
    void Convert(const orv::Image& surface, const orv::Rect& area)
    {
        const std::array<std::uint32_t, 256> lut = lut_;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const std::uint8_t* from = surface.constScanLine(y);
            std::uint32_t* to = Row(y);
            for (int x = area.left(); x <= area.right(); ++x)
                to[x] = lut[from[x]];
        }
    }

    // The pixels of the spans inside the area; returns how many.
    std::int64_t Convert(const orv::Image& surface, const std::vector<orv::Span>& spans, const orv::Rect& area)
    {
        const std::array<std::uint32_t, 256> lut = lut_;
        std::int64_t n = 0;
        for (const orv::Span& sp : spans) {
            if (sp.y < area.top() || sp.y > area.bottom())
                continue;
            const int x0 = std::max(sp.x0, area.left()), x1 = std::min(sp.x1, area.right());
            const std::uint8_t* from = surface.constScanLine(sp.y);
            std::uint32_t* to = Row(sp.y);
            for (int x = x0; x <= x1; ++x)
                to[x] = lut[from[x]];
            n += std::max(0, x1 - x0 + 1);
        }
        return n;
    }

    const std::uint32_t* Data() const { return pixels_.data(); }

private:
    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    int width_;
    std::vector<std::uint32_t> pixels_;
    std::array<std::uint32_t, 256> lut_{};
};

const orv::Texts& English()
{
    static const orv::LanguageTables tables;
    static const orv::Texts texts{&tables, orv::slot::English};
    return texts;
}

// The floors. The copy goes through a canvas of its own that keeps no list
// of changes, so that nothing but the pixels is written.
void FloorCopy(benchmark::State& state, int w, int h)
{
    const orv::Diagram d(orv::Size(w, h));
    orv::Image surface = orv::CanvasImage(orv::Size(w, h), orv::cl::Black);
    orv::Canvas canvas(&surface);
    const orv::Image& axes = d.Scene().axesBitmap;
    for (auto _ : state) {
        canvas.Draw(0, 0, axes);
        benchmark::DoNotOptimize(surface.constBits());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(axes.width()) * axes.height();
}

void FloorConvert(benchmark::State& state, int w, int h)
{
    orv::Diagram d(orv::Size(w, h));
    d.Redraw(English()); // a diagram to convert, not a black surface
    Screen screen(d.Surface());
    const orv::Rect area = ShownArea(d);
    for (auto _ : state) {
        screen.Convert(d.Surface(), area);
        benchmark::DoNotOptimize(screen.Data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(area.width()) * area.height();
}

// Times one iteration's two parts apart, in the thread's processor time (as
// bench/ratios.py compares the figures): the diagram's work, then the
// conversion of what it changed. Two readings of the clock an iteration: the
// diagram's part runs from the end of the last iteration's conversion.
class Parts {
public:
    explicit Parts(benchmark::State& state) : state_(state), last_(Now()) {}
    template <typename Work>
    void Diagram(Work&& work)
    {
        work();
        const std::int64_t now = Now();
        diagram_ += now - last_;
        last_ = now;
    }
    void ShowChanges(Screen& screen, const orv::Diagram& d, const orv::Rect& area)
    {
        pixels_ += screen.Convert(d.Surface(), d.Restored(), area);
        pixels_ += screen.Convert(d.Surface(), d.Drawn(), area);
        Shown(screen);
    }
    void ShowAll(Screen& screen, const orv::Diagram& d, const orv::Rect& area)
    {
        screen.Convert(d.Surface(), area);
        pixels_ += static_cast<std::int64_t>(area.width()) * area.height();
        Shown(screen);
    }
    ~Parts()
    {
        using benchmark::Counter;
        state_.counters["diagram_us"] = Counter(static_cast<double>(diagram_) * 1e-3, Counter::kAvgIterations);
        state_.counters["to_screen_us"] = Counter(static_cast<double>(shown_) * 1e-3, Counter::kAvgIterations);
        state_.counters["pixels"] = Counter(static_cast<double>(pixels_), Counter::kAvgIterations);
    }

private:
    static std::int64_t Now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    void Shown(const Screen& screen)
    {
        benchmark::DoNotOptimize(screen.Data());
        const std::int64_t now = Now();
        shown_ += now - last_;
        last_ = now;
    }

    benchmark::State& state_;
    std::int64_t last_;
    std::int64_t diagram_ = 0; // nanoseconds
    std::int64_t shown_ = 0;
    std::int64_t pixels_ = 0;
};

void Redraw(benchmark::State& state, int topic, int w, int h)
{
    orv::Diagram d(orv::Size(w, h));
    d.SetTopic(orv::TopicAt(topic));
    d.Redraw(English()); // the first one copies the whole axes bitmap
    Screen screen(d.Surface());
    const orv::Rect area = ShownArea(d);
    Parts parts(state);
    for (auto _ : state) {
        parts.Diagram([&] { benchmark::DoNotOptimize(d.Redraw(English())); });
        parts.ShowChanges(screen, d, area);
        benchmark::ClobberMemory();
    }
}

void Animation(benchmark::State& state, int w, int h)
{
    orv::Diagram d(orv::Size(w, h));
    d.SetTopic(orv::Topic::Postulates);
    d.Redraw(English());
    Screen screen(d.Surface());
    const orv::Rect area = ShownArea(d);
    Parts parts(state);
    for (auto _ : state) {
        parts.Diagram([&] {
            // Every iteration draws a frame: past the last one, start again.
            if (!d.Step()) {
                d.Scene().frameCount = 0;
                d.Step();
            }
        });
        parts.ShowChanges(screen, d, area);
        benchmark::ClobberMemory();
    }
}

// A resize of the window: the diagram laid out again for the new size and
// redrawn, and all of it shown anew.
void Relayout(benchmark::State& state, int w, int h)
{
    orv::Diagram d(orv::Size(w, h));
    Screen screen(d.Surface());
    Parts parts(state);
    for (auto _ : state) {
        parts.Diagram([&] {
            d.Start(orv::Size(w, h));
            d.SetTopic(orv::Topic::Simultaneity);
            benchmark::DoNotOptimize(d.Redraw(English()));
        });
        parts.ShowAll(screen, d, ShownArea(d));
        benchmark::ClobberMemory();
    }
}

// The explorer while an event is dragged: twelve events, three of them with
// worldlines, the selected one moved by a few pixels a move (a hundred moves
// back and forth); each move redrawn and what changed shown. Its reference
// in the same group is a redraw of topic 3 at the same size.
void ExplorerDrag(benchmark::State& state, int w, int h)
{
    orv::Diagram d(orv::Size(w, h));
    d.SetTopic(orv::Topic::Explorer);
    d.SetSpeed(60);
    orv::Exploration e;
    for (int i = 0; i < 12; ++i) {
        const orv::Real x = orv::Real(i % 4) - orv::Real(1.5), ct = orv::Real(i / 4) - 1;
        e.Add({x, ct});
    }
    for (int i : {1, 5, 10})
        e.events[static_cast<std::size_t>(i)].worldline = orv::Real(20 * i - 100);
    e.Select(6);
    d.SetExploration(e);
    d.SetExplorerDragging(6); // pressed on the event
    d.Redraw(English());
    Screen screen(d.Surface());
    const orv::Rect area = ShownArea(d);
    const orv::Event start = e.events[6].k;
    Parts parts(state);
    int move = 0;
    for (auto _ : state) {
        parts.Diagram([&] {
            const int along = move < 50 ? move : 100 - move; // there and back
            e.events[6].k = {start.x + orv::Real(along) / 50, start.ct + orv::Real(along) / 80};
            d.SetExploration(e);
            benchmark::DoNotOptimize(d.Redraw(English()));
            move = (move + 1) % 100;
        });
        parts.ShowChanges(screen, d, area);
        benchmark::ClobberMemory();
    }
}

// Whether a topic's redraw only starts the animation.
bool OnlyStartsAnimation(int topic)
{
    orv::Diagram d(orv::Size(640, 480));
    return d.Show(orv::TopicAt(topic), 30, English());
}

void RegisterFloors(const std::string& group, int w, int h)
{
    benchmark::RegisterBenchmark((group + "/floor_copy").c_str(), FloorCopy, w, h);
    benchmark::RegisterBenchmark((group + "/floor_convert").c_str(), FloorConvert, w, h);
}

void Register()
{
    constexpr std::array sizes{std::pair{1366, 768}, std::pair{1920, 1080}};
    for (const auto& [w, h] : sizes) {
        const std::string group = "RedrawTopic/" + std::to_string(w) + "x" + std::to_string(h);
        RegisterFloors(group, w, h);
        for (int topic = 0; topic < orv::kTopicCount; ++topic) {
            if (!OnlyStartsAnimation(topic))
                benchmark::RegisterBenchmark((group + "/topic:" + std::to_string(topic)).c_str(), Redraw, topic, w, h);
        }
    }
    for (const auto& [w, h] : sizes) {
        const std::string group = "AnimationStep/" + std::to_string(w) + "x" + std::to_string(h);
        RegisterFloors(group, w, h);
        benchmark::RegisterBenchmark((group + "/step").c_str(), Animation, w, h);
    }
    // The drag's goal is against a redraw of topic 3, not against a whole
    // frame: "floor_topic3" is that redraw, shown as a redraw is.
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        const std::string group = "ExplorerDrag/" + std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark((group + "/floor_topic3").c_str(), Redraw, 3, w, h);
        benchmark::RegisterBenchmark((group + "/move").c_str(), ExplorerDrag, w, h);
    }
    RegisterFloors("Resize/1920x1080", 1920, 1080);
    benchmark::RegisterBenchmark("Resize/1920x1080/relayout_and_redraw", Relayout, 1920, 1080);
}

} // namespace

int main(int argc, char** argv)
{
    Register();
    return RunBenchmarks(argc, argv);
}
