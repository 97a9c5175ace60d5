/*
 * Chains the figures of one shot in a fixed order: the threshold analysis first, then the
 * comparison and the precise figure that both build on it. The overloads taking plain `skewFrames`
 * only wrap the number in a `SkewSetting` and forward, so there is one path through the code.
 * `CompleteShot` alone decides whether the later steps run.
 */
#include "core/ShotMeasurement.h"

namespace tarvik {

ShotMeasurement MeasureShot(const WaveView& wave, const MeterSettings& settings,
                            std::array<std::uint32_t, 2>& markPos, double skewFrames,
                            std::string_view modelText, ProgressDisplay& progress) {
    return MeasureShot(wave, settings, markPos, SkewSetting{skewFrames, 0, true}, modelText,
                       progress);
}

ShotMeasurement MeasureShot(const WaveView& wave, const MeterSettings& settings,
                            std::array<std::uint32_t, 2>& markPos, const SkewSetting& skew,
                            std::string_view modelText, ProgressDisplay& progress) {
    const AnalysisResult threshold = AnalyzeWave(wave, settings, markPos, progress);
    return CompleteShot(threshold, wave, settings, skew, modelText);
}

ShotMeasurement CompleteShot(const AnalysisResult& threshold, const WaveView& wave,
                             const MeterSettings& settings, double skewFrames,
                             std::string_view modelText) {
    return CompleteShot(threshold, wave, settings, SkewSetting{skewFrames, 0, true}, modelText);
}

ShotMeasurement CompleteShot(const AnalysisResult& threshold, const WaveView& wave,
                             const MeterSettings& settings, const SkewSetting& skew,
                             std::string_view modelText) {
    ShotMeasurement shot;
    shot.threshold = threshold;
    FormResultTexts(shot.threshold); // a window the listening measured comes without them
    // No speed, no later steps: `comparison` and `precise` stay as default constructed, and
    // neither module is handed a threshold that carries a message instead of a figure.
    if (!shot.Measured())
        return shot;
    // Works from the caller's `threshold`; the texts formed above exist only in the copy inside
    // `shot`.
    shot.comparison = CompareWithBaseModel(threshold.speed, modelText);
    shot.precise = MeasurePrecise(wave, settings, skew, threshold);
    return shot;
}

} // namespace tarvik
