// Pictures drawn offscreen and read back pixel by pixel: the marks on the columns of their
// frames, a one-sample spike at every zoom, and the threshold and the skipped span of a run
// that found nothing.
#include "plot/ShotPicture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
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

struct TextCase {
    const char* name;
    QSize size;
    double first; // the frames shown
    double count;
    bool measured;
    int noise; // the threshold drawn; the marks were found at 5
};

class TextsClear : public ::testing::TestWithParam<TextCase> {};

// Every text the picture draws (the channels' names, the threshold's and the skip's labels,
// the frames' times, the precise speed, a note, the scale, the time axis, the legend) lies in a
// box of its own, clear of every other text; inside a box in the plots no pixel has a trace's or
// a mark's colour, so no text was drawn over either.
TEST_P(TextsClear, NoTextOverlapsAnotherOrATraceOrAMark) {
    const TextCase t = GetParam();
    TestWave wave(16, 44100, 44100);
    const std::uint32_t i1 = 5000, i2 = 5132;
    for (std::uint32_t k = 0; k < 600; ++k) {
        // Ringing impulses that reach near full scale, as a pellet's hit does.
        const double decay = std::exp(-double(k) / 150);
        wave.Set(i1 + k, 0, static_cast<int>(30000 * decay * std::sin(k * 0.7)));
        wave.Set(i2 + k, 1, static_cast<int>(-30000 * decay * std::sin(k * 0.6)));
    }
    wave.Summarise();
    ShotScene scene = wave.Scene();
    if (t.measured) {
        AddMeasurement(scene.marks, MeasureSpeed(i1, i2, 44100, 1000));
        scene.marks.frames.push_back(FrameMark{0, i1 - 1.3, {}, FrameMark::Kind::Estimate});
        scene.marks.frames.push_back(
            FrameMark{1, i2 - 1.1, "334.12 \u00b1 0.06 m/s", FrameMark::Kind::Estimate});
    } else {
        AddNote(scene.marks, "Can't found peak in wave channel");
    }
    ChangeSettings(scene.marks, wave.header, t.noise, 100);
    const ShotLayout layout = LayoutOf(t.size);
    scene.viewport.Show(t.first, t.count, layout.PlotWidth());
    QImage image(t.size, QImage::Format_RGB32);
    QPainter painter(&image);
    const std::vector<QRect> texts = PaintShot(painter, image.rect(), scene);
    painter.end();
    ASSERT_GE(texts.size(), 8u);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].intersects(texts[j]))
                << t.name << ": texts " << i << " and " << j;
    const std::set<QRgb> forbidden{colours::kTrace[0], colours::kTrace[1], colours::kDetected,
                                   colours::kEstimate, colours::kStale,    colours::kThreshold};
    int inPlots = 0;
    for (const QRect& box : texts) {
        if (!layout.plot[0].contains(box) && !layout.plot[1].contains(box))
            continue;
        ++inPlots;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ASSERT_EQ(forbidden.count(image.pixel(x, y)), 0u)
                    << t.name << ": a text at " << box.x() << "," << box.y() << " over a line at "
                    << x << "," << y;
    }
    EXPECT_GE(inPlots, t.measured ? 5 : 4) << t.name << ": the labels in the plots were shown";
}

INSTANTIATE_TEST_SUITE_P(
    , TextsClear,
    ::testing::Values(TextCase{"whole", QSize(960, 520), 0, 44100, true, 5},
                      TextCase{"impulses", QSize(960, 520), 4900, 900, true, 5},
                      TextCase{"samples", QSize(960, 520), 4980, 200, true, 5},
                      TextCase{"smallest", QSize(480, 260), 4900, 900, true, 5},
                      TextCase{"stale", QSize(960, 520), 4900, 900, true, 40},
                      TextCase{"failed", QSize(800, 360), 0, 44100, false, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The picture says what its marks mean and what its scale is: a legend under the time axis
// whose swatches have the marks' colours, and the scale's unit along the left edge.
TEST(ShotPicture, ALegendOfEveryMarkAndTheScalesUnit) {
    TestWave wave(16, 8000, 8000);
    const ShotLayout layout = LayoutOf(QSize(960, 520));
    EXPECT_GT(layout.legend.top(), layout.axis.bottom());
    EXPECT_LE(layout.legend.bottom(), 519);
    EXPECT_LT(layout.title.right(), layout.plot[0].left() - 30) << "room for the signed labels";
    const QImage image = RenderShot(wave.Scene(), QSize(960, 520));
    std::set<QRgb> seen;
    for (int y = layout.legend.top(); y <= layout.legend.bottom(); ++y)
        for (int x = layout.legend.left(); x <= layout.legend.right(); ++x)
            seen.insert(image.pixel(x, y));
    for (QRgb c : {colours::kThreshold, colours::kSkip, colours::kDetected, colours::kEstimate,
                   colours::kStale})
        EXPECT_EQ(seen.count(c), 1u) << std::hex << c;
    int dark = 0;
    for (int y = layout.title.top(); y <= layout.title.bottom(); ++y)
        for (int x = layout.title.left(); x <= layout.title.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100) << "the scale's name is drawn";
    // The legend wraps at the smallest window and the plots keep their room.
    const ShotLayout small = LayoutOf(QSize(480, 260));
    EXPECT_GE(small.legendRows, 2);
    EXPECT_GE(small.plot[0].height(), 40);
}

// A stale analysis is drawn grey: the frames found with the old threshold keep their place but
// lose their colour, and get it back when the threshold returns.
TEST(ShotPicture, MarksOfAnEarlierThresholdAreGrey) {
    TestWave wave(16, 48000, 96000);
    wave.Set(52000, 0, 20000);
    wave.Set(52150, 1, -20000);
    wave.Summarise();
    ShotScene scene = wave.Scene();
    AddMeasurement(scene.marks, MeasureSpeed(52000, 52150, 48000, 1000));
    const QSize size(900, 400);
    const ShotLayout layout = LayoutOf(size);
    scene.viewport.Show(51920, 420, layout.PlotWidth());
    const int y = layout.plot[0].top() + layout.plot[0].height() * 7 / 8;
    const auto fresh = ColumnsOf(RenderShot(scene, size), layout.plot[0], y, colours::kDetected);
    ASSERT_EQ(fresh.size(), 1u);
    ChangeSettings(scene.marks, wave.header, 30, 100);
    const QImage stale = RenderShot(scene, size);
    EXPECT_TRUE(ColumnsOf(stale, layout.plot[0], y, colours::kDetected).empty());
    EXPECT_EQ(ColumnsOf(stale, layout.plot[0], y, colours::kStale), fresh);
    ChangeSettings(scene.marks, wave.header, 5, 100);
    EXPECT_EQ(ColumnsOf(RenderShot(scene, size), layout.plot[0], y, colours::kDetected), fresh);
}

// A caption goes above the picture, which is drawn under it as it is without one.
TEST(ShotPicture, ACaptionAboveThePictureLeavesItAsItWas) {
    TestWave wave(16, 8000, 8000);
    ShotScene scene = wave.Scene();
    const QImage bare = RenderShot(scene, QSize(600, 300));
    scene.caption = "30.12.2026 13:25:12 \u00b7 shot 3 \u00b7 1000 mm \u00b7 334.09 m/s";
    const int h = ShotCaptionHeight();
    const QImage captioned = RenderShot(scene, QSize(600, 300 + h));
    EXPECT_TRUE(captioned.copy(0, h, 600, 300) == bare);
    int dark = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 600; ++x)
            dark += qGray(captioned.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200);
}

} // namespace
} // namespace tarvik
