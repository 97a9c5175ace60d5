#pragma once
// The calibration from a recording without a shot: the loudest sample of the tail (the frames
// past 20 % of the data) gives the noise level, and lead-in samples louder than it give the
// skip time. Reading and showing the settings is the caller's.
#include "core/Progress.h"
#include "core/SampleAccess.h"

#include <array>
#include <cstdint>

namespace tarvik {

struct CalibrationResult {
    std::uint32_t noise = 0;
    std::uint32_t skip = 0;
    std::int32_t e = 0; // the tail's largest magnitude
};

// (e x 200/255 + 0.99) for 8-bit waves, (e x 200/65535 + 0.99) otherwise, truncated.
std::uint32_t NoiseFromMagnitude(std::int32_t e, bool eightBit);

// The later of the two lead-in positions as milliseconds of the wave, truncated; 0 when both
// are 0 or the header has no byte rate. Saturates at the 32-bit maximum.
std::uint32_t SkipFromPositions(const std::array<std::uint32_t, 2>& markPos,
                                std::uint32_t nAvgBytesPerSec);

// ReportProgress(100), the backward scan over the whole frames from the last one down to
// frame 1 (a trailing partial frame and frame 0 are not examined), ReportProgress(0), then
// Noise and Skip, not limited to the settings' ranges. markPos holds the lead-in positions
// afterwards. Waves under 100 bytes form their percentage as offset x 100 / dataLength.
CalibrationResult Calibrate(const WaveView& wave, std::array<std::uint32_t, 2>& markPos,
                            ProgressDisplay& progress);

} // namespace tarvik
