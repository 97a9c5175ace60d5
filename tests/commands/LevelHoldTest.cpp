// The level bars' figures on a scripted clock: the peak held, then following the level; a clip
// at full scale for either depth, held longer, and nothing held after a reset.
#include "commands/LevelHold.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(LevelHold, PeakHeldThenFollowsTheLevel) {
    LevelHold hold;
    hold.Note({0.6, 0.1}, 16, 0);
    hold.Note({0.2, 0.3}, 16, 100);
    EXPECT_DOUBLE_EQ(hold.Channels()[0].level, 0.2);
    EXPECT_DOUBLE_EQ(hold.Channels()[0].peak, 0.6);
    EXPECT_DOUBLE_EQ(hold.Channels()[1].peak, 0.3) << "a higher level is the new peak";
    hold.Note({0.2, 0.2}, 16, LevelHold::kPeakHoldMs - 1);
    EXPECT_DOUBLE_EQ(hold.Channels()[0].peak, 0.6);
    hold.Note({0.2, 0.2}, 16, LevelHold::kPeakHoldMs);
    EXPECT_DOUBLE_EQ(hold.Channels()[0].peak, 0.2);
    EXPECT_DOUBLE_EQ(hold.Channels()[1].peak, 0.3) << "its peak came 100 ms later";
}

TEST(LevelHold, FullScaleIsAClipHeldLonger) {
    struct Case {
        std::uint16_t bits;
        double level;
        bool clipped;
    };
    const Case cases[] = {
        {16, 32767.0 / 32768, true}, {16, 1.0, true},         {16, 32766.0 / 32768, false},
        {8, 127.0 / 128, true},      {8, 126.0 / 128, false},
    };
    for (const Case& c : cases) {
        LevelHold hold;
        hold.Note({c.level, 0}, c.bits, 0);
        EXPECT_EQ(hold.Channels()[0].clipped, c.clipped) << c.bits << " bits at " << c.level;
        EXPECT_FALSE(hold.Channels()[1].clipped);
    }
    LevelHold hold;
    hold.Note({1.0, 0}, 16, 0);
    hold.Note({0.1, 0}, 16, LevelHold::kClipHoldMs - 1);
    EXPECT_TRUE(hold.Channels()[0].clipped);
    hold.Note({0.1, 0}, 16, LevelHold::kClipHoldMs);
    EXPECT_FALSE(hold.Channels()[0].clipped);
    hold.Note({1.0, 1.0}, 16, 5000);
    hold.Reset();
    EXPECT_FALSE(hold.Channels()[0].clipped);
    EXPECT_DOUBLE_EQ(hold.Channels()[1].peak, 0);
}

} // namespace
} // namespace tarvik
