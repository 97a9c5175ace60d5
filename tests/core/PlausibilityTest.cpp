#include "core/Plausibility.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

// The edges themselves are plausible; beyond them the reason names the speed and the limit.
// The order of the sensors only counts when listening was told to expect one.
TEST(ShotPlausibility, ASpeedRangeAndOptionallyTheExpectedDirection) {
    const ShotPlausibility either{20, 500, false};
    const ShotPlausibility forward{20, 500, true};
    struct Case {
        const ShotPlausibility* range;
        double speed;
        bool reversed;
        const char* reason; // nullptr: plausible
    } cases[] = {
        {&either, 150, false, nullptr},
        {&either, 20, false, nullptr},
        {&either, 500, true, nullptr},
        {&either, 3000, false, "3000 m/s is above the maximum of 500 m/s"},
        {&either, 500.4, false, "500 m/s is above the maximum of 500 m/s"},
        {&either, 12.3, false, "12 m/s is below the minimum of 20 m/s"},
        {&either, INFINITY, false, "inf m/s is above the maximum of 500 m/s"},
        {&forward, 150, false, nullptr},
        {&forward, 150, true, "the 2nd sensor heard it first"},
        // Too fast says so first: a swapped pair of sensors would not make it a shot.
        {&forward, 3000, true, "3000 m/s is above the maximum of 500 m/s"},
    };
    for (const auto& c : cases) {
        const auto reason = ImplausibleReason(*c.range, c.speed, c.reversed);
        if (c.reason == nullptr)
            EXPECT_FALSE(reason.has_value()) << c.speed << " " << *reason;
        else
            EXPECT_EQ(reason.value_or("(plausible)"), c.reason) << c.speed;
    }
    EXPECT_EQ(ShotPlausibility{}.maxSpeed, kDefaultMaxSpeed);
}

} // namespace
} // namespace tarvik
