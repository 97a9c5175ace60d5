/*
 * Draws random shots and renders them as 16-bit stereo waves whose flight time is known in
 * advance. DrawShot turns a random speed and distance into a ShotSpec; RenderShot turns a
 * ShotSpec, drawn or filled in by hand, into samples. Each impulse is computed from its formula on
 * a grid finer than the frames and filtered down to them, so an arrival can lie between two
 * frames. Both functions advance the caller's generator, so the order of their draws decides which
 * shots a seed gives.
 */
#include "ShotSimulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace tarvik::testing {
namespace {

constexpr int kOversampling = 8;
constexpr int kFilterHalfWidth = 8 * kOversampling; // taps either side, eight output frames
// At 48 kHz the cutoff lies at 0.45 * 48000 = 21.6 kHz, under the 24 kHz above which content would
// fold back.
constexpr double kAntiAliasCutoff = 0.45;           // of the output rate

// Low-pass taps at the oversampled rate: a sinc under a Blackman window, summing to 1.
std::vector<double> AntiAliasTaps() {
    std::vector<double> h(2 * kFilterHalfWidth + 1);
    double sum = 0;
    const double fc = kAntiAliasCutoff / kOversampling;
    for (int m = -kFilterHalfWidth; m <= kFilterHalfWidth; ++m) {
        const double x = 2 * fc * m;
        const double sinc = m == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * m / kFilterHalfWidth) +
                         0.08 * std::cos(2 * std::numbers::pi * m / kFilterHalfWidth);
        h[static_cast<std::size_t>(m + kFilterHalfWidth)] = sinc * w;
        sum += sinc * w;
    }
    for (double& v : h)
        v /= sum;
    return h;
}

double ImpulseAt(const Impulse& p, double t) {
    // Without this the exponentials would grow backwards in time instead of leaving silence before
    // the arrival.
    if (t <= 0)
        return 0;
    return (1 - std::exp(-t / p.riseS)) * std::exp(-t / p.decayS) *
           std::sin(2 * std::numbers::pi * p.frequencyHz * t);
}

// The band-limited impulse arriving at `arrival` (frames), over frames [from, to).
std::vector<double> Render(const Impulse& p, double arrival, double rate, std::int64_t from,
                           std::int64_t to) {
    static const std::vector<double> taps = AntiAliasTaps();
    // The margin of one filter half-width on both sides lets the first and last frame use all
    // their taps without a bounds check in the loop below.
    const std::int64_t gridFrom = from * kOversampling - kFilterHalfWidth;
    const std::int64_t gridTo = to * kOversampling + kFilterHalfWidth;
    std::vector<double> grid(static_cast<std::size_t>(gridTo - gridFrom));
    for (std::int64_t j = gridFrom; j < gridTo; ++j)
        grid[static_cast<std::size_t>(j - gridFrom)] =
            ImpulseAt(p, (static_cast<double>(j) / kOversampling - arrival) / rate);
    std::vector<double> y(static_cast<std::size_t>(to - from));
    for (std::int64_t n = from; n < to; ++n) {
        double sum = 0;
        // Grid index of frame n: the first frame sits at 64, so m from -64 to 64 reads indices 128
        // down to 0. A negative m wraps when cast to size_t, and the unsigned subtraction wraps it
        // back.
        const std::size_t centre = static_cast<std::size_t>(n * kOversampling - gridFrom);
        for (int m = -kFilterHalfWidth; m <= kFilterHalfWidth; ++m)
            sum += taps[static_cast<std::size_t>(m + kFilterHalfWidth)] *
                   grid[centre - static_cast<std::size_t>(m)];
        y[static_cast<std::size_t>(n - from)] = sum;
    }
    return y;
}

// Frames [from, to) of the wave that carry channel `c`'s impulse arriving at `arrival`.
struct Span {
    std::int64_t from, to;
};
Span ImpulseSpan(const Impulse& p, double arrival, double rate, std::uint32_t frames,
                 double extraS = 0) {
    const double length = (10 * p.decayS + extraS) * rate; // down to e^-10 of the peak
    // The filter spreads the impulse up to eight frames ahead of its arrival; ten also cover the
    // fraction cut off by the cast.
    const auto from = std::max<std::int64_t>(0, static_cast<std::int64_t>(arrival) - 10);
    const auto to =
        std::min<std::int64_t>(frames, static_cast<std::int64_t>(arrival + length) + 10);
    // An arrival past the end of the wave gives an empty span, not one of negative length.
    return {from, std::max(from, to)};
}

} // namespace

SimulatedShot RenderShot(const ShotSpec& spec, std::mt19937& rng) {
    const double rate = spec.rate;
    // The skew moves only the recorded arrival; spec.flight stays the true flight time.
    const double arrival1 = spec.arrival0 + spec.flight + spec.skew;
    const double echo0 = spec.echoChannel == 0 ? spec.echoDelayS : 0;
    const double echo1 = spec.echoChannel == 1 ? spec.echoDelayS : 0;
    const Span span0 = ImpulseSpan(spec.impulse0, spec.arrival0, rate, spec.frames, echo0);
    const Span span1 = ImpulseSpan(spec.impulse1, arrival1, rate, spec.frames, echo1);
    std::vector<double> y0 = Render(spec.impulse0, spec.arrival0, rate, span0.from, span0.to);
    std::vector<double> y1 = Render(spec.impulse1, arrival1, rate, span1.from, span1.to);
    double top = 0;
    for (double v : y0)
        top = std::max(top, std::abs(v));
    // Taken from channel 0 before any echo is added, and used for both channels, so an echo comes
    // on top of the peak and gain1 stays relative to channel 0.
    const double scale = top > 0 ? spec.peak / top : 0;
    if (spec.echoGain != 0) {
        const bool on0 = spec.echoChannel == 0;
        std::vector<double>& y = on0 ? y0 : y1;
        const Span& span = on0 ? span0 : span1;
        // Rendered afresh at its own arrival, not copied by whole frames, so the delay may be
        // fractional; the same span keeps the indices of both vectors aligned.
        const std::vector<double> echo = Render(
            on0 ? spec.impulse0 : spec.impulse1,
            (on0 ? spec.arrival0 : arrival1) + spec.echoDelayS * rate, rate, span.from, span.to);
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] += spec.echoGain * echo[i];
    }
    // Comes after the echo so that the echo changes sign with its impulse.
    if (spec.inverted1)
        for (double& v : y1)
            v = -v;
    // Overdrive scales the channel's impulse and noise alike, as a gain set too high would.
    std::array<double, 2> drive{1, 1};
    if (spec.overdrive > 0) {
        double channelTop = 0;
        for (double v : spec.overdriveChannel == 0 ? y0 : y1)
            channelTop = std::max(channelTop, std::abs(v));
        // With a peak of 8000 and an overdrive of 2, the drive is 65534 / 8000, about 8.2, and the
        // impulse would reach twice full scale before the clamp.
        const double peak = scale * channelTop * (spec.overdriveChannel == 0 ? 1 : spec.gain1);
        if (peak > 0)
            drive[static_cast<std::size_t>(spec.overdriveChannel)] = spec.overdrive * 32767 / peak;
    }
    const double humSize = spec.humShare * spec.peak;

    SimulatedShot shot{TestWave(16, 2, spec.rate, spec.frames * 4), 0, 0};
    // A peak of 8000 at 30 dB gives 8000 / 31.6, a sigma of about 253.
    shot.noiseSigma = spec.peak / std::pow(10.0, spec.snrDb / 20);
    std::normal_distribution<double> noise(0, shot.noiseSigma);
    for (std::uint32_t f = 0; f < spec.frames; ++f) {
        for (int c = 0; c < 2; ++c) {
            // Drawn for each sample, inside a span or not, so the noise sequence does not depend
            // on where the impulses lie.
            const double n = noise(rng);
            const Span& span = c == 0 ? span0 : span1;
            double v = n;
            if (f >= span.from && f < span.to) {
                const auto i = static_cast<std::size_t>(f - span.from);
                v += c == 0 ? scale * y0[i] : scale * spec.gain1 * y1[i];
            }
            if (humSize != 0)
                v += humSize * std::sin(2 * std::numbers::pi * spec.humHz * f / rate +
                                        (c == 0 ? spec.humPhase0 : spec.humPhase1));
            v *= drive[static_cast<std::size_t>(c)];
            shot.loudestNoise =
                std::max(shot.loudestNoise, static_cast<std::int32_t>(std::lround(std::abs(n))));
            const long q = std::clamp(std::lround(v), -32768L, 32767L);
            shot.wave.Set(f, c, static_cast<int>(q));
        }
    }
    // Replaces the finished sample, after the loop, so loudestNoise does not include it.
    if (spec.spike != 0)
        shot.wave.Set(spec.spikeFrame, spec.spikeChannel, spec.spike);
    return shot;
}

ShotDraw DrawShot(std::uint32_t rate, double snrDb, std::mt19937& rng) {
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    ShotDraw d;
    d.speed = uniform(80, 330);
    d.distance = uniform(0.1, 1.0);
    ShotSpec& s = d.spec;
    s.rate = rate;
    s.snrDb = snrDb;
    // Braces evaluate their arguments from left to right, which keeps the order of the three draws
    // fixed.
    s.impulse0 = {uniform(2000, 6000), uniform(10e-6, 100e-6), uniform(0.2e-3, 1e-3)};
    s.impulse1 = s.impulse0;
    // Uniform in the exponent, so halving and doubling are equally likely.
    s.gain1 = std::pow(2.0, uniform(-1, 1));
    // For example, 0.5 m at 200 m/s takes 2.5 ms, which is 120 frames at 48 kHz.
    s.flight = d.distance / d.speed * rate;
    // A skip of 20 ms, a little room before the first impulse, the flight and the ringing.
    s.arrival0 = uniform(0.03, 0.035) * rate;
    // The 15 ms after the second arrival hold the longest ringing drawn, ten decays of 1 ms.
    s.frames = static_cast<std::uint32_t>(s.arrival0 + s.flight + 0.015 * rate);
    return d;
}

} // namespace tarvik::testing
