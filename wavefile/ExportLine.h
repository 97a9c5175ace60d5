#pragma once
// One line of the text export, "%4.5f\t%u\t%u\r\n", formatted without printf: the export
// writes one per frame, millions per wave.
#include <cstddef>
#include <cstdint>

namespace tarvik {

// Room a line needs: a time below 10^10 with five decimals, two 32-bit numbers, two tabs and
// CR LF take at most 40 bytes.
inline constexpr std::size_t kMaxExportLine = 48;

// The time of the frame at `offset`: offset / nAvgBytesPerSec in double precision. A header
// that declares 0 bytes per second has no time scale; every frame then shows 0.
double FrameTime(std::uint32_t offset, std::uint32_t avgBytesPerSec);

// Writes the line for `time` (0 <= time < 10^10) and the two magnitudes at `out`, which has
// room for kMaxExportLine bytes; returns the end of the line. The digits are those of printf's
// "%4.5f" (correctly rounded, ties to even on the exact binary value), found in integer
// arithmetic on the double's own bits.
char* FormatExportLine(char* out, double time, std::uint32_t x1, std::uint32_t x2);

} // namespace tarvik
