// The zoom and pan state of a picture: which frames a column holds, what zooming keeps in
// place, and where it stops.
#include "plot/ShotViewport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

struct Zoom {
    const char* name;
    std::uint32_t frames;
    double first;
    double count;
    int width;
};

class ViewportZooms : public ::testing::TestWithParam<Zoom> {};

// The min/max of a column and a mark on a frame must agree on the frame's column: every frame
// from a column's first frame up to the next column's first one lies in that column.
TEST_P(ViewportZooms, ColumnsHoldExactlyTheFramesWhoseSamplesFallInThem) {
    const Zoom z = GetParam();
    ShotViewport v;
    v.Reset(z.frames);
    v.Show(z.first, z.count, z.width);
    ASSERT_DOUBLE_EQ(v.Span().first, z.first);
    ASSERT_DOUBLE_EQ(v.Span().count, z.count);
    for (long long c = -1; c <= z.width; ++c) {
        const long long from = v.FirstFrameOfColumn(c, z.width);
        const long long to = v.FirstFrameOfColumn(c + 1, z.width);
        ASSERT_LE(from, to);
        for (long long k = from; k < to; ++k)
            ASSERT_EQ(v.ColumnOf(double(k), z.width), c) << z.name << " frame " << k;
        // The definition, independently: frame k's sample at (k + 0.5 - first) x w / count.
        if (from < to) {
            const double x = (from + 0.5 - z.first) * z.width / z.count;
            ASSERT_EQ(static_cast<long long>(std::floor(x)), c) << z.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, ViewportZooms,
                         ::testing::Values(Zoom{"whole", 48000, 0, 48000, 700},
                                           Zoom{"fraction", 48000, 1234.25, 3333.5, 700},
                                           Zoom{"oneToOne", 48000, 100, 700, 700},
                                           Zoom{"samples", 48000, 200.75, 61.5, 700},
                                           Zoom{"tinyWave", 5, 0, 5, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShotViewport, ZoomingKeepsTheFrameUnderThePointerInPlace) {
    ShotViewport v;
    v.Reset(480000);
    const int w = 1000;
    for (double x : {0.0, 137.0, 500.0, 999.0}) {
        v.ShowWhole();
        const double before = v.Span().first + x * v.Span().count / w;
        v.ZoomAt(x, 8, w);
        EXPECT_DOUBLE_EQ(v.Span().count, 60000);
        EXPECT_NEAR(v.Span().first + x * v.Span().count / w, before, 1e-6) << x;
        v.ZoomAt(x, 1 / 8.0, w);
        EXPECT_TRUE(v.IsWhole());
    }
}

struct Limit {
    const char* name;
    double first, count;
    double wantFirst, wantCount;
};

class ViewportLimits : public ::testing::TestWithParam<Limit> {};

// Never before frame 0 or past the end, never wider than the wave, never more magnified than
// kMaxPixelsPerFrame (here 1000 px / 32 = 31.25 frames).
TEST_P(ViewportLimits, SpansStayInsideTheWave) {
    const Limit l = GetParam();
    ShotViewport v;
    v.Reset(10000);
    v.Show(l.first, l.count, 1000);
    EXPECT_DOUBLE_EQ(v.Span().first, l.wantFirst) << l.name;
    EXPECT_DOUBLE_EQ(v.Span().count, l.wantCount) << l.name;
}

INSTANTIATE_TEST_SUITE_P(, ViewportLimits,
                         ::testing::Values(Limit{"inside", 100, 500, 100, 500},
                                           Limit{"beforeStart", -50, 500, 0, 500},
                                           Limit{"pastEnd", 9800, 500, 9500, 500},
                                           Limit{"widerThanWave", 10, 20000, 0, 10000},
                                           Limit{"tooNarrow", 100, 3, 100, 31.25},
                                           Limit{"notANumber", NAN, NAN, 0, 10000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShotViewport, PanningMovesByPixelsAndStopsAtTheEnds) {
    ShotViewport v;
    v.Reset(10000);
    v.Show(1000, 1000, 500);
    v.Pan(50, 500); // 50 px of 2 frames each
    EXPECT_DOUBLE_EQ(v.Span().first, 1100);
    v.Pan(-100000, 500);
    EXPECT_DOUBLE_EQ(v.Span().first, 0);
    v.Pan(100000, 500);
    EXPECT_DOUBLE_EQ(v.Span().first, 9000);
    EXPECT_DOUBLE_EQ(v.Span().count, 1000);
}

TEST(ShotViewport, FrameUnderThePointer) {
    ShotViewport v;
    v.Reset(100);
    v.Show(10, 50, 500); // 10 px per frame
    EXPECT_EQ(v.FrameAt(0, 500), 10u);
    EXPECT_EQ(v.FrameAt(9.9, 500), 10u);
    EXPECT_EQ(v.FrameAt(10, 500), 11u);
    EXPECT_EQ(v.FrameAt(-1000, 500), 0u);
    EXPECT_EQ(v.FrameAt(100000, 500), 99u);
    EXPECT_TRUE(v.ShowsSamples(500));
    v.ShowWhole();
    EXPECT_TRUE(v.ShowsSamples(500));
    EXPECT_FALSE(v.ShowsSamples(50));
}

// The opening span holds both impulses with room around them, whichever comes first, and is
// wide enough to show the shape of impulses that lie close together.
TEST(ImpulseSpan, HoldsBothImpulsesWithRoom) {
    for (auto [i1, i2] : {std::pair{4410u, 4542u}, {4542u, 4410u}, {100u, 101u}}) {
        const FrameSpan s = ImpulseSpan(i1, i2);
        const double lo = std::min(i1, i2), hi = std::max(i1, i2);
        EXPECT_LT(s.first, lo - 8);
        EXPECT_GT(s.first + s.count, hi + 8 + (hi - lo) / 2);
        EXPECT_LT(s.count, 4 * (hi - lo) + 100);
    }
}

} // namespace
} // namespace tarvik
