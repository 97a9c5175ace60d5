#include "plot/ShotMarks.h"

#include "core/Format.h"
#include "core/SampleAccess.h"
#include "res/StringTable.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

ShotMarks MarksFor(const WaveHeader& header, std::uint32_t noise, std::uint32_t skipMs) {
    ShotMarks marks;
    marks.eightBit = header.wBitsPerSample == 8;
    marks.noise = noise;
    marks.threshold = DetectionThreshold(noise, marks.eightBit);
    marks.skipMs = skipMs;
    const std::uint32_t frameSize = FrameSize(header);
    if (frameSize != 0) {
        const std::uint64_t start = ScanStart(header, skipMs);
        const std::uint64_t frames = (start + frameSize - 1) / frameSize;
        marks.skipFrames = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, UINT32_MAX));
    }
    return marks;
}

void AddMeasurement(ShotMarks& marks, const AnalysisResult& result) {
    marks.frames.push_back(FrameMark{0, double(result.i1), result.time1Text + " s"});
    marks.frames.push_back(FrameMark{1, double(result.i2), result.time2Text + " s"});
    const double dtMs = double{result.dt} * 1000;
    marks.interval = FrameInterval{double(result.i1), double(result.i2),
                                   FormatString(IDS_FLIGHT_TIME, dtMs, result.speedText.c_str())};
}

void AddPreciseEstimate(ShotMarks& marks, const PreciseResult& precise, double skewFrames) {
    if (!precise.measured)
        return;
    // Channel 0's mark says why the figure is in doubt, beside channel 1's speed.
    marks.frames.push_back(
        FrameMark{0, precise.mark0, PreciseDoubtText(precise), FrameMark::Kind::Estimate});
    marks.frames.push_back(
        FrameMark{1, precise.mark1 + skewFrames, precise.speedText, FrameMark::Kind::Estimate});
}

void ShowOpening(ShotViewport& viewport, const ShotMarks& marks, int width) {
    if (!marks.interval) {
        viewport.ShowWhole();
        return;
    }
    const FrameSpan span = ImpulseSpan(static_cast<std::uint32_t>(marks.interval->from),
                                       static_cast<std::uint32_t>(marks.interval->to));
    viewport.Show(span.first, span.count, width);
}

std::int32_t FullScale(bool eightBit) {
    return eightBit ? 128 : 32768;
}

std::uint32_t NoiseForMagnitude(double magnitude, bool eightBit) {
    // The thresholds rise strictly with the level, so the nearest one is found by walking them.
    const double m = std::abs(magnitude);
    std::uint32_t best = kNoiseRange.min;
    for (std::uint32_t n = kNoiseRange.min; n <= kNoiseRange.max; ++n)
        if (std::abs(DetectionThreshold(n, eightBit) - m) <
            std::abs(DetectionThreshold(best, eightBit) - m))
            best = n;
    return best;
}

} // namespace tarvik
