#pragma once
// The end of every benchmark program's main(): the core's Windows-1252
// converter (Qt's, as the program installs it), then Google Benchmark with
// the command line.
#include "qtseam/strings.h"

#include <benchmark/benchmark.h>

inline int RunBenchmarks(int argc, char** argv)
{
    orv::qt::InstallCp1252Converter();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
