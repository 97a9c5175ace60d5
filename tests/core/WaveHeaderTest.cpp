#include "core/WaveHeader.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The length of a wave, for a loaded file and a recording alike.
TEST(WaveDuration, RoundsDownWithoutOverflow) {
    EXPECT_EQ(DurationMs(2'880'000, 96000), 30000u);
    EXPECT_EQ(DurationMs(352'799, 176400), 1999u);
    // The product needs more than 32 bits.
    EXPECT_EQ(DurationMs(0xFFFFFFFFu, 192000), 22'369'621u);
    EXPECT_EQ(DurationMs(1000, 0), 0u);
}

} // namespace
} // namespace tarvik
