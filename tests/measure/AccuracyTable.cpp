// tarvik-accuracy: the simulation behind docs/accuracy.md. Draws shots at each rate and
// signal-to-noise ratio, measures each with the threshold figure (noise level from a
// calibration, and twice that) and with the precise estimate, and prints the errors against
// the truth as Markdown tables. With --conditions, the table of the conditions real set-ups
// meet (ShotConditions.h) instead. Not a test: it takes tens of seconds.
//
//   tarvik-accuracy [SHOTS_PER_ROW]                  (default 2000)
//   tarvik-accuracy --conditions [SHOTS_PER_ROW]     (default 1000)
#include "ShotConditions.h"
#include "ShotSimulation.h"
#include "core/Analysis.h"
#include "core/Calibration.h"
#include "core/PreciseTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace tarvik;
using namespace tarvik::testing;

// The loudest magnitude of a fresh noise recording of the same length, as a calibration sees.
std::int32_t CalibrationLoudest(double sigma, std::uint32_t frames, std::mt19937& rng) {
    std::normal_distribution<double> noise(0, sigma);
    double top = 0;
    for (std::uint32_t i = 0; i < 2 * frames; ++i)
        top = std::max(top, std::abs(noise(rng)));
    return static_cast<std::int32_t>(std::lround(top));
}

AnalysisResult Threshold(const SimulatedShot& shot, std::uint32_t noise, std::uint32_t distanceMm) {
    MeterSettings s;
    s.Noise = noise;
    s.Skip = 20;
    s.Distance = distanceMm;
    std::array<std::uint32_t, 2> mark{};
    SilentProgress progress;
    return AnalyzeWave(shot.wave.View(), s, mark, progress);
}

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? NAN : sum / static_cast<double>(v.size());
}

// Sensors that ring differently (the second 15 % higher and decaying 30 % faster), a card
// skew of 0.5 samples, 40 dB, 48 kHz: the delay's bias against the flight, and what half the
// sum of two shots' delays finds and leaves when the second shot had the cables swapped at the
// card (each sensor then feeds the other input) or the sensors swapped on the path (each keeps
// its cable and input).
void ShapeTable(int shots) {
    std::mt19937 rng(77);
    std::vector<double> raw, cableSkew, cableLeft, sensorSkew, sensorLeft;
    for (int i = 0; i < shots; ++i) {
        ShotDraw d = DrawShot(48000, 40, rng);
        ShotSpec& a = d.spec;
        a.skew = 0.5;
        a.impulse1 = a.impulse0;
        a.impulse1.frequencyHz *= 1.15;
        a.impulse1.decayS *= 0.7;
        ShotSpec cables = a; // channel 0 hears sensor 2, at the flight's end
        std::swap(cables.impulse0, cables.impulse1);
        cables.arrival0 = a.arrival0 + a.flight;
        cables.flight = -a.flight;
        cables.gain1 = 1 / a.gain1;
        ShotSpec sensors = a; // sensor 1 (channel 0) now stands second on the path
        sensors.arrival0 = a.arrival0 + a.flight;
        sensors.flight = -a.flight;
        const DelayEstimate ea = EstimateDelay(RenderShot(a, rng).wave.View(), 20);
        const DelayEstimate ec = EstimateDelay(RenderShot(cables, rng).wave.View(), 20);
        const DelayEstimate es = EstimateDelay(RenderShot(sensors, rng).wave.View(), 20);
        if (!ea.found || !ec.found || !es.found)
            continue;
        raw.push_back(ea.delay - a.flight);
        cableSkew.push_back(SkewFromSwappedPair(ea, ec).skew);
        cableLeft.push_back(ea.delay - cableSkew.back() - a.flight);
        sensorSkew.push_back(SkewFromSwappedPair(ea, es).skew);
        sensorLeft.push_back(ea.delay - sensorSkew.back() - a.flight);
    }
    std::printf("\n| shots | delay - flight, no skew set | cables swapped: skew found | "
                "delay - skew - flight | sensors swapped: skew found | delay - skew - flight "
                "|\n|---|---|---|---|---|---|\n| %zu | %.3f | %.3f | %.3f | %.3f | %.3f |\n",
                raw.size(), Mean(raw), Mean(cableSkew), Mean(cableLeft), Mean(sensorSkew),
                Mean(sensorLeft));
}

// printf into a table row, with "-" where a column had nothing to measure.
void Row(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Row(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const std::string_view from = text;
    std::string row;
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from.substr(i, 5) == "nan %") {
            row += '-';
            i += 4;
        } else {
            row += from[i];
        }
    }
    std::fputs(row.c_str(), stdout);
}

// One simulated shot as each figure measured it; errors relative, NAN when not measured.
struct Shot {
    std::uint32_t rate;
    double snr, flightMs;
    double calibrated, twice, precise;
    bool within = false, flagged = false;
    double ownError = NAN; // frames
};

double Error(const AnalysisResult& a, double truth) {
    return a.outcome == AnalysisResult::Outcome::Measured ? std::abs(a.speed - truth) / truth : NAN;
}

Shot Measure(std::uint32_t rate, double snr, std::mt19937& rng) {
    const ShotDraw d = DrawShot(rate, snr, rng);
    const SimulatedShot shot = RenderShot(d.spec, rng);
    const auto mm = static_cast<std::uint32_t>(std::lround(d.distance * 1000));
    const double truth = mm / 1000.0 / (std::abs(d.spec.flight) / rate);
    const std::int32_t loud = CalibrationLoudest(shot.noiseSigma, d.spec.frames, rng);
    const AnalysisResult a = Threshold(shot, NoiseFromMagnitude(loud, false), mm);
    const AnalysisResult b = Threshold(shot, NoiseFromMagnitude(2 * loud, false), mm);
    Shot r{rate, snr, 1000 * d.spec.flight / rate, Error(a, truth), Error(b, truth), NAN};
    const PreciseResult p = PreciseSpeed(EstimateDelay(shot.wave.View(), 20), 0, rate, mm, a);
    if (p.measured) {
        r.precise = std::abs(p.speed - truth) / truth;
        r.within = std::abs(p.delay - d.spec.flight) <= p.delayError;
        r.flagged = a.outcome == AnalysisResult::Outcome::Measured && !p.agrees;
        r.ownError = p.delayError;
    }
    return r;
}

// Statistics of one column over a group of shots, in percent.
struct Column {
    std::vector<double> v;
    int missing = 0;

    explicit Column(const std::vector<const Shot*>& shots, double Shot::*field) {
        for (const Shot* s : shots) {
            if (std::isnan(s->*field))
                ++missing;
            else
                v.push_back(s->*field);
        }
        std::sort(v.begin(), v.end());
    }
    double Rms() const {
        double sum = 0;
        for (double x : v)
            sum += x * x;
        return v.empty() ? NAN : 100 * std::sqrt(sum / static_cast<double>(v.size()));
    }
    double Quantile(double q) const {
        return v.empty() ? NAN : 100 * v[static_cast<std::size_t>(q * (v.size() - 1))];
    }
    double ShareAbove(double x) const {
        const auto n = v.end() - std::upper_bound(v.begin(), v.end(), x);
        return 100.0 * static_cast<double>(n) / static_cast<double>(v.size() + missing);
    }
    double MissingShare() const {
        return 100.0 * missing / static_cast<double>(v.size() + missing);
    }
};

void ByRateAndSnr(const std::vector<Shot>& all) {
    std::printf("| rate | SNR | calibrated Noise: RMS | median | > 5 %% off | twice it: RMS "
                "| median | no peak | precise: RMS | median | 95th | within its error | "
                "median error | flagged | > 5 %% off and flagged |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (std::uint32_t rate : {44100u, 48000u, 96000u}) {
        for (double snr : {40.0, 30.0, 20.0, 10.0}) {
            std::vector<const Shot*> g;
            for (const Shot& s : all)
                if (s.rate == rate && s.snr == snr)
                    g.push_back(&s);
            if (g.empty())
                continue;
            const Column cal(g, &Shot::calibrated), twice(g, &Shot::twice),
                precise(g, &Shot::precise), own(g, &Shot::ownError);
            int within = 0, flagged = 0, bad = 0, badFlagged = 0;
            for (const Shot* s : g) {
                within += s->within;
                flagged += s->flagged;
                const bool off = s->calibrated > 0.05;
                bad += off;
                badFlagged += off && s->flagged;
            }
            const double n = static_cast<double>(g.size());
            Row("| %u | %.0f dB | %.2f %% | %.2f %% | %.1f %% | %.2f %% | %.2f %% | "
                "%.1f %% | %.3f %% | %.3f %% | %.3f %% | %.1f %% | %.3f | %.1f %% | "
                "%d of %d |\n",
                rate, snr, cal.Rms(), cal.Quantile(0.5), cal.ShareAbove(0.05), twice.Rms(),
                twice.Quantile(0.5), twice.MissingShare(), precise.Rms(), precise.Quantile(0.5),
                precise.Quantile(0.95), 100 * within / n, own.Quantile(0.5) / 100,
                100 * flagged / n, badFlagged, bad);
        }
    }
}

void BySnrAndFlight(const std::vector<Shot>& all) {
    std::printf("\n| SNR | flight | shots | threshold, twice the calibrated Noise: RMS | "
                "median | precise: RMS | median |\n|---|---|---|---|---|---|---|\n");
    const double edges[] = {0.3, 1, 3, 12.6};
    for (double snr : {40.0, 30.0, 20.0}) {
        for (int b = 0; b < 3; ++b) {
            std::vector<const Shot*> g;
            for (const Shot& s : all)
                if (s.rate != 96000 && s.snr == snr && s.flightMs >= edges[b] &&
                    s.flightMs < edges[b + 1])
                    g.push_back(&s);
            const Column twice(g, &Shot::twice), precise(g, &Shot::precise);
            std::printf(
                "| %.0f dB | %.1f-%.1f ms | %zu | %.2f %% | %.2f %% | %.3f %% | %.3f %% |\n", snr,
                edges[b], std::min(edges[b + 1], 12.5), g.size(), twice.Rms(), twice.Quantile(0.5),
                precise.Rms(), precise.Quantile(0.5));
        }
    }
}

void ConditionsTable(int shots) {
    std::printf("| condition | shots | precise figure | RMS | +/- covers (unwarned) | warned | "
                "silent > 1 %% off (worst) | > 1 %% off, warned or not | direction right |\n"
                "|---|---|---|---|---|---|---|---|---|\n");
    std::uint32_t seed = 1000;
    for (const ConditionInfo& c : Conditions()) {
        const ConditionSummary s = Summarise(RunCondition(c.condition, shots, ++seed));
        Row("| %s | %d | %.1f %% | %.3f %% | %.1f %% | %.1f %% | %.1f %% (%.1f %%) | %.1f %% | "
            "%.1f %% |\n",
            c.name, s.shots, s.measuredShare, s.rms, s.coveredUnwarned, s.warnedShare, s.silentOff,
            s.worst, s.offAny, s.directionRight);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--conditions") {
        ConditionsTable(argc > 2 ? std::atoi(argv[2]) : 1000);
        return 0;
    }
    const int shots = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::vector<Shot> all;
    for (std::uint32_t rate : {44100u, 48000u, 96000u})
        for (double snr : {40.0, 30.0, 20.0, 10.0}) {
            std::mt19937 rng(static_cast<std::uint32_t>(rate + snr));
            for (int i = 0; i < shots; ++i)
                all.push_back(Measure(rate, snr, rng));
        }
    ByRateAndSnr(all);
    BySnrAndFlight(all);
    ShapeTable(shots / 10);
    return 0;
}
