// scratch diagnostics, not committed
#include "ShotConditions.h"
#include "ShotSimulation.h"
#include "core/Analysis.h"
#include "core/Calibration.h"
#include "core/PreciseTiming.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
using namespace tarvik;
using namespace tarvik::testing;
// Renders simulated shots whose true flight and skew are known, runs the estimators on them and
// prints how far the results land from that truth. The first program argument picks one of four
// experiments and the second sets how much to run. Flights, delays and skews are all in samples,
// so a distance and a speed become a flight through the sample rate. In the unlike and echo
// experiments a single generator with a fixed seed feeds all the draws in turn, so adding or
// reordering one changes every shot after it.
static double U(std::mt19937& r, double a, double b) { return std::uniform_real_distribution<double>(a, b)(r); }
struct Setup { Impulse s0, s1; double skew; };
static ShotSpec SetupShot(const ShotDraw& base, const Setup& st, double speed, bool swapped) {
    ShotSpec s = base.spec; s.impulse0 = st.s0; s.impulse1 = st.s1; s.skew = st.skew;
    const double flight = base.distance / speed * s.rate;
    s.flight = swapped ? -flight : flight;
    // A swapped shot has a negative flight, so arrival0 moves later by the same amount; otherwise
    // the other channel's arrival would fall before the base arrival.
    if (swapped) s.arrival0 += flight;
    // The later arrival plus 15 ms. With arrival0 1000, flight 400 and 44100 Hz this is 1000 + 400
    // + 661.5, cut to 2061; swapped, arrival0 is 1400 and the negative flight counts as 0, giving
    // the same length.
    s.frames = static_cast<std::uint32_t>(s.arrival0 + std::max(0.0, s.flight) + 0.015 * s.rate);
    return s;
}
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "unlike";
    int sessions = argc > 2 ? atoi(argv[2]) : 50;
    if (mode == "unlike") {
        std::mt19937 rng(4242);
        for (int ss = 0; ss < sessions; ++ss) {
            const std::uint32_t rate = ss % 2 ? 48000 : 44100;
            ShotDraw base = DrawShot(rate, U(rng, 30, 40), rng);
            Setup st;
            st.s0 = {U(rng, 2000, 6000), U(rng, 10e-6, 100e-6), U(rng, 0.2e-3, 1e-3)};
            // Only frequency and decay differ between the two impulses; the remaining field stays
            // common to both.
            st.s1 = st.s0; st.s1.frequencyHz *= U(rng, 0.85, 1.15); st.s1.decayS *= U(rng, 0.7, 1.4);
            st.skew = U(rng, 0, 1);
            std::vector<DelayEstimate> a, b;
            std::string sa, sb;
            for (int side = 0; side < 2; ++side)
                for (int i = 0; i < 10; ++i) {
                    std::normal_distribution<double> sp(1, 0.005);
                    ShotSpec s = SetupShot(base, st, base.speed * sp(rng), side == 1);
                    DelayEstimate e = EstimateDelay(RenderShot(s, rng).wave.View(), 20);
                    // Shots without a found delay are dropped, so the two series can differ in
                    // length or be empty.
                    if (!e.found) continue;
                    char buf[64];
                    std::snprintf(buf, sizeof buf, " %+.2f%s(%+.1f)", e.delay - s.flight - st.skew, e.inverted ? "i" : "", e.onsetDelay - s.flight - st.skew);
                    (side ? sb : sa) += buf;
                    (side ? b : a).push_back(e);
                }
            // Swapping reverses the flight but not the skew: a flight of 400 with a skew of 0.5
            // gives delays near 400.5 and -399.5, whose mean is the skew.
            SkewEstimate k = SkewFromSwappedSeries(a, b);
            std::printf("S%d rate %u f %.0f ratio %.3f decay %.2f/%.2f flight %.1f  skew %.3f cal %.3f±%.3f (bias %.3f)\n  A:%s\n  B:%s\n  M:",
                        ss, rate, st.s0.frequencyHz, st.s1.frequencyHz / st.s0.frequencyHz, st.s0.decayS*1e3, st.s1.decayS*1e3,
                        base.spec.flight, st.skew, k.skew, k.error, k.skew - st.skew, sa.c_str(), sb.c_str());
            double sum2 = 0; int n = 0;
            for (int i = 0; i < 20; ++i) {
                ShotSpec s = SetupShot(base, st, base.speed * std::normal_distribution<double>(1, 0.02)(rng), false);
                DelayEstimate e = EstimateDelay(RenderShot(s, rng).wave.View(), 20);
                if (!e.found) continue;
                // The error uses the calibrated skew, so calibration bias counts in the rms, while
                // the values printed per shot subtract the true skew.
                double err = (e.delay - k.skew - s.flight) / s.flight;
                sum2 += err * err; ++n;
                std::printf(" %+.2f%s", e.delay - s.flight - st.skew, e.inverted ? "i" : "");
            }
            std::printf("\n  mismatch %.3f rms %.3f%%\n", a.empty() ? 0 : a[0].mismatch, 100 * std::sqrt(sum2 / n));
        }
    }
    if (mode == "cond") {
        int idx = atoi(argv[3]);
        auto shots = RunCondition(static_cast<Condition>(idx), sessions, 1001 + idx);
        for (std::size_t b = 0; b < shots.size(); b += 20) {
            double s2 = 0; int n = 0;
            // Unmeasured shots stay out of the rms but still appear in the listing below. Errors
            // of 0.003 and 0.004 give 0.354%.
            for (std::size_t i = b; i < b + 20 && i < shots.size(); ++i) if (shots[i].measured) { s2 += shots[i].error * shots[i].error; ++n; }
            std::printf("session %zu rms %.3f%%:", b / 20, 100 * std::sqrt(s2 / n));
            for (std::size_t i = b; i < b + 20 && i < shots.size(); ++i)
                std::printf(" %+.2f%s%s", 100 * shots[i].error, shots[i].estimate.inverted ? "i" : "", shots[i].warning.empty() ? "" : "w");
            // These closing figures describe only the first shot of the block.
            std::printf("  | F %.1f d-F %+.2f on-F %+.2f mism %.3f\n", shots[b].flight, shots[b].estimate.delay - shots[b].flight, shots[b].estimate.onsetDelay - shots[b].flight, shots[b].estimate.mismatch);
        }
    }
    if (mode == "onset") {
        int idx = atoi(argv[3]);
        auto shots = RunCondition(static_cast<Condition>(idx), sessions, 1001 + idx);
        int in1 = 0, in3 = 0, n = 0; double sumr = 0, sd2 = 0, z2 = 0;
        for (auto& sh : shots) {
            if (!sh.measured) continue;
            ++n;
            double d = std::abs(sh.estimate.onsetDelay - sh.flight);
            // onsetError is taken as three sigma. With an error bound of 0.6 and a miss of 0.3,
            // the shot counts within three sigma but not within one (0.2), and its z is 1.5.
            in3 += d <= sh.estimate.onsetError;
            in1 += d <= sh.estimate.onsetError / 3;
            sumr += sh.estimate.onsetError / 3;
            sd2 += std::pow(sh.estimate.onsetDelay - sh.flight, 2);
            double z = (sh.estimate.onsetDelay - sh.flight) / (sh.estimate.onsetError / 3);
            z2 += z * z;
        }
        std::printf("n %d within 1 sigma %.1f%% within 3 sigma %.1f%% mean sigma %.3f sd %.3f z-rms %.2f\n", n, 100.0 * in1 / n, 100.0 * in3 / n, sumr / n, std::sqrt(sd2 / n), std::sqrt(z2 / n));
    }
    if (mode == "echo") {
        std::mt19937 rng(999);
        int silent = 0, unwarned = 0, uncovered = 0, total = 0;
        for (int i = 0; i < sessions; ++i) {
            const std::uint32_t rate = i % 2 == 0 ? 44100 : 48000;
            ShotDraw d = DrawShot(rate, U(rng, 30, 40), rng);
            ShotSpec& s = d.spec;
            // Follows the same parity as the rate, so channel 0 echoes always come at 44100 Hz and
            // channel 1 echoes at 48000 Hz.
            s.echoChannel = i % 2;
            s.echoGain = U(rng, 0.3, 0.6);
            s.echoDelayS = U(rng, 0.3e-3, 2e-3);
            s.frames += static_cast<std::uint32_t>(s.echoDelayS * rate);
            const SimulatedShot shot = RenderShot(s, rng);
            const auto mm = static_cast<std::uint32_t>(std::lround(d.distance * 1000));
            // Built from the rounded millimetres that PreciseSpeed also receives, so rounding the
            // distance does not count as a speed error.
            const double truth = mm / 1000.0 / (std::abs(s.flight) / s.rate);
            MeterSettings set; set.Noise = NoiseFromMagnitude(2 * shot.loudestNoise, false); set.Skip = 20; set.Distance = mm;
            std::array<std::uint32_t, 2> mark{}; SilentProgress pr;
            const AnalysisResult t = AnalyzeWave(shot.wave.View(), set, mark, pr);
            DelayEstimate e = EstimateDelay(shot.wave.View(), 20);
            PreciseResult p = PreciseSpeed(e, SkewSetting{0, 0.02, true}, rate, mm, t);
            if (!p.measured) continue;
            ++total;
            double err = (p.speed - truth) / truth;
            bool off = std::abs(err) > 0.01, covered = std::abs(p.speed - truth) <= p.speedError;
            if (!p.warning.empty()) continue;
            ++unwarned; uncovered += !covered;
            // Silent means more than 1% off, with no warning and with agrees set. It is counted
            // apart from coverage, so one shot can raise both counters.
            bool sil = off && p.agrees; silent += sil;
            if (!covered || sil)
                std::printf("%s ch%d g %.2f dly %.2fms f %.0f dec %.2fms per %.1f flight %.1f | d-f %+.3f on-f %+.3f e %.3f mism %.4f err %+.3f%%\n",
                    sil ? "SILENT" : "uncov ", s.echoChannel, s.echoGain, s.echoDelayS * 1e3, s.impulse0.frequencyHz, s.impulse0.decayS*1e3,
                    rate / s.impulse0.frequencyHz, s.flight, e.delay - s.flight, e.onsetDelay - s.flight, e.error, e.mismatch, 100 * err);
        }
        std::printf("total %d silent %d unwarned %d uncovered %d\n", total, silent, unwarned, uncovered);
    }
}
