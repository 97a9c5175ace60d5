// Pictures drawn offscreen and read back pixel by pixel: the marks on the columns of their
// frames, a one-sample spike at every zoom, and the threshold and the skipped span of a run
// that found nothing.
#include "plot/ShotPicture.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tarvik {
namespace {

namespace colours = shot_colours;

// A stereo wave of quiet noise (below 1000) with impulses written in.
struct TestWave {
    std::vector<std::uint8_t> bytes;
    WaveHeader header;
    WaveSummary summary;

    TestWave(std::uint16_t bits, std::uint32_t rate, std::uint32_t frames) {
        header.nChannels = 2;
        header.wBitsPerSample = bits;
        header.nSamplesPerSec = rate;
        header.nAvgBytesPerSec = rate * FrameSize(header);
        bytes.resize(std::size_t{frames} * FrameSize(header));
        std::minstd_rand rng(3);
        const int noise = bits == 8 ? 3 : 900;
        for (std::uint32_t f = 0; f < frames; ++f)
            for (int c = 0; c < 2; ++c)
                Set(f, c, static_cast<int>(rng() % (2 * noise + 1)) - noise);
        Summarise();
    }

    // A signed sample value (8-bit: counted from 127).
    void Set(std::uint32_t frame, int channel, int value) {
        const std::size_t fs = FrameSize(header);
        if (header.wBitsPerSample == 8) {
            bytes[frame * fs + channel] = static_cast<std::uint8_t>(value + 127);
        } else {
            const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
            bytes[frame * fs + 2 * channel] = static_cast<std::uint8_t>(v);
            bytes[frame * fs + 2 * channel + 1] = static_cast<std::uint8_t>(v >> 8);
        }
    }
    void Summarise() {
        summary =
            WaveSummary(WaveView{bytes.data(), static_cast<std::uint32_t>(bytes.size()), header});
    }

    ShotScene Scene() const {
        ShotScene scene;
        scene.summary = &summary;
        scene.rate = header.nSamplesPerSec;
        scene.marks = MarksFor(header, 5, 100);
        scene.viewport.Reset(summary.FrameCount());
        return scene;
    }
};

ShotLayout LayoutOf(QSize size) {
    return LayoutShot(QRect(QPoint(0, 0), size), QFontMetrics(ShotFont()));
}

// The columns of one row of a plot that have exactly `colour`.
std::set<int> ColumnsOf(const QImage& image, const QRect& plot, int y, QRgb colour) {
    std::set<int> columns;
    for (int x = plot.left(); x <= plot.right(); ++x)
        if (image.pixel(x, y) == colour)
            columns.insert(x);
    return columns;
}

// The rows of one column of a plot that have exactly `colour`, as [top, bottom]; an empty pair
// (top > bottom) when there is none.
std::pair<int, int> RowsOf(const QImage& image, const QRect& plot, int x, QRgb colour) {
    int top = plot.bottom() + 1, bottom = plot.top() - 1;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        if (image.pixel(x, y) == colour) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    return {top, bottom};
}

struct MarkZoom {
    const char* name;
    double first;
    double count;
};

class MarkColumns : public ::testing::TestWithParam<MarkZoom> {};

// Each detected frame's line stands on the column where the frame's sample is drawn: the
// column given by the frame's position in the shown span, worked out here from the frame
// numbers alone. Nothing else in the row has the mark's colour.
TEST_P(MarkColumns, DetectedFramesAreOnTheirSamplesColumns) {
    const MarkZoom z = GetParam();
    TestWave wave(16, 48000, 96000);
    const std::uint32_t i1 = 52000, i2 = 52150;
    wave.Set(i1, 0, 20000);
    wave.Set(i2, 1, -20000);
    wave.Summarise();
    ShotScene scene = wave.Scene();
    AddMeasurement(scene.marks, MeasureSpeed(i1, i2, 48000, 1000));
    const QSize size(900, 400);
    const ShotLayout layout = LayoutOf(size);
    const int w = layout.PlotWidth();
    scene.viewport.Show(z.first, z.count, w);
    ASSERT_DOUBLE_EQ(scene.viewport.Span().first, z.first);
    ASSERT_DOUBLE_EQ(scene.viewport.Span().count, z.count);
    const QImage image = RenderShot(scene, size);
    ShotScene unmarked = scene;
    unmarked.marks.frames.clear();
    const QImage bare = RenderShot(unmarked, size);

    const std::uint32_t frames[2] = {i1, i2};
    for (int c = 0; c < 2; ++c) {
        const QRect& plot = layout.plot[c];
        const double x = (frames[c] + 0.5 - z.first) * w / z.count;
        const int column = plot.left() + static_cast<int>(std::floor(x));
        // A row below the middle, clear of labels and threshold lines.
        const int y = plot.top() + plot.height() * 7 / 8;
        std::set<int> want;
        if (column >= plot.left() && column <= plot.right())
            want.insert(column);
        EXPECT_EQ(ColumnsOf(image, plot, y, colours::kDetected), want)
            << z.name << " channel " << c;
        // The impulse itself, which is the frame found, is drawn on that same column (seen
        // in the picture without the marks, which would cover it).
        if (!want.empty()) {
            const int peakY =
                static_cast<int>(std::lround(layout.ValueToY(c, c == 0 ? 20000 : -20000, false)));
            const auto [top, bottom] = RowsOf(bare, plot, column, colours::kTrace[c]);
            EXPECT_LE(std::abs((c == 0 ? top : bottom) - peakY), 1) << z.name << " channel " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, MarkColumns,
                         ::testing::Values(MarkZoom{"whole", 0, 96000},
                                           MarkZoom{"tenfold", 47000.3, 9600},
                                           MarkZoom{"impulses", 51920, 420},
                                           MarkZoom{"samples", 51990.5, 60},
                                           MarkZoom{"secondOffScreen", 51900, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpikeCase {
    const char* name;
    std::uint16_t bits;
    double zoom; // times the whole wave's magnification, centred on the spike
};

class SpikeSurvives : public ::testing::TestWithParam<SpikeCase> {};

// One sample far above the noise in twenty seconds of wave reaches its height on its own column at
// every zoom, while the columns beside it stay near the noise: the trace never skips samples.
TEST_P(SpikeSurvives, ASingleSampleReachesItsHeightOnItsColumn) {
    const SpikeCase s = GetParam();
    const std::uint32_t frames = 48000 * 20;
    TestWave wave(s.bits, 48000, frames);
    const std::uint32_t at = 345678;
    const int spike = s.bits == 8 ? 110 : 28000;
    wave.Set(at, 1, spike);
    wave.Summarise();
    ShotScene scene = wave.Scene();
    const QSize size(1200, 480);
    const ShotLayout layout = LayoutOf(size);
    const int w = layout.PlotWidth();
    const double count = frames / s.zoom;
    scene.viewport.Show(at - count / 3, count, w);
    const QImage image = RenderShot(scene, size);

    const QRect& plot = layout.plot[1];
    const int column =
        layout.plot[1].left() + static_cast<int>(scene.viewport.ColumnOf(double(at), w));
    const int peakY = static_cast<int>(std::lround(layout.ValueToY(1, spike, s.bits == 8)));
    const auto [top, bottom] = RowsOf(image, plot, column, colours::kTrace[1]);
    EXPECT_LE(std::abs(top - peakY), 1) << s.name;
    // Columns a few pixels away, and past the lines that join the spike to the samples beside
    // it, hold only noise.
    const int noiseY =
        static_cast<int>(std::lround(layout.ValueToY(1, s.bits == 8 ? 10 : 2000, s.bits == 8)));
    const int reach = std::max(
        3, static_cast<int>(scene.viewport.ColumnOf(at + 2.0, w) - scene.viewport.ColumnOf(at, w)));
    for (int dx : {-2 * reach, -reach, reach, 2 * reach}) {
        const auto [t, b] = RowsOf(image, plot, column + dx, colours::kTrace[1]);
        EXPECT_GT(t, noiseY) << s.name << " column " << dx;
    }
    // Channel 0 has no spike anywhere.
    const auto [t0, b0] = RowsOf(image, layout.plot[0], column, colours::kTrace[0]);
    EXPECT_GT(t0, static_cast<int>(
                      std::lround(layout.ValueToY(0, s.bits == 8 ? 10 : 2000, s.bits == 8))));
}

INSTANTIATE_TEST_SUITE_P(, SpikeSurvives,
                         ::testing::Values(SpikeCase{"whole16", 16, 1}, SpikeCase{"whole8", 8, 1},
                                           SpikeCase{"times7", 16, 7},
                                           SpikeCase{"times300", 16, 300},
                                           SpikeCase{"times2000", 8, 2000},
                                           SpikeCase{"samples", 16, 20000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run that found nothing still shows why: the threshold lines above and below the centre
// of both channels, and the skipped start shaded up to the frame where the scan begins.
TEST(ShotPicture, AFailedRunShowsTheThresholdAndTheSkippedSpan) {
    TestWave wave(16, 8000, 8000); // one second, skip 100 ms = 800 frames
    ShotScene scene = wave.Scene();
    scene.marks.note = "Can't found peak in wave channel";
    const QSize size(800, 360);
    const ShotLayout layout = LayoutOf(size);
    const QImage image = RenderShot(scene, size);
    const int w = layout.PlotWidth();
    const int edge = layout.plot[0].left() + static_cast<int>(std::floor(800.0 * w / 8000));
    for (int c = 0; c < 2; ++c) {
        const QRect& plot = layout.plot[c];
        for (double value : {1638.0, -1638.0}) {
            const int y = static_cast<int>(std::lround(layout.ValueToY(c, value, false)));
            EXPECT_GT(ColumnsOf(image, plot, y, colours::kThreshold).size(),
                      static_cast<std::size_t>(w / 4))
                << "channel " << c << " at " << value;
        }
        // The shade fills the columns before the scan's start and none after it, in a row of
        // the plot that carries no other mark.
        const int y = plot.top() + plot.height() * 3 / 8;
        const std::set<int> shaded = ColumnsOf(image, plot, y, colours::kSkip);
        ASSERT_FALSE(shaded.empty());
        EXPECT_EQ(*shaded.rbegin(), edge - 1) << "channel " << c;
        EXPECT_GE(shaded.size(), static_cast<std::size_t>(edge - plot.left() - 20));
    }
    // Dragging the threshold higher and drawing again moves the lines.
    scene.marks = MarksFor(wave.header, 50, 100);
    const QImage raised = RenderShot(scene, size);
    const int y = static_cast<int>(std::lround(layout.ValueToY(0, 16383, false)));
    EXPECT_GT(ColumnsOf(raised, layout.plot[0], y, colours::kThreshold).size(),
              static_cast<std::size_t>(w / 4));
}

TEST(ShotPicture, NothingButTheBackgroundWithoutAWave) {
    ShotScene scene;
    const QImage image = RenderShot(scene, QSize(300, 200));
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 300; x += 7)
            ASSERT_EQ(image.pixel(x, y), colours::kBackground);
}

} // namespace
} // namespace tarvik
