#include "core/Analysis.h"

#include "core/Format.h"
#include "core/ImpulseSearch.h"
#include "res/StringTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tarvik {
namespace {

// Single-precision constants of the meter's arithmetic, widened to double where used.
constexpr float kMillimetre = 0.001f;
constexpr float kFixedTimeError = 1e-6f;

// First offset whose scan percentage is above `percentage`, matching ScanProgress.
std::uint64_t PercentageEnd(std::uint32_t length, std::uint32_t percentage) {
    const std::uint32_t step = length / 100;
    const std::uint64_t next = std::uint64_t{percentage} + 1;
    if (step != 0)
        return next * step;
    return (next * length + 99) / 100;
}

// The detection pass of one run: fills the empty slots with the byte positions of the first
// samples above the threshold, from `start` to the end of the data, reporting progress as the
// percentage changes.
template <typename Search> class ImpulseScan {
public:
    ImpulseScan(const WaveView& wave, const Search& search, std::int32_t threshold,
                std::array<std::uint32_t, 2>& markPos)
        : wave_(wave), search_(search), threshold_(threshold), markPos_(markPos),
          frameSize_(FrameSize(wave.header)), safeEnd_(SafeEnd(wave)) {}

    void Run(std::uint64_t start, ScanProgress& progress) {
        std::uint64_t p = start;
        while (p < wave_.length) {
            const std::uint32_t pct = progress.Update(static_cast<std::uint32_t>(p));
            const std::uint64_t chunkEnd =
                std::min<std::uint64_t>(PercentageEnd(wave_.length, pct), wave_.length);
            p = ScanChunk(p, chunkEnd);
        }
    }

    // The same scan in one pass, for a caller that shows no progress: the percentage's chunks
    // only decide where the block test stops, never what it finds, and over a short window
    // they are shorter than its block.
    void RunWhole(std::uint64_t start) {
        if (start < wave_.length)
            ScanChunk(start, wave_.length);
    }

private:
    // Frames starting below this can be read without a bounds test (both channels whole).
    static std::uint64_t SafeEnd(const WaveView& wave) {
        const std::uint32_t span = wave.IsEightBit() ? 2u : 4u;
        return wave.length >= span ? std::uint64_t{wave.length} - span + 1 : 0;
    }

    // Scans the frames from p up to chunkEnd; returns the first frame start after them.
    std::uint64_t ScanChunk(std::uint64_t p, std::uint64_t chunkEnd) {
        const std::uint64_t fastEnd = std::min(chunkEnd, safeEnd_);
        while (p < chunkEnd) {
            const bool empty0 = markPos_[0] == 0;
            const bool empty1 = markPos_[1] == 0;
            if (!empty0 && !empty1) // nothing left to read; the scan only counts progress
                return p + (chunkEnd - p + frameSize_ - 1) / frameSize_ * frameSize_;
            if (p < fastEnd) {
                p = empty0 && empty1 ? search_.FindEither(p, fastEnd)
                                     : search_.FindOne(p, fastEnd, empty0 ? 0 : 1);
                if (p >= fastEnd)
                    continue;
            }
            Record(p);
            p += frameSize_;
        }
        return p;
    }

    // Fills each empty slot whose sample in this frame is above the threshold. A hit on
    // channel 0 of frame 0 stores 0, which leaves the slot empty.
    void Record(std::uint64_t p) {
        const auto frameStart = static_cast<std::uint32_t>(p);
        for (int channel = 0; channel < 2; ++channel) {
            if (markPos_[channel] != 0)
                continue;
            if (static_cast<std::int32_t>(wave_.SampleMagnitude(frameStart, channel)) > threshold_)
                markPos_[channel] = wave_.SamplePosition(frameStart, channel);
        }
    }

    const WaveView& wave_;
    const Search& search_;
    std::int32_t threshold_;
    std::array<std::uint32_t, 2>& markPos_;
    std::uint64_t frameSize_;
    std::uint64_t safeEnd_;
};

// `progress` null: no one shows it, and the scan goes in one pass.
template <bool EightBit, std::uint32_t FixedFrameSize>
void ScanWith(const WaveView& wave, std::int32_t threshold, std::uint64_t start,
              std::array<std::uint32_t, 2>& markPos, ScanProgress* progress) {
    const ForwardSearch<EightBit, FixedFrameSize> search(wave.data, FrameSize(wave.header),
                                                         threshold);
    ImpulseScan scan(wave, search, threshold, markPos);
    if (progress)
        scan.Run(start, *progress);
    else
        scan.RunWhole(start);
}

// Picks the search specialised for the two common layouts, stereo 8-bit and stereo 16-bit.
void ScanForImpulses(const WaveView& wave, std::int32_t threshold, std::uint64_t start,
                     std::array<std::uint32_t, 2>& markPos, ScanProgress* progress) {
    const std::uint32_t frameSize = FrameSize(wave.header);
    if (wave.IsEightBit())
        frameSize == 2 ? ScanWith<true, 2>(wave, threshold, start, markPos, progress)
                       : ScanWith<true, 0>(wave, threshold, start, markPos, progress);
    else
        frameSize == 4 ? ScanWith<false, 4>(wave, threshold, start, markPos, progress)
                       : ScanWith<false, 0>(wave, threshold, start, markPos, progress);
}

// Turns the slots' byte positions into frame indexes, channel 0 first, stopping at the first
// channel without an impulse behind frame 0.
AnalysisResult::Outcome FrameIndexes(std::array<std::uint32_t, 2>& markPos,
                                     std::uint32_t frameSize) {
    for (auto& slot : markPos) {
        slot /= frameSize;
        if (slot == 0)
            return AnalysisResult::Outcome::NoPeak;
    }
    if (markPos[0] == markPos[1])
        return AnalysisResult::Outcome::PeaksEqual;
    return AnalysisResult::Outcome::Measured;
}

void FormatTexts(AnalysisResult& r) {
    const double speed = r.speed;
    const double serr = r.serr;
    const double terr = r.terr;
    const double dt = r.dt;
    r.time1Text = FormatText("%4.5f", r.t1);
    r.time2Text = FormatText("%4.5f", r.t2);
    r.speedText = FormatText("%4.2f m/s", speed);
    r.speedTip = FormatText("%4.2f \u00b1 %.2f m/s", speed, serr);
    r.terrText = FormatText("%.6f", terr);
    r.terrTip = FormatText("%.2f %%", terr * 100 / dt);
    r.serrText = FormatText("%.2f", serr);
    r.serrTip = FormatText("%.2f %%", serr * 100 / speed);
}

AnalysisResult MeasureFigures(std::uint32_t i1, std::uint32_t i2, std::uint32_t nSamplesPerSec,
                              std::uint32_t distanceMm) {
    AnalysisResult r;
    r.outcome = AnalysisResult::Outcome::Measured;
    r.i1 = i1;
    r.i2 = i2;
    const double rate = nSamplesPerSec;
    r.terr = static_cast<float>(1.0 / rate);
    r.t1 = i1 / rate;
    r.t2 = i2 / rate;
    const double d = distanceMm * static_cast<double>(kMillimetre);
    // The difference is taken in 32 bits; its magnitude in 64, so that -2^31 stays positive.
    const auto frames = static_cast<std::int32_t>(i2 - i1);
    r.dt = static_cast<float>(static_cast<double>(std::llabs(frames)) / rate);
    const double dt = r.dt;
    r.speed = static_cast<float>(d / dt);
    r.serr = static_cast<float>((2 * static_cast<double>(r.terr)) * d / (dt * dt) +
                                static_cast<double>(kFixedTimeError) / dt);
    return r;
}

AnalysisResult Failed(AnalysisResult::Outcome outcome) {
    AnalysisResult r;
    r.outcome = outcome;
    r.message = outcome == AnalysisResult::Outcome::PeaksEqual
                    ? Message{IDS_PEAKS_EQUAL, MessageKind::Error}
                    : Message{IDS_NO_PEAK, MessageKind::Warning};
    return r;
}

} // namespace

std::int32_t DetectionThreshold(std::uint32_t noise, bool eightBit) {
    const std::uint32_t product = noise * (eightBit ? 255u : 65535u);
    return static_cast<std::int32_t>(product / 200);
}

std::uint64_t ScanStart(const WaveHeader& header, std::uint32_t skipMs) {
    const std::uint32_t frameSize = FrameSize(header);
    if (frameSize == 0)
        return 0;
    const std::uint64_t bytes = std::uint64_t{header.nAvgBytesPerSec} * skipMs / 1000;
    return bytes - bytes % frameSize;
}

AnalysisResult MeasureSpeed(std::uint32_t i1, std::uint32_t i2, std::uint32_t nSamplesPerSec,
                            std::uint32_t distanceMm) {
    AnalysisResult r = MeasureFigures(i1, i2, nSamplesPerSec, distanceMm);
    FormatTexts(r);
    return r;
}

void FormResultTexts(AnalysisResult& result) {
    if (result.outcome == AnalysisResult::Outcome::Measured && result.speedText.empty())
        FormatTexts(result);
}

namespace {

AnalysisResult FromMarks(const WaveView& wave, const MeterSettings& settings,
                         std::array<std::uint32_t, 2>& markPos) {
    const std::uint32_t frameSize = FrameSize(wave.header);
    const std::uint32_t rate = wave.header.nSamplesPerSec;
    if (frameSize == 0 || rate == 0)
        return Failed(AnalysisResult::Outcome::NoPeak);
    const AnalysisResult::Outcome outcome = FrameIndexes(markPos, frameSize);
    if (outcome != AnalysisResult::Outcome::Measured) {
        AnalysisResult result = Failed(outcome);
        result.i1 = markPos[0];
        result.i2 = markPos[1];
        return result;
    }
    return MeasureFigures(markPos[0], markPos[1], rate, settings.Distance);
}

bool Scannable(const WaveView& wave) {
    return FrameSize(wave.header) != 0 && wave.header.nSamplesPerSec != 0;
}

} // namespace

AnalysisResult AnalyzeWave(const WaveView& wave, const MeterSettings& settings,
                           std::array<std::uint32_t, 2>& markPos, ProgressDisplay& progress) {
    ReportProgress(progress, 0, false);
    markPos = {0, 0};
    if (Scannable(wave)) {
        const std::int32_t threshold = DetectionThreshold(settings.Noise, wave.IsEightBit());
        ScanProgress scanProgress(progress, wave.length, 0);
        ScanForImpulses(wave, threshold, ScanStart(wave.header, settings.Skip), markPos,
                        &scanProgress);
    }
    ReportProgress(progress, 100, false);
    AnalysisResult result = FromMarks(wave, settings, markPos);
    FormResultTexts(result);
    return result;
}

AnalysisResult AnalyzeWaveFigures(const WaveView& wave, const MeterSettings& settings,
                                  std::array<std::uint32_t, 2>& markPos) {
    markPos = {0, 0};
    if (Scannable(wave)) {
        const std::int32_t threshold = DetectionThreshold(settings.Noise, wave.IsEightBit());
        ScanForImpulses(wave, threshold, ScanStart(wave.header, settings.Skip), markPos, nullptr);
    }
    return FromMarks(wave, settings, markPos);
}

} // namespace tarvik
