/*
 * Measures how well simulated shots are timed under a chosen disturbance, such as an echo, hum or
 * an uncorrected card delay. RunCondition draws a shot, alters its specification for the condition
 * and hands it to Score, which renders it, times it and compares the speed with the true one;
 * Summarise turns the scored shots into percentages. Conditions with a fixed pair of sensors keep
 * one set-up for a session of shots and, where they calibrate, do so at its start. A single random
 * generator runs through all of this, so adding or reordering a draw changes every later shot of a
 * run.
 */
#include "ShotConditions.h"

#include "core/Analysis.h"
#include "core/Calibration.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tarvik::testing {
namespace {

constexpr std::uint32_t kSkipMs = 20;
constexpr int kSessionShots = 20; // shots measured after one calibration of a fixed pair
constexpr int kSeriesShots = 10;  // shots each way of a swapped series
// Relative standard deviation of the calibration shots' speeds, 0.5 %. The scored shots of a
// session spread by 2 %, set in RunCondition.
constexpr double kSpeedSpread = 0.005;

double Uniform(std::mt19937& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

// A second sensor unlike the first: pitch within 15 %, decay 0.7-1.4 times.
Impulse Unlike(const Impulse& p, std::mt19937& rng) {
    // The rise time is copied unchanged.
    Impulse q = p;
    q.frequencyHz *= Uniform(rng, 0.85, 1.15);
    q.decayS *= Uniform(rng, 0.7, 1.4);
    return q;
}

Impulse AnyImpulse(std::mt19937& rng) {
    // Braces evaluate their items from left to right, so frequency, rise and decay are drawn in a
    // fixed order; function arguments would not promise that.
    return {Uniform(rng, 2000, 6000), Uniform(rng, 10e-6, 100e-6), Uniform(rng, 0.2e-3, 1e-3)};
}

// The set-up a session keeps: the two sensors and the card's skew.
struct Setup {
    Impulse sensor0, sensor1;
    double skew = 0;
};

// A shot of the set-up over `distance` at `speed`; `swapped` puts channel 0's sensor second
// on the path (each sensor keeps its cable and input).
ShotSpec SetupShot(const ShotDraw& base, const Setup& setup, double speed, bool swapped) {
    ShotSpec s = base.spec;
    s.impulse0 = setup.sensor0;
    s.impulse1 = setup.sensor1;
    s.skew = setup.skew;
    // In samples and not rounded: 1 m at 100 m/s and 48,000 Hz is 480.
    const double flight = base.distance / speed * s.rate;
    s.flight = swapped ? -flight : flight;
    // Swapped, channel 0 hears the shot last. Moving its arrival back by the flight puts channel
    // 1's impulse where channel 0's was, so the first impulse keeps its place in the recording.
    if (swapped)
        s.arrival0 += flight;
    // Leaves 15 ms after the later impulse. With a negative flight that is channel 0's own,
    // already moved, hence the 0.
    s.frames = static_cast<std::uint32_t>(s.arrival0 + std::max(0.0, s.flight) + 0.015 * s.rate);
    return s;
}

// The skew a swapped series (or pair, with one shot each way) finds for the set-up, shots
// spread in speed as a gun's are.
SkewSetting Calibrate(const Setup& setup, const ShotDraw& base, int each, std::mt19937& rng) {
    std::vector<DelayEstimate> series, swapped;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < each; ++i) {
            std::normal_distribution<double> spread(1, kSpeedSpread);
            const ShotSpec s = SetupShot(base, setup, base.speed * spread(rng), side == 1);
            const DelayEstimate e = EstimateDelay(RenderShot(s, rng).wave.View(), kSkipMs);
            // Shots without an estimate are dropped, so either side may hold fewer than `each`.
            if (e.found)
                (side == 0 ? series : swapped).push_back(e);
        }
    const SkewEstimate skew = SkewFromSwappedSeries(series, swapped);
    // A failed calibration gives the same default setting as the conditions that set no skew.
    return skew.found ? SkewSetting{skew.skew, skew.error, true, skew.onsetOffset} : SkewSetting{};
}

std::uint32_t NoiseLevel(const SimulatedShot& shot) {
    // Doubled, so that the threshold measurement has a margin over the shot's loudest noise
    // sample.
    return NoiseFromMagnitude(2 * shot.loudestNoise, false);
}

ScoredShot Score(const ShotSpec& spec, double distance, const SkewSetting& skew,
                 std::mt19937& rng) {
    const SimulatedShot shot = RenderShot(spec, rng);
    // The measurement takes whole millimetres, so the true speed is worked out from the same
    // rounded distance; otherwise the rounding would count as a timing error.
    const auto mm = static_cast<std::uint32_t>(std::lround(distance * 1000));
    ScoredShot r;
    r.truth = mm / 1000.0 / (std::abs(spec.flight) / spec.rate);
    r.expectReversed = spec.flight < 0;
    MeterSettings settings;
    settings.Noise = NoiseLevel(shot);
    settings.Skip = kSkipMs;
    settings.Distance = mm;
    std::array<std::uint32_t, 2> mark{};
    SilentProgress progress;
    // The threshold result goes into PreciseSpeed as the figure to agree or disagree with.
    const AnalysisResult t = AnalyzeWave(shot.wave.View(), settings, mark, progress);
    r.estimate = EstimateDelay(shot.wave.View(), settings.Skip);
    r.flight = spec.flight;
    const PreciseResult p = PreciseSpeed(r.estimate, skew, spec.rate, settings.Distance, t);
    if (!p.measured)
        return r;
    // A shot that was not measured has already returned, with its truth, flight and estimate
    // filled in but no error.
    r.measured = true;
    r.error = (p.speed - r.truth) / r.truth;
    r.covered = std::abs(p.speed - r.truth) <= p.speedError;
    r.agrees = p.agrees;
    r.warning = p.warning;
    r.reversed = p.reversed;
    return r;
}

} // namespace

const std::vector<ConditionInfo>& Conditions() {
    // The labels repeat numbers set elsewhere, such as kSeriesShots in "10 + 10" and the ranges in
    // RunCondition, and must be changed along with them.
    static const std::vector<ConditionInfo> all = {
        {Condition::Clean, "clean: like sensors, skew measured"},
        {Condition::CleanNoSkew, "clean: like sensors, no skew measured"},
        {Condition::UnlikePair, "unlike fixed pair (pitch +-15 %, decay x0.7-1.4), uncalibrated"},
        {Condition::UnlikeCalibrated, "the same pair calibrated from a swapped series (10 + 10)"},
        {Condition::UnlikeShotToShot, "sensors ringing on their own (2-6 kHz, 0.2-1 ms each)"},
        {Condition::SkewHalfUnset, "card skew 0.5 sample, no skew set"},
        {Condition::SkewOneUnset, "card skew 1 sample, no skew set"},
        {Condition::SkewFromPair, "skew from one swapped pair, 0.5 % apart in speed"},
        {Condition::SkewFromSeries, "skew from a swapped series (10 + 10), 0.5 % spread"},
        {Condition::Echo, "echo on one channel, 30-60 % at 0.3-2 ms"},
        {Condition::Reversed, "one sensor wired the other way round"},
        {Condition::Hum, "50 Hz hum of 10-30 %"},
        {Condition::LowRate, "22,050 Hz"},
        {Condition::Clipped, "one channel clipped at 2-4x full scale"},
    };
    return all;
}

std::vector<ScoredShot> RunCondition(Condition condition, int shots, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<ScoredShot> scored;
    // A skew known to be zero within 0.02 sample, unlike the default setting, which stands for no
    // skew measured.
    const SkewSetting measuredZero{0, 0.02, true};
    Setup setup;
    SkewSetting sessionSkew;
    ShotDraw sessionBase;
    for (int i = 0; i < shots; ++i) {
        const std::uint32_t rate =
            condition == Condition::LowRate ? 22050 : (i % 2 == 0 ? 44100 : 48000);
        const double snr = Uniform(rng, 30, 40);
        ShotDraw d = DrawShot(rate, snr, rng);
        // A reference into d, so the changes made below are what Score receives.
        ShotSpec& s = d.spec;
        SkewSetting skew = measuredZero;
        // True at shots 0, 20, 40 and so on; shot 0 fills the set-up before anything reads it.
        const bool newSession = i % kSessionShots == 0;
        switch (condition) {
        case Condition::Clean:
        case Condition::LowRate:
            break;
        case Condition::CleanNoSkew:
            skew = {};
            break;
        case Condition::UnlikePair:
        case Condition::UnlikeCalibrated:
        case Condition::SkewFromSeries:
        case Condition::SkewFromPair:
            if (newSession) {
                setup.sensor0 = AnyImpulse(rng);
                setup.sensor1 =
                    condition == Condition::UnlikePair || condition == Condition::UnlikeCalibrated
                        ? Unlike(setup.sensor0, rng)
                        : setup.sensor0;
                setup.skew = Uniform(rng, 0, 1);
                // No card delay here, which leaves the unlike sensors as the only mismatch between
                // the channels.
                if (condition == Condition::UnlikePair)
                    setup.skew = 0;
                sessionBase = d;
                sessionSkew =
                    condition == Condition::UnlikePair
                        ? SkewSetting{}
                        : Calibrate(setup, d,
                                    condition == Condition::SkewFromPair ? 1 : kSeriesShots, rng);
            }
            // The set-up keeps its distance; the gun its speed, within its spread.
            d.distance = sessionBase.distance;
            // Replaces the whole specification drawn above, so apart from speed the session's
            // shots follow its first draw.
            s = SetupShot(sessionBase, setup,
                          sessionBase.speed * std::normal_distribution<double>(1, 0.02)(rng),
                          false);
            skew = sessionSkew;
            break;
        case Condition::UnlikeShotToShot:
            s.impulse1 = AnyImpulse(rng);
            // With the rise shared, only pitch and decay differ between the sensors.
            s.impulse1.riseS = s.impulse0.riseS;
            skew = {};
            break;
        case Condition::SkewHalfUnset:
            s.skew = 0.5;
            skew = {};
            break;
        case Condition::SkewOneUnset:
            s.skew = 1;
            skew = {};
            break;
        case Condition::Echo:
            s.echoChannel = i % 2;
            s.echoGain = Uniform(rng, 0.3, 0.6);
            s.echoDelayS = Uniform(rng, 0.3e-3, 2e-3);
            // Lengthens the recording by the echo's delay, 96 frames for 2 ms at 48,000 Hz, so the
            // echo has as much room as the impulse.
            s.frames += static_cast<std::uint32_t>(s.echoDelayS * rate);
            break;
        case Condition::Reversed:
            // This turns the signal's sign, not the direction of flight, so Score still expects a
            // shot that is not reversed.
            s.inverted1 = true;
            break;
        case Condition::Hum:
            s.humShare = Uniform(rng, 0.1, 0.3);
            s.humPhase0 = Uniform(rng, 0, 2 * std::numbers::pi);
            s.humPhase1 = Uniform(rng, 0, 2 * std::numbers::pi);
            break;
        case Condition::Clipped:
            s.overdriveChannel = i % 2;
            s.overdrive = Uniform(rng, 2, 4);
            break;
        }
        // Skipped shots make the result shorter than `shots`.
        if (s.frames == 0)
            continue;
        scored.push_back(Score(s, d.distance, skew, rng));
    }
    return scored;
}

// Of 100 shots with 90 measured, 10 of them warned, and 76 of the other 80 within their own error,
// the measured share is 90 %, the warned share 11.1 % and the coverage 95 %.
ConditionSummary Summarise(const std::vector<ScoredShot>& shots) {
    ConditionSummary c;
    c.shots = static_cast<int>(shots.size());
    int measured = 0, unwarned = 0, covered = 0, warned = 0, silent = 0, off = 0, right = 0;
    double sum2 = 0;
    for (const ScoredShot& s : shots) {
        if (!s.measured)
            continue;
        ++measured;
        sum2 += s.error * s.error;
        // The error is a fraction, so this means more than 1 % off.
        const bool isOff = std::abs(s.error) > 0.01;
        off += isOff;
        right += s.reversed == s.expectReversed;
        // Warned shots leave here, after counting towards the r.m.s. error, the share that is off
        // and the direction, but before coverage and the silent errors.
        if (!s.warning.empty()) {
            ++warned;
            continue;
        }
        ++unwarned;
        covered += s.covered;
        // Off by more than 1 % with neither a warning nor a disagreement to show it.
        if (isOff && s.agrees) {
            ++silent;
            c.worst = std::max(c.worst, 100 * std::abs(s.error));
        }
    }
    // At least 1, so an empty list gives a measured share of 0 instead of 0 / 0.
    const double n = std::max(1, c.shots);
    c.measuredShare = 100 * measured / n;
    // NAN marks a figure with no shots behind it, which a 0 would pass off as a perfect result.
    // Errors of 0.003 and 0.004 give 0.35 %.
    c.rms = measured ? 100 * std::sqrt(sum2 / measured) : NAN;
    c.coveredUnwarned = unwarned ? 100.0 * covered / unwarned : NAN;
    c.warnedShare = measured ? 100.0 * warned / measured : NAN;
    c.silentOff = measured ? 100.0 * silent / measured : NAN;
    c.offAny = measured ? 100.0 * off / measured : NAN;
    c.directionRight = measured ? 100.0 * right / measured : NAN;
    return c;
}

} // namespace tarvik::testing
