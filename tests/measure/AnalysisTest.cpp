#include "core/Analysis.h"
#include "res/StringTable.h"

#include "MeasureTestSupport.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing::RecordingDisplay;
using testing::TestWave;
using Outcome = AnalysisResult::Outcome;

MeterSettings Settings(std::uint32_t noise, std::uint32_t skip, std::uint32_t distance = 1000) {
    MeterSettings s;
    s.Noise = noise;
    s.Skip = skip;
    s.Distance = distance;
    return s;
}

struct ScanRun {
    AnalysisResult result;
    std::array<std::uint32_t, 2> markPos{7, 7};
    RecordingDisplay display;
};

ScanRun Analyze(const TestWave& wave, const MeterSettings& settings) {
    ScanRun run;
    run.result = AnalyzeWave(wave.View(), settings, run.markPos, run.display);
    return run;
}

TEST(DetectionThreshold, FollowsTheUnsignedProduct) {
    struct Case {
        std::uint32_t noise;
        std::int32_t eightBit;
        std::int32_t other;
    } cases[] = {{0, 0, 0},
                 {1, 1, 327},
                 {5, 6, 1638},
                 {10, 12, 3276},
                 {50, 63, 16383},
                 {100, 127, 32767},
                 {101, 128, 33095},        // what a calibration can leave behind
                 {70000, 89250, 1462413}}; // 70000 x 65535 wraps past 2^32
    for (const auto& c : cases) {
        EXPECT_EQ(DetectionThreshold(c.noise, true), c.eightBit) << c.noise;
        EXPECT_EQ(DetectionThreshold(c.noise, false), c.other) << c.noise;
    }
}

TEST(ScanStart, RoundsDownToWholeFramesWithoutOverflow) {
    WaveHeader h;
    h.nChannels = 2;
    h.wBitsPerSample = 16;
    h.nAvgBytesPerSec = 44100; // 11025 Hz
    EXPECT_EQ(ScanStart(h, 100), 4408u);
    EXPECT_EQ(ScanStart(h, 0), 0u);
    h.nAvgBytesPerSec = 4'000'000'000u;
    EXPECT_EQ(ScanStart(h, 1000), 4'000'000'000u);
    EXPECT_EQ(ScanStart(h, 5000), 20'000'000'000u);
    h.wBitsPerSample = 12; // frame of 3 bytes
    h.nAvgBytesPerSec = 1000;
    EXPECT_EQ(ScanStart(h, 10), 9u);
    h.wBitsPerSample = 2; // no frames
    EXPECT_EQ(ScanStart(h, 10), 0u);
}

struct Expected {
    const char* time1;
    const char* time2;
    const char* speed;
    const char* speedTip;
    const char* terr;
    const char* terrTip;
    const char* serr;
    const char* serrTip;
};

void ExpectTexts(const AnalysisResult& r, const Expected& e) {
    EXPECT_EQ(r.time1Text, e.time1);
    EXPECT_EQ(r.time2Text, e.time2);
    EXPECT_EQ(r.speedText, e.speed);
    EXPECT_EQ(r.speedTip, e.speedTip);
    EXPECT_EQ(r.terrText, e.terr);
    EXPECT_EQ(r.terrTip, e.terrTip);
    EXPECT_EQ(r.serrText, e.serr);
    EXPECT_EQ(r.serrTip, e.serrTip);
}

struct WorkedExample {
    std::uint32_t rate, i1, i2;
    Expected texts;
};
const WorkedExample kWorkedExamples[] = {
    {44100,
     4410,
     4542,
     {"0.10000", "0.10299", "334.09 m/s", "334.09 \u00b1 5.06 m/s", "0.000023", "0.76 %", "5.06",
      "1.52 %"}},
    {8000,
     100,
     110,
     {"0.01250", "0.01375", "800.00 m/s", "800.00 \u00b1 160.00 m/s", "0.000125", "10.00 %",
      "160.00", "20.00 %"}},
};

TEST(MeasureSpeed, WorkedExamples) {
    for (const auto& ex : kWorkedExamples) {
        const AnalysisResult r = MeasureSpeed(ex.i1, ex.i2, ex.rate, 1000);
        EXPECT_EQ(r.outcome, Outcome::Measured);
        ExpectTexts(r, ex.texts);
    }
}

TEST(MeasureSpeed, KeepsSinglePrecisionValues) {
    const AnalysisResult r = MeasureSpeed(4410, 4542, 44100, 1000);
    EXPECT_EQ(r.terr, static_cast<float>(1.0 / 44100));
    EXPECT_EQ(r.dt, static_cast<float>(132.0 / 44100));
    const double d = 1000 * static_cast<double>(0.001f);
    EXPECT_EQ(r.speed, static_cast<float>(d / static_cast<double>(r.dt)));
    const double dt = r.dt;
    EXPECT_EQ(r.serr, static_cast<float>(2 * static_cast<double>(r.terr) * d / (dt * dt) +
                                         static_cast<double>(1e-6f) / dt));
    EXPECT_DOUBLE_EQ(r.t2, 4542.0 / 44100);
}

TEST(MeasureSpeed, SwappedChannelsGiveTheSameSpeed) {
    const AnalysisResult a = MeasureSpeed(4410, 4542, 44100, 1000);
    const AnalysisResult b = MeasureSpeed(4542, 4410, 44100, 1000);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.serr, b.serr);
    EXPECT_EQ(a.speedTip, b.speedTip);
    EXPECT_EQ(a.time1Text, b.time2Text);
    EXPECT_EQ(a.time2Text, b.time1Text);
}

TEST(MeasureSpeed, ZeroDistanceLeftByAFailedSettingsRead) {
    // A Distance of 0 fails its range but stays; the speed is then 0 and the relative speed
    // error has no finite value, which the C runtime prints as "inf".
    const AnalysisResult r = MeasureSpeed(4410, 4542, 44100, 0);
    EXPECT_EQ(r.speedText, "0.00 m/s");
    EXPECT_EQ(r.serrText, "0.00");
    EXPECT_EQ(r.serrTip, "inf %");
    EXPECT_EQ(r.terrTip, "0.76 %");
}

TEST(AnalyzeWave, WorkedExamplesFromWaves) {
    for (std::uint16_t bits : {8, 16}) {
        for (const auto& ex : kWorkedExamples) {
            TestWave wave(bits, 2, ex.rate, 5000 * 2 * (bits / 8));
            const int loud = bits == 8 ? 100 : 10000;
            wave.Set(ex.i1, 0, loud);
            wave.Set(ex.i2, 1, -loud);
            const ScanRun run = Analyze(wave, Settings(5, 10));
            ASSERT_EQ(run.result.outcome, Outcome::Measured) << bits;
            EXPECT_EQ(run.markPos, (std::array<std::uint32_t, 2>{ex.i1, ex.i2}));
            EXPECT_EQ(run.result.i1, ex.i1);
            EXPECT_EQ(run.result.i2, ex.i2);
            ExpectTexts(run.result, ex.texts);
        }
    }
}

TEST(AnalyzeWave, ThresholdIsStrict) {
    // Noise 5 on 8-bit gives the threshold 6: bytes 133 and 121 are magnitude 6, 134 and 120
    // magnitude 7; Noise 0 makes 128 (magnitude 1) an impulse while 127 stays silence.
    struct Case {
        std::uint32_t noise;
        std::uint8_t byte;
        bool impulse;
    } cases[] = {{5, 133, false}, {5, 121, false}, {5, 134, true},
                 {5, 120, true},  {0, 128, true},  {0, 127, false}};
    for (const auto& c : cases) {
        TestWave wave(8, 2, 8000, 2000);
        wave.Bytes()[2 * 100] = c.byte; // channel 0, frame 100
        wave.Set(900, 1, 60);
        const ScanRun run = Analyze(wave, Settings(c.noise, 0));
        EXPECT_EQ(run.result.outcome, c.impulse ? Outcome::Measured : Outcome::NoPeak)
            << int(c.byte);
    }
}

TEST(AnalyzeWave, FrameZero) {
    // With no skip the scan starts in frame 0. A hit on channel 0 there stores byte 0, which
    // still counts as empty, so the search goes on; a hit on channel 1 fills the slot with a
    // position of frame 0, which ends as "no peak".
    TestWave wave(16, 2, 8000, 4000);
    wave.Set(0, 0, 5000);
    wave.Set(300, 0, 5000);
    wave.Set(400, 1, 5000);
    ScanRun run = Analyze(wave, Settings(5, 0));
    EXPECT_EQ(run.result.outcome, Outcome::Measured);
    EXPECT_EQ(run.result.i1, 300u);

    wave.Set(0, 1, 5000);
    run = Analyze(wave, Settings(5, 0));
    EXPECT_EQ(run.result.outcome, Outcome::NoPeak);
    EXPECT_EQ(run.markPos, (std::array<std::uint32_t, 2>{300, 0}));
}

TEST(AnalyzeWave, StartIsRoundedDownToWholeFrames) {
    TestWave wave(16, 2, 11025, 8000); // 44100 bytes per second
    wave.Set(1102, 0, 3000);           // bytes 4408..4409, just at the start
    wave.Set(1500, 1, 3000);
    wave.Set(1101, 1, 3000); // before the start: never seen
    const ScanRun run = Analyze(wave, Settings(5, 100));
    ASSERT_EQ(run.result.outcome, Outcome::Measured);
    EXPECT_FALSE(run.result.message);
    EXPECT_EQ(run.result.i1, 1102u);
    EXPECT_EQ(run.result.i2, 1500u);
}

TEST(AnalyzeWave, FailureOrder) {
    // No impulse on channel 0: channel 1's slot is left as its byte position.
    TestWave wave(16, 2, 8000, 4000);
    wave.Set(200, 1, 9000);
    ScanRun run = Analyze(wave, Settings(5, 0));
    EXPECT_EQ(run.result.outcome, Outcome::NoPeak);
    EXPECT_EQ(run.result.message, (Message{IDS_NO_PEAK, MessageKind::Warning}));
    EXPECT_EQ(run.markPos, (std::array<std::uint32_t, 2>{0, 802}));

    // Channel 0 found, channel 1 never above the threshold.
    TestWave second(16, 2, 8000, 4000);
    second.Set(200, 0, 9000);
    second.Set(300, 1, 1638); // equal to the threshold of Noise 5
    run = Analyze(second, Settings(5, 0));
    EXPECT_EQ(run.result.outcome, Outcome::NoPeak);
    EXPECT_EQ(run.markPos, (std::array<std::uint32_t, 2>{200, 0}));

    // Both in one frame.
    second.Set(200, 1, -9000);
    run = Analyze(second, Settings(5, 0));
    EXPECT_EQ(run.result.outcome, Outcome::PeaksEqual);
    EXPECT_EQ(run.result.message, (Message{IDS_PEAKS_EQUAL, MessageKind::Error}));
    EXPECT_EQ(run.markPos, (std::array<std::uint32_t, 2>{200, 200}));
}

TEST(AnalyzeWave, WavesWithNothingToFind) {
    struct Case {
        const char* name;
        std::uint16_t bits;
        std::uint32_t rate;
        std::uint32_t length;
        std::uint32_t skip;
    } cases[] = {
        {"empty", 16, 8000, 0, 0},
        {"shorter than the skip", 16, 8000, 3000, 100}, // impulses at frames 100 and 200
        {"frame size 0", 2, 8000, 4000, 0},
        {"rate 0", 16, 0, 4000, 0},
    };
    for (const auto& c : cases) {
        TestWave wave(c.bits, 2, c.rate, c.length);
        if (c.length >= 1000 && c.bits == 16) {
            wave.Set(100, 0, 9000);
            wave.Set(200, 1, 9000);
        }
        const ScanRun run = Analyze(wave, Settings(5, c.skip));
        EXPECT_EQ(run.result.outcome, Outcome::NoPeak) << c.name;
        EXPECT_EQ(run.result.message, (Message{IDS_NO_PEAK, MessageKind::Warning})) << c.name;
        // The bar ends at 100, so the caller's clearing call empties the status line.
        EXPECT_EQ(run.display.position, 100) << c.name;
        EXPECT_EQ(run.markPos, (std::array<std::uint32_t, 2>{0, 0})) << c.name;
    }
}

TEST(AnalyzeWave, ReportsProgressOnlyWhenThePercentageChanges) {
    // 10000 bytes: step 100. The opening 0 finds the bar at 0, then 1..99 as the scan passes
    // them (also after both impulses are found), then 100: 101 calls in all.
    TestWave wave(16, 2, 8000, 10000);
    wave.Set(10, 0, 9000);
    wave.Set(20, 1, 9000);
    const ScanRun run = Analyze(wave, Settings(5, 0));
    EXPECT_EQ(run.result.outcome, Outcome::Measured);
    EXPECT_EQ(run.display.queries, 101);
    ASSERT_EQ(run.display.moves.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(run.display.moves[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(run.display.status, "Analyzing wave (100% done)");
}

TEST(AnalyzeWave, TinyWavesAndPartialFrames) {
    // 150 bytes: step 1, percentages past 100 are ignored by the display.
    TestWave small(8, 2, 8000, 150);
    small.Set(10, 0, 50);
    small.Set(60, 1, 50);
    ScanRun run = Analyze(small, Settings(5, 0));
    EXPECT_EQ(run.result.outcome, Outcome::Measured);
    EXPECT_EQ(run.display.position, 100);

    // 38 bytes: step 0; the percentage is formed against the length instead.
    TestWave tiny(16, 2, 8000, 38);
    tiny.Set(3, 0, 50);
    tiny.Set(8, 1, 50);
    run = Analyze(tiny, Settings(0, 0));
    EXPECT_EQ(run.result.outcome, Outcome::Measured);
    EXPECT_EQ(run.result.i2, 8u);
    EXPECT_EQ(run.display.position, 100);

    // 4002 bytes of 16-bit stereo: the trailing two bytes hold channel 0 of a partial frame,
    // which is examined; channel 1 of it lies past the data and is not read.
    TestWave partial(16, 2, 8000, 4002);
    partial.SetAt(4000, 9000);
    partial.Set(500, 1, 9000);
    run = Analyze(partial, Settings(5, 0));
    ASSERT_EQ(run.result.outcome, Outcome::Measured);
    EXPECT_EQ(run.result.i1, 1000u);
}

TEST(AnalyzeWave, TwelveBitFramesUseTheSixteenBitRule) {
    TestWave wave(12, 2, 8000, 3000); // 3-byte frames; channel 1 is read at frame start + 2
    wave.SetAt(3 * 100, 0x0700);      // low bytes 0: the samples of neighbouring frames overlap
    wave.SetAt(3 * 250 + 2, -0x0700);
    const ScanRun run = Analyze(wave, Settings(5, 0));
    ASSERT_EQ(run.result.outcome, Outcome::Measured);
    EXPECT_EQ(run.result.i1, 100u);
    EXPECT_EQ(run.result.i2, 250u);
}

TEST(AnalyzeWave, FindsAnImpulseAtEveryBlockEdge) {
    // A progress step of three blocks and a bit, so that the scan tests whole blocks inside a
    // chunk; one impulse just above the threshold, swept over the block edges of chunk 1, on either
    // channel, with the other channel still searched (its impulse later) or already found (its
    // impulse in frame 1).
    for (std::uint16_t bits : {8, 16}) {
        const std::uint32_t fs = bits / 4;
        const std::uint32_t step = (3 * 128 + 5) * fs;
        TestWave wave(bits, 2, 8000, 100 * step);
        const int loud = DetectionThreshold(5, bits == 8) + 1;
        const std::uint32_t lastFrame = 100 * step / fs - 1;
        for (int channel = 0; channel < 2; ++channel) {
            for (std::uint32_t other : {lastFrame, 1u}) {
                wave.Set(other, 1 - channel, loud);
                for (std::uint32_t f : testing::FramesAcrossBlocks(step / fs, step / fs)) {
                    wave.Set(f, channel, f % 2 ? loud : -loud);
                    const ScanRun run = Analyze(wave, Settings(5, 0));
                    const std::uint32_t found = run.markPos[static_cast<std::size_t>(channel)];
                    ASSERT_EQ(found, f)
                        << bits << " bits, channel " << channel << ", other " << other;
                    wave.Set(f, channel, 0);
                }
                wave.Set(other, 1 - channel, 0);
            }
        }
    }
}

void ExpectSameResult(const AnalysisResult& got, const AnalysisResult& want) {
    EXPECT_EQ(got.outcome, want.outcome);
    EXPECT_EQ(got.message, want.message);
    EXPECT_EQ(got.i1, want.i1);
    EXPECT_EQ(got.i2, want.i2);
    EXPECT_EQ(got.t1, want.t1);
    EXPECT_EQ(got.t2, want.t2);
    EXPECT_EQ(got.terr, want.terr);
    EXPECT_EQ(got.dt, want.dt);
    EXPECT_EQ(got.speed, want.speed);
    EXPECT_EQ(got.serr, want.serr);
    const std::string AnalysisResult::*texts[] = {
        &AnalysisResult::time1Text, &AnalysisResult::time2Text, &AnalysisResult::speedText,
        &AnalysisResult::speedTip,  &AnalysisResult::terrText,  &AnalysisResult::terrTip,
        &AnalysisResult::serrText,  &AnalysisResult::serrTip};
    for (const auto text : texts)
        EXPECT_EQ(got.*text, want.*text);
}

// The algorithm as a plain loop, one frame at a time, against which the optimised scan is
// checked on random waves: same slots, same progress calls.
std::array<std::uint32_t, 2> PlainScan(const WaveView& w, const MeterSettings& s,
                                       ProgressDisplay& d) {
    ReportProgress(d, 0, false);
    const std::uint32_t fs = FrameSize(w.header);
    std::array<std::uint32_t, 2> slots{0, 0};
    if (fs != 0 && w.header.nSamplesPerSec != 0) {
        const std::int32_t threshold = DetectionThreshold(s.Noise, w.IsEightBit());
        const std::uint32_t step = w.length / 100;
        std::uint32_t last = 0;
        for (std::uint64_t p = ScanStart(w.header, s.Skip); p < w.length; p += fs) {
            const auto offset = static_cast<std::uint32_t>(p);
            const std::uint32_t pct =
                step ? offset / step : static_cast<std::uint32_t>(p * 100 / w.length);
            if (pct != last) {
                last = pct;
                ReportProgress(d, static_cast<int>(pct), false);
            }
            for (int ch = 0; ch < 2; ++ch)
                if (slots[ch] == 0 &&
                    static_cast<std::int32_t>(w.SampleMagnitude(offset, ch)) > threshold)
                    slots[ch] = w.SamplePosition(offset, ch);
        }
    }
    ReportProgress(d, 100, false);
    return slots;
}

TEST(AnalyzeWave, MatchesThePlainLoopOnRandomWaves) {
    testing::RandomWaves random(20240601);
    for (int i = 0; i < 300; ++i) {
        TestWave wave = random.Make(i);
        const MeterSettings s = Settings(random.Pick(3) == 0 ? random.Pick(2) : random.Pick(100),
                                         random.Pick(3) == 0 ? 0 : random.Pick(40));
        const int threshold = DetectionThreshold(s.Noise, wave.Header().wBitsPerSample == 8);
        const auto length = static_cast<std::uint32_t>(wave.Bytes().size());
        for (std::uint32_t k = random.Pick(6); k > 0; --k)
            random.Spike(wave, threshold - 1 + static_cast<int>(random.Pick(3)), length);
        RecordingDisplay expectedDisplay;
        std::array<std::uint32_t, 2> expected = PlainScan(wave.View(), s, expectedDisplay);
        const ScanRun run = Analyze(wave, s);
        const std::uint32_t fs = wave.Frame();
        if (fs != 0 && wave.Header().nSamplesPerSec != 0) {
            expected[0] /= fs;
            if (expected[0] != 0)
                expected[1] /= fs;
        }
        ASSERT_EQ(run.markPos, expected) << "case " << i;
        ASSERT_EQ(run.display.moves, expectedDisplay.moves) << "case " << i;
        ASSERT_EQ(run.display.queries, expectedDisplay.queries) << "case " << i;
        // Without progress and texts (listening's windows): the same result once its texts
        // are formed, and none formed before.
        std::array<std::uint32_t, 2> marks{7, 7};
        AnalysisResult figures = AnalyzeWaveFigures(wave.View(), s, marks);
        ASSERT_EQ(marks, run.markPos) << "case " << i;
        EXPECT_TRUE(figures.speedText.empty()) << "case " << i;
        FormResultTexts(figures);
        ExpectSameResult(figures, run.result);
    }
}

} // namespace
} // namespace tarvik
