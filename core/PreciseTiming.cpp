#include "core/PreciseTiming.h"

#include "core/BandPass.h"
#include "core/Format.h"
#include "res/StringTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

namespace tarvik {
namespace {

// The pass band: the sensors' impulses ring at 2-6 kHz; below 1.5 kHz lie hum and handling
// noise, above 8 kHz mostly white noise of the card.
constexpr double kLowHz = 1500;
constexpr double kHighHz = 8000;

// Rates above this are no sound card's; a header claiming one would make the windows, which
// are lengths of time, longer than any wave.
constexpr double kHighestRate = 768000;

// Frames summed per block by the search for the loudest stretch of each channel; two blocks
// side by side are scored together, so an impulse split over a block edge still counts whole.
constexpr std::uint64_t kEnergyBlock = 32;
// Blocks whose largest magnitude is found together, to bound their energies.
constexpr std::uint64_t kBoundBlocks = 4;

// Lengths in milliseconds, turned into frames at the wave's rate.
constexpr double kBeforeLoudestMs = 20; // stretch filtered before the loudest block
constexpr double kAfterLoudestMs = 10;  // and after it
constexpr double kSettleMs = 3;         // filter start-up discarded at either end
constexpr double kEnvelopeMs = 0.25;    // smoothing of the energy envelope
constexpr double kLeadMs = 0.5;         // window start before the impulse's onset
constexpr double kWindowMs = 4;         // correlation window
constexpr double kMinWindowMs = 1;      // shorter than this near the wave's ends: no estimate
constexpr double kLagSearchMs = 0.5;    // lags searched either side of the onsets' difference
constexpr double kNoiseGuardMs = 1;     // gap between the noise stretch and the window

// The onset is where the envelope first rises above this share of its peak.
constexpr double kOnsetShare = 0.1;
// An echo: after its peak the envelope (of energy) rises again to this many times its lowest
// since, and to at least this share of the peak.
constexpr double kEchoRise = 1.4;
constexpr double kEchoShare = 0.03;
// Or the ratio of the two channels' envelopes steps: its logarithm leaves the straight line
// fitted to it by more than this (13 % in energy), read from the later peak while both
// envelopes stand above this share of their peaks and this many times their noise's.
constexpr double kEchoStep = 0.12;
constexpr double kEchoFitShare = 0.15;
constexpr double kEchoFitNoise = 200;
// Taps either side of the quadrature filter (a Hilbert transformer under a Blackman window):
// flat within a few percent over the pass band at 44.1 kHz and above.
constexpr int kQuadratureHalfWidth = 15;
// Correlation extrema (peaks, or troughs for a sensor wired the other way round) at least
// this share of the largest are told apart by the onsets: the one nearest their difference is
// the delay. Ringing impulses correlate nearly as well a cycle (or half a cycle, with the
// opposite sign) off, and at low rates the best whole lag may sit there.
constexpr double kCandidateShare = 0.9;
constexpr double kCandidateSieve = 0.75;
// Impulses whose shapes differ by more than this (ShapeMismatch) ring differently: like
// sensors stay below a few thousandths at 30-40 dB, unlike ones reach hundredths.
constexpr double kUnlikeMismatch = 0.01;
// Cards skew their 2nd channel by up to a sample; while none is measured, the figure allows
// for that and a little more, and a delay this short could be off by more than this share.
constexpr double kUnknownSkewFrames = 1.25;
constexpr double kUnknownSkewShare = 0.01;
// Samples at full scale in a window that make its channel clipped.
constexpr int kClippedSamples = 2;

// Half-width of the windowed-sinc interpolation of the correlation, in lags; the band-passed
// correlation lies well below a quarter of the sample rate, where this is accurate.
constexpr int kInterpolationHalfWidth = 12;
// Steps per lag of the fine search around the best whole lag.
constexpr int kFineSteps = 32;
// The onsets' difference's own error, in its standard deviations, and how many times the
// noise's share of the envelope over its rise the crossing's deviation is: that share counts
// white noise, but the band-passed noise is correlated over the lags the impulse rings at and
// the crossing is read between frames, and on like sensors in the simulation the onsets'
// difference scatters about twice as far (r.m.s. 1.8-1.9 times at 44.1 and 48 kHz).
constexpr double kOnsetSigmas = 3;
constexpr double kOnsetNoiseFactor = 2;
// Lags of the noise autocorrelation taken into the error.
constexpr int kNoiseLags = 24;
// The error: this many standard deviations, plus what the interpolation may be off by.
constexpr double kErrorSigmas = 3;
constexpr double kErrorFloorFrames = 0.05;

std::int64_t Frames(double ms, double rate) {
    return std::max<std::int64_t>(1, std::llround(ms * rate / 1000));
}

// The loudest stretch is sought on steps, each sample less its channel's sample 1/kStepHz
// before (the wave's first frames less frame 0): a comb whose first lobe is a band-pass with
// zeros at 0 Hz and kStepHz and its peak at half of it. It takes 50 Hz hum down by 28 dB and
// passes the sensors' 2-6 kHz ringing at 1.4 to 2 times, white noise at 1.4 times, so a crest
// of hum that is loud on the raw samples does not outweigh the impulse, and the impulse stands
// out of the noise as well as it does on the raw samples.
constexpr double kStepHz = 8000;

std::uint64_t StepFrames(double rate) {
    return static_cast<std::uint64_t>(std::max<long long>(1, std::llround(rate / kStepHz)));
}

template <bool EightBit>
std::int64_t Step(const std::uint8_t* p, std::uint64_t frame, std::uint64_t frameSize,
                  std::uint64_t lag) {
    const std::uint64_t back = std::min(frame, lag);
    return std::int64_t{UncheckedValue<EightBit>(p)} -
           std::int64_t{UncheckedValue<EightBit>(p - back * frameSize)};
}

// The energy of one block of one channel's steps; `p` is the block's first sample, at `frame`.
template <bool EightBit>
std::uint64_t BlockEnergy(const std::uint8_t* p, std::uint64_t frame, std::uint64_t frameSize,
                          std::uint64_t lag) {
    std::uint64_t e = 0;
    for (std::uint64_t i = 0; i < kEnergyBlock; ++i) {
        const std::int64_t d = Step<EightBit>(p + i * frameSize, frame + i, frameSize, lag);
        e += static_cast<std::uint64_t>(d * d);
    }
    return e;
}

// A bound on the largest step of Count interleaved samples, each against the sample `lag`
// before it, all inside the data: from the smallest and largest step in 16 bits, which vectorises
// as the threshold scan's block test does (16-bit samples are halved first, so the step fits, and
// the bound is one more than twice the halves' step).
template <bool EightBit, std::size_t Count>
std::int32_t BlockStepMagnitude(const std::uint8_t* samples, std::size_t lag) {
    constexpr std::size_t width = EightBit ? 1 : 2;
    const std::uint8_t* before = samples - lag * width;
    std::int16_t lo = 0, hi = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        std::int16_t d;
        if constexpr (EightBit)
            d = static_cast<std::int16_t>(samples[i] - before[i]);
        else
            d = static_cast<std::int16_t>((ReadS16LE(samples + 2 * i) >> 1) -
                                          (ReadS16LE(before + 2 * i) >> 1));
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    const std::int32_t top = std::max<std::int32_t>(hi, -std::int32_t{lo});
    return EightBit ? top : 2 * top + 1;
}

// The largest step on either channel of each stretch of kBoundBlocks blocks: what bounds the
// energies that BlockEnergy forms. Packed stereo goes through a minimum-and-maximum test of
// the steps, which runs at the speed of reading memory.
template <bool EightBit, std::uint64_t FixedFrameSize>
std::vector<std::uint32_t> StretchPeaks(const WaveView& wave, std::uint64_t first,
                                        std::uint64_t blocks, std::uint64_t lag) {
    constexpr std::uint64_t width = EightBit ? 1 : 2;
    constexpr std::uint64_t frames = kBoundBlocks * kEnergyBlock;
    const std::uint64_t frameSize = FixedFrameSize ? FixedFrameSize : FrameSize(wave.header);
    const std::uint64_t stretches = (blocks + kBoundBlocks - 1) / kBoundBlocks;
    std::vector<std::uint32_t> peaks(stretches);
    for (std::uint64_t k = 0; k < stretches; ++k) {
        const std::uint64_t at = first + k * frames;
        const std::uint8_t* p = wave.data + at * frameSize;
        const bool whole = (k + 1) * kBoundBlocks <= blocks;
        if constexpr (FixedFrameSize == 2 * width) {
            if (whole && at >= lag) {
                peaks[k] = static_cast<std::uint32_t>(
                    BlockStepMagnitude<EightBit, 2 * frames>(p, 2 * lag));
                continue;
            }
        }
        const std::uint64_t count =
            (std::min(blocks, (k + 1) * kBoundBlocks) - k * kBoundBlocks) * kEnergyBlock;
        std::int32_t top = 0;
        for (int c = 0; c < 2; ++c) {
            const std::uint8_t* q = p + static_cast<std::uint64_t>(c) * width;
            for (std::uint64_t i = 0; i < count; ++i)
                top = std::max(top, static_cast<std::int32_t>(std::abs(Step<EightBit>(
                                        q + i * frameSize, at + i, frameSize, lag))));
        }
        peaks[k] = static_cast<std::uint32_t>(top);
    }
    return peaks;
}

// The frame at the middle of the loudest pair of neighbouring blocks of each channel, from
// `first` on, loudest in the energy of the steps (BlockEnergy). Forming every block's energy
// would cost a multiply-add per sample. A pair's energy cannot exceed its frames times the
// square of the largest step in its stretches, so the energies are formed only where that
// bound reaches the loudest pair found so far, starting at the largest step. With an impulse well
// above the noise that is a few stretches; the result is the loudest pair all the same.
template <bool EightBit, std::uint64_t FixedFrameSize>
std::array<std::int64_t, 2> LoudestFrames(const WaveView& wave, std::uint64_t first,
                                          std::uint64_t frames) {
    const std::uint64_t lag = StepFrames(wave.header.nSamplesPerSec);
    constexpr std::uint64_t width = EightBit ? 1 : 2;
    const std::uint64_t frameSize = FixedFrameSize ? FixedFrameSize : FrameSize(wave.header);
    const std::uint64_t blocks = frames > first ? (frames - first) / kEnergyBlock : 0;
    std::array<std::int64_t, 2> at{-1, -1};
    if (blocks < 2)
        return at;
    const std::vector<std::uint32_t> peaks =
        StretchPeaks<EightBit, FixedFrameSize>(wave, first, blocks, lag);
    const auto loudest =
        static_cast<std::uint64_t>(std::max_element(peaks.begin(), peaks.end()) - peaks.begin());
    for (int c = 0; c < 2; ++c) {
        const std::uint8_t* base =
            wave.data + first * frameSize + static_cast<std::uint64_t>(c) * width;
        auto energy = [&](std::uint64_t b) {
            return BlockEnergy<EightBit>(base + b * kEnergyBlock * frameSize,
                                         first + b * kEnergyBlock, frameSize, lag);
        };
        std::uint64_t best = 0, bestEnergy = 0;
        // The pairs whose second block lies in stretch k.
        auto visit = [&](std::uint64_t k) {
            for (std::uint64_t b = std::max<std::uint64_t>(1, k * kBoundBlocks);
                 b < std::min(blocks, (k + 1) * kBoundBlocks); ++b) {
                const std::uint64_t e = energy(b - 1) + energy(b);
                if (best == 0 || e > bestEnergy || (e == bestEnergy && b < best)) {
                    bestEnergy = e;
                    best = b;
                }
            }
        };
        visit(loudest);
        if (loudest + 1 < peaks.size())
            visit(loudest + 1);
        for (std::uint64_t k = 0; k < peaks.size(); ++k) {
            // The pair's first block may lie in the stretch before.
            const std::uint64_t top = std::max(peaks[k], peaks[k == 0 ? 0 : k - 1]);
            if (2 * kEnergyBlock * top * top >= bestEnergy)
                visit(k);
        }
        at[static_cast<std::size_t>(c)] = static_cast<std::int64_t>(first + best * kEnergyBlock);
    }
    return at;
}

// One channel's band-passed stretch around its impulse; index i is frame first + i. [lo, hi)
// is the data clear of the filter's start-up, where noise is measured; the windows may reach
// further, into silence beyond the ends of the data, up to [reachLo, reachHi).
struct Stretch {
    std::int64_t first = 0;
    std::vector<double> x;
    std::int64_t lo = 0, hi = 0;           // frames
    std::int64_t reachLo = 0, reachHi = 0; // frames

    double At(std::int64_t frame) const { return x[static_cast<std::size_t>(frame - first)]; }
    // Whether frames [from, to) all lie in x.
    bool Holds(std::int64_t from, std::int64_t to) const {
        return from >= first && to <= first + static_cast<std::int64_t>(x.size());
    }
};

class ChannelReader {
public:
    explicit ChannelReader(const WaveView& wave)
        : wave_(wave), frameSize_(FrameSize(wave.header)), width_(wave.IsEightBit() ? 1u : 2u) {}

    double Sample(std::int64_t frame, int channel) const {
        const std::uint8_t* p =
            wave_.data + static_cast<std::uint64_t>(frame) * frameSize_ + channel * width_;
        return wave_.IsEightBit() ? UncheckedValue<true>(p) : UncheckedValue<false>(p);
    }

private:
    const WaveView& wave_;
    std::uint64_t frameSize_;
    std::uint64_t width_;
};

// The stretch [from, to) of one channel band-passed. Frames outside the data [0, frames) read
// as silence, so that an impulse close to either end of the wave (a listening window holds
// only a millisecond before its first impulse) still has the filter's start-up outside it;
// only frames of the data that lie clear of the start-up count as clean.
Stretch FilteredStretch(const ChannelReader& reader, int channel, std::int64_t from,
                        std::int64_t to, std::int64_t frames, std::int64_t settle,
                        const ZeroPhaseBandPass& filter) {
    Stretch s;
    s.first = from;
    s.x.assign(static_cast<std::size_t>(to - from), 0.0);
    for (std::int64_t f = std::max<std::int64_t>(from, 0); f < std::min(to, frames); ++f)
        s.x[static_cast<std::size_t>(f - from)] = reader.Sample(f, channel);
    filter.Apply(s.x);
    s.lo = std::max<std::int64_t>(from + settle, 0);
    s.hi = std::min(to - settle, frames);
    s.reachLo = from < 0 ? from : s.lo;
    s.reachHi = to > frames ? to : s.hi;
    return s;
}

// Where the impulse begins, and what its envelope shows of it.
struct OnsetInfo {
    std::int64_t frame = 0; // the last frame before the peak with the envelope below the share
    double fine = 0;        // where the envelope crosses the share, between frames
    double level = 0;       // the envelope there
    double rise = 0;        // and its rise per frame; 0 when it was not read between frames
};

// The envelope's peak at or after `earliest`, then back to where the envelope first stood
// below a share of that peak.
std::optional<OnsetInfo> Onset(const Stretch& s, std::int64_t smoothing, std::int64_t earliest) {
    if (s.hi - s.lo <= smoothing)
        return std::nullopt;
    const std::int64_t half = smoothing / 2;
    std::vector<double> envelope;
    envelope.reserve(static_cast<std::size_t>(s.hi - s.lo));
    double sum = 0;
    for (std::int64_t f = s.lo - half; f < s.lo - half + smoothing; ++f)
        sum += s.At(f) * s.At(f);
    for (std::int64_t f = s.lo; f < s.hi; ++f) {
        envelope.push_back(sum);
        const std::int64_t out = f - half, in = f - half + smoothing;
        if (in < static_cast<std::int64_t>(s.x.size()) + s.first)
            sum += s.At(in) * s.At(in) - s.At(out) * s.At(out);
    }
    const std::int64_t skipped = std::clamp<std::int64_t>(earliest - s.lo, 0, s.hi - s.lo - 1);
    const auto peak = std::max_element(envelope.begin() + skipped, envelope.end());
    if (*peak <= 0)
        return std::nullopt;
    const double level = kOnsetShare * *peak;
    auto i = peak;
    while (i != envelope.begin() && *i > level)
        --i;
    OnsetInfo o;
    o.frame = s.lo + (i - envelope.begin());
    o.fine = static_cast<double>(o.frame);
    if (*i <= level && *(i + 1) > *i) {
        o.fine += (level - *i) / (*(i + 1) - *i);
        o.level = level;
        o.rise = *(i + 1) - *i;
    }
    return o;
}

// A channel's envelope without the ripple at twice its ringing that the envelope of squares
// has: the moving sum of the squares of the band-passed signal and of its quadrature. Read
// for echoes only (the onset keeps the envelope of squares): on the envelope of squares, the
// ripple of a clean shot read as an echo on one shot in a hundred.
struct Envelope {
    std::int64_t lo = 0;   // frame of value[0]
    std::int64_t peak = 0; // frame of the largest value at or after the earliest frame
    std::vector<double> value;

    double At(std::int64_t frame) const { return value[static_cast<std::size_t>(frame - lo)]; }
    bool Holds(std::int64_t frame) const {
        return frame >= lo && frame < lo + static_cast<std::int64_t>(value.size());
    }
};

Envelope SmoothEnvelope(const Stretch& s, std::int64_t smoothing, std::int64_t earliest) {
    static const std::array<double, kQuadratureHalfWidth + 1> taps = [] {
        std::array<double, kQuadratureHalfWidth + 1> h{};
        constexpr double span = kQuadratureHalfWidth + 1;
        for (int k = 1; k <= kQuadratureHalfWidth; k += 2) {
            const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * k / span) +
                             0.08 * std::cos(2 * std::numbers::pi * k / span);
            h[static_cast<std::size_t>(k)] = 2 / (std::numbers::pi * k) * w;
        }
        return h;
    }();
    const auto end = s.first + static_cast<std::int64_t>(s.x.size());
    std::vector<double> energy(static_cast<std::size_t>(s.hi - s.lo));
    for (std::int64_t f = s.lo; f < s.hi; ++f) {
        double q = 0;
        for (int k = 1; k <= kQuadratureHalfWidth; k += 2) {
            const double before = f - k >= s.first ? s.At(f - k) : 0;
            const double after = f + k < end ? s.At(f + k) : 0;
            q += taps[static_cast<std::size_t>(k)] * (before - after);
        }
        energy[static_cast<std::size_t>(f - s.lo)] = s.At(f) * s.At(f) + q * q;
    }
    Envelope e;
    e.lo = s.lo;
    e.value.assign(energy.size(), 0.0);
    const std::int64_t half = smoothing / 2;
    double sum = 0;
    const auto n = static_cast<std::int64_t>(energy.size());
    auto at = [&](std::int64_t i) {
        return i >= 0 && i < n ? energy[static_cast<std::size_t>(i)] : 0;
    };
    for (std::int64_t i = -half; i < smoothing - half; ++i)
        sum += at(i);
    for (std::int64_t i = 0; i < n; ++i) {
        e.value[static_cast<std::size_t>(i)] = sum;
        sum += at(i - half + smoothing) - at(i - half);
    }
    const std::int64_t skipped = std::clamp<std::int64_t>(earliest - s.lo, 0, n - 1);
    e.peak = s.lo + (std::max_element(e.value.begin() + skipped, e.value.end()) - e.value.begin());
    return e;
}

// A second rise after the peak, within `span` frames: a ringing sensor's envelope only decays
// once it has peaked.
bool RisesAgain(const Envelope& e, std::int64_t span) {
    const double top = e.At(e.peak);
    double low = top;
    for (std::int64_t f = e.peak; e.Holds(f) && f < e.peak + span; ++f) {
        low = std::min(low, e.At(f));
        if (e.At(f) > kEchoRise * low && e.At(f) > kEchoShare * top)
            return true;
    }
    return false;
}

// Whether the ratio of the two envelopes, channel 1's `lag` frames later, steps as they decay.
// Like sensors' envelopes keep one ratio, unlike sensors' one that changes steadily (one
// decays faster): in logarithms both are a straight line. An echo on one channel steps it up
// or down where it arrives, and an echo that arrives as the ringing interferes with it does
// not show as a second rise. `floor0` and `floor1` are the envelopes' noise.
bool RatioSteps(const Envelope& a, const Envelope& b, std::int64_t lag, std::int64_t span,
                double floor0, double floor1) {
    const double lowA = std::max(kEchoFitShare * a.At(a.peak), kEchoFitNoise * floor0);
    const double lowB = std::max(kEchoFitShare * b.At(b.peak), kEchoFitNoise * floor1);
    const std::int64_t start = std::max(a.peak, b.peak - lag);
    std::vector<double> y;
    for (std::int64_t f = start; f < start + span; ++f) {
        if (!a.Holds(f) || !b.Holds(f + lag) || a.At(f) < lowA || b.At(f + lag) < lowB)
            break;
        y.push_back(std::log(b.At(f + lag) / a.At(f)));
    }
    if (y.size() < 4)
        return false;
    const auto n = static_cast<double>(y.size());
    double st = 0, sy = 0, stt = 0, sty = 0;
    for (std::size_t k = 0; k < y.size(); ++k) {
        const auto t = static_cast<double>(k);
        st += t;
        sy += y[k];
        stt += t * t;
        sty += t * y[k];
    }
    const double slope = (n * sty - st * sy) / (n * stt - st * st);
    const double offset = (sy - slope * st) / n;
    for (std::size_t k = 0; k < y.size(); ++k)
        if (std::abs(y[k] - offset - slope * static_cast<double>(k)) > kEchoStep)
            return true;
    return false;
}

// Sum of a[n] x b[n + lag] over the window [from, from + length) of a.
double Correlation(const Stretch& a, const Stretch& b, std::int64_t from, std::int64_t length,
                   std::int64_t lag) {
    double sum = 0;
    const double* pa = a.x.data() + (from - a.first);
    const double* pb = b.x.data() + (from + lag - b.first);
    for (std::int64_t n = 0; n < length; ++n)
        sum += pa[n] * pb[n];
    return sum;
}

// The correlation at whole lags [firstLag, firstLag + r.size()), read between them.
class InterpolatedCorrelation {
public:
    InterpolatedCorrelation(std::int64_t firstLag, std::vector<double> r)
        : firstLag_(firstLag), r_(std::move(r)) {}

    double At(double lag) const {
        const auto centre = static_cast<std::int64_t>(std::floor(lag));
        double sum = 0;
        for (std::int64_t k = centre - kInterpolationHalfWidth + 1;
             k <= centre + kInterpolationHalfWidth; ++k) {
            const double u = lag - static_cast<double>(k);
            sum += Whole(k) * Kernel(u);
        }
        return sum;
    }
    double Whole(std::int64_t lag) const { return r_[static_cast<std::size_t>(lag - firstLag_)]; }

private:
    // Sinc under a Hann window that reaches zero one lag beyond the half-width.
    static double Kernel(double u) {
        if (u == 0)
            return 1;
        const double span = kInterpolationHalfWidth + 1;
        if (std::abs(u) >= span)
            return 0;
        const double pu = std::numbers::pi * u;
        return std::sin(pu) / pu * 0.5 * (1 + std::cos(std::numbers::pi * u / span));
    }

    std::int64_t firstLag_;
    std::vector<double> r_;
};

struct Peak {
    double lag = 0;
    double curvature = 0; // second derivative of the correlation at the peak
    double value = 0;     // the correlation there, by `sign`
    double sign = 1;      // -1 for a trough
};

// The extremum near the whole lag `best` (a peak, or a trough with `sign` -1): a fine grid
// within one lag of it and a parabola through the best grid point and its neighbours.
//
// The refined lag never leaves [lagLo, lagHi]: the callers read the stretches at it. A peak
// that the grid puts beyond the range is a slope running on past the search, not a peak of
// the range, and gives none.
std::optional<Peak> RefinedPeak(const InterpolatedCorrelation& r, std::int64_t best,
                                std::int64_t lagLo, std::int64_t lagHi, double sign) {
    constexpr double h = 1.0 / kFineSteps;
    std::array<double, 2 * kFineSteps + 1> fine{};
    for (int j = -kFineSteps; j <= kFineSteps; ++j)
        fine[static_cast<std::size_t>(j + kFineSteps)] =
            sign * r.At(static_cast<double>(best) + j * h);
    const auto top = std::max_element(fine.begin() + 1, fine.end() - 1);
    const double left = *(top - 1), mid = *top, right = *(top + 1);
    const double bend = left - 2 * mid + right;
    if (!(bend < 0))
        return std::nullopt;
    // Through a top and two neighbours no higher, the vertex lies within half a step of the
    // top. On a nearly flat correlation (a wave of hardly any signal in the band) the three
    // values differ only in their last bits, and the quotient of those roundings is anything.
    const double step = std::clamp(0.5 * (left - right) / bend, -0.5, 0.5);
    const auto j = static_cast<double>(top - fine.begin()) - kFineSteps;
    const double lag = static_cast<double>(best) + (j + step) * h;
    if (!(lag >= static_cast<double>(lagLo) && lag <= static_cast<double>(lagHi)))
        return std::nullopt;
    return Peak{lag, bend / (h * h), mid, sign};
}

// The correlation's extrema in [lagLo, lagHi] of either sign that come near the largest,
// refined.
std::vector<Peak> Extrema(const InterpolatedCorrelation& r, std::int64_t lagLo,
                          std::int64_t lagHi) {
    std::vector<Peak> candidates;
    double largest = 0;
    for (std::int64_t k = lagLo; k <= lagHi; ++k)
        largest = std::max(largest, std::abs(r.Whole(k)));
    if (!(largest > 0))
        return candidates;
    for (std::int64_t k = lagLo; k <= lagHi; ++k) {
        const double v = r.Whole(k);
        const double sign = v >= 0 ? 1 : -1;
        // A whole lag at the range's edge counts when the range cuts its slope: the fine grid
        // finds whether the extremum lies inside. Whole lags fall short of the extremum
        // between them, so the first sieve is wider than the last.
        const bool higherBefore = k > lagLo && sign * r.Whole(k - 1) > sign * v;
        const bool higherAfter = k < lagHi && sign * r.Whole(k + 1) > sign * v;
        if (std::abs(v) < kCandidateSieve * largest || higherBefore || higherAfter)
            continue;
        if (auto p = RefinedPeak(r, k, lagLo, lagHi, sign))
            candidates.push_back(*p);
    }
    return candidates;
}

// The delay among the extrema: those of the largest's sign (troughs for a sensor wired the
// other way round) within kCandidateShare of it, and of those the one nearest the onsets'
// difference `expected`.
std::optional<Peak> ChosenPeak(const std::vector<Peak>& candidates, double expected) {
    double best = 0;
    for (const Peak& p : candidates)
        best = std::max(best, p.value);
    // The sign is the largest extremum's: like impulses correlate best at their delay, so a
    // trough above every peak is a sensor wired the other way round. Letting the onsets choose
    // the sign too would flip it from shot to shot for sensors that ring very differently.
    double sign = 1;
    for (const Peak& p : candidates)
        if (p.value == best)
            sign = p.sign;
    const Peak* chosen = nullptr;
    for (const Peak& p : candidates)
        if (p.sign == sign && p.value >= kCandidateShare * best &&
            (chosen == nullptr || std::abs(p.lag - expected) < std::abs(chosen->lag - expected)))
            chosen = &p;
    if (chosen == nullptr)
        return std::nullopt;
    return *chosen;
}

// Derivative by the five-point rule, accurate to a few percent up to a fifth of the rate.
double Slope(const Stretch& s, std::int64_t f) {
    return (-s.At(f + 2) + 8 * s.At(f + 1) - 8 * s.At(f - 1) + s.At(f - 2)) / 12;
}

// Autocorrelation of the slope over [from, from + length), lags 0..kNoiseLags.
std::array<double, kNoiseLags + 1> SlopeAutocorrelation(const Stretch& s, std::int64_t from,
                                                        std::int64_t length) {
    std::vector<double> d(static_cast<std::size_t>(length));
    for (std::int64_t n = 0; n < length; ++n)
        d[static_cast<std::size_t>(n)] = Slope(s, from + n);
    std::array<double, kNoiseLags + 1> a{};
    for (std::size_t j = 0; j < a.size() && j < d.size(); ++j)
        for (std::size_t n = 0; n + j < d.size(); ++n)
            a[j] += d[n] * d[n + j];
    return a;
}

// Autocorrelation per sample of the noise in [from, to), lags 0..kNoiseLags; nullopt when
// the stretch is too short to tell.
std::optional<std::array<double, kNoiseLags + 1>>
NoiseAutocorrelation(const Stretch& s, std::int64_t from, std::int64_t to) {
    from = std::max(from, s.lo);
    to = std::min(to, s.hi);
    if (to - from < 4 * kNoiseLags)
        return std::nullopt;
    std::array<double, kNoiseLags + 1> r{};
    for (std::size_t j = 0; j < r.size(); ++j) {
        double sum = 0;
        for (std::int64_t f = from; f + static_cast<std::int64_t>(j) < to; ++f)
            sum += s.At(f) * s.At(f + static_cast<std::int64_t>(j));
        r[j] = sum / static_cast<double>(to - from - static_cast<std::int64_t>(j));
    }
    return r;
}

// The noise before the window, or after it when too little lies before.
std::optional<std::array<double, kNoiseLags + 1>>
NoiseAround(const Stretch& s, std::int64_t windowFrom, std::int64_t windowTo, std::int64_t guard) {
    if (auto before = NoiseAutocorrelation(s, s.lo, windowFrom - guard))
        return before;
    return NoiseAutocorrelation(s, windowTo + guard, s.hi);
}

double Pair(const std::array<double, kNoiseLags + 1>& noise,
            const std::array<double, kNoiseLags + 1>& slope) {
    double v = noise[0] * slope[0];
    for (std::size_t j = 1; j < noise.size(); ++j)
        v += 2 * noise[j] * slope[j];
    return v;
}

std::array<std::int64_t, 2> Loudest(const WaveView& wave, std::uint64_t first,
                                    std::uint64_t frames) {
    const std::uint32_t frameSize = FrameSize(wave.header);
    if (wave.IsEightBit())
        return frameSize == 2 ? LoudestFrames<true, 2>(wave, first, frames)
                              : LoudestFrames<true, 0>(wave, first, frames);
    return frameSize == 4 ? LoudestFrames<false, 4>(wave, first, frames)
                          : LoudestFrames<false, 0>(wave, first, frames);
}

} // namespace

DelayEstimate EstimateDelay(const WaveView& wave, std::uint32_t skipMs) {
    DelayEstimate none;
    const std::uint32_t frameSize = FrameSize(wave.header);
    const double rate = wave.header.nSamplesPerSec;
    if (frameSize == 0 || rate == 0 || rate > kHighestRate || wave.data == nullptr)
        return none;
    // Frames whose two samples lie wholly inside the data.
    const std::uint64_t span = wave.IsEightBit() ? 2 : 4;
    const std::uint64_t frames = wave.length >= span ? (wave.length - span) / frameSize + 1 : 0;
    const std::uint64_t first = ScanStart(wave.header, skipMs) / frameSize;
    if (first >= frames)
        return none;
    const std::array<std::int64_t, 2> loudest = Loudest(wave, first, frames);
    if (loudest[0] < 0 || loudest[1] < 0)
        return none;

    const ZeroPhaseBandPass filter(kLowHz, kHighHz, rate);
    const ChannelReader reader(wave);
    const std::int64_t settle = Frames(kSettleMs, rate);
    std::array<Stretch, 2> s;
    std::array<std::int64_t, 2> onset{};
    std::array<OnsetInfo, 2> info{};
    for (int c = 0; c < 2; ++c) {
        // The stretch may reach back before the skip time: the filter and the noise
        // measurement may use those frames; the impulse is still sought after it.
        const auto end = static_cast<std::int64_t>(frames);
        const std::int64_t from =
            std::max(loudest[c] - Frames(kBeforeLoudestMs, rate) - settle, -settle);
        const std::int64_t to =
            std::min(loudest[c] + Frames(kAfterLoudestMs, rate) + settle, end + settle);
        s[c] =
            FilteredStretch(reader, c, from, to, static_cast<std::int64_t>(frames), settle, filter);
        const auto o = Onset(s[c], Frames(kEnvelopeMs, rate), static_cast<std::int64_t>(first));
        if (!o)
            return none;
        info[static_cast<std::size_t>(c)] = *o;
        onset[c] = o->frame;
    }

    // Channel 0's window, and the lags that keep channel 1's shifted window, its neighbours for
    // the interpolation and the slope's stencil inside the stretch's reach.
    const std::int64_t from = std::max(onset[0] - Frames(kLeadMs, rate), s[0].reachLo + 2);
    const std::int64_t length = std::min(Frames(kWindowMs, rate), s[0].reachHi - 2 - from);
    if (length < Frames(kMinWindowMs, rate))
        return none;
    const std::int64_t search = Frames(kLagSearchMs, rate);
    const std::int64_t reach = search + kInterpolationHalfWidth + 2;
    const std::int64_t centre = onset[1] - onset[0];
    const std::int64_t firstLag = std::max(centre - reach, s[1].reachLo + 2 - from);
    const std::int64_t lastLag = std::min(centre + reach, s[1].reachHi - 2 - from - length);
    const std::int64_t lagLo = std::max(centre - search, firstLag + kInterpolationHalfWidth + 1);
    const std::int64_t lagHi = std::min(centre + search, lastLag - kInterpolationHalfWidth - 1);
    if (lagLo > lagHi)
        return none;
    std::vector<double> r;
    for (std::int64_t k = firstLag; k <= lastLag; ++k)
        r.push_back(Correlation(s[0], s[1], from, length, k));
    const InterpolatedCorrelation correlation(firstLag, std::move(r));
    const double onsetDelay = info[1].fine - info[0].fine;
    const std::vector<Peak> extrema = Extrema(correlation, lagLo, lagHi);
    const auto peak = ChosenPeak(extrema, onsetDelay);
    if (!peak)
        return none;

    // The peak moves by the noise's share of the correlation's slope over its curvature; that
    // share's variance pairs each channel's noise with the other channel's slope.
    const std::int64_t guard = Frames(kNoiseGuardMs, rate);
    const auto whole = static_cast<std::int64_t>(std::llround(peak->lag));
    const auto noise0 = NoiseAround(s[0], from, from + length, guard);
    const auto noise1 = NoiseAround(s[1], from + whole, from + whole + length, guard);
    if (!noise0 || !noise1)
        return none;
    // The slope's stencil reaches two frames either side of each window.
    if (!s[0].Holds(from - 2, from + length + 2) ||
        !s[1].Holds(from + whole - 2, from + whole + length + 2))
        return none;
    const auto slope0 = SlopeAutocorrelation(s[0], from, length);
    const auto slope1 = SlopeAutocorrelation(s[1], from + whole, length);
    const double variance = std::max(0.0, Pair(*noise1, slope0) + Pair(*noise0, slope1));
    const double sigma = std::sqrt(variance) / std::abs(peak->curvature);

    DelayEstimate e;
    e.found = true;
    e.delay = peak->lag;
    e.sigma = sigma;
    e.error = kErrorSigmas * sigma + kErrorFloorFrames;
    // The noise moves each extremum by the same share of the slope; its curvature is its own.
    for (const Peak& p : extrema) {
        const double pSigma = sigma * std::abs(peak->curvature / p.curvature);
        e.extrema.push_back({p.lag, pSigma, kErrorSigmas * pSigma + kErrorFloorFrames, p.sign < 0});
    }
    // The envelope is centred, so it starts to rise half its width before the impulse does.
    e.onset0 = static_cast<double>(onset[0] + Frames(kEnvelopeMs, rate) / 2);
    e.noise0 = std::sqrt(std::max(0.0, (*noise0)[0]));
    e.noise1 = std::sqrt(std::max(0.0, (*noise1)[0]));
    e.onsetDelay = onsetDelay;
    // Noise moves each crossing by its share of the envelope over the envelope's rise there;
    // the envelope sums squares, so that share is mostly twice the sum of signal times noise.
    double onsetVariance = 0;
    const auto smoothing = static_cast<double>(Frames(kEnvelopeMs, rate));
    for (int c = 0; c < 2; ++c) {
        const OnsetInfo& o = info[static_cast<std::size_t>(c)];
        const double n2 = std::max(0.0, (c == 0 ? *noise0 : *noise1)[0]);
        onsetVariance += o.rise > 0
                             ? (4 * n2 * o.level + 2 * smoothing * n2 * n2) / (o.rise * o.rise)
                             : 0.25; // a crossing read at a whole frame: half a frame
    }
    e.onsetError = kOnsetSigmas * kOnsetNoiseFactor * std::sqrt(onsetVariance);
    e.inverted = peak->sign < 0;
    // The quadrature doubles the noise's energy as it does the signal's.
    const std::int64_t smoothingFrames = Frames(kEnvelopeMs, rate);
    const Envelope envelope0 =
        SmoothEnvelope(s[0], smoothingFrames, static_cast<std::int64_t>(first));
    const Envelope envelope1 =
        SmoothEnvelope(s[1], smoothingFrames, static_cast<std::int64_t>(first));
    const std::int64_t echoSpan = Frames(kWindowMs, rate);
    e.echo = RisesAgain(envelope0, echoSpan) || RisesAgain(envelope1, echoSpan) ||
             RatioSteps(envelope0, envelope1, whole, echoSpan, 2 * smoothing * (*noise0)[0],
                        2 * smoothing * (*noise1)[0]);
    // How far the two windows differ in shape beyond what their noise explains: one less the
    // normalised correlation, less the share of each window's energy that is noise.
    double energy0 = 0, energy1 = 0;
    for (std::int64_t n = 0; n < length; ++n) {
        energy0 += s[0].At(from + n) * s[0].At(from + n);
        energy1 += s[1].At(from + whole + n) * s[1].At(from + whole + n);
    }
    if (energy0 > 0 && energy1 > 0) {
        const double rho = peak->value / std::sqrt(energy0 * energy1);
        const double noiseShare =
            0.5 * static_cast<double>(length) * ((*noise0)[0] / energy0 + (*noise1)[0] / energy1);
        e.mismatch = std::max(0.0, 1 - rho - noiseShare);
    }
    const auto frameCount = static_cast<std::int64_t>(frames);
    for (int c = 0; c < 2; ++c) {
        const std::int64_t at = c == 0 ? from : from + whole;
        int full = 0;
        for (std::int64_t f = std::max<std::int64_t>(at, 0); f < std::min(at + length, frameCount);
             ++f) {
            const double v = reader.Sample(f, c);
            full += wave.IsEightBit() ? (v >= 128 || v <= -127) : (v >= 32767 || v <= -32768);
        }
        e.clipped = e.clipped || full >= kClippedSamples;
    }
    return e;
}

bool SpeedsAgree(double speedA, double errorA, double speedB, double errorB) {
    return std::abs(speedA - speedB) <= errorA + errorB;
}

PreciseResult PreciseSpeed(const DelayEstimate& estimate, double skewFrames,
                           std::uint32_t nSamplesPerSec, std::uint32_t distanceMm,
                           const AnalysisResult& threshold) {
    return PreciseSpeed(estimate, SkewSetting{skewFrames, 0, true}, nSamplesPerSec, distanceMm,
                        threshold);
}

DelayEstimate TimedAsCalibrated(const DelayEstimate& estimate, double onsetOffset) {
    DelayEstimate e = estimate;
    if (!estimate.found || !std::isfinite(onsetOffset))
        return e;
    const double expected = estimate.onsetDelay + onsetOffset;
    const DelayEstimate::Extremum* nearest = nullptr;
    for (const DelayEstimate::Extremum& x : estimate.extrema)
        if (nearest == nullptr || std::abs(x.lag - expected) < std::abs(nearest->lag - expected))
            nearest = &x;
    if (nearest != nullptr) {
        e.delay = nearest->lag;
        e.sigma = nearest->sigma;
        e.error = nearest->error;
        e.inverted = nearest->inverted;
    }
    return e;
}

PreciseResult PreciseSpeed(const DelayEstimate& measured, const SkewSetting& skew,
                           std::uint32_t nSamplesPerSec, std::uint32_t distanceMm,
                           const AnalysisResult& threshold) {
    // A calibration that kept which extremum it timed has every shot timed on the same one.
    const DelayEstimate estimate = TimedAsCalibrated(measured, skew.onsetOffset);
    PreciseResult p;
    const double delay = estimate.delay - skew.frames;
    if (!estimate.found || nSamplesPerSec == 0 || delay == 0 || !std::isfinite(delay))
        return p;
    const double rate = nSamplesPerSec;
    const double distance = distanceMm / 1000.0;
    // Impulses of unlike shapes bias the correlation's peak by what it cannot see; the onsets,
    // timed each on its own, are the second estimate, and their distance from the peak joins
    // the error, reaching past the onsets by their own error: an echo leaves the onsets where
    // they were and biases the peak, so the truth lies on the onsets' side, as far out as
    // their noise allows. A measured skew took a fixed pair's bias along, but not an echo's or
    // a change of ringing from shot to shot, which look alike here: the distance stays in.
    const bool unlike = estimate.mismatch > kUnlikeMismatch;
    const double shape =
        unlike ? std::abs(estimate.onsetDelay - estimate.delay) + estimate.onsetError : 0;
    // While no skew is measured, the card's may be anything up to a sample.
    const double skewError = skew.measured ? skew.error : kUnknownSkewFrames;
    // The errors are bounds of a few standard deviations of independent causes.
    const double error =
        std::sqrt(estimate.error * estimate.error + skewError * skewError + shape * shape);
    p.measured = true;
    p.delay = delay;
    p.delayError = error;
    p.reversed = delay < 0;
    p.dt = std::abs(delay) / rate;
    p.dtError = error / rate;
    p.speed = distance / p.dt;
    p.speedError = p.speed * p.dtError / p.dt;
    p.mark0 = estimate.onset0;
    p.mark1 = estimate.onset0 + delay;
    p.speedText = FormatText("%4.2f \u00b1 %.2f m/s", p.speed, p.speedError);
    if (threshold.outcome == AnalysisResult::Outcome::Measured)
        p.agrees = SpeedsAgree(threshold.speed, threshold.serr, p.speed, p.speedError);
    // The first reason that applies, the one the user can best act on first.
    std::uint32_t reason = 0;
    if (estimate.clipped)
        reason = IDS_PRECISE_WARN_CLIPPED;
    else if (estimate.echo)
        reason = IDS_PRECISE_WARN_ECHO;
    else if (unlike && !skew.measured)
        reason = IDS_PRECISE_WARN_UNLIKE;
    // A series that kept its extremum took the pair's polarity along as it took its bias: a
    // pair whose shapes match best on a trough is timed right there, and a sensor wired the
    // other way round during the series is measured as well as the right way round.
    else if (estimate.inverted && !std::isfinite(skew.onsetOffset))
        reason = IDS_PRECISE_WARN_INVERTED;
    else if (!skew.measured && kUnknownSkewFrames > kUnknownSkewShare * std::abs(delay))
        reason = IDS_PRECISE_WARN_NO_SKEW;
    else if (skew.measured && skew.error > kUnknownSkewShare * std::abs(delay))
        reason = IDS_PRECISE_WARN_SKEW_ERROR;
    if (reason != 0)
        p.warning = LoadString(reason);
    p.warningId = reason;
    return p;
}

std::string PreciseDoubtText(const PreciseResult& precise) {
    std::string text;
    if (!precise.measured)
        return text;
    if (!precise.warning.empty())
        text = FormatString(IDS_PRECISE_IN_DOUBT, precise.warning.c_str());
    if (precise.reversed) {
        if (!text.empty())
            text += ", ";
        text += LoadString(IDS_PRECISE_REVERSED);
    }
    return text;
}

PreciseResult MeasurePrecise(const WaveView& wave, const MeterSettings& settings, double skewFrames,
                             const AnalysisResult& threshold) {
    return PreciseSpeed(EstimateDelay(wave, settings.Skip), skewFrames, wave.header.nSamplesPerSec,
                        settings.Distance, threshold);
}

PreciseResult MeasurePrecise(const WaveView& wave, const MeterSettings& settings,
                             const SkewSetting& skew, const AnalysisResult& threshold) {
    return PreciseSpeed(EstimateDelay(wave, settings.Skip), skew, wave.header.nSamplesPerSec,
                        settings.Distance, threshold);
}

SkewEstimate SkewFromSameSignal(const DelayEstimate& estimate) {
    if (!estimate.found)
        return {};
    return {true, estimate.delay, estimate.error};
}

SkewEstimate SkewFromSwappedPair(const DelayEstimate& first, const DelayEstimate& swapped) {
    if (!first.found || !swapped.found)
        return {};
    return {true, (first.delay + swapped.delay) / 2, (first.error + swapped.error) / 2, 1, 1};
}

namespace {

// One side of a swapped series: its mean delay and the variance of that mean.
struct SeriesSide {
    double mean = 0, meanVariance = 0;
    int shots = 0;
};

// Shots of a series that can show which extremum most of them were timed on.
constexpr std::size_t kFewestForChoice = 3;

// A normal shot-to-shot spread of a gun's speed, for a side whose spread one shot cannot show.
constexpr double kSpeedSpread = 0.005;

std::optional<SeriesSide> Side(const std::vector<DelayEstimate>& shots) {
    SeriesSide side;
    double sum = 0, ownVariance = 0;
    for (const DelayEstimate& e : shots) {
        if (!e.found)
            continue;
        sum += e.delay;
        const double sigma = e.error / kErrorSigmas;
        ownVariance += sigma * sigma;
        ++side.shots;
    }
    if (side.shots == 0)
        return std::nullopt;
    const double n = side.shots;
    side.mean = sum / n;
    double spread = 0;
    for (const DelayEstimate& e : shots)
        if (e.found)
            spread += (e.delay - side.mean) * (e.delay - side.mean);
    // The spread of a few shots is itself uncertain; it is never taken below what the shots'
    // own errors and a normal spread of speeds allow.
    const double allowed = ownVariance / n + std::pow(kSpeedSpread * side.mean, 2);
    const double variance = side.shots > 1 ? std::max(spread / (n - 1), allowed) : allowed;
    side.meanVariance = variance / n;
    return side;
}

} // namespace

SkewEstimate SkewFromSwappedSeries(const std::vector<DelayEstimate>& series,
                                   const std::vector<DelayEstimate>& swapped) {
    // Sensors that ring very differently correlate almost as well on two extrema half a cycle
    // apart, and one shot may take the one, the next the other. Their onsets' difference lies
    // a fixed distance from either for a pair (on both sides of the swap: the flight changes
    // sign, the shapes do not), so the distance most shots show is the pair's, and every shot
    // of the series, and later the shots measured with its skew, are timed on the extremum at
    // that distance from their onsets.
    std::vector<double> offsets;
    for (const auto* side : {&series, &swapped})
        for (const DelayEstimate& e : *side)
            if (e.found)
                offsets.push_back(e.delay - e.onsetDelay);
    // It takes a majority: from fewer than three shots nothing is kept, and the extremum is
    // chosen shot by shot as without a calibration.
    double onsetOffset = std::numeric_limits<double>::quiet_NaN();
    if (offsets.size() >= kFewestForChoice) {
        std::nth_element(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
        onsetOffset = offsets[offsets.size() / 2];
    }
    auto timed = [&](const std::vector<DelayEstimate>& shots) {
        std::vector<DelayEstimate> t;
        for (const DelayEstimate& e : shots)
            t.push_back(TimedAsCalibrated(e, onsetOffset));
        return t;
    };
    const auto a = Side(timed(series)), b = Side(timed(swapped));
    if (!a || !b)
        return {};
    const double sigma = 0.5 * std::sqrt(a->meanVariance + b->meanVariance);
    return {true,
            (a->mean + b->mean) / 2,
            kErrorSigmas * sigma + kErrorFloorFrames / 2,
            a->shots,
            b->shots,
            onsetOffset};
}

} // namespace tarvik
