#include "core/SampleAccess.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace tarvik
