#pragma once
// Whether a measured shot can be a shot at all: a speed range and the order in which the
// sensors heard it. A delay of half a millisecond over 1.5 m is 3000 m/s, and a shot whose
// second sensor fired first has the sensors swapped or came from the other side; neither is a
// result to store. Listening, the window and the tool share this one rule.
#include "core/SettingsCatalogue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

struct ShotPlausibility {
    std::uint32_t minSpeed = std::uint32_t(settings::kListenMinSpeed.intDefault); // m/s
    std::uint32_t maxSpeed = std::uint32_t(settings::kListenMaxSpeed.intDefault); // m/s
    // Only shots that reach channel 1's sensor first (the expected direction) count.
    bool expectedDirectionOnly = false;
};

// The maximum speed's limits; the minimum keeps the listening window's own (5..2000).
inline constexpr std::uint32_t kMaxSpeedLowest = std::uint32_t(settings::kListenMaxSpeed.min),
                               kMaxSpeedHighest = std::uint32_t(settings::kListenMaxSpeed.max);
inline constexpr std::uint32_t kDefaultMaxSpeed =
    std::uint32_t(settings::kListenMaxSpeed.intDefault);

// The reason the shot is not plausible, in the user's words, or nullopt when it is. `speed` is
// in m/s; `reversed` is true when channel 2's sensor heard the shot first.
std::optional<std::string> ImplausibleReason(const ShotPlausibility& range, double speed,
                                             bool reversed);

} // namespace tarvik
