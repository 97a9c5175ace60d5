#pragma once
// A zero-phase band-pass for short stretches of a wave: Butterworth high-pass and low-pass
// sections run forward and then backward, so that the filtered impulse keeps its place in
// time. Meant for a few thousand samples around an impulse, not for whole recordings.
#include <vector>

namespace tarvik {

// One second-order section in transposed direct form II, normalised so that a0 = 1.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

Biquad ButterworthLowPass(double cutoffHz, double rateHz);
Biquad ButterworthHighPass(double cutoffHz, double rateHz);

class ZeroPhaseBandPass {
public:
    // The pass band for a sample rate: lowHz..highHz, the upper edge kept below 0.4 x rate and
    // the lower one below half the upper, so that low rates still get a usable band.
    ZeroPhaseBandPass(double lowHz, double highHz, double rateHz);

    // Filters in place: every section forward, then every section backward, each pass from
    // rest. The first and last few milliseconds carry the start-up of the sections.
    void Apply(std::vector<double>& samples) const;

    double LowHz() const { return lowHz_; }
    double HighHz() const { return highHz_; }

private:
    double lowHz_, highHz_;
    std::vector<Biquad> sections_;
};

} // namespace tarvik
