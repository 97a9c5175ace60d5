/*
 * Updates the level, held peak and clip mark of two channels from each new pair of levels, timing
 * both holds by the caller's clock.
 */
#include "commands/LevelHold.h"

namespace tarvik {

void LevelHold::Note(const ChannelLevels& levels, std::uint16_t bits, std::int64_t nowMs) {
    // With 8 bits the clip threshold is 127/128 = 0.9921875; any other value of `bits` counts as
    // 16 and gives 32767/32768.
    const double full = bits == 8 ? 128.0 : 32768.0;
    // The largest positive sample is one step short of full scale.
    const double clip = (full - 1) / full;
    for (std::size_t c = 0; c < 2; ++c) {
        Channel& channel = channels_[c];
        channel.level = levels[c];
        // An equal level renews the hold; once 1500 ms have passed, the present level becomes the
        // peak however low it is.
        if (levels[c] >= channel.peak || nowMs - peakAt_[c] >= kPeakHoldMs) {
            channel.peak = levels[c];
            peakAt_[c] = nowMs;
        }
        if (levels[c] >= clip) {
            channel.clipped = true;
            clipAt_[c] = nowMs;
        } else if (channel.clipped && nowMs - clipAt_[c] >= kClipHoldMs) {
            channel.clipped = false;
        }
    }
}

} // namespace tarvik
