#pragma once
// The one rule by which every scan finds a channel's sample in a frame and turns it into a
// magnitude: 8-bit samples are unsigned bytes centred on 127, every other depth is read as a
// signed 16-bit little-endian value at byte 2 x channel of the frame.
#include "core/WaveHeader.h"

#include <cstdint>

namespace tarvik {

// Bytes per frame, (nChannels x wBitsPerSample) / 8; nBlockAlign is not used. 0 for depths
// below 4 bits, which every scan treats as "no frames".
inline std::uint32_t FrameSize(const WaveHeader& h) {
    return (static_cast<std::uint32_t>(h.nChannels) * h.wBitsPerSample) / 8;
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
        if (IsEightBit()) {
            const int v = 127 - static_cast<int>(p[0]);
            return static_cast<std::uint32_t>(v < 0 ? -v : v);
        }
        const auto s = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
        const int v = s;
        return static_cast<std::uint32_t>(v < 0 ? -v : v);
    }
};

} // namespace tarvik
