// The benchmarks' main. With the window's cases built in, the one application object of the
// run lives here, in main: a static one would be destroyed by the exit handlers after Qt's own
// globals, and the process would crash on its way out after every figure was printed.
#include "bench/BenchFiles.h"

#include <benchmark/benchmark.h>

#include <string_view>

#if defined(TARVIK_BENCH_GUI)
#include <QApplication>

#include <cstdlib>

namespace tarvik::bench {
// WindowBench.cpp: one start of the main window in the folder, its figures on standard output.
int RunWindowStart(const char* folder);
} // namespace tarvik::bench
#endif

int main(int argc, char** argv) {
    // `--make-inputs DIR`: only the large inputs of bench/compare-commands.sh, no benchmarks.
    if (argc == 3 && std::string_view(argv[1]) == "--make-inputs")
        return tarvik::bench::WriteLargeInputs(argv[2]) ? 0 : 1;
#if defined(TARVIK_BENCH_GUI)
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int appArgc = 1;
    char name[] = "tarvik-bench";
    char* appArgv[] = {name, nullptr};
    QApplication app(appArgc, appArgv);
    // `--window-start DIR`: the window's start measured in a process of its own.
    if (argc == 3 && std::string_view(argv[1]) == "--window-start")
        return tarvik::bench::RunWindowStart(argv[2]);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
