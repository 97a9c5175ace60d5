#include "core/PreciseTiming.h"

#include "MeasureTestSupport.h"
#include "ShotSimulation.h"
#include "core/Analysis.h"
#include "core/BandPass.h"
#include "core/Calibration.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <vector>

namespace tarvik {
namespace {

using testing::DrawShot;
using testing::RenderShot;
using testing::ShotSpec;
using testing::SimulatedShot;
using testing::TestWave;

constexpr std::uint32_t kSkipMs = 20; // the simulated shots begin 30 ms in

AnalysisResult ThresholdFigure(const SimulatedShot& shot, std::uint32_t noise,
                               std::uint32_t distanceMm = 1000) {
    MeterSettings s;
    s.Noise = noise;
    s.Skip = kSkipMs;
    s.Distance = distanceMm;
    std::array<std::uint32_t, 2> markPos{};
    SilentProgress progress;
    return AnalyzeWave(shot.wave.View(), s, markPos, progress);
}

// The noise level a calibration of the same card would set: its loudest noise sample.
std::uint32_t CalibratedNoise(const SimulatedShot& shot) {
    return NoiseFromMagnitude(shot.loudestNoise, false);
}

TEST(ZeroPhaseBandPass, PassesTheImpulsesBandAndKeepsTheirPlace) {
    const double rate = 48000;
    const ZeroPhaseBandPass filter(1500, 8000, rate);
    struct Case {
        double hz;
        double minGain, maxGain;
    } cases[] = {{100, 0, 0.01}, {4000, 0.9, 1.05}, {20000, 0, 0.05}};
    for (const auto& c : cases) {
        std::vector<double> x(4800);
        for (std::size_t n = 0; n < x.size(); ++n)
            x[n] = std::sin(2 * std::numbers::pi * c.hz * static_cast<double>(n) / rate);
        filter.Apply(x);
        double top = 0;
        for (std::size_t n = 1200; n < 3600; ++n) // away from the start-up at either end
            top = std::max(top, std::abs(x[n]));
        EXPECT_GE(top, c.minGain) << c.hz;
        EXPECT_LE(top, c.maxGain) << c.hz;
    }
    // Forward and backward: the response to an impulse is symmetric about it.
    std::vector<double> impulse(801, 0.0);
    impulse[400] = 1;
    filter.Apply(impulse);
    for (std::size_t k = 1; k < 200; ++k)
        EXPECT_NEAR(impulse[400 - k], impulse[400 + k], 1e-9) << k;
    // Low rates keep a band below their Nyquist frequency.
    const ZeroPhaseBandPass low(1500, 8000, 8000);
    EXPECT_LE(low.HighHz(), 3200);
    EXPECT_LT(low.LowHz(), low.HighHz());
}

// The claims over the spread of shots: inside its own error in at least 95 % of shots, and
// an r.m.s. speed error of at most 0.1 %, at 30 and 40 dB, 44.1 and 48 kHz, 80-330 m/s over
// 0.1-1 m, gains up to 2 apart. The threshold figure of the same shots is far coarser; it is
// checked too, so that a change that broke the simulation (and made both look alike) shows.
// The standard deviation behind the error must fit the errors met: about two thirds of the
// shots inside one sigma, neither far more (too cautious) nor far fewer (too bold). The onsets'
// difference, the second estimate whose error widens the figure's where the shapes differ,
// must lie within its own error as well, and that error must not be so wide that a sixth of it
// still holds nearly every shot.
TEST(PreciseSimulation, WithinItsOwnErrorAndAPerMilleOverTheSpread) {
    constexpr int kShots = 50;
    int withinSigma = 0, all = 0, onsetWithin = 0, onsetWithinSixth = 0;
    struct Row {
        std::uint32_t rate;
        double snrDb;
    } rows[] = {{44100, 40}, {44100, 30}, {48000, 40}, {48000, 30}};
    for (const auto& row : rows) {
        std::mt19937 rng(row.rate + static_cast<std::uint32_t>(row.snrDb));
        int within = 0, measured = 0;
        double precise2 = 0, threshold2 = 0;
        for (int i = 0; i < kShots; ++i) {
            const auto draw = DrawShot(row.rate, row.snrDb, rng);
            const SimulatedShot shot = RenderShot(draw.spec, rng);
            const auto mm = static_cast<std::uint32_t>(std::lround(draw.distance * 1000));
            const double truth = mm / 1000.0 / (draw.spec.flight / row.rate);
            const AnalysisResult t = ThresholdFigure(shot, 2 * CalibratedNoise(shot), mm);
            ASSERT_EQ(t.outcome, AnalysisResult::Outcome::Measured);
            threshold2 += std::pow((t.speed - truth) / truth, 2);
            const DelayEstimate e = EstimateDelay(shot.wave.View(), kSkipMs);
            const PreciseResult p = PreciseSpeed(e, 0, row.rate, mm, t);
            if (!p.measured)
                continue;
            ++measured;
            within += std::abs(p.delay - draw.spec.flight) <= p.delayError;
            withinSigma += std::abs(p.delay - draw.spec.flight) <= e.sigma;
            onsetWithin += std::abs(e.onsetDelay - draw.spec.flight) <= e.onsetError;
            onsetWithinSixth += std::abs(e.onsetDelay - draw.spec.flight) <= e.onsetError / 6;
            ++all;
            precise2 += std::pow((p.speed - truth) / truth, 2);
        }
        const double preciseRms = 100 * std::sqrt(precise2 / kShots);
        const double thresholdRms = 100 * std::sqrt(threshold2 / kShots);
        SCOPED_TRACE(::testing::Message() << row.rate << " Hz, " << row.snrDb << " dB");
        EXPECT_EQ(measured, kShots);
        EXPECT_GE(within, kShots * 95 / 100);
        EXPECT_LE(preciseRms, 0.1);
        EXPECT_GT(thresholdRms, 0.3);
    }
    EXPECT_GE(withinSigma, all * 55 / 100) << withinSigma << " of " << all;
    EXPECT_LE(withinSigma, all * 80 / 100) << withinSigma << " of " << all;
    EXPECT_GE(onsetWithin, all * 95 / 100) << onsetWithin << " of " << all;
    EXPECT_LE(onsetWithinSixth, all * 70 / 100) << onsetWithinSixth << " of " << all;
}

// One sensor's impulse on both inputs, with the card adding a delay to channel 1: the
// measured delay is that skew; two shots with the cables swapped give it as half their sum.
TEST(Skew, MeasuredFromOneSignalOnBothInputsOrFromASwappedPair) {
    std::mt19937 rng(11);
    for (double skew : {-1.3, 0.0, 0.6, 1.0}) {
        SCOPED_TRACE(skew);
        ShotSpec y;
        y.snrDb = 40;
        y.flight = 0;
        y.skew = skew;
        y.gain1 = 0.8;
        const DelayEstimate same = EstimateDelay(RenderShot(y, rng).wave.View(), kSkipMs);
        const SkewEstimate fromY = SkewFromSameSignal(same);
        ASSERT_TRUE(fromY.found);
        EXPECT_NEAR(fromY.skew, skew, fromY.error);
        EXPECT_LT(fromY.error, 0.2);

        ShotSpec a = y;
        a.flight = 87.37;
        ShotSpec b = a;
        b.flight = -a.flight;
        b.gain1 = 1 / a.gain1;
        const SkewEstimate fromPair =
            SkewFromSwappedPair(EstimateDelay(RenderShot(a, rng).wave.View(), kSkipMs),
                                EstimateDelay(RenderShot(b, rng).wave.View(), kSkipMs));
        ASSERT_TRUE(fromPair.found);
        EXPECT_NEAR(fromPair.skew, skew, fromPair.error);
    }
    EXPECT_FALSE(SkewFromSameSignal(DelayEstimate{}).found);
    EXPECT_FALSE(SkewFromSwappedPair(DelayEstimate{true, 1, 0.1}, DelayEstimate{}).found);
}

// Sensors that ring very differently correlate almost as well on a peak 1.4 samples before the
// flight's end and a trough 2.3 after it, and one shot in six of a swapped series took the
// trough. The series keeps the extremum most of its shots took (at its onset offset, the
// delay less the onsets' difference), times every one of its shots on it, and a later shot
// that took the trough is timed on the peak again; fewer than three shots keep none.
TEST(Skew, ASeriesKeepsTheExtremumMostOfItsShotsTook) {
    auto shot = [](double flight, bool onTrough) {
        DelayEstimate e;
        e.found = true;
        e.onsetDelay = flight + 0.2;
        e.extrema = {{flight - 8.6, 0.02, 0.11, false},
                     {flight - 1.4, 0.02, 0.11, false},
                     {flight + 2.3, 0.03, 0.14, true}};
        const DelayEstimate::Extremum& taken = e.extrema[onTrough ? 2 : 1];
        e.delay = taken.lag;
        e.sigma = taken.sigma;
        e.error = taken.error;
        e.inverted = taken.inverted;
        return e;
    };
    const std::vector<DelayEstimate> series = {shot(100, false), shot(100.5, true),
                                               shot(99.5, false)};
    const std::vector<DelayEstimate> swapped = {shot(-100, false), shot(-99.7, false),
                                                shot(-100.3, false)};
    const SkewEstimate found = SkewFromSwappedSeries(series, swapped);
    ASSERT_TRUE(found.found);
    EXPECT_NEAR(found.onsetOffset, -1.6, 1e-9);
    EXPECT_NEAR(found.skew, -1.4, 1e-9); // the trough would have moved it by 0.6
    EXPECT_EQ(found.shots, 3);

    const DelayEstimate later = shot(120.25, true);
    const SkewSetting kept{found.skew, found.error, true, found.onsetOffset};
    const PreciseResult p = PreciseSpeed(later, kept, 48000, 1000, AnalysisResult{});
    ASSERT_TRUE(p.measured);
    EXPECT_NEAR(p.delay, 120.25, 1e-9);
    // Without the offset the shot stays on the extremum it took.
    EXPECT_NEAR(PreciseSpeed(later, SkewSetting{found.skew, found.error, true}, 48000, 1000,
                             AnalysisResult{})
                    .delay,
                120.25 + 3.7, 1e-9);

    // A series whose shots mostly took the trough keeps it, and the shots timed on it are not
    // told that a sensor is wired the other way round; without the series they are.
    const std::vector<DelayEstimate> onTroughs = {shot(100, true), shot(100.5, true),
                                                  shot(99.5, false)};
    const std::vector<DelayEstimate> swappedOnTroughs = {shot(-100, true), shot(-99.7, true),
                                                         shot(-100.3, true)};
    const SkewEstimate troughs = SkewFromSwappedSeries(onTroughs, swappedOnTroughs);
    ASSERT_TRUE(troughs.found);
    EXPECT_NEAR(troughs.onsetOffset, 2.1, 1e-9);
    const PreciseResult calibrated =
        PreciseSpeed(later, SkewSetting{troughs.skew, troughs.error, true, troughs.onsetOffset},
                     48000, 1000, AnalysisResult{});
    ASSERT_TRUE(calibrated.measured);
    EXPECT_NEAR(calibrated.delay, 120.25, 1e-9);
    EXPECT_EQ(calibrated.warningId, 0u) << calibrated.warning;
    EXPECT_EQ(PreciseSpeed(later, SkewSetting{troughs.skew, troughs.error, true}, 48000, 1000,
                           AnalysisResult{})
                  .warningId,
              static_cast<std::uint32_t>(IDS_PRECISE_WARN_INVERTED));

    EXPECT_TRUE(std::isnan(SkewFromSwappedSeries({series[0]}, {swapped[0]}).onsetOffset));
    EXPECT_NEAR(SkewFromSwappedSeries({series[1]}, {swapped[0]}).skew, (102.8 - 101.4) / 2, 1e-9);
}

// A card that delays channel 1 by one sample: the delay is a sample long until the skew is
// set, and the flight, either way round, afterwards.
TEST(Skew, TheSettingTakesTheCardsDelayOff) {
    std::mt19937 rng(5);
    for (double flight : {52.25, -52.25}) {
        ShotSpec spec;
        spec.snrDb = 40;
        spec.flight = flight;
        spec.skew = 1;
        const DelayEstimate e = EstimateDelay(RenderShot(spec, rng).wave.View(), kSkipMs);
        ASSERT_TRUE(e.found);
        const AnalysisResult none{};
        const PreciseResult raw = PreciseSpeed(e, 0, spec.rate, 1000, none);
        const PreciseResult set = PreciseSpeed(e, 1, spec.rate, 1000, none);
        EXPECT_GT(std::abs(raw.delay - flight), 0.9) << flight;
        EXPECT_NEAR(set.delay, flight, set.delayError) << flight;
        EXPECT_NEAR(set.speed, 48000 / std::abs(flight), set.speedError) << flight;
        EXPECT_GT(set.speed, 0);
        EXPECT_NEAR(set.mark1 - set.mark0, flight, set.delayError);
    }
}

// Hum at 30 % of a short 6 kHz impulse that arrives where the hum crosses zero: on the raw
// samples a pair of blocks at a crest of the hum holds twice the impulse's energy, so the
// impulse must be sought on the high-passed samples. Both directions, channel 1's hum at two
// phases.
TEST(EstimateDelay, AHumCrestDoesNotOutweighTheImpulse) {
    std::mt19937 rng(11);
    for (double flight : {133.4, -133.4}) {
        for (double phase1 : {0.0, std::numbers::pi / 2}) {
            SCOPED_TRACE(::testing::Message() << flight << " " << phase1);
            ShotSpec spec;
            spec.snrDb = 40;
            spec.frames = 48000;
            spec.arrival0 = 24000 + (flight < 0 ? -flight : 0);
            spec.flight = flight;
            spec.impulse0 = spec.impulse1 = testing::Impulse{6000, 20e-6, 0.2e-3};
            spec.humShare = 0.3;
            spec.humPhase1 = phase1;
            const DelayEstimate e = EstimateDelay(RenderShot(spec, rng).wave.View(), kSkipMs);
            ASSERT_TRUE(e.found);
            EXPECT_NEAR(e.delay, flight, std::max(e.error, 0.2));
            EXPECT_NEAR(e.onset0, spec.arrival0, 10);
        }
    }
}

// An echo on one channel is seen whether it arrives after the ringing has died (a second rise)
// or while it rings, adding to or taking from it (a step in the ratio of the two channels'
// envelopes); the ringing of like sensors, and of unlike ones whose envelopes' ratio changes
// steadily, is no echo. Five noise draws a case.
TEST(EstimateDelay, AnEchoIsSeenAndRingingIsNot) {
    struct Case {
        const char* name;
        double frequencyHz, decayS;
        double pitch1, decay1; // channel 1's sensor against channel 0's
        int echoChannel;
        double echoGain, echoDelayS;
        bool echo;
    } cases[] = {
        {"like sensors", 4000, 0.5e-3, 1, 1, 1, 0, 0, false},
        {"like, low and long", 2000, 1e-3, 1, 1, 1, 0, 0, false},
        {"unlike: higher, faster", 4000, 0.5e-3, 1.15, 0.7, 1, 0, 0, false},
        {"unlike: lower, slower", 3000, 0.6e-3, 0.85, 1.4, 1, 0, 0, false},
        {"echo after the ringing", 5000, 0.2e-3, 1, 1, 1, 0.4, 1.5e-3, true},
        {"echo into the ringing, channel 0", 2825, 0.82e-3, 1, 1, 0, 0.5, 0.3e-3, true},
        {"echo into the ringing, channel 1", 5528, 0.79e-3, 1, 1, 1, 0.52, 0.32e-3, true},
        {"echo into the ringing, slower", 3948, 0.67e-3, 1, 1, 0, 0.38, 0.54e-3, true},
    };
    std::mt19937 rng(23);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int draw = 0; draw < 5; ++draw) {
            ShotSpec spec;
            spec.snrDb = 35;
            spec.rate = 48000;
            spec.flight = 60.3;
            spec.impulse0 = testing::Impulse{c.frequencyHz, 30e-6, c.decayS};
            spec.impulse1 = testing::Impulse{c.frequencyHz * c.pitch1, 30e-6, c.decayS * c.decay1};
            spec.echoChannel = c.echoChannel;
            spec.echoGain = c.echoGain;
            spec.echoDelayS = c.echoDelayS;
            const DelayEstimate e = EstimateDelay(RenderShot(spec, rng).wave.View(), kSkipMs);
            ASSERT_TRUE(e.found);
            EXPECT_EQ(e.echo, c.echo) << "draw " << draw;
        }
    }
}

// A lone noise sample above a calibrated threshold before the shot sets the threshold figure
// off early, on either channel; the precise figure stays with the shot and the two disagree.
// Without the sample they agree.
TEST(Agreement, AnEarlyTriggerOfTheThresholdFigureIsFlagged) {
    struct Case {
        int spike;
        int channel;
        bool agrees;
    } cases[] = {{0, 0, true}, {3000, 0, false}, {-3000, 1, false}};
    for (const auto& c : cases) {
        std::mt19937 rng(21);
        ShotSpec spec;
        spec.snrDb = 40;
        spec.flight = 120.6;
        spec.spike = c.spike;
        spec.spikeChannel = c.channel;
        spec.spikeFrame = 1300; // 4 ms before channel 0's impulse
        const SimulatedShot shot = RenderShot(spec, rng);
        const AnalysisResult t = ThresholdFigure(shot, 2 * CalibratedNoise(shot));
        ASSERT_EQ(t.outcome, AnalysisResult::Outcome::Measured);
        if (c.spike != 0) { // the threshold figure itself is the one it always was
            EXPECT_EQ(c.channel == 0 ? t.i1 : t.i2, spec.spikeFrame);
        }
        MeterSettings s;
        s.Skip = kSkipMs;
        const PreciseResult p = MeasurePrecise(shot.wave.View(), s, 0, t);
        ASSERT_TRUE(p.measured);
        EXPECT_NEAR(p.delay, spec.flight, p.delayError);
        EXPECT_EQ(p.agrees, c.agrees) << c.spike << " on " << c.channel;
    }
}

TEST(Agreement, RangesThatTouchAgree) {
    EXPECT_TRUE(SpeedsAgree(100, 1, 102, 1));
    EXPECT_TRUE(SpeedsAgree(102, 1, 100, 1.5));
    EXPECT_FALSE(SpeedsAgree(100, 1, 102.01, 1));
    EXPECT_FALSE(SpeedsAgree(300, 5, 150, 0.1));
}

// Waves that hold no usable impulse give no estimate, and nothing is read outside the data
// (each wave's buffer is exactly its length, so AddressSanitizer would tell).
TEST(EstimateDelay, WavesWithoutRoomForTheWindowsGiveNoEstimate) {
    struct Case {
        const char* name;
        std::uint16_t bits, channels;
        std::uint32_t rate, length;
    } cases[] = {
        {"empty", 16, 2, 48000, 0},
        {"one frame", 16, 2, 48000, 4},
        {"shorter than the skip", 16, 2, 48000, 3000},
        {"silence", 16, 2, 48000, 48000},
        {"silent 8-bit", 8, 2, 48000, 24000},
        {"no rate", 16, 2, 0, 4800},
        {"no frames", 2, 2, 48000, 4800},
        {"odd length, 12-bit frames", 12, 2, 44100, 30001},
        {"mono", 16, 1, 48000, 9601},
    };
    for (const auto& c : cases) {
        TestWave wave(c.bits, c.channels, c.rate, c.length);
        if (c.rate == 0)
            wave.Header().nSamplesPerSec = 0;
        const DelayEstimate e = EstimateDelay(wave.View(), kSkipMs);
        EXPECT_FALSE(e.found) << c.name;
        const PreciseResult p = PreciseSpeed(e, 0, c.rate, 1000, AnalysisResult{});
        EXPECT_FALSE(p.measured) << c.name;
        EXPECT_TRUE(p.agrees) << c.name;
    }
}

// A header may claim any rate; the windows are lengths of time, and at a rate no card has they
// would outgrow any wave (the fuzz targets cap what one input may allocate).
TEST(EstimateDelay, ARateNoCardHasGivesNoEstimate) {
    std::mt19937 rng(4);
    ShotSpec spec;
    spec.snrDb = 40;
    SimulatedShot shot = RenderShot(spec, rng);
    EXPECT_TRUE(EstimateDelay(shot.wave.View(), kSkipMs).found);
    for (std::uint32_t rate : {768001u, 4'000'000'000u}) {
        shot.wave.Header().nSamplesPerSec = rate;
        EXPECT_FALSE(EstimateDelay(shot.wave.View(), 0).found) << rate;
    }
}

// A listening window holds a millisecond before its first impulse; a recording may stop a
// few milliseconds after the last. Both are still timed.
TEST(EstimateDelay, ImpulsesCloseToTheWavesEnds) {
    struct Case {
        double arrival0, flight;
        std::uint32_t frames;
    } cases[] = {{48, 100.3, 2400}, {48, -30.7, 1200}, {3700, -160.2, 4000}, {200, 51.9, 550}};
    std::mt19937 rng(8);
    for (const auto& c : cases) {
        ShotSpec spec;
        spec.snrDb = 40;
        spec.arrival0 = c.arrival0;
        spec.flight = c.flight;
        spec.frames = c.frames;
        spec.gain1 = 0.6;
        const DelayEstimate e = EstimateDelay(RenderShot(spec, rng).wave.View(), 0);
        ASSERT_TRUE(e.found) << c.arrival0 << " " << c.flight;
        EXPECT_NEAR(e.delay, c.flight, e.error) << c.arrival0 << " " << c.flight;
    }
}

// The same shot as an 8-bit recording and in a 12-bit layout (frames of 3 bytes, samples read
// as 16-bit at bytes 0 and 2) still yields the delay, coarser for 8 bits.
TEST(EstimateDelay, EightBitAndOddFrameLayouts) {
    std::mt19937 rng(3);
    ShotSpec spec;
    spec.snrDb = 40;
    spec.flight = -64.4;
    spec.gain1 = 1.6;
    const SimulatedShot shot = RenderShot(spec, rng);
    const WaveView v = shot.wave.View();
    const std::uint32_t frames = v.length / 4;

    TestWave eight(8, 2, spec.rate, frames * 2);
    for (std::uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < 2; ++c) {
            const int s = ReadS16LE(v.data + 4 * f + 2 * c);
            eight.Set(f, c, static_cast<int>(std::lround(s / 256.0)));
        }
    const DelayEstimate e8 = EstimateDelay(eight.View(), kSkipMs);
    ASSERT_TRUE(e8.found);
    EXPECT_NEAR(e8.delay, spec.flight, e8.error);
    EXPECT_LT(e8.error, 0.5);

    // 12-bit frames overlap by one byte, so channel 1 of a frame shares its last byte with
    // channel 0 of the next; only the placement of the reads is checked here.
    TestWave twelve(12, 2, spec.rate, frames * 3);
    const DelayEstimate e12 = EstimateDelay(twelve.View(), kSkipMs);
    EXPECT_FALSE(e12.found); // silence, read through the 3-byte layout without a fault
}

// Inputs on which the fine grid's best point sat at its edge and rounding in a nearly flat
// correlation sent the parabola's vertex anywhere: the refined lag left its search range and
// the slope's stencil read beyond the band-passed stretch (found by the wave fuzz targets,
// kept as their seeds). Each replays the scan target's layout: Distance (u32), Noise (u16),
// Skip (u16), the 36-byte header, the samples in a buffer of exactly their length. Whatever
// is found lies within the search range (0.5 ms either side of the onsets, which lie in the
// wave), with a finite error smaller than the delay it allows.
TEST(EstimateDelay, TheRefinedLagStaysInsideItsSearchRange) {
    namespace fs = std::filesystem;
    int replayed = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(TARVIK_FUZZ_CORPUS) / "wave_scan_fuzz")) {
        if (entry.path().filename().string().rfind("precise-lag-", 0) != 0)
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GE(bytes.size(), 8 + WaveHeader::kSize);
        const std::uint16_t skip = ReadU16LE(bytes.data() + 6);
        const WaveHeader header = WaveHeader::Decode(bytes.data() + 8);
        const std::vector<std::uint8_t> samples(bytes.begin() + 8 + WaveHeader::kSize, bytes.end());
        const WaveView view{samples.data(), static_cast<std::uint32_t>(samples.size()), header};
        const DelayEstimate e = EstimateDelay(view, skip);
        ++replayed;
        if (!e.found)
            continue;
        const double frames = static_cast<double>(samples.size()) / FrameSize(header);
        const double search = 0.5e-3 * header.nSamplesPerSec + 1;
        EXPECT_TRUE(std::isfinite(e.delay) && std::isfinite(e.error));
        EXPECT_LE(std::abs(e.delay), frames + search);
        EXPECT_GE(e.onset0, 0);
        EXPECT_LE(e.onset0, frames);
    }
    EXPECT_GE(replayed, 1);
}

} // namespace
} // namespace tarvik
