#pragma once
// Stepping through a wave frame by frame.
#include <cstdint>

namespace tarvik {

// Calls visit(frameStart) for every multiple of frameSize below length, in order, while visit
// returns true; false when a visit stopped the walk. The position is counted in 64 bits, so
// the step past the last frame of a wave near 4 GiB cannot wrap around to the start. A frame
// size of 0 (fewer than 4 bits per sample) has no frames: nothing is visited.
template <class Visit>
bool ForEachFrame(std::uint32_t length, std::uint32_t frameSize, Visit&& visit) {
    if (frameSize == 0)
        return true;
    for (std::uint64_t start = 0; start < length; start += frameSize)
        if (!visit(static_cast<std::uint32_t>(start)))
            return false;
    return true;
}

} // namespace tarvik
