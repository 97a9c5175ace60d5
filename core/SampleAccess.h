#pragma once
// The one rule by which every scan finds a channel's sample in a frame and turns it into a
// magnitude: 8-bit samples are unsigned bytes centred on 127, every other depth is read as a
// signed 16-bit little-endian value at byte 2 x channel of the frame.
#include "core/ByteOrder.h"
#include "core/WaveHeader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tarvik {

// Bytes per frame, (nChannels x wBitsPerSample) / 8; nBlockAlign is not used. 0 for depths
// below 4 bits, which every scan treats as "no frames".
inline std::uint32_t FrameSize(const WaveHeader& h) {
    return (static_cast<std::uint32_t>(h.nChannels) * h.wBitsPerSample) / 8;
}

// The magnitude of the sample at `sample`, which the caller has made sure lies wholly inside
// the data: |127 - byte| for 8-bit, |s16| otherwise.
template <bool EightBit> inline std::int32_t UncheckedMagnitude(const std::uint8_t* sample) {
    const int v = EightBit ? 127 - static_cast<int>(sample[0]) : int{ReadS16LE(sample)};
    return v < 0 ? -v : v;
}

// The signed sample whose absolute value is that magnitude: byte - 127 for 8-bit (128 reads as
// +1, 126 as -1), the s16 value otherwise. Pictures of a wave draw these.
template <bool EightBit> inline std::int32_t UncheckedValue(const std::uint8_t* sample) {
    return EightBit ? static_cast<int>(sample[0]) - 127 : int{ReadS16LE(sample)};
}

// Frames the scans test together before looking for the exact sample. The block test is a
// minimum and maximum of the raw samples, which vectorises; a hit costs at most one block
// scanned again.
inline constexpr std::uint64_t kScanBlockFrames = 128;

// The largest magnitude of Count samples, Stride samples apart, all inside the data, taken from
// their smallest and largest value: |v| is the larger of max(v) and -min(v) (8-bit values
// counted from 127).
template <bool EightBit, std::size_t Stride, std::size_t Count>
inline std::int32_t BlockMagnitude(const std::uint8_t* samples) {
    if constexpr (EightBit) {
        std::uint8_t lo = 255, hi = 0;
        for (std::size_t i = 0; i < Count; ++i) {
            const std::uint8_t v = samples[i * Stride];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::max(hi - 127, 127 - lo);
    } else {
        std::int16_t lo = INT16_MAX, hi = INT16_MIN;
        for (std::size_t i = 0; i < Count; ++i) {
            const std::int16_t v = ReadS16LE(samples + 2 * i * Stride);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::max<std::int32_t>(hi, -std::int32_t{lo});
    }
}

// A read-only view of the current wave for the scans.
struct WaveView {
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0; // dataLength
    WaveHeader header;

    bool IsEightBit() const { return header.wBitsPerSample == 8; }

    // Byte position of a channel's sample in the frame starting at frameStart.
    std::uint32_t SamplePosition(std::uint32_t frameStart, int channel) const {
        return frameStart + static_cast<std::uint32_t>(channel) * (IsEightBit() ? 1u : 2u);
    }

    // True when the whole sample of `channel` in that frame lies inside the data.
    bool HasSample(std::uint32_t frameStart, int channel) const {
        const std::uint64_t end = static_cast<std::uint64_t>(SamplePosition(frameStart, channel)) +
                                  (IsEightBit() ? 1u : 2u);
        return end <= length;
    }

    // SampleMagnitude(frame start, channel): |127 - byte| for 8-bit, |s16| otherwise (0..32768).
    // A sample that would reach past dataLength reads as 0 (silence), so a trailing partial
    // frame can never lead a scan out of the buffer.
    std::uint32_t SampleMagnitude(std::uint32_t frameStart, int channel) const {
        if (!HasSample(frameStart, channel))
            return 0;
        const std::uint8_t* p = data + SamplePosition(frameStart, channel);
        return static_cast<std::uint32_t>(IsEightBit() ? UncheckedMagnitude<true>(p)
                                                       : UncheckedMagnitude<false>(p));
    }

    // The signed sample of the same rule, whose absolute value SampleMagnitude gives; 0 past
    // dataLength as there.
    std::int32_t SampleValue(std::uint32_t frameStart, int channel) const {
        if (!HasSample(frameStart, channel))
            return 0;
        const std::uint8_t* p = data + SamplePosition(frameStart, channel);
        return IsEightBit() ? UncheckedValue<true>(p) : UncheckedValue<false>(p);
    }
};

} // namespace tarvik
