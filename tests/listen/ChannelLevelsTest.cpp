#include "listen/ChannelLevels.h"

#include <gtest/gtest.h>

#include <random>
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

// The peaks from the blocks' minima and maxima are the largest magnitude of any sample, as the
// analysis measures a magnitude, for either width and any bytes.
TEST(LevelMeter, ThePeakIsTheLargestMagnitudeOfAnySample) {
    std::mt19937 random(7);
    for (const std::uint16_t bits : {std::uint16_t{8}, std::uint16_t{16}}) {
        for (int round = 0; round < 200; ++round) {
            SCOPED_TRACE(bits);
            std::vector<std::uint8_t> frames(1 + random() % 400);
            const int spread = 1 + static_cast<int>(random() % 256);
            for (std::uint8_t& byte : frames)
                byte = static_cast<std::uint8_t>(127 + static_cast<int>(random() % spread) -
                                                 spread / 2);
            const std::size_t sample = bits / 8;
            std::array<std::int32_t, 2> peaks{};
            for (std::size_t p = 0; p + 2 * sample <= frames.size(); p += 2 * sample)
                for (std::size_t c = 0; c < 2; ++c) {
                    const std::uint8_t* s = frames.data() + p + c * sample;
                    peaks[c] = std::max(peaks[c], bits == 8 ? UncheckedMagnitude<true>(s)
                                                            : UncheckedMagnitude<false>(s));
                }
            LevelMeter meter;
            meter.SetBits(bits);
            meter.Note(frames.data(), frames.size());
            const double full = bits == 8 ? 128.0 : 32768.0;
            EXPECT_EQ(meter.Take(), (ChannelLevels{peaks[0] / full, peaks[1] / full}));
        }
    }
}

} // namespace
} // namespace tarvik
