#include "core/Calibration.h"

#include <algorithm>
#include <limits>

namespace tarvik {
namespace {

// The lead-in is the data up to and including 20 %; everything above it is the tail.
constexpr std::uint32_t kLeadInPercentage = 20;

// Frames examined per block before looking for the exact hit; the block test is branch-free
// so the compiler can vectorise it.
constexpr std::uint64_t kBlockFrames = 32;

template <bool EightBit> inline std::int32_t Magnitude(const std::uint8_t* sample) {
    if constexpr (EightBit) {
        const int v = 127 - static_cast<int>(sample[0]);
        return v < 0 ? -v : v;
    } else {
        const int v =
            static_cast<std::int16_t>(static_cast<std::uint16_t>(sample[0] | (sample[1] << 8)));
        return v < 0 ? -v : v;
    }
}

// Unguarded reads, for frames whose two samples lie wholly inside the data. FixedFrameSize 0
// means the frame size is only known at run time.
template <bool EightBit, std::uint32_t FixedFrameSize> class DirectReader {
public:
    DirectReader(const WaveView& wave, std::uint64_t frameSize)
        : data_(wave.data), frameSize_(frameSize) {}
    std::uint64_t FrameSize() const { return FixedFrameSize ? FixedFrameSize : frameSize_; }
    std::int32_t Magnitude(std::uint64_t frameStart, int channel) const {
        return tarvik::Magnitude<EightBit>(
            data_ + frameStart + static_cast<std::uint64_t>(channel) * (EightBit ? 1u : 2u));
    }

private:
    const std::uint8_t* data_;
    std::uint64_t frameSize_;
};

// Bounds-tested reads, for frames narrower than their two samples (such as 8-bit mono).
class GuardedReader {
public:
    GuardedReader(const WaveView& wave, std::uint64_t frameSize)
        : wave_(wave), frameSize_(frameSize) {}
    std::uint64_t FrameSize() const { return frameSize_; }
    std::int32_t Magnitude(std::uint64_t frameStart, int channel) const {
        return static_cast<std::int32_t>(
            wave_.SampleMagnitude(static_cast<std::uint32_t>(frameStart), channel));
    }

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
    std::int32_t TailMaximum(std::uint64_t p, std::uint64_t frames) const {
        std::int32_t m = 0;
        for (std::uint64_t k = 0; k < frames; ++k) {
            const std::uint64_t q = p - k * fs_;
            m = std::max(m, std::max(reader_.Magnitude(q, 0), reader_.Magnitude(q, 1)));
        }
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
            k = empty0 && empty1
                    ? FindFromTop(p, k, frames,
                                  [&](std::uint64_t q) {
                                      return (reader_.Magnitude(q, 0) > e_) |
                                             (reader_.Magnitude(q, 1) > e_);
                                  })
                    : FindFromTop(p, k, frames, [&, ch = empty0 ? 0 : 1](std::uint64_t q) {
                          return reader_.Magnitude(q, ch) > e_;
                      });
            if (k == frames)
                return;
            Record(p - k * fs_);
            ++k;
        }
    }

    // The first frame count from k on whose frame satisfies `above`; `frames` when none.
    template <typename Above>
    std::uint64_t FindFromTop(std::uint64_t p, std::uint64_t k, std::uint64_t frames,
                              Above above) const {
        while (frames - k >= kBlockFrames) {
            bool any = false;
            for (std::uint64_t j = 0; j < kBlockFrames; ++j)
                any |= above(p - (k + j) * fs_);
            if (any)
                break;
            k += kBlockFrames;
        }
        for (; k < frames; ++k)
            if (above(p - k * fs_))
                return k;
        return frames;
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
