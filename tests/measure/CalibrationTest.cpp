#include "core/Calibration.h"

#include "MeasureTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

using testing::RecordingDisplay;
using testing::TestWave;
using Slots = std::array<std::uint32_t, 2>;

struct ScanRun {
    CalibrationResult result;
    Slots markPos{7, 7};
    RecordingDisplay display;
};

ScanRun Calibrated(const TestWave& wave) {
    ScanRun run;
    run.result = Calibrate(wave.View(), run.markPos, run.display);
    return run;
}

TEST(NoiseFromMagnitude, BothDepths) {
    struct Case {
        std::int32_t e;
        bool eightBit;
        std::uint32_t noise;
    } cases[] = {{0, true, 0},    {5, true, 4},     {10, true, 8},      {13, true, 11},
                 {50, true, 40},  {127, true, 100}, {128, true, 101},   {300, false, 1},
                 {328, false, 1}, {1638, false, 5}, {16383, false, 50}, {32768, false, 100},
                 {0, false, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NoiseFromMagnitude(c.e, c.eightBit), c.noise) << c.e;
}

TEST(SkipFromPositions, MillisecondsOfTheLaterSlot) {
    EXPECT_EQ(SkipFromPositions({88202, 0}, 176400), 500u);
    EXPECT_EQ(SkipFromPositions({1000, 88202}, 176400), 500u);
    EXPECT_EQ(SkipFromPositions({0, 0}, 176400), 0u);
    EXPECT_EQ(SkipFromPositions({200000, 0}, 176400), 1133u); // past the range, unlimited
    EXPECT_EQ(SkipFromPositions({88202, 0}, 0), 0u);          // no byte rate to scale by
    EXPECT_EQ(SkipFromPositions({4'000'000'000u, 0}, 1), std::numeric_limits<std::uint32_t>::max());
}

TEST(Calibrate, TailSetsNoiseAndLeadInSetsSkip) {
    // 10000 bytes of 16-bit stereo: step 100; frame start 2100 is tail, 2096 lead-in.
    TestWave wave(16, 2, 44100, 10000); // 176400 bytes per second
    wave.SetAt(2100, -1000);            // tail, channel 0
    wave.SetAt(9998, 900);              // tail, channel 1 of the last frame
    wave.SetAt(2098, 1001);             // lead-in, channel 1 of frame start 2096
    wave.SetAt(400, 2000);              // lead-in, channel 0
    wave.SetAt(800, 1000);              // lead-in but only equal to e: not recorded
    wave.SetAt(202, 5000);              // channel 1, behind the later position already held
    const ScanRun run = Calibrated(wave);
    EXPECT_EQ(run.result.e, 1000);
    EXPECT_EQ(run.result.noise, 4u); // 1000 x 200/65535 + 0.99
    EXPECT_EQ(run.markPos, (Slots{400, 2098}));
    EXPECT_EQ(run.result.skip, 11u); // 2098 x 1000 / 176400
}

TEST(Calibrate, EightBitPositionsAndFrameZero) {
    TestWave wave(8, 2, 8000, 1000);
    wave.Set(0, 0, 128); // frame 0 is never looked at, however loud
    wave.Set(0, 1, -127);
    wave.Set(400, 1, 13); // tail
    wave.Set(50, 1, 14);  // lead-in, byte 101
    ScanRun run = Calibrated(wave);
    EXPECT_EQ(run.result.e, 13);
    EXPECT_EQ(run.result.noise, 11u);
    EXPECT_EQ(run.markPos, (Slots{0, 101}));
    EXPECT_EQ(run.result.skip, 6u); // 101 x 1000 / 16000

    TestWave silent(8, 2, 8000, 1000);
    silent.Set(0, 0, 128);
    run = Calibrated(silent);
    EXPECT_EQ(run.result.noise, 0u);
    EXPECT_EQ(run.result.skip, 0u);
    EXPECT_EQ(run.markPos, (Slots{0, 0}));

    TestWave loudTail(8, 2, 8000, 1000);
    loudTail.Set(499, 0, 128); // magnitude 128 gives a Noise above the range
    EXPECT_EQ(Calibrated(loudTail).result.noise, 101u);
}

TEST(Calibrate, ProgressCountsDownFromOneHundred) {
    TestWave wave(16, 2, 8000, 10000);
    const ScanRun run = Calibrated(wave);
    // 100 at the opening, 99 for the last frame down to 0 for the first ones; the closing 0
    // finds the bar there already.
    EXPECT_EQ(run.display.queries, 102);
    ASSERT_EQ(run.display.moves.size(), 101u);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(run.display.moves[static_cast<std::size_t>(i)], 100 - i);
    EXPECT_EQ(run.display.status, "Analyzing wave (0% done)");
}

TEST(Calibrate, ShortAndRaggedData) {
    // Under 100 bytes: percentage = offset x 100 / length; 40 bytes make frame start 12 (30 %)
    // tail and 8 (20 %) lead-in.
    TestWave tiny(16, 2, 8000, 40);
    tiny.SetAt(12, 700);
    tiny.SetAt(8, 800);
    ScanRun run = Calibrated(tiny);
    EXPECT_EQ(run.result.e, 700);
    EXPECT_EQ(run.markPos, (Slots{8, 0}));
    EXPECT_EQ(run.display.position, 0);

    // A single frame, and less than one frame: nothing examined.
    for (std::uint32_t length : {4u, 3u, 0u}) {
        TestWave wave(16, 2, 8000, length);
        if (length >= 2)
            wave.SetAt(0, 30000);
        run = Calibrated(wave);
        EXPECT_EQ(run.result.e, 0) << length;
        EXPECT_EQ(run.markPos, (Slots{0, 0})) << length;
        EXPECT_EQ(run.display.position, 0) << length;
    }

    // A trailing partial frame is not examined; the whole frames before it are.
    TestWave ragged(16, 2, 8000, 10003);
    ragged.SetAt(10000, 30000);
    ragged.SetAt(9998, 1200);
    run = Calibrated(ragged);
    EXPECT_EQ(run.result.e, 1200);

    // No frames at all.
    TestWave noFrames(2, 2, 8000, 1000);
    run = Calibrated(noFrames);
    EXPECT_EQ(run.result.e, 0);
    EXPECT_EQ(run.display.position, 0);
}

TEST(Calibrate, SeesASampleAtEveryBlockEdge) {
    // A progress step of three blocks and a bit. A louder tail sample, and a lead-in sample
    // just above e, are each swept over the block edges of one chunk, on either
    // channel; in the lead-in the other channel is either still searched or already holds a
    // later position.
    for (std::uint16_t bits : {8, 16}) {
        const std::uint32_t fs = bits / 4;
        const std::uint32_t step = (3 * 128 + 5) * fs;
        TestWave wave(bits, 2, 8000, 100 * step);
        const int e = bits == 8 ? 50 : 1000;
        wave.Set(60 * step / fs, 0, e);
        for (int channel = 0; channel < 2; ++channel) {
            for (std::uint32_t f : testing::FramesAcrossBlocks(50 * step / fs, step / fs)) {
                wave.Set(f, channel, f % 2 ? e + 7 : -(e + 7));
                ASSERT_EQ(Calibrated(wave).result.e, e + 7) << bits << " bits, frame " << f;
                wave.Set(f, channel, 0);
            }
            const std::uint32_t later = 20 * step / fs - 1;
            for (bool otherFound : {false, true}) {
                if (otherFound)
                    wave.Set(later, 1 - channel, e + 1);
                for (std::uint32_t f : testing::FramesAcrossBlocks(10 * step / fs, step / fs)) {
                    wave.Set(f, channel, f % 2 ? e + 1 : -(e + 1));
                    const ScanRun run = Calibrated(wave);
                    ASSERT_EQ(run.result.e, e);
                    ASSERT_EQ(run.markPos[static_cast<std::size_t>(channel)],
                              f * fs + static_cast<std::uint32_t>(channel) * (bits / 8u))
                        << bits << " bits, channel " << channel << ", frame " << f;
                    wave.Set(f, channel, 0);
                }
                wave.Set(later, 1 - channel, 0);
            }
        }
    }
}

// The backward pass as a plain loop over the whole frames, against which the optimised scan
// is checked on random waves.
CalibrationResult PlainCalibration(const WaveView& w, Slots& slots, ProgressDisplay& d) {
    ReportProgress(d, 100, false);
    const std::uint32_t fs = FrameSize(w.header);
    const std::uint32_t step = w.length / 100;
    slots = {0, 0};
    std::int32_t e = 0;
    std::uint32_t last = 100;
    const std::uint32_t frames = fs ? w.length / fs : 0;
    for (std::int64_t p = std::int64_t{frames} * fs - fs; frames >= 2 && p >= fs; p -= fs) {
        const auto offset = static_cast<std::uint32_t>(p);
        const std::uint32_t pct =
            step ? offset / step
                 : static_cast<std::uint32_t>(std::uint64_t{offset} * 100 / w.length);
        if (pct != last) {
            last = pct;
            ReportProgress(d, static_cast<int>(pct), false);
        }
        for (int ch = 0; ch < 2; ++ch) {
            const auto m = static_cast<std::int32_t>(w.SampleMagnitude(offset, ch));
            if (m <= e)
                continue;
            if (pct > 20)
                e = m;
            else if (slots[ch] == 0)
                slots[ch] =
                    offset + static_cast<std::uint32_t>(ch) * (w.header.wBitsPerSample / 8u);
        }
    }
    ReportProgress(d, 0, false);
    return {NoiseFromMagnitude(e, w.IsEightBit()),
            SkipFromPositions(slots, w.header.nAvgBytesPerSec), e};
}

TEST(Calibrate, MatchesThePlainLoopOnRandomWaves) {
    // One loud tail sample sets e; lead-in samples just below, at and above it test the strict
    // comparison and the latest-position rule.
    testing::RandomWaves random(424242);
    for (int i = 0; i < 300; ++i) {
        TestWave wave = random.Make(i);
        const auto length = static_cast<std::uint32_t>(wave.Bytes().size());
        const int loud =
            static_cast<int>(random.Pick(wave.Header().wBitsPerSample == 8 ? 128 : 32768));
        const std::uint32_t leadIn = length / 5;
        for (std::uint32_t k = random.Pick(2); k > 0; --k)
            random.Spike(wave, loud, length);
        for (std::uint32_t k = random.Pick(6); k > 0; --k)
            random.Spike(wave, loud - 1 + static_cast<int>(random.Pick(3)), leadIn);
        Slots expectedSlots;
        RecordingDisplay expectedDisplay;
        const CalibrationResult expected =
            PlainCalibration(wave.View(), expectedSlots, expectedDisplay);
        const ScanRun run = Calibrated(wave);
        ASSERT_EQ(run.result.e, expected.e) << "case " << i;
        ASSERT_EQ(run.result.noise, expected.noise) << "case " << i;
        ASSERT_EQ(run.result.skip, expected.skip) << "case " << i;
        ASSERT_EQ(run.markPos, expectedSlots) << "case " << i;
        ASSERT_EQ(run.display.moves, expectedDisplay.moves) << "case " << i;
        ASSERT_EQ(run.display.queries, expectedDisplay.queries) << "case " << i;
    }
}

} // namespace
} // namespace tarvik
