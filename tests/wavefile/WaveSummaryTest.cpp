// The summary's extremes against the plain minimum and maximum of the samples, over spans that
// start and end inside blocks, on block edges and across a trailing partial frame.
#include "wavefile/WaveSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tarvik {
namespace {

struct Layout {
    const char* name;
    std::uint16_t bits;
    std::uint32_t frameSize;
};

struct Wave {
    std::vector<std::uint8_t> bytes;
    WaveView view;

    Wave(const Layout& layout, std::uint32_t length, unsigned seed) : bytes(length) {
        std::mt19937 rng(seed);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        view.data = bytes.data();
        view.length = length;
        view.header.nChannels = 2;
        view.header.wBitsPerSample = layout.bits;
    }
};

// The plain reference: every sample of the span through the one sample rule.
SampleRange PlainRange(const WaveView& w, int channel, std::uint32_t first, std::uint32_t end) {
    const std::uint32_t fs = FrameSize(w.header);
    SampleRange r;
    for (std::uint64_t f = first; f < end && f * fs < w.length; ++f) {
        const std::int32_t v = w.SampleValue(static_cast<std::uint32_t>(f * fs), channel);
        r = r.Empty() ? SampleRange{v, v} : SampleRange{std::min(r.lo, v), std::max(r.hi, v)};
    }
    return r;
}

class WaveSummaryLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(WaveSummaryLayouts, EverySpanGivesThePlainMinimumAndMaximum) {
    const Layout layout = GetParam();
    const std::uint32_t B = WaveSummary::kBlockFrames;
    // Lengths around the block size, and one with a trailing partial frame.
    for (std::uint32_t frames : {0u, 1u, B - 1, B, B + 1, 5 * B + 17}) {
        for (std::uint32_t extra : {0u, 1u}) {
            const Wave wave(layout, frames * layout.frameSize + extra, frames + extra);
            const WaveSummary summary(wave.view);
            const std::uint32_t total = summary.FrameCount();
            ASSERT_EQ(total, frames + extra) << layout.name;
            std::vector<std::uint32_t> edges{0, 1, B - 1, B, B + 1, 2 * B, 3 * B - 1, total};
            if (total > 0)
                edges.push_back(total - 1);
            for (std::uint32_t first : edges)
                for (std::uint32_t end : edges)
                    for (int c = 0; c < 2; ++c)
                        ASSERT_EQ(summary.Range(c, first, end),
                                  PlainRange(wave.view, c, first, std::min(end, total)))
                            << layout.name << " frames " << total << " [" << first << ", " << end
                            << ") channel " << c;
        }
    }
}

TEST_P(WaveSummaryLayouts, RandomSpansOfALongWave) {
    const Layout layout = GetParam();
    const Wave wave(layout, 4001 * layout.frameSize, 5);
    const WaveSummary summary(wave.view);
    std::mt19937 rng(9);
    for (int i = 0; i < 400; ++i) {
        std::uint32_t a = rng() % (summary.FrameCount() + 10);
        std::uint32_t b = rng() % (summary.FrameCount() + 10);
        if (a > b)
            std::swap(a, b);
        const int c = static_cast<int>(rng() % 2);
        ASSERT_EQ(summary.Range(c, a, b),
                  PlainRange(wave.view, c, a, std::min(b, summary.FrameCount())))
            << layout.name << " [" << a << ", " << b << ") channel " << c;
    }
}

// A single sample far from the rest is the extreme of every span that holds it and of no
// other, on either side of every block edge.
TEST_P(WaveSummaryLayouts, ASingleSampleSpikeIsInEverySpanThatHoldsIt) {
    const Layout layout = GetParam();
    const std::uint32_t frames = 10 * WaveSummary::kBlockFrames;
    const bool eight = layout.bits == 8;
    for (std::uint32_t at : {0u, 63u, 64u, 65u, 300u, frames - 1}) {
        std::vector<std::uint8_t> bytes(frames * layout.frameSize, eight ? 127 : 0);
        const std::uint32_t pos = at * layout.frameSize + (eight ? 1 : 2); // channel 1
        if (eight) {
            bytes[pos] = 0; // -127
        } else {
            bytes[pos] = 0x7F; // the high byte stays 0: with 3-byte frames it is the next frame's
        }
        WaveView view{bytes.data(), static_cast<std::uint32_t>(bytes.size()), {}};
        view.header.nChannels = 2;
        view.header.wBitsPerSample = layout.bits;
        if (!view.HasSample(at * layout.frameSize, 1))
            continue; // 3-byte frames: the last frame's second sample lies past the data
        const WaveSummary summary(view);
        const std::int32_t spike = eight ? -127 : 127;
        for (std::uint32_t first = 0; first <= at; first += 37)
            for (std::uint32_t end = at + 1; end <= frames; end += 41) {
                const SampleRange r = summary.Range(1, first, end);
                ASSERT_EQ(eight ? r.lo : r.hi, spike) << layout.name << " at " << at;
                ASSERT_EQ(summary.Range(0, first, end), (SampleRange{0, 0}));
            }
        EXPECT_EQ(summary.Range(1, at + 1, frames),
                  (at + 1 < frames ? SampleRange{0, 0} : SampleRange{}));
    }
}

INSTANTIATE_TEST_SUITE_P(, WaveSummaryLayouts,
                         ::testing::Values(Layout{"8bit", 8, 2}, Layout{"16bit", 16, 4},
                                           Layout{"12bit", 12, 3}, Layout{"24bit", 24, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveSummary, NoFramesWithoutWaveOrFrameSize) {
    EXPECT_EQ(WaveSummary().FrameCount(), 0u);
    EXPECT_TRUE(WaveSummary().Range(0, 0, 100).Empty());
    std::vector<std::uint8_t> bytes(64, 1);
    WaveView view{bytes.data(), 64, {}};
    view.header.nChannels = 2;
    view.header.wBitsPerSample = 3; // frame size 0
    EXPECT_EQ(WaveSummary(view).FrameCount(), 0u);
}

} // namespace
} // namespace tarvik
