#pragma once
// The impulse analysis: finds the first sample above the noise threshold on each channel after
// the skip time, and turns the two frame indexes into times, speed and their errors. It only
// computes; showing the texts, the message of a failed run, the results list and the store
// are the caller's.
#include "core/Message.h"
#include "core/MeterSettings.h"
#include "core/Progress.h"
#include "core/SampleAccess.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

struct AnalysisResult {
    enum class Outcome { Measured, NoPeak, PeaksEqual };
    Outcome outcome = Outcome::NoPeak;
    // The box to show for a failed analysis: a warning when a channel has no impulse, an
    // error when both impulses are at the same frame; none when measured.
    std::optional<Message> message;
    std::uint32_t i1 = 0, i2 = 0; // frame indexes
    double t1 = 0, t2 = 0;        // seconds
    // Kept in single precision: each is rounded once when formed and used rounded afterwards.
    float terr = 0, dt = 0, speed = 0, serr = 0;
    // The texts as the window shows them (UTF-8).
    std::string time1Text, time2Text; // "%4.5f"
    std::string speedText, speedTip;  // "%4.2f m/s", "%4.2f ± %.2f m/s"
    std::string terrText, terrTip;    // "%.6f", "%.2f %%"
    std::string serrText, serrTip;    // "%.2f", "%.2f %%"
};

// Magnitudes must exceed this to count as an impulse: Noise x 255 (8-bit) or x 65535 (other
// depths) as an unsigned 32-bit product, divided by 200.
std::int32_t DetectionThreshold(std::uint32_t noise, bool eightBit);

// Byte offset where the scan begins: nAvgBytesPerSec x skip / 1000 rounded down to whole
// frames. 64-bit, because the product passes 2^32 for long skips; 0 when frameSize is 0.
std::uint64_t ScanStart(const WaveHeader& header, std::uint32_t skipMs);

// Times, speed, errors and their texts for two frame indexes that passed detection
// (i1 != i2, both non-zero, nSamplesPerSec non-zero). Sets outcome to Measured.
AnalysisResult MeasureSpeed(std::uint32_t i1, std::uint32_t i2, std::uint32_t nSamplesPerSec,
                            std::uint32_t distanceMm);

// The detection and the results: ReportProgress(0), the scan with its progress,
// ReportProgress(100), then markPos turned into frame indexes (channel 0 first; when it fails,
// slot 1 is left as the byte position it held). A header with frameSize 0 or nSamplesPerSec 0
// has no frames to time: nothing is scanned and the outcome is NoPeak. On NoPeak and
// PeaksEqual the caller shows the message and calls ReportProgress(0, clear).
AnalysisResult AnalyzeWave(const WaveView& wave, const MeterSettings& settings,
                           std::array<std::uint32_t, 2>& markPos, ProgressDisplay& progress);

// AnalyzeWave for a caller that shows neither the progress nor the texts (each window of a
// listening): the same outcome, message, indexes, times and figures, the same markPos, from a
// scan in one pass; the eight texts are left empty for FormResultTexts.
AnalysisResult AnalyzeWaveFigures(const WaveView& wave, const MeterSettings& settings,
                                  std::array<std::uint32_t, 2>& markPos);

// Forms the texts of a measured result that has none yet, as MeasureSpeed forms them; any other
// result is left as it is.
void FormResultTexts(AnalysisResult& result);

} // namespace tarvik
