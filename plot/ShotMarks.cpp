/*
 * Turns settings and analysis results into what a shot picture shows: threshold, skipped frames,
 * marked frames, interval, note and caption line. MarksFor makes the base from the settings, and
 * AddMeasurement or AddNote then puts the findings on it together with the settings they came
 * from. ChangeSettings swaps the base under those findings, which is how they become stale.
 * ShowOpening picks the first view from the interval.
 */
#include "plot/ShotMarks.h"

#include "core/Format.h"
#include "core/SampleAccess.h"
#include "res/StringTable.h"
#include "res/Translate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvik {

ShotMarks MarksFor(const WaveHeader& header, std::uint32_t noise, std::uint32_t skipMs) {
    ShotMarks marks;
    marks.eightBit = header.wBitsPerSample == 8;
    marks.noise = noise;
    marks.threshold = DetectionThreshold(noise, marks.eightBit);
    marks.skipMs = skipMs;
    const std::uint32_t frameSize = FrameSize(header);
    if (frameSize != 0) {
        const std::uint64_t start = ScanStart(header, skipMs);
        // Rounds up, so a partly skipped frame counts as skipped: start 10 with 4-byte frames
        // gives 3.
        const std::uint64_t frames = (start + frameSize - 1) / frameSize;
        marks.skipFrames = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, UINT32_MAX));
    }
    return marks;
}

// Appends to frames but replaces interval, so it expects marks without an earlier measurement's
// frames; a second call would leave both pairs in the list.
void AddMeasurement(ShotMarks& marks, const AnalysisResult& result) {
    std::string seconds(1, ' ');
    seconds += TranslateText("ShotMarks", "s");
    marks.frames.push_back(FrameMark{0, double(result.i1), result.time1Text + seconds});
    marks.frames.push_back(FrameMark{1, double(result.i2), result.time2Text + seconds});
    const double dtMs = double{result.dt} * 1000;
    marks.interval =
        FrameInterval{double(result.i1), double(result.i2),
                      FormatString(IDS_FLIGHT_TIME, dtMs, InShownUnit(result.speedText).c_str())};
    marks.foundWith = FoundWith{marks.noise, marks.skipMs};
}

void AddNote(ShotMarks& marks, std::string note) {
    marks.note = std::move(note);
    marks.foundWith = FoundWith{marks.noise, marks.skipMs};
}

void ChangeSettings(ShotMarks& marks, const WaveHeader& header, std::uint32_t noise,
                    std::uint32_t skipMs) {
    ShotMarks changed = MarksFor(header, noise, skipMs);
    changed.frames = std::move(marks.frames);
    changed.interval = std::move(marks.interval);
    changed.note = std::move(marks.note);
    // Carried over rather than set to the new values: Stale() compares it with them, and going
    // back to the old settings makes the marks current again.
    changed.foundWith = marks.foundWith;
    marks = std::move(changed);
}

// Collects the known parts first and joins them after, so the separator stands only between parts.
// With nothing known the result is empty, and PaintShot then leaves out the caption band.
std::string ShotCaption(const CaptionFacts& facts) {
    std::vector<std::string> parts;
    if (facts.time != 0) {
        std::string when = FormatLocalTime(facts.time, "%d.%m.%Y %H:%M:%S");
        if (!when.empty())
            parts.push_back(std::move(when));
    }
    if (!facts.fileTitle.empty())
        parts.push_back(facts.fileTitle);
    if (facts.shot) {
        std::string shot = TranslateText("ShotCaption", "shot");
        shot += ' ';
        shot += std::to_string(*facts.shot);
        parts.push_back(std::move(shot));
    }
    if (facts.distanceMm != 0)
        parts.push_back(
            FormatText(TranslateText("ShotCaption", "%u mm").c_str(), facts.distanceMm));
    if (!facts.speedText.empty())
        parts.push_back(InShownUnit(facts.speedText));
    if (!facts.preciseText.empty()) {
        std::string precise = TranslateText("ShotCaption", "precise");
        precise += ' ';
        precise += InShownUnit(facts.preciseText);
        parts.push_back(std::move(precise));
    }
    std::string line;
    for (const std::string& part : parts) {
        if (!line.empty())
            line += " \u00b7 ";
        line += part;
    }
    return line;
}

// Leaves foundWith alone, so whether these marks go stale depends on the AddMeasurement or AddNote
// call made on the same marks.
void AddPreciseEstimate(ShotMarks& marks, const PreciseResult& precise, double skewFrames) {
    if (!precise.measured)
        return;
    // Channel 0's mark says why the figure is in doubt, beside channel 1's speed.
    marks.frames.push_back(
        FrameMark{0, precise.mark0, PreciseDoubtText(precise), FrameMark::Kind::Estimate});
    marks.frames.push_back(FrameMark{1, precise.mark1 + skewFrames, InShownUnit(precise.speedText),
                                     FrameMark::Kind::Estimate});
}

void ShowOpening(ShotViewport& viewport, const ShotMarks& marks, int width) {
    if (!marks.interval) {
        viewport.ShowWhole();
        return;
    }
    const FrameSpan span = ImpulseSpan(static_cast<std::uint32_t>(marks.interval->from),
                                       static_cast<std::uint32_t>(marks.interval->to));
    viewport.Show(span.first, span.count, width);
}

std::int32_t FullScale(bool eightBit) {
    return eightBit ? 128 : 32768;
}

// The sign is dropped, so a value from either of the two threshold lines can be given. A magnitude
// beyond the range yields its end level, and on a tie the lower level stays because the comparison
// is strict.
std::uint32_t NoiseForMagnitude(double magnitude, bool eightBit) {
    // The thresholds rise strictly with the level, so the nearest one is found by walking them.
    const double m = std::abs(magnitude);
    std::uint32_t best = kNoiseRange.min;
    for (std::uint32_t n = kNoiseRange.min; n <= kNoiseRange.max; ++n)
        if (std::abs(DetectionThreshold(n, eightBit) - m) <
            std::abs(DetectionThreshold(best, eightBit) - m))
            best = n;
    return best;
}

} // namespace tarvik
