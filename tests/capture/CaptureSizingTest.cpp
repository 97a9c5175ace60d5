/*
 * Checks the arithmetic that turns bits and rate into a stereo format, and a byte rate and a time
 * in milliseconds into a capacity in bytes.
 */
#include "capture/CaptureSizing.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(CaptureSizingTest, FormatFromBitsAndRate) {
    EXPECT_EQ(MakeCaptureFormat(8, 48000), (CaptureFormat{1, 2, 48000, 96000, 2, 8, 0}));
    EXPECT_EQ(MakeCaptureFormat(16, 44100), (CaptureFormat{1, 2, 44100, 176400, 4, 16, 0}));
    // Zero input gives zero sizes, not an error.
    EXPECT_EQ(MakeCaptureFormat(0, 0), (CaptureFormat{1, 2, 0, 0, 0, 0, 0}));
    // Truncating division: 12 bits give a block of 3.
    EXPECT_EQ(MakeCaptureFormat(12, 8000), (CaptureFormat{1, 2, 8000, 24000, 3, 12, 0}));
}

TEST(CaptureSizingTest, CapacityRoundsDownWithoutOverflow) {
    EXPECT_EQ(CaptureCapacity(96000, 30000), 2'880'000u);
    EXPECT_EQ(CaptureCapacity(192000, 30000), 5'760'000u);
    EXPECT_EQ(CaptureCapacity(192000, 60000), 11'520'000u);
    EXPECT_EQ(CaptureCapacity(88200, 7), 617u); // 617.4
    EXPECT_EQ(CaptureCapacity(192000, 0), 0u);
    // The product before the division by 1000 needs 64 bits, and so does the result.
    EXPECT_EQ(CaptureCapacity(192000, 0xFFFFFFFFu), 824'633'720'640ull);
}

} // namespace
} // namespace tarvik
