/*
 * Checks how speeds are read back out of the list's entry texts and averaged into the mean line.
 * The reader skips trailing white space and takes the number after the last remaining space; text
 * without a number there counts as 0. The last test pins the bounds of an index into the
 * descriptions.
 */
#include "history/ResultsList.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(MeanSpeedTest, TheSumIsKeptInSinglePrecision) {
    // The float sum 445.8699951171875 halves to 222.93499755859375; a double sum would give
    // 222.935 and show 222.94.
    EXPECT_EQ(MeanSpeedText({"03.07.2000 12:03 - 251.26", "03.07.2000 12:04 - 194.61"}),
              "Mean speed [2]: 222.93 m/s");
}

TEST(MeanSpeedTest, EntriesAreReadAsTheyShowWhateverSurroundsTheNumber) {
    // The junk entry reads as 0 but still counts as an entry: (100 + 200 + 0) / 3 = 100.00.
    EXPECT_EQ(MeanSpeedText({"03.07.2000 12:03 - 100.00 \t\r\n", "200", "x - junk"}),
              "Mean speed [3]: 100.00 m/s");
    // An empty list must show 0.00 rather than the result of dividing by zero.
    EXPECT_EQ(MeanSpeedText({}), "Mean speed [0]: 0.00 m/s");
}

struct SpeedCase {
    const char* entry;
    float speed;
};

class SpeedOfEntryTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedOfEntryTest, ReadsTheTextAfterTheLastSpace) {
    // Exact equality demands the same float the compiler makes of the literal, with no rounding
    // slack.
    EXPECT_EQ(SpeedOfEntry(GetParam().entry), GetParam().speed);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SpeedOfEntryTest,
    ::testing::Values(SpeedCase{"03.07.2000 12:03 - 123.45", 123.45f},
                      SpeedCase{"03.07.2000 12:03 - 7.50   ", 7.5f},  // trailing blanks
                      SpeedCase{"03.07.2000 12:03 - 7.50\t\n", 7.5f}, // other white space
                      SpeedCase{"42.25", 42.25f},                     // no space at all
                      SpeedCase{"  -3.5", -3.5f},                     // only leading blanks
                      SpeedCase{"a - 12.5m/s", 12.5f},                // the longest number
                      SpeedCase{"a - +8", 8.0f}, SpeedCase{"a - 1e2", 100.0f},
                      SpeedCase{"a - m/s", 0.0f}, SpeedCase{"a -", 0.0f},
                      SpeedCase{"a - +-1", 0.0f}, SpeedCase{"", 0.0f}));

TEST(DescriptionIndexTest, OnlyIndexesInsideTheArrayAreValid) {
    EXPECT_FALSE(IsValidDescriptionIndex(-1, 3));
    EXPECT_TRUE(IsValidDescriptionIndex(0, 3));
    EXPECT_TRUE(IsValidDescriptionIndex(2, 3));
    EXPECT_FALSE(IsValidDescriptionIndex(3, 3));
    // With size 0 even index 0 is out of range.
    EXPECT_FALSE(IsValidDescriptionIndex(0, 0));
}

} // namespace
} // namespace tarvik
