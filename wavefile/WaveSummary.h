#pragma once
// The smallest and largest sample of each channel in every block of frames of a wave, built in
// one pass, so that a picture of any span, down to one pixel column of a whole minute, is drawn
// without reading every sample again. A span's extremes are exact: those of the whole blocks
// inside it and of the few samples at its two ends, never a sampled guess, so a one-sample
// spike shows at every zoom.
//
// The summary reads the wave it was built from but does not own it: whoever replaces or
// releases that wave builds a new summary.
#include "core/SampleAccess.h"

#include <cstdint>
#include <vector>

namespace tarvik {

// Signed sample values (SampleValue), lo > hi for an empty span.
struct SampleRange {
    std::int32_t lo = 1;
    std::int32_t hi = 0;

    bool Empty() const { return lo > hi; }
    bool operator==(const SampleRange&) const = default;
};

class WaveSummary {
public:
    static constexpr std::uint32_t kBlockFrames = 64;

    WaveSummary() = default;
    explicit WaveSummary(const WaveView& wave);

    const WaveView& Wave() const { return wave_; }
    // The frames the analysis scans: every frame start below dataLength, so a trailing partial
    // frame counts, its missing samples read as 0 as the analysis reads them.
    std::uint32_t FrameCount() const { return frames_; }

    // The signed sample of `channel` (0 or 1) in frame `frame` (< FrameCount()).
    std::int32_t Value(int channel, std::uint32_t frame) const {
        return wave_.SampleValue(frame * frameSize_, channel);
    }

    // Exact extremes of the samples of `channel` in the frames [first, end); `end` is clamped
    // to FrameCount(). Empty when no frame lies in the span.
    SampleRange Range(int channel, std::uint32_t first, std::uint32_t end) const;

private:
    SampleRange RawRange(int channel, std::uint32_t first, std::uint32_t end) const;

    WaveView wave_;
    std::uint32_t frameSize_ = 0;
    std::uint32_t frames_ = 0;
    // Per channel, lo and hi of block b at [2b] and [2b + 1], for the blocks that lie wholly
    // inside the data; the frames after the last whole block are read directly.
    std::vector<std::int16_t> blocks_[2];
};

} // namespace tarvik
