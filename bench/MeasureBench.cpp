// The two scans over the largest recording the meter makes (60 s at 48000 Hz), each beside a
// memcpy of the same buffer so that the ratio is read off one run.
#include "core/Analysis.h"
#include "core/Calibration.h"
#include "core/PreciseTiming.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <numbers>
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

// The same recording with one shot half-way through: a 4 kHz impulse decaying over 0.5 ms on
// channel 0 and, 10.3 frames later, at 0.7 of its size on channel 1.
struct ShotRecording : Recording {
    explicit ShotRecording(std::uint16_t bits) : Recording(bits) {
        const double top = bits == 8 ? 100 : 20000;
        const std::uint32_t frameSize = FrameSize(header);
        const double arrival[2] = {30.0 * kRate, 30.0 * kRate + 10.3};
        for (int c = 0; c < 2; ++c) {
            for (std::uint32_t f = 0; f < kRate / 100; ++f) {
                const std::uint32_t frame = static_cast<std::uint32_t>(arrival[c]) + f;
                const double t = (frame - arrival[c]) / kRate;
                const double v = (c == 0 ? 1 : 0.7) * top * std::exp(-t / 0.5e-3) *
                                 std::sin(2 * std::numbers::pi * 4000 * t);
                const std::size_t at = std::size_t{frame} * frameSize + c * (bits == 8 ? 1 : 2);
                if (bits == 8) {
                    bytes[at] = static_cast<std::uint8_t>(127 + std::lround(v));
                } else {
                    const auto s = static_cast<std::uint16_t>(std::lround(v));
                    bytes[at] = static_cast<std::uint8_t>(s);
                    bytes[at + 1] = static_cast<std::uint8_t>(s >> 8);
                }
            }
        }
    }
};

const ShotRecording& ShotRecordingOf(std::int64_t bits) {
    static const ShotRecording eight(8);
    static const ShotRecording sixteen(16);
    return bits == 8 ? eight : sixteen;
}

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

// The threshold scan and the precise estimate of the same shot; the scan stops reading a
// channel at its impulse, the estimate reads every frame after the skip time.
void BM_AnalyzeShot(benchmark::State& state) {
    const ShotRecording& rec = ShotRecordingOf(state.range(0));
    MeterSettings settings;
    SilentProgress display;
    std::array<std::uint32_t, 2> markPos{};
    for (auto _ : state) {
        display.SetProgressPosition(0);
        AnalysisResult r = AnalyzeWave(rec.View(), settings, markPos, display);
        benchmark::DoNotOptimize(r);
    }
}

void BM_PreciseEstimate(benchmark::State& state) {
    const ShotRecording& rec = ShotRecordingOf(state.range(0));
    MeterSettings settings;
    for (auto _ : state) {
        DelayEstimate e = EstimateDelay(rec.View(), settings.Skip);
        benchmark::DoNotOptimize(e);
    }
    const DelayEstimate e = EstimateDelay(rec.View(), settings.Skip);
    state.counters["delay"] = e.delay;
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
BENCHMARK(BM_AnalyzeShot)->ArgName("bits")->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreciseEstimate)->ArgName("bits")->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->ArgName("bits")->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvik
