/*
 * Tests a shot against the upper speed limit, the lower one and then the direction, and the first
 * test that fails supplies the text.
 */
#include "core/Plausibility.h"

#include "core/Format.h"
#include "res/StringTable.h"

#include <cmath>

namespace tarvik {

std::optional<std::string> ImplausibleReason(const ShotPlausibility& range, double speed,
                                             bool reversed) {
    // NaN compares false with both limits, so without isfinite it would pass.
    if (!std::isfinite(speed) || speed > range.maxSpeed)
        return FormatString(IDS_IMPLAUSIBLE_FAST, speed, range.maxSpeed);
    if (speed < range.minSpeed)
        return FormatString(IDS_IMPLAUSIBLE_SLOW, speed, range.minSpeed);
    if (reversed && range.expectedDirectionOnly)
        return std::string(LoadString(IDS_IMPLAUSIBLE_DIRECTION));
    return std::nullopt;
}

} // namespace tarvik
