// Language-file benchmarks: LoadLanguageText on a shipped file (accepted, its
// texts taken) and on the same file with a 127th line (refused), each beside
// its floor, one copy of the same bytes into a new QByteArray, which any
// reader that keeps the file does at least once. For comparison, the lines of
// the shipped file copied out one by one (SplitLanguageText).
#include "bench/bench_main.h"
#include "core/lang/langfile.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The shipped German file: beside the program, where the build puts it and
// `make bench` runs, or else in the source tree.
std::string ShippedFile()
{
    const QString name = QStringLiteral("ovdeutsch.lng");
    const QString inSources =
        QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("../resources/lang/") + name);
    for (const QString& path : {name, inSources}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return file.readAll().toStdString();
    }
    std::fprintf(stderr, "bench_langfile: %s not found\n", qPrintable(name));
    std::exit(1);
}

const std::string& Text(bool extraLine)
{
    static const std::string shipped = ShippedFile();
    static const std::string longer = shipped + "x\r\n";
    return extraLine ? longer : shipped;
}

void Floor(benchmark::State& state, bool extraLine)
{
    const std::string& text = Text(extraLine);
    for (auto _ : state) {
        std::string copy(text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void Load(benchmark::State& state, bool extraLine)
{
    const std::string& text = Text(extraLine);
    orv::LanguageState language;
    if (!orv::LoadLanguageText(language, Text(false)).Accepted()) {
        state.SkipWithError("the shipped file is refused");
        return;
    }
    for (auto _ : state) {
        const orv::LangFileResult result = orv::LoadLanguageText(language, text);
        if (result.Accepted() == extraLine) {
            state.SkipWithError("accepted or refused against the rules");
            break;
        }
        benchmark::DoNotOptimize(language.langLines.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void Split(benchmark::State& state)
{
    const std::string& text = Text(false);
    for (auto _ : state) {
        const std::vector<std::string> lines = orv::SplitLanguageText(text);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

} // namespace

BENCHMARK_CAPTURE(Floor, shipped, false)->Name("LoadLanguageText/shipped/floor_copy");
BENCHMARK_CAPTURE(Load, shipped, false)->Name("LoadLanguageText/shipped/load");
BENCHMARK_CAPTURE(Floor, refused, true)->Name("LoadLanguageText/127_lines/floor_copy");
BENCHMARK_CAPTURE(Load, refused, true)->Name("LoadLanguageText/127_lines/load");
BENCHMARK(Split)->Name("LoadLanguageText/shipped/split_lines");

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
