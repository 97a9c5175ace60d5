#pragma once
// One shot measured whole: the threshold figure, its comparison with the base model and the
// precise figure with its flags, from one call. The window's Analyze, its listening and every
// tool verb take a shot's figures from here, so that none of them puts the three together on its
// own. It only combines: each figure is its own module's, and whatever those modules add to
// their results rides along unchanged. Showing, storing and printing are the callers'.
#include "core/Analysis.h"
#include "core/MeterSettings.h"
#include "core/ModelComparison.h"
#include "core/PreciseTiming.h"
#include "core/Progress.h"
#include "core/SampleAccess.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvik {

struct ShotMeasurement {
    AnalysisResult threshold;
    // Both only when the threshold figure was measured; left as they are otherwise.
    Comparison comparison;
    PreciseResult precise;

    bool Measured() const { return !threshold.message; }
};

// Analyses the wave after the settings' skip time (AnalyzeWave, with its progress and the marks
// it leaves in `markPos`), then completes the shot as CompleteShot does.
ShotMeasurement MeasureShot(const WaveView& wave, const MeterSettings& settings,
                            std::array<std::uint32_t, 2>& markPos, double skewFrames,
                            std::string_view modelText, ProgressDisplay& progress);

// The same with what is known of the skew (its error, or that none was measured).
ShotMeasurement MeasureShot(const WaveView& wave, const MeterSettings& settings,
                            std::array<std::uint32_t, 2>& markPos, const SkewSetting& skew,
                            std::string_view modelText, ProgressDisplay& progress);

// A shot whose threshold figure was already found (a window the listening measured): the
// comparison with `modelText` and the precise figure from `wave` after the settings' skip time.
ShotMeasurement CompleteShot(const AnalysisResult& threshold, const WaveView& wave,
                             const MeterSettings& settings, double skewFrames,
                             std::string_view modelText);
ShotMeasurement CompleteShot(const AnalysisResult& threshold, const WaveView& wave,
                             const MeterSettings& settings, const SkewSetting& skew,
                             std::string_view modelText);

} // namespace tarvik
