/*
 * Derives filter coefficients from a cutoff and a sample rate and runs them over a buffer in
 * place. The constructor limits the band and builds the two sections. Apply sends the samples
 * through both, reverses them and repeats, so the second pass cancels the phase shift of the
 * first; the last reversal restores time order.
 */
#include "core/BandPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvik {
namespace {

constexpr double kButterworthQ = std::numbers::sqrt2 / 2;

void Run(const Biquad& s, std::vector<double>& x) {
    double z1 = 0, z2 = 0;
    for (double& v : x) {
        const double in = v;
        const double out = s.b0 * in + z1;
        // Takes the old z2, so it must come before z2 is overwritten.
        z1 = s.b1 * in - s.a1 * out + z2;
        z2 = s.b2 * in - s.a2 * out;
        v = out;
    }
}

} // namespace

Biquad ButterworthLowPass(double cutoffHz, double rateHz) {
    const double w = 2 * std::numbers::pi * cutoffHz / rateHz;
    const double alpha = std::sin(w) / (2 * kButterworthQ);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

Biquad ButterworthHighPass(double cutoffHz, double rateHz) {
    const double w = 2 * std::numbers::pi * cutoffHz / rateHz;
    const double alpha = std::sin(w) / (2 * kButterworthQ);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

ZeroPhaseBandPass::ZeroPhaseBandPass(double lowHz, double highHz, double rateHz) {
    // Set first, because the lower limit depends on it: at 8000 Hz the edges are at most 3200 and
    // 1600 Hz.
    highHz_ = std::min(highHz, 0.4 * rateHz);
    lowHz_ = std::min(lowHz, highHz_ / 2);
    sections_ = {ButterworthHighPass(lowHz_, rateHz), ButterworthLowPass(highHz_, rateHz)};
}

void ZeroPhaseBandPass::Apply(std::vector<double>& samples) const {
    for (const Biquad& s : sections_)
        Run(s, samples);
    std::reverse(samples.begin(), samples.end());
    for (const Biquad& s : sections_)
        Run(s, samples);
    std::reverse(samples.begin(), samples.end());
}

} // namespace tarvik
