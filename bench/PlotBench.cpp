// The shot view over the largest recording (60 s, 48000 Hz, 16 bit): building its min/max
// summary, to be read beside BM_Memcpy of the same size in the same run, and redrawing the
// picture whole, on the impulses and at sample zoom into 1920 x 600 pixels.
#include "plot/ShotPicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace tarvik {
namespace {

constexpr std::uint32_t kRate = 48000;
constexpr std::uint32_t kSeconds = 60;
constexpr std::uint32_t kShotFrame = 24 * kRate; // the first impulse, 24 s in
constexpr std::uint32_t kFlightFrames = 160;     // 300 m/s over 1 m

// Noise of a few percent on both channels and one shot, as a sensor pair records it.
struct Recording {
    std::vector<std::uint8_t> bytes;
    WaveHeader header;

    explicit Recording(std::uint16_t bits) {
        header.nChannels = 2;
        header.wBitsPerSample = bits;
        header.nSamplesPerSec = kRate;
        header.nAvgBytesPerSec = kRate * FrameSize(header);
        const std::uint32_t fs = FrameSize(header);
        const std::uint32_t frames = kRate * kSeconds;
        bytes.resize(std::size_t{frames} * fs);
        std::minstd_rand rng(11);
        for (std::uint32_t f = 0; f < frames; ++f)
            for (int c = 0; c < 2; ++c) {
                double v = static_cast<int>(rng() % 2001) - 1000;
                const std::uint32_t at = kShotFrame + (c == 0 ? 0 : kFlightFrames);
                if (f >= at && f < at + 2000) {
                    const double t = (f - at) / double(kRate);
                    v += 15000 * std::exp(-t / 0.0008) * std::sin(2 * 3.14159 * 2400 * t + 0.3);
                }
                const std::size_t p = std::size_t{f} * fs;
                if (bits == 8) {
                    bytes[p + c] = static_cast<std::uint8_t>(127 + std::lround(v / 256));
                } else {
                    const auto s = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
                    bytes[p + 2 * c] = static_cast<std::uint8_t>(s);
                    bytes[p + 2 * c + 1] = static_cast<std::uint8_t>(s >> 8);
                }
            }
    }

    WaveView View() const {
        return WaveView{bytes.data(), static_cast<std::uint32_t>(bytes.size()), header};
    }
};

const Recording& RecordingOf(std::int64_t bits) {
    static const Recording eight(8);
    static const Recording sixteen(16);
    return bits == 8 ? eight : sixteen;
}

void BM_WaveSummary(benchmark::State& state) {
    const Recording& rec = RecordingOf(state.range(0));
    for (auto _ : state) {
        WaveSummary summary(rec.View());
        benchmark::DoNotOptimize(summary);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rec.bytes.size()));
}

// Fonts need an application object: main makes one for the whole run.
void EnsureApplication() {
    if (QGuiApplication::instance() == nullptr)
        std::abort();
}

enum Zoom { kWhole, kImpulses, kSamples };

// One full repaint of the view's picture: background, both channels, axes, marks and labels.
void BM_Redraw(benchmark::State& state) {
    EnsureApplication();
    const Recording& rec = RecordingOf(16);
    const WaveSummary summary(rec.View());
    ShotScene scene;
    scene.summary = &summary;
    scene.rate = kRate;
    scene.marks = MarksFor(rec.header, 5, 100);
    AddMeasurement(scene.marks, MeasureSpeed(kShotFrame, kShotFrame + kFlightFrames, kRate, 1000));
    scene.viewport.Reset(summary.FrameCount());
    QImage image(1920, 600, QImage::Format_RGB32);
    const ShotLayout layout = LayoutShot(image.rect(), QFontMetrics(ShotFont()));
    const int width = layout.PlotWidth();
    switch (state.range(0)) {
    case kWhole:
        break;
    case kImpulses:
        ShowOpening(scene.viewport, scene.marks, width);
        break;
    case kSamples:
        scene.viewport.Show(kShotFrame - 20, width / 8.0, width); // 8 pixels a frame
        break;
    }
    for (auto _ : state) {
        QPainter painter(&image);
        PaintShot(painter, image.rect(), scene);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["frames_shown"] = scene.viewport.Span().count;
}

BENCHMARK(BM_WaveSummary)->ArgName("bits")->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw)->ArgName("zoom")->Arg(kWhole)->Arg(kImpulses)->Arg(kSamples)->Unit(
    benchmark::kMillisecond);

} // namespace
} // namespace tarvik
