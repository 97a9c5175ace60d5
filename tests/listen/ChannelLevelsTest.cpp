#include "listen/ChannelLevels.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik {
namespace {

TEST(LevelMeter, ThePeakOfEachChannelSinceLastTakenAsAShareOfFullScale) {
    struct Case {
        std::uint16_t bits;
        std::vector<std::uint8_t> frames;
        ChannelLevels levels;
    };
    const Case cases[] = {
        // 8 bits count from 127: 255 is 128 (full scale), 63 is 64, 127 silence.
        {8, {127, 127, 255, 63, 127, 127}, {1.0, 0.5}},
        // 16 bits: -32768 is full scale, 8192 a quarter; a frame cut short is left out.
        {16, {0x00, 0x80, 0x00, 0x20, 0x00, 0x00, 0xFF}, {1.0, 0.25}},
        {16, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        LevelMeter meter;
        meter.SetBits(c.bits);
        // Split in two blocks: the larger of the two blocks' peaks counts.
        const std::size_t half = c.frames.size() / 2 / (c.bits / 4) * (c.bits / 4);
        meter.Note(c.frames.data(), half);
        meter.Note(c.frames.data() + half, c.frames.size() - half);
        EXPECT_EQ(meter.Take(), c.levels);
        EXPECT_EQ(meter.Take(), (ChannelLevels{0, 0})) << "taking starts afresh";
    }
}

} // namespace
} // namespace tarvik
