#pragma once
// The live level of each channel while capturing: the largest magnitude of the frames since it
// was last taken, as a share of full scale. Kept by whichever thread delivers the frames and
// taken by the window's thread, so the peaks are atomic.
#include "capture/CaptureService.h"
#include "core/SampleAccess.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tarvik {

// The peak magnitudes of each channel as a share of full scale (0 to 1).
using ChannelLevels = std::array<double, 2>;

class LevelMeter {
public:
    void SetBits(std::uint16_t bits) { eightBit_ = bits == 8; }

    // The whole frames of `data` (stereo, of the depth set); a frame cut by the block's end is
    // left out.
    void Note(const std::uint8_t* data, std::size_t size) {
        // The largest magnitude is the farther of the smallest and the largest raw sample from
        // the middle: minima and maxima vectorise, a magnitude at each sample does not.
        std::array<std::uint32_t, 2> peaks{};
        if (eightBit_) {
            std::array<std::uint8_t, 2> low{127, 127}, high{127, 127};
            for (std::size_t p = 0; p + 2 <= size; p += 2)
                for (std::size_t c = 0; c < 2; ++c) {
                    low[c] = data[p + c] < low[c] ? data[p + c] : low[c];
                    high[c] = data[p + c] > high[c] ? data[p + c] : high[c];
                }
            for (std::size_t c = 0; c < 2; ++c)
                peaks[c] = static_cast<std::uint32_t>(std::max(127 - low[c], high[c] - 127));
        } else {
            std::array<std::int16_t, 2> low{0, 0}, high{0, 0};
            for (std::size_t p = 0; p + 4 <= size; p += 4)
                for (std::size_t c = 0; c < 2; ++c) {
                    const std::int16_t v = ReadS16LE(data + p + 2 * c);
                    low[c] = v < low[c] ? v : low[c];
                    high[c] = v > high[c] ? v : high[c];
                }
            for (std::size_t c = 0; c < 2; ++c)
                peaks[c] = static_cast<std::uint32_t>(std::max(-int{low[c]}, int{high[c]}));
        }
        for (std::size_t c = 0; c < 2; ++c) {
            std::uint32_t seen = peaks_[c].load(std::memory_order_relaxed);
            while (peaks[c] > seen && !peaks_[c].compare_exchange_weak(seen, peaks[c]))
                ;
        }
    }

    // The levels since the last call, and a fresh start.
    ChannelLevels Take() {
        const double full = eightBit_ ? 128.0 : 32768.0;
        return {peaks_[0].exchange(0) / full, peaks_[1].exchange(0) / full};
    }

private:
    bool eightBit_ = false;
    std::array<std::atomic<std::uint32_t>, 2> peaks_{};
};

// A stream beside a one-buffer recording that only measures the level.
class LevelTap : public BlockSink {
public:
    LevelMeter meter;
    void TakeBlock(const std::uint8_t* data, std::size_t size) override { meter.Note(data, size); }
};

} // namespace tarvik
