#include "tests/fuzz/ScanChecks.h"

#include "core/Analysis.h"
#include "core/Calibration.h"
#include "core/PreciseTiming.h"
#include "tests/fuzz/FuzzSupport.h"
#include "wavefile/TextExport.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace tarvik::fuzz {
namespace {

// The frame indexes of the two impulses, read the slow and obvious way: every frame from the
// skip point on, a slot holding a byte position of 0 counting as empty.
std::array<std::uint32_t, 2> ReferencePeaks(const WaveView& wave, const MeterSettings& settings) {
    const std::uint64_t frame = FrameSize(wave.header);
    if (frame == 0 || wave.header.nSamplesPerSec == 0)
        return {0, 0};
    const std::uint64_t product =
        static_cast<std::uint32_t>(settings.Noise * (wave.IsEightBit() ? 255u : 65535u));
    const std::int64_t threshold = static_cast<std::int64_t>(product / 200);
    std::uint64_t start = std::uint64_t{wave.header.nAvgBytesPerSec} * settings.Skip / 1000;
    start -= start % frame;
    std::array<std::uint64_t, 2> slots{0, 0};
    for (std::uint64_t p = start; p < wave.length; p += frame) {
        for (int channel = 0; channel < 2; ++channel) {
            const auto at = static_cast<std::uint32_t>(p);
            if (slots[channel] == 0 && wave.SampleMagnitude(at, channel) > threshold)
                slots[channel] = wave.SamplePosition(at, channel);
        }
    }
    return {static_cast<std::uint32_t>(slots[0] / frame),
            static_cast<std::uint32_t>(slots[1] / frame)};
}

void CheckAnalysis(const MeasurementState& state) {
    CheckedProgress progress;
    std::array<std::uint32_t, 2> markPos{7, 7};
    const WaveView wave = state.View();
    const AnalysisResult result = AnalyzeWave(wave, state.settings, markPos, progress);
    const auto expected = ReferencePeaks(wave, state.settings);
    using Outcome = AnalysisResult::Outcome;
    if (expected[0] == 0 || expected[1] == 0) {
        Check(result.outcome == Outcome::NoPeak, "a channel without a peak was not NoPeak");
        return;
    }
    if (expected[0] == expected[1]) {
        Check(result.outcome == Outcome::PeaksEqual, "equal peaks were not PeaksEqual");
        return;
    }
    Check(result.outcome == Outcome::Measured, "two distinct peaks were not measured");
    Check(result.i1 == expected[0] && result.i2 == expected[1], "peaks at the wrong frames");
    Check(markPos[0] == expected[0] && markPos[1] == expected[1], "markPos lost the frames");
    Check(!result.speedText.empty() && !result.serrTip.empty(), "measured without texts");
}

void CheckCalibration(const MeasurementState& state) {
    CheckedProgress progress;
    std::array<std::uint32_t, 2> markPos{7, 7};
    const CalibrationResult result = Calibrate(state.View(), markPos, progress);
    // The loudest magnitudes, 128 (8-bit) and 32768 (16-bit), give 101 and 100.
    Check(result.noise <= 101, "noise beyond the loudest possible sample");
    Check(result.e >= 0 && result.e <= 32768, "tail magnitude out of range");
    for (const std::uint32_t pos : markPos)
        Check(pos == 0 || pos < state.DataLength(), "lead-in position outside the data");
    Check(progress.ProgressPosition() == 0, "calibration left the bar standing");
}

// The precise estimate reads only inside the data (the buffer is exactly its length), and what
// it finds is finite, its error positive and its speed's error too.
void CheckPrecise(const MeasurementState& state) {
    const DelayEstimate e = EstimateDelay(state.View(), state.settings.Skip);
    if (!e.found)
        return;
    Check(std::isfinite(e.delay) && std::isfinite(e.error) && e.error > 0, "estimate not finite");
    const PreciseResult p =
        PreciseSpeed(e, 0.5, state.header.nSamplesPerSec, state.settings.Distance, {});
    Check(!p.measured || (std::isfinite(p.speed) && p.speedError >= 0), "precise speed broken");
}

// Not /dev/null: the export locks its target, and the targets fuzzed side by side would then
// refuse each other.
void CheckExport(MeasurementState& state) {
    static const ScratchFolder folder;
    static const std::string target = folder.Path() + "/export.txt";
    CheckedProgress progress;
    const ExportResult result = ExportWave(target, state, progress);
    Check(result == ExportResult::Exported, "export to a scratch file failed");
    for (const std::uint32_t magnitude : state.markPos)
        Check(magnitude <= 32768, "export magnitude out of range");
}

} // namespace

void RunScans(MeasurementState& state) {
    CheckAnalysis(state);
    CheckCalibration(state);
    CheckPrecise(state);
    CheckExport(state);
}

} // namespace tarvik::fuzz
