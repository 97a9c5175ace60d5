#include "core/Calibration.h"

#include <algorithm>
#include <limits>

namespace tarvik {
namespace {

// The lead-in is the data up to and including 20 %; everything above it is the tail.
constexpr std::uint32_t kLeadInPercentage = 20;

// Which samples a search looks at: one channel, or both.
constexpr int kBothChannels = -1;

// Unguarded reads, for frames whose two samples lie wholly inside the data. FixedFrameSize 0
// means the frame size is only known at run time; the block tests serve only packed stereo,
// where the samples of both channels follow one another without a gap.
template <bool EightBit, std::uint32_t FixedFrameSize> class DirectReader {
    static constexpr std::uint32_t kSampleBytes = EightBit ? 1 : 2;

public:
    static constexpr bool kBlocks = FixedFrameSize == 2 * kSampleBytes;

    DirectReader(const WaveView& wave, std::uint64_t frameSize)
        : data_(wave.data), frameSize_(frameSize) {}
    std::uint64_t FrameSize() const { return FixedFrameSize ? FixedFrameSize : frameSize_; }
    std::int32_t Magnitude(std::uint64_t frameStart, int channel) const {
        return UncheckedMagnitude<EightBit>(data_ + frameStart +
                                            static_cast<std::uint64_t>(channel) * kSampleBytes);
    }
    // The largest magnitude on `channel` (or both) of the block of frames from frameStart up.
    std::int32_t BlockMagnitude(std::uint64_t frameStart, int channel) const {
        if (channel == kBothChannels)
            return tarvik::BlockMagnitude<EightBit, 1, 2 * kScanBlockFrames>(data_ + frameStart);
        return tarvik::BlockMagnitude<EightBit, 2, kScanBlockFrames>(
            data_ + frameStart + static_cast<std::uint64_t>(channel) * kSampleBytes);
    }

private:
    const std::uint8_t* data_;
    std::uint64_t frameSize_;
};

// Bounds-tested reads, for frames narrower than their two samples (such as 8-bit mono).
class GuardedReader {
public:
    static constexpr bool kBlocks = false;

    GuardedReader(const WaveView& wave, std::uint64_t frameSize)
        : wave_(wave), frameSize_(frameSize) {}
    std::uint64_t FrameSize() const { return frameSize_; }
    std::int32_t Magnitude(std::uint64_t frameStart, int channel) const {
        return static_cast<std::int32_t>(
            wave_.SampleMagnitude(static_cast<std::uint32_t>(frameStart), channel));
    }
    std::int32_t BlockMagnitude(std::uint64_t, int) const { return 0; } // never asked

private:
    const WaveView& wave_;
    std::uint64_t frameSize_;
};

// Lowest offset whose scan percentage is `percentage`, matching ScanProgress.
std::uint64_t PercentageStart(std::uint32_t length, std::uint32_t percentage) {
    const std::uint32_t step = length / 100;
    if (step != 0)
        return std::uint64_t{percentage} * step;
    return (std::uint64_t{percentage} * length + 99) / 100;
}

// One backward pass: the tail's loudest sample first, then the lead-in samples above it.
// Frames are addressed as `top` minus a count of frames.
template <typename Reader> class BackwardScan {
public:
    BackwardScan(const Reader& reader, std::uint32_t bytesPerSample,
                 std::array<std::uint32_t, 2>& markPos)
        : reader_(reader), fs_(reader.FrameSize()), bytesPerSample_(bytesPerSample),
          markPos_(markPos) {}

    std::int32_t Run(std::uint64_t top, std::uint32_t length, ScanProgress& progress) {
        std::uint64_t p = top;
        for (;;) {
            const std::uint32_t pct = progress.Update(static_cast<std::uint32_t>(p));
            const std::uint64_t low = std::max(PercentageStart(length, pct), fs_);
            const std::uint64_t frames = (p - low) / fs_ + 1;
            if (pct > kLeadInPercentage)
                e_ = std::max(e_, TailMaximum(p, frames));
            else
                LeadIn(p, frames);
            const std::uint64_t last = p - (frames - 1) * fs_;
            if (last < 2 * fs_)
                return e_;
            p = last - fs_;
        }
    }

private:
    // The largest magnitude of both channels over the frames from p down.
    std::int32_t TailMaximum(std::uint64_t p, std::uint64_t frames) const {
        std::int32_t m = 0;
        std::uint64_t q = p - (frames - 1) * fs_;
        if constexpr (Reader::kBlocks) {
            for (; frames >= kScanBlockFrames;
                 frames -= kScanBlockFrames, q += kScanBlockFrames * fs_)
                m = std::max(m, reader_.BlockMagnitude(q, kBothChannels));
        }
        for (; frames > 0; --frames, q += fs_)
            m = std::max(m, std::max(reader_.Magnitude(q, 0), reader_.Magnitude(q, 1)));
        return m;
    }

    // Fills the empty slots from the highest lead-in frame down; once both hold a position
    // no more samples are read.
    void LeadIn(std::uint64_t p, std::uint64_t frames) {
        std::uint64_t k = 0;
        while (k < frames) {
            const bool empty0 = markPos_[0] == 0;
            const bool empty1 = markPos_[1] == 0;
            if (!empty0 && !empty1)
                return;
            k = FindFromTop(p, k, frames, empty0 && empty1 ? kBothChannels : empty0 ? 0 : 1);
            if (k == frames)
                return;
            Record(p - k * fs_);
            ++k;
        }
    }

    // The first frame count from k on (frame p - count x frameSize) with a sample above e on
    // `channel` (or either); `frames` when none.
    std::uint64_t FindFromTop(std::uint64_t p, std::uint64_t k, std::uint64_t frames,
                              int channel) const {
        if constexpr (Reader::kBlocks) {
            while (frames - k >= kScanBlockFrames &&
                   reader_.BlockMagnitude(p - (k + kScanBlockFrames - 1) * fs_, channel) <= e_)
                k += kScanBlockFrames;
        }
        for (; k < frames; ++k)
            if (Above(p - k * fs_, channel))
                return k;
        return frames;
    }

    bool Above(std::uint64_t q, int channel) const {
        if (channel != kBothChannels)
            return reader_.Magnitude(q, channel) > e_;
        return reader_.Magnitude(q, 0) > e_ || reader_.Magnitude(q, 1) > e_;
    }

    void Record(std::uint64_t q) {
        for (int channel = 0; channel < 2; ++channel)
            if (markPos_[channel] == 0 && reader_.Magnitude(q, channel) > e_)
                markPos_[channel] = static_cast<std::uint32_t>(
                    q + static_cast<std::uint64_t>(channel) * bytesPerSample_);
    }

    const Reader& reader_;
    std::uint64_t fs_;
    std::uint32_t bytesPerSample_;
    std::array<std::uint32_t, 2>& markPos_;
    std::int32_t e_ = 0;
};

template <typename Reader>
std::int32_t ScanWith(const WaveView& wave, std::uint64_t top,
                      std::array<std::uint32_t, 2>& markPos, ScanProgress& progress) {
    const Reader reader(wave, FrameSize(wave.header));
    BackwardScan<Reader> scan(reader, wave.header.wBitsPerSample / 8u, markPos);
    return scan.Run(top, wave.length, progress);
}

// Picks the reader: specialised for stereo 8-bit and 16-bit, bounds-tested when a frame is
// narrower than the two samples read from it.
std::int32_t ScanBackward(const WaveView& wave, std::uint64_t top,
                          std::array<std::uint32_t, 2>& markPos, ScanProgress& progress) {
    const std::uint32_t frameSize = FrameSize(wave.header);
    const std::uint32_t span = wave.IsEightBit() ? 2u : 4u;
    if (frameSize < span)
        return ScanWith<GuardedReader>(wave, top, markPos, progress);
    if (wave.IsEightBit())
        return frameSize == 2 ? ScanWith<DirectReader<true, 2>>(wave, top, markPos, progress)
                              : ScanWith<DirectReader<true, 0>>(wave, top, markPos, progress);
    return frameSize == 4 ? ScanWith<DirectReader<false, 4>>(wave, top, markPos, progress)
                          : ScanWith<DirectReader<false, 0>>(wave, top, markPos, progress);
}

} // namespace

std::uint32_t NoiseFromMagnitude(std::int32_t e, bool eightBit) {
    const double k = eightBit ? 200.0 / 255.0 : 200.0 / 65535.0;
    return static_cast<std::uint32_t>(e * k + 0.99);
}

std::uint32_t SkipFromPositions(const std::array<std::uint32_t, 2>& markPos,
                                std::uint32_t nAvgBytesPerSec) {
    const std::uint32_t latest = std::max(markPos[0], markPos[1]);
    if (latest == 0 || nAvgBytesPerSec == 0)
        return 0;
    const double ms = static_cast<double>(latest) * 1000 / nAvgBytesPerSec;
    constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
    return ms >= kMax ? kMax : static_cast<std::uint32_t>(ms);
}

CalibrationResult Calibrate(const WaveView& wave, std::array<std::uint32_t, 2>& markPos,
                            ProgressDisplay& progress) {
    ReportProgress(progress, 100, false);
    const std::uint32_t frameSize = FrameSize(wave.header);
    markPos = {0, 0};
    CalibrationResult result;
    // Only whole frames are examined, from the last one down to frame 1.
    const std::uint32_t frames = frameSize ? wave.length / frameSize : 0;
    if (frames >= 2) {
        ScanProgress scanProgress(progress, wave.length, 100);
        result.e = ScanBackward(wave, std::uint64_t{frames - 1} * frameSize, markPos, scanProgress);
    }
    ReportProgress(progress, 0, false);
    result.noise = NoiseFromMagnitude(result.e, wave.IsEightBit());
    result.skip = SkipFromPositions(markPos, wave.header.nAvgBytesPerSec);
    return result;
}

} // namespace tarvik
