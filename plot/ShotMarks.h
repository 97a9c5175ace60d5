#pragma once
// What a picture of a shot marks on the wave: the detection threshold as a level on both
// channels, the skipped start, and, after a measurement, the frames found with their times and
// the interval between them. Formed from the settings and the analysis result the caller has;
// the picture draws them and knows nothing of how they were found.
#include "core/Analysis.h"
#include "core/PreciseTiming.h"
#include "core/WaveHeader.h"
#include "plot/ShotViewport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// A vertical line on one channel at a frame (fractional for estimates between samples).
struct FrameMark {
    enum class Kind {
        Detected, // the first sample above the threshold
        Estimate, // a finer estimate of the impulse's moment, drawn dashed
    };
    int channel = 0;
    double frame = 0;
    std::string label;
    Kind kind = Kind::Detected;
};

// The span between two frames, with its label (flight time and speed).
struct FrameInterval {
    double from = 0;
    double to = 0;
    std::string label;
};

// The settings the frames, the interval and the note were found with.
struct FoundWith {
    std::uint32_t noise = 0;
    std::uint32_t skipMs = 0;
    bool operator==(const FoundWith&) const = default;
};

struct ShotMarks {
    bool eightBit = false;
    std::uint32_t noise = 0;      // percent, for the threshold's label
    std::int32_t threshold = 0;   // magnitudes above it count as an impulse
    std::uint32_t skipMs = 0;     // for the skipped span's label
    std::uint32_t skipFrames = 0; // the frames before the first one the analysis scans
    std::vector<FrameMark> frames;
    std::optional<FrameInterval> interval;
    std::string note; // why nothing was measured, shown in a corner
    // Set with the frames or the note: what they were found with, so that a threshold or a skip
    // changed since (a drag, a typed value) shows them as stale until the next analysis.
    std::optional<FoundWith> foundWith;

    bool Stale() const { return foundWith && !(*foundWith == FoundWith{noise, skipMs}); }
};

// The threshold and the skipped span of the settings, as the analysis computes them.
ShotMarks MarksFor(const WaveHeader& header, std::uint32_t noise, std::uint32_t skipMs);

// Adds the two frames found by a measurement, their times and the interval, found with the
// marks' threshold and skip.
void AddMeasurement(ShotMarks& marks, const AnalysisResult& result);
// Why an analysis with the marks' threshold and skip found nothing.
void AddNote(ShotMarks& marks, std::string note);
// Other settings' threshold and skipped span; what was found stays, stale unless these are
// the settings it was found with.
void ChangeSettings(ShotMarks& marks, const WaveHeader& header, std::uint32_t noise,
                    std::uint32_t skipMs);

// What the caption of a saved picture tells: when, which shot, over what distance, how fast.
struct CaptionFacts {
    std::int64_t time = 0;           // seconds since 1970; 0 for none
    std::optional<std::size_t> shot; // the entry's number in the history, from 1
    std::uint32_t distanceMm = 0;
    std::string speedText;   // the threshold figure, empty when nothing was measured
    std::string preciseText; // empty without a precise figure
    std::string fileTitle;   // the wave's, when it came from a file
};
// One line: "30.12.2026 13:45:12 · shot 12 · 1000 mm · 334.09 m/s · precise 334.10 ± 0.05 m/s",
// leaving out what is not known.
std::string ShotCaption(const CaptionFacts& facts);

// Adds the precise estimate's moments as dashed marks: channel 0's impulse onset, and channel 1's
// as the card recorded it (the skew put back), labelled with the precise speed; channel 0's
// labelled with why the figure is in doubt, if it is.
void AddPreciseEstimate(ShotMarks& marks, const PreciseResult& precise, double skewFrames);

// Where a picture of the wave opens, `width` pixels wide: on the impulses of a measurement,
// else the whole wave, so that a failed run shows everything the threshold missed.
void ShowOpening(ShotViewport& viewport, const ShotMarks& marks, int width);

// The largest magnitude of a channel's scale: 128 for 8-bit waves, 32768 otherwise.
std::int32_t FullScale(bool eightBit);

// The noise level, in whole percent of the settings panel's range, whose threshold lies
// nearest to `magnitude`: the inverse of the threshold's formula.
std::uint32_t NoiseForMagnitude(double magnitude, bool eightBit);

} // namespace tarvik
