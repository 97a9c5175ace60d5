#pragma once
// The conditions real set-ups meet, one change each from a clean shot, as a table of cases
// for the precise figure: unlike sensors (as a fixed pair, calibrated or not, and shot to
// shot), card skew with none set, skews taken from a swapped pair or series whose shots differ
// in speed, an echo, a sensor wired the other way round, mains hum, a low rate, a clipped
// channel. Each shot is drawn at 30-40 dB at 44.1 or 48 kHz (22.05 kHz for its own row) over
// the spread of DrawShot, measured by the threshold figure and the precise one, and scored
// against the truth. The tests run a few dozen shots a condition; tarvik-accuracy a thousand.
#include "ShotSimulation.h"
#include "core/PreciseTiming.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik::testing {

enum class Condition {
    Clean,            // like sensors, a skew measured (0 within 0.02 samples)
    CleanNoSkew,      // like sensors, no skew measured
    UnlikePair,       // a fixed unlike pair (pitch +-15 %, decay x0.7-1.4), no calibration
    UnlikeCalibrated, // the same pair, its bias and skew from a swapped series
    UnlikeShotToShot, // each sensor rings on its own every shot (2-6 kHz, 0.2-1 ms)
    SkewHalfUnset,    // the card samples channel 2 half a sample late, no skew set
    SkewOneUnset,     // one sample late, no skew set
    SkewFromPair,     // skew (0-1 sample) from one swapped pair 0.5 % apart in speed
    SkewFromSeries,   // the same from a swapped series of 5 + 5 shots, 0.5 % spread
    Echo,             // an echo on one channel, 30-60 % at 0.3-2 ms
    Reversed,         // channel 2's sensor wired the other way round
    Hum,              // 50 Hz hum of 10-30 % of the peak on both channels
    LowRate,          // 22,050 Hz
    Clipped,          // one channel driven to 2-4 times full scale
};

struct ConditionInfo {
    Condition condition;
    const char* name;
};
const std::vector<ConditionInfo>& Conditions();

// One shot of a condition as both figures measured it.
struct ScoredShot {
    double truth = 0; // m/s
    bool measured = false;
    double error = 0;      // precise speed's relative error, signed
    bool covered = false;  // the truth inside the precise figure's +/-
    bool agrees = true;    // as the precise figure says
    std::string warning;   // as the precise figure says
    bool reversed = false; // as the precise figure says
    bool expectReversed = false;
    DelayEstimate estimate; // what the figure came from
    double flight = 0;      // frames, the truth
};

// `shots` shots of one condition, seeded.
std::vector<ScoredShot> RunCondition(Condition condition, int shots, std::uint32_t seed);

// The figures the goals are set in, over one condition's shots; shares in percent.
struct ConditionSummary {
    int shots = 0;
    double measuredShare = 0;   // a precise figure at all
    double rms = 0;             // of the precise figures' relative errors
    double coveredUnwarned = 0; // of the shots without a warning, the truth inside the +/-
    double warnedShare = 0;
    double silentOff = 0;      // > 1 % off with neither a warning nor agrees false
    double offAny = 0;         // > 1 % off, warned or not
    double worst = 0;          // largest relative error of a silent shot, percent
    double directionRight = 0; // `reversed` as the shot was
};
ConditionSummary Summarise(const std::vector<ScoredShot>& shots);

} // namespace tarvik::testing
