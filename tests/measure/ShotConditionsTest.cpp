// The precise figure under the conditions real set-ups meet (ShotConditions.h), a few dozen
// shots each, held to its goals: a figure for nearly every shot; hardly ever more than 1 % off
// with nothing said; its +/- covering the unwarned shots; no warning on a clean shot; like
// sensors, a calibrated unlike pair and a reversed sensor as accurate as before. tarvik-accuracy
// --conditions runs the same with a thousand shots a condition for docs/accuracy.md, where
// the figures that miss their goals are named.
#include "ShotConditions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik::testing {
namespace {

constexpr int kShots = 40; // two sessions of a calibrated set-up

// The r.m.s. goals are 0.05 % for like sensors (0.15 % for a calibrated unlike pair) over a
// thousand shots; forty shots' r.m.s. scatters around it, so like sensors get 0.08 % here.
struct Goal {
    Condition condition;
    double maxRms;          // percent; NAN: no goal
    double maxWarned;       // percent
    double maxOff;          // percent of figures > 1 % off, warned or not; NAN: no goal
    double minCovered = 90; // percent of the unwarned shots inside the +/-
};

TEST(PreciseConditions, EachConditionMeetsItsGoals) {
    const Goal goals[] = {
        {Condition::Clean, 0.08, 3, 0},
        {Condition::CleanNoSkew, 0.08, 100, 0},
        {Condition::UnlikePair, NAN, 100, NAN},
        // Timed on the extremum the series kept, no shot slips to the one half a cycle away.
        {Condition::UnlikeCalibrated, 0.15, 100, 0},
        {Condition::UnlikeShotToShot, NAN, 100, NAN},
        {Condition::SkewHalfUnset, NAN, 100, NAN},
        {Condition::SkewOneUnset, NAN, 100, NAN},
        {Condition::SkewFromPair, NAN, 100, NAN},
        {Condition::SkewFromSeries, 0.15, 20, NAN},
        // An echo that the envelope does not show biases the correlation's peak; the +/-
        // reaches past the onsets, which the echo leaves where they were, and covers the shot.
        {Condition::Echo, NAN, 100, NAN, 95},
        {Condition::Reversed, 0.08, 100, 0},
        {Condition::Hum, NAN, 3, 3},
        {Condition::LowRate, 0.08, 3, 3},
        {Condition::Clipped, NAN, 100, NAN},
    };
    std::uint32_t seed = 1;
    for (const Goal& g : goals) {
        const ConditionSummary s = Summarise(RunCondition(g.condition, kShots, ++seed));
        SCOPED_TRACE(Conditions()[static_cast<std::size_t>(g.condition)].name);
        EXPECT_EQ(s.shots, kShots);
        EXPECT_GE(s.measuredShare, 97.5);
        // At most one shot in the forty silently more than 1 % off.
        EXPECT_LE(s.silentOff, 100.0 / kShots);
        if (!std::isnan(s.coveredUnwarned)) {
            EXPECT_GE(s.coveredUnwarned, g.minCovered);
        }
        EXPECT_LE(s.warnedShare, g.maxWarned);
        if (!std::isnan(g.maxRms)) {
            EXPECT_LE(s.rms, g.maxRms);
        }
        if (!std::isnan(g.maxOff)) {
            EXPECT_LE(s.offAny, g.maxOff);
        }
        EXPECT_EQ(s.directionRight, 100);
    }
}

} // namespace
} // namespace tarvik::testing
