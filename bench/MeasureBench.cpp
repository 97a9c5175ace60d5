// The two scans over the largest recording the meter makes (60 s at 48000 Hz), each beside a
// memcpy of the same buffer so that the ratio is read off one run.
#include "core/Analysis.h"
#include "core/Calibration.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace tarvik {
namespace {

constexpr std::uint32_t kRate = 48000;
constexpr std::uint32_t kSeconds = 60;

// A recording without a shot: noise of a few percent on both channels and nothing above the
// analysis threshold, so the analysis reads both channels of every frame and the calibration
// searches the whole lead-in.
struct Recording {
    std::vector<std::uint8_t> bytes;
    WaveHeader header;

    explicit Recording(std::uint16_t bits) {
        header.nChannels = 2;
        header.wBitsPerSample = bits;
        header.nSamplesPerSec = kRate;
        header.nAvgBytesPerSec = kRate * FrameSize(header);
        header.nBlockAlign = static_cast<std::uint16_t>(FrameSize(header));
        bytes.resize(std::size_t{header.nAvgBytesPerSec} * kSeconds);
        std::mt19937 rng(7);
        if (bits == 8) {
            std::uniform_int_distribution<int> noise(127 - 5, 127 + 5);
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(noise(rng));
            return;
        }
        std::uniform_int_distribution<int> noise(-1500, 1500);
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(noise(rng)));
            bytes[i] = static_cast<std::uint8_t>(v);
            bytes[i + 1] = static_cast<std::uint8_t>(v >> 8);
        }
    }

    WaveView View() const {
        return WaveView{bytes.data(), static_cast<std::uint32_t>(bytes.size()), header};
    }
};

const Recording& RecordingOf(std::int64_t bits) {
    static const Recording eight(8);
    static const Recording sixteen(16);
    return bits == 8 ? eight : sixteen;
}

void BM_AnalyzeWave(benchmark::State& state) {
    const Recording& rec = RecordingOf(state.range(0));
    MeterSettings settings; // Noise 5, Skip 100
    SilentProgress display;
    std::array<std::uint32_t, 2> markPos{};
    for (auto _ : state) {
        display.SetProgressPosition(0);
        AnalysisResult r = AnalyzeWave(rec.View(), settings, markPos, display);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rec.bytes.size()));
}

void BM_Calibrate(benchmark::State& state) {
    const Recording& rec = RecordingOf(state.range(0));
    SilentProgress display;
    std::array<std::uint32_t, 2> markPos{};
    for (auto _ : state) {
        display.SetProgressPosition(0);
        CalibrationResult r = Calibrate(rec.View(), markPos, display);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rec.bytes.size()));
}

void BM_Memcpy(benchmark::State& state) {
    const Recording& rec = RecordingOf(state.range(0));
    std::vector<std::uint8_t> copy(rec.bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), rec.bytes.data(), rec.bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rec.bytes.size()));
}

BENCHMARK(BM_AnalyzeWave)->ArgName("bits")->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calibrate)->ArgName("bits")->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->ArgName("bits")->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvik
