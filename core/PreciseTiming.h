#pragma once
// The precise measurement beside the threshold figure. The threshold figure times each channel
// by its first sample above the noise threshold, so it is quantised to whole samples and a
// noise sample before the shot moves it by any amount. This estimate band-passes both channels
// with zero phase, finds each impulse by its energy, cross-correlates the two impulses and
// refines the correlation peak below one sample. Its error comes from the peak's curvature and
// the noise measured before the impulses. It only computes: where the figures are shown and
// how the skew is stored are the callers'.
#include "core/Analysis.h"
#include "core/MeterSettings.h"
#include "core/SampleAccess.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tarvik {

// The delay between the channels' impulses as the card recorded it (skew included).
struct DelayEstimate {
    bool found = false;
    double delay = 0;  // frames: channel 1's impulse after channel 0's; negative when before
    double error = 0;  // frames, the estimate's own +/-: three sigmas and a floor
    double sigma = 0;  // frames, one standard deviation from the peak's curvature and the noise
    double onset0 = 0; // frame where channel 0's impulse begins
    double noise0 = 0, noise1 = 0; // r.m.s. of each channel's band-passed noise, sample units
    // The same delay from each channel's onset timed on its own (between frames, on the
    // band-passed envelope): an estimate independent of the impulses' shapes' likeness.
    double onsetDelay = 0;
    double onsetError = 0; // frames, that difference's own +/- from the noise at both onsets
    // How far the two impulses differ in shape beyond what the noise explains: 0 for like
    // sensors, some hundredths for sensors that ring differently.
    double mismatch = 0;
    bool inverted = false; // the impulses correlate with opposite signs: a sensor wired the
                           // other way round; the delay is timed on the trough
    bool echo = false;     // a channel's envelope rises again after its peak
    bool clipped = false;  // a channel reaches full scale in its window
    // Every extremum of the correlation near the largest, the one timed included: sensors that
    // ring very differently correlate almost as well on two half a cycle apart, and a
    // calibration that kept which one it timed has later shots timed on the same.
    struct Extremum {
        double lag = 0, sigma = 0, error = 0; // frames, as delay, sigma and error
        bool inverted = false;                // a trough
    };
    std::vector<Extremum> extrema{};
};

// Finds both impulses after the skip time and times one against the other. found is false
// when the wave holds too little after the skip for the windows, or no correlation peak, and
// for rates above 768000 Hz.
DelayEstimate EstimateDelay(const WaveView& wave, std::uint32_t skipMs);

struct PreciseResult {
    bool measured = false;
    double delay = 0, delayError = 0; // frames, skew removed, signed as DelayEstimate's
    double dt = 0, dtError = 0;       // seconds, |delay| / rate
    double speed = 0, speedError = 0; // m/s
    // False when the threshold figure's range (speed +/- Serr) and this one's do not overlap:
    // the threshold figure was most likely set off early by noise.
    bool agrees = true;
    double mark0 = 0, mark1 = 0; // frames where each channel's impulse begins, skew removed
    std::string speedText;       // "%4.2f ± %.2f m/s"
    // Why the figure is in doubt, in a few words the user can act on; empty when it is
    // trusted.
    std::string warning;
    // The string table's number of `warning` (0 for none), for the JSON that carries it in
    // English whatever language runs.
    std::uint32_t warningId = 0;
    // Channel 2's sensor heard the shot first: the shot came the other way, or the sensors'
    // cables are swapped.
    bool reversed = false;
};

// The card's delay of channel 1 behind channel 0 as it is set, with its own error; measured is
// false while none has been measured (a skew of 0 is then only assumed).
struct SkewSetting {
    double frames = 0;
    double error = 0; // frames
    bool measured = false;
    // Frames the calibrated pair's delay lay from its onsets' difference (the extremum the
    // calibration timed); NaN when none was kept, and the extremum is chosen shot by shot.
    double onsetOffset = std::numeric_limits<double>::quiet_NaN();
};

// The speed from a delay estimate, with `skewFrames` (the card's own delay of channel 1
// behind channel 0) taken off, compared with the threshold figure of the same wave. The skew
// counts as measured, exactly; the SkewSetting form below says what is known of it.
PreciseResult PreciseSpeed(const DelayEstimate& estimate, double skewFrames,
                           std::uint32_t nSamplesPerSec, std::uint32_t distanceMm,
                           const AnalysisResult& threshold);

// The same with the skew's own error joining the figure's.
PreciseResult PreciseSpeed(const DelayEstimate& estimate, const SkewSetting& skew,
                           std::uint32_t nSamplesPerSec, std::uint32_t distanceMm,
                           const AnalysisResult& threshold);

// EstimateDelay and PreciseSpeed in one, with the settings' skip time and distance.
PreciseResult MeasurePrecise(const WaveView& wave, const MeterSettings& settings, double skewFrames,
                             const AnalysisResult& threshold);
PreciseResult MeasurePrecise(const WaveView& wave, const MeterSettings& settings,
                             const SkewSetting& skew, const AnalysisResult& threshold);

// The line shown beside a precise figure in the window, the shot view and listening: why it is
// in doubt, then that the 2nd channel heard the shot first; empty for a trusted shot that came
// the usual way.
std::string PreciseDoubtText(const PreciseResult& precise);

// Whether two speeds agree within the sum of their errors.
bool SpeedsAgree(double speedA, double errorA, double speedB, double errorB);

struct SkewEstimate {
    bool found = false;
    double skew = 0, error = 0; // frames
    int shots = 0, swappedShots = 0;
    // A series' delays' distance from their onsets' difference (SkewSetting::onsetOffset);
    // NaN from a single shot or pair.
    double onsetOffset = std::numeric_limits<double>::quiet_NaN();
};

// The estimate timed on the extremum nearest its onsets' difference plus `onsetOffset`, as a
// series' calibration found it; the estimate as it is for a NaN offset.
DelayEstimate TimedAsCalibrated(const DelayEstimate& estimate, double onsetOffset);

// One sensor fed to both inputs: whatever delay is measured is the card's own.
SkewEstimate SkewFromSameSignal(const DelayEstimate& estimate);
// Two shots, the second with the sensor cables swapped: the flight changes sign between them
// and the card's delay does not, so half the sum of the two signed delays is the skew.
SkewEstimate SkewFromSwappedPair(const DelayEstimate& first, const DelayEstimate& swapped);
// Several shots one way, then several with the sensors swapped on the path (each keeping its
// cable): the skew together with the bias of sensors that ring differently, as half the sum
// of the two sides' mean delays. Its error comes from the sides' spread (a gun's shots differ
// in speed, so the flights do); a side of one shot is allowed a normal spread of 0.5 %.
SkewEstimate SkewFromSwappedSeries(const std::vector<DelayEstimate>& series,
                                   const std::vector<DelayEstimate>& swapped);

} // namespace tarvik
