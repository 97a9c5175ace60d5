#pragma once
// What the level bars show of the levels taken while capturing: each channel's level now, its
// peak held for a while so that a short impulse can be read, and whether it reached full scale
// (clipped), held longer so that a glance after the shot still sees it.
#include "listen/ChannelLevels.h"

#include <array>
#include <cstdint>

namespace tarvik {

class LevelHold {
public:
    static constexpr std::int64_t kPeakHoldMs = 1500;
    static constexpr std::int64_t kClipHoldMs = 3000;

    struct Channel {
        double level = 0, peak = 0; // shares of full scale
        bool clipped = false;
    };

    // A capture starts: nothing held.
    void Reset() { *this = LevelHold{}; }
    // The levels taken at `nowMs` (a monotonic clock) from samples of `bits` (8 or 16): a level
    // within one step of full scale is a clip.
    void Note(const ChannelLevels& levels, std::uint16_t bits, std::int64_t nowMs);
    const std::array<Channel, 2>& Channels() const { return channels_; }

private:
    std::array<Channel, 2> channels_{};
    std::array<std::int64_t, 2> peakAt_{}, clipAt_{};
};

} // namespace tarvik
