#pragma once
// Whether a measured shot can be a shot at all: a speed range and the order in which the
// sensors heard it. A delay of half a millisecond over 1.5 m is 3000 m/s, and a shot whose
// second sensor fired first has the sensors swapped or came from the other side; neither is a
// result to store. Listening, the window and the tool share this one rule.
#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

struct ShotPlausibility {
    std::uint32_t minSpeed = 20;  // m/s
    std::uint32_t maxSpeed = 500; // m/s
    // Only shots that reach channel 1's sensor first (the expected direction) count.
    bool expectedDirectionOnly = false;
};

// The maximum speed's limits; the minimum keeps the listening window's own (5..2000).
inline constexpr std::uint32_t kMaxSpeedLowest = 10, kMaxSpeedHighest = 5000;
inline constexpr std::uint32_t kDefaultMaxSpeed = 500;

// The reason the shot is not plausible, in the user's words, or nullopt when it is. `speed` is
// in m/s; `reversed` is true when channel 2's sensor heard the shot first.
std::optional<std::string> ImplausibleReason(const ShotPlausibility& range, double speed,
                                             bool reversed);

} // namespace tarvik
