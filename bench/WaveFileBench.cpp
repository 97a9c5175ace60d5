// Loading the largest recording from the page cache beside a plain read() of the same file,
// and the text export of the default recording (30 s of 8-bit stereo at 48000 Hz).
#include "bench/BenchFiles.h"
#include "core/MeasurementState.h"
#include "wavefile/MappedWave.h"
#include "wavefile/TextExport.h"
#include "wavefile/WaveLoader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::bench {
namespace {

std::int64_t FileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

// The whole file in one buffer with read() calls until the end; false on any error.
bool ReadWhole(const std::string& path, std::uint8_t* buffer, std::size_t size) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, buffer + done, size - done);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    return done == size;
}

// Brings the file into the page cache, so that every iteration measures the same thing.
bool WarmPageCache(const std::string& path) {
    const std::int64_t size = FileSize(path);
    if (size < 0)
        return false;
    auto buffer = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
    return ReadWhole(path, buffer.get(), static_cast<std::size_t>(size));
}

void BM_LoadWave(benchmark::State& state) {
    const std::string path = BenchPath(kLargestWaveName);
    if (!WarmPageCache(path)) {
        state.SkipWithError("cannot read the wave");
        return;
    }
    MeasurementState measurement;
    for (auto _ : state) {
        const LoadOutcome outcome = LoadWave(path, measurement);
        if (outcome.result != LoadOutcome::Result::Loaded) {
            state.SkipWithError("the wave did not load");
            break;
        }
        benchmark::DoNotOptimize(measurement.SampleData());
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

// The tool's way: the samples mapped, and one byte of every page read so that each page is
// faulted in as a scan would; beside BM_LoadWave, which copies them into a buffer.
void BM_MapWave(benchmark::State& state) {
    const std::string path = BenchPath(kLargestWaveName);
    if (!WarmPageCache(path)) {
        state.SkipWithError("cannot read the wave");
        return;
    }
    for (auto _ : state) {
        MappedWave map;
        LoadOutcome outcome;
        if (map.Map(path, outcome) != MappedWave::Mapping::Mapped) {
            state.SkipWithError("the wave was not mapped");
            break;
        }
        const WaveView view = map.View();
        unsigned sum = 0;
        for (std::uint32_t i = 0; i < view.length; i += 4096)
            sum += view.data[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

// fresh 1: a new buffer per read, paying for its pages as LoadWave does for its new wave;
// fresh 0: one buffer reused, the bare copy out of the page cache.
void BM_ReadWholeFile(benchmark::State& state) {
    const std::string path = BenchPath(kLargestWaveName);
    const bool fresh = state.range(0) != 0;
    const std::int64_t size = FileSize(path);
    if (!WarmPageCache(path)) {
        state.SkipWithError("cannot read the wave");
        return;
    }
    auto reused = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
    for (auto _ : state) {
        std::unique_ptr<std::uint8_t[]> own;
        std::uint8_t* buffer = reused.get();
        if (fresh) {
            own.reset(new std::uint8_t[static_cast<std::size_t>(size)]);
            buffer = own.get();
        }
        if (!ReadWhole(path, buffer, static_cast<std::size_t>(size))) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// in_memory 0: a file in the benchmark folder; in_memory 1: a file in /dev/shm, the formatting
// and the replacement without a disk (the export refuses /dev/null: it is no regular file).
void BM_ExportWave(benchmark::State& state) {
    const bool inMemory = state.range(0) != 0;
    MeasurementState measurement;
    if (LoadWave(BenchPath(kExportWaveName), measurement).result != LoadOutcome::Result::Loaded) {
        state.SkipWithError("the wave did not load");
        return;
    }
    const std::string out =
        inMemory ? std::string("/dev/shm/tarvik-bench-export.txt") : BenchPath("export.txt");
    SilentProgress display;
    for (auto _ : state) {
        display.SetProgressPosition(0);
        if (ExportWave(out, measurement, display) != ExportResult::Exported) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(measurement.DataLength()));
    state.counters["text_bytes"] = static_cast<double>(FileSize(out));
    if (inMemory)
        std::remove(out.c_str());
}

BENCHMARK(BM_LoadWave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapWave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWholeFile)->ArgName("fresh")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWave)->ArgName("in_memory")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvik::bench
