#include "core/SampleAccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace tarvik {
namespace {

WaveView View(const std::vector<std::uint8_t>& bytes, std::uint16_t bits,
              std::uint16_t channels = 2) {
    WaveView v;
    v.data = bytes.data();
    v.length = static_cast<std::uint32_t>(bytes.size());
    v.header.nChannels = channels;
    v.header.wBitsPerSample = bits;
    return v;
}

TEST(SampleAccess, EightBitMagnitudesAreCentredOn127) {
    const std::vector<std::uint8_t> b{127, 128, 0, 255};
    const auto v = View(b, 8);
    EXPECT_EQ(v.SampleMagnitude(0, 0), 0u);
    EXPECT_EQ(v.SampleMagnitude(0, 1), 1u);
    EXPECT_EQ(v.SampleMagnitude(2, 0), 127u);
    EXPECT_EQ(v.SampleMagnitude(2, 1), 128u);
}

TEST(SampleAccess, SixteenBitMagnitudes) {
    const std::vector<std::uint8_t> b{0xFF, 0x7F, 0xFF, 0xFF, 0x00, 0x80, 0x05, 0x00};
    const auto v = View(b, 16);
    EXPECT_EQ(v.SampleMagnitude(0, 0), 32767u);
    EXPECT_EQ(v.SampleMagnitude(0, 1), 1u);
    EXPECT_EQ(v.SampleMagnitude(4, 0), 32768u);
    EXPECT_EQ(v.SampleMagnitude(4, 1), 5u);
}

TEST(SampleAccess, TwelveBitFramesAreThreeBytesReadAsSixteenBit) {
    WaveHeader h;
    h.nChannels = 2;
    h.wBitsPerSample = 12;
    h.nBlockAlign = 4;
    EXPECT_EQ(FrameSize(h), 3u);
    const std::vector<std::uint8_t> b{0x10, 0x00, 0x20, 0x00, 0, 0};
    const auto v = View(b, 12);
    EXPECT_EQ(v.SampleMagnitude(0, 0), 16u);
    EXPECT_EQ(v.SampleMagnitude(0, 1), 32u); // bytes 2-3, across the frame's end
    EXPECT_EQ(v.SampleMagnitude(3, 1), 0u);  // bytes 5-6: past the data, read as silence
}

TEST(SampleAccess, NoReadPassesTheDataLength) {
    const std::vector<std::uint8_t> b{0, 0, 0}; // a partial trailing 16-bit frame
    const auto v = View(b, 16);
    EXPECT_TRUE(v.HasSample(0, 0));
    EXPECT_FALSE(v.HasSample(0, 1));
    EXPECT_EQ(v.SampleMagnitude(0, 1), 0u);
    EXPECT_EQ(FrameSize(View(b, 3).header), 0u);
}

// The scans' unguarded readers give the guarded reader's magnitude for every sample value.
TEST(SampleAccess, UncheckedMagnitudesMatchTheGuardedOnes) {
    std::vector<std::uint8_t> bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<std::uint8_t>(b));
    const auto eight = View(bytes, 8, 1);
    for (std::uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(UncheckedMagnitude<true>(bytes.data() + i),
                  std::int32_t(eight.SampleMagnitude(i, 0)));
    std::vector<std::uint8_t> words;
    for (int v = -32768; v <= 32767; ++v) {
        words.push_back(static_cast<std::uint8_t>(v & 0xFF));
        words.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    const auto sixteen = View(words, 16, 1);
    for (std::uint32_t p = 0; p < words.size(); p += 2)
        ASSERT_EQ(UncheckedMagnitude<false>(words.data() + p),
                  std::int32_t(sixteen.SampleMagnitude(p, 0)));
}

// The signed values that pictures draw are the magnitudes with their sign: up for bytes above
// the 8-bit centre of 127, and for positive 16-bit samples.
TEST(SampleAccess, SignedValuesCarryTheMagnitudes) {
    std::vector<std::uint8_t> bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<std::uint8_t>(b));
    const auto eight = View(bytes, 8, 1);
    for (std::uint32_t i = 0; i < 256; ++i) {
        ASSERT_EQ(eight.SampleValue(i, 0), static_cast<std::int32_t>(i) - 127);
        ASSERT_EQ(std::abs(eight.SampleValue(i, 0)), std::int32_t(eight.SampleMagnitude(i, 0)));
    }
    const std::vector<std::uint8_t> b{0xFF, 0x7F, 0xFF, 0xFF, 0x00, 0x80, 0};
    const auto sixteen = View(b, 16);
    EXPECT_EQ(sixteen.SampleValue(0, 0), 32767);
    EXPECT_EQ(sixteen.SampleValue(0, 1), -1);
    EXPECT_EQ(sixteen.SampleValue(4, 0), -32768);
    EXPECT_EQ(sixteen.SampleValue(4, 1), 0); // past the data
}

// A block's magnitude is the largest of its samples' own, whichever sample holds it and
// whether it lies above or below the centre; a stride of 2 looks at every other sample only.
TEST(SampleAccess, BlockMagnitudeIsTheLargestOfItsSamples) {
    struct Case {
        std::size_t at; // sample index of the one loud sample
        int value;      // its raw value: a byte, or a signed 16-bit value
        std::int32_t everySample;
        std::int32_t evenSamples;
    };
    const Case eightBit[] = {{0, 0, 127, 127}, {0, 255, 128, 128}, {62, 200, 73, 73},
                             {63, 0, 127, 0},  {62, 126, 1, 1},    {2, 128, 1, 1}};
    for (const Case& c : eightBit) {
        SCOPED_TRACE(c.at);
        std::vector<std::uint8_t> bytes(64, 127);
        bytes[c.at] = static_cast<std::uint8_t>(c.value);
        EXPECT_EQ((BlockMagnitude<true, 1, 64>(bytes.data())), c.everySample);
        EXPECT_EQ((BlockMagnitude<true, 2, 32>(bytes.data())), c.evenSamples);
    }
    const Case sixteenBit[] = {{0, -32768, 32768, 32768},
                               {62, 32767, 32767, 32767},
                               {30, -1, 1, 1},
                               {31, -32768, 32768, 0}};
    for (const Case& c : sixteenBit) {
        SCOPED_TRACE(c.at);
        std::vector<std::uint8_t> words(128, 0);
        words[2 * c.at] = static_cast<std::uint8_t>(c.value & 0xFF);
        words[2 * c.at + 1] = static_cast<std::uint8_t>((c.value >> 8) & 0xFF);
        EXPECT_EQ((BlockMagnitude<false, 1, 64>(words.data())), c.everySample);
        EXPECT_EQ((BlockMagnitude<false, 2, 32>(words.data())), c.evenSamples);
    }
}

} // namespace
} // namespace tarvik
