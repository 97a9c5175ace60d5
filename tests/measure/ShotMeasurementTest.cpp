#include "core/ShotMeasurement.h"
#include "core/Calibration.h"
#include "tests/measure/ShotSimulation.h"

#include <gtest/gtest.h>

#include <random>

namespace tarvik {
namespace {

// One call gives what the three modules give one by one, with the settings' skip for the
// precise figure; a shot with nothing found has neither comparison nor precise figure.
TEST(MeasureShot, CombinesTheThresholdFigureTheComparisonAndThePreciseFigure) {
    std::mt19937 rng(5);
    testing::ShotSpec spec;
    spec.snrDb = 40;
    spec.flight = 120.6;
    const testing::SimulatedShot simulated = testing::RenderShot(spec, rng);
    MeterSettings settings;
    settings.Skip = 20;
    settings.Noise = 2 * NoiseFromMagnitude(simulated.loudestNoise, false);
    const std::string_view model = "Diana 350 Magnum 305 m/s";

    std::array<std::uint32_t, 2> marks{}, shotMarks{};
    SilentProgress progress;
    const AnalysisResult threshold = AnalyzeWave(simulated.wave.View(), settings, marks, progress);
    ASSERT_EQ(threshold.outcome, AnalysisResult::Outcome::Measured);
    const ShotMeasurement shot =
        MeasureShot(simulated.wave.View(), settings, shotMarks, 1.5, model, progress);
    ASSERT_TRUE(shot.Measured());
    EXPECT_EQ(shotMarks, marks);
    EXPECT_EQ(shot.threshold.speedText, threshold.speedText);
    EXPECT_EQ(shot.comparison.meterText, CompareWithBaseModel(threshold.speed, model).meterText);
    const PreciseResult precise = MeasurePrecise(simulated.wave.View(), settings, 1.5, threshold);
    ASSERT_TRUE(shot.precise.measured);
    EXPECT_EQ(shot.precise.speed, precise.speed);
    EXPECT_EQ(shot.precise.agrees, precise.agrees);

    // A threshold above every sample finds nothing.
    settings.Noise = 100;
    const ShotMeasurement none =
        MeasureShot(simulated.wave.View(), settings, shotMarks, 1.5, model, progress);
    EXPECT_FALSE(none.Measured());
    EXPECT_EQ(none.comparison.meterText, "");
    EXPECT_FALSE(none.precise.measured);
}

} // namespace
} // namespace tarvik
