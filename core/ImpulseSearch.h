#pragma once
// The forward search of the impulse scans: the first frame whose sample is above the noise
// threshold, on one channel or on either, over frames that lie wholly inside the data. The
// analysis of a wave and the shot detection of a stream both find their impulses with it, so
// that a shot in the stream is found on the very sample the analysis would find.
#include "core/SampleAccess.h"

#include <cstdint>

namespace tarvik {

// The unguarded sample reads of one depth over frames that lie wholly inside the data.
// FixedFrameSize 0 means the frame size is only known at run time; the block tests serve only
// packed stereo, where the samples of both channels follow one another without a gap.
template <bool EightBit, std::uint32_t FixedFrameSize> class ForwardSearch {
    static constexpr std::uint32_t kSampleBytes = EightBit ? 1 : 2;
    static constexpr bool kPacked = FixedFrameSize == 2 * kSampleBytes;
    static constexpr std::uint64_t kBlockBytes = kScanBlockFrames * FixedFrameSize;

public:
    ForwardSearch(const std::uint8_t* data, std::uint64_t frameSize, std::int32_t threshold)
        : data_(data), frameSize_(FixedFrameSize ? FixedFrameSize : frameSize),
          threshold_(threshold) {}

    // The first frame start from p on (p itself included) whose sample of `channel` is above
    // the threshold; a start at or beyond `to` when there is none before it.
    std::uint64_t FindOne(std::uint64_t p, std::uint64_t to, int channel) const {
        const std::uint64_t offset = static_cast<std::uint64_t>(channel) * kSampleBytes;
        if constexpr (kPacked) {
            while (to - p >= kBlockBytes &&
                   BlockMagnitude<EightBit, 2, kScanBlockFrames>(data_ + p + offset) <= threshold_)
                p += kBlockBytes;
        }
        for (; p < to; p += FrameSize())
            if (Above(p + offset))
                return p;
        return p;
    }

    // As FindOne, for a sample above the threshold on either channel.
    std::uint64_t FindEither(std::uint64_t p, std::uint64_t to) const {
        const std::uint64_t second = kSampleBytes;
        if constexpr (kPacked) {
            while (to - p >= kBlockBytes &&
                   BlockMagnitude<EightBit, 1, 2 * kScanBlockFrames>(data_ + p) <= threshold_)
                p += kBlockBytes;
        }
        for (; p < to; p += FrameSize())
            if (Above(p) || Above(p + second))
                return p;
        return p;
    }

private:
    std::uint64_t FrameSize() const { return FixedFrameSize ? FixedFrameSize : frameSize_; }
    bool Above(std::uint64_t position) const {
        return UncheckedMagnitude<EightBit>(data_ + position) > threshold_;
    }

    const std::uint8_t* data_;
    std::uint64_t frameSize_;
    std::int32_t threshold_;
};

} // namespace tarvik
