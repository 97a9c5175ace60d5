// The benchmarks' main. With the window's cases built in, the one application object of the
// run lives here, in main: a static one would be destroyed by the exit handlers after Qt's own
// globals, and the process would crash on its way out after every figure was printed.
#include <benchmark/benchmark.h>

#if defined(TARVIK_BENCH_GUI)
#include <QApplication>

#include <cstdlib>
#endif

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
#if defined(TARVIK_BENCH_GUI)
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int appArgc = 1;
    char name[] = "tarvik-bench";
    char* appArgv[] = {name, nullptr};
    QApplication app(appArgc, appArgv);
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
