#pragma once
// The arithmetic of a capture: the format from the panel's bits and rate, the buffer size
// for a time-out, and the length in milliseconds of what was recorded with its info line.
#include "capture/CaptureService.h"
#include "core/WaveHeader.h"

#include <cstdint>
#include <string>

namespace tarvik {

// Stereo PCM of `bits` and `rate` as read from the panel. The divisions truncate toward
// zero like the signed integer arithmetic of the panel values; a list without a selection
// reads 0 and gives a format with no bytes per second, which the device refuses.
CaptureFormat MakeCaptureFormat(int bits, int rate);

// Bytes for `timeoutMs` at `avgBytesPerSec`, rounded down; 64-bit, so a result above 32 bits
// can be seen and refused by the caller.
std::uint64_t CaptureCapacity(std::uint32_t avgBytesPerSec, std::uint32_t timeoutMs);

// dataLength * 1000 / avgBytesPerSec in 64-bit arithmetic, kept to 32 bits; 0 for a format
// without bytes per second rather than a division by zero.
std::uint32_t RecordedMilliseconds(std::uint32_t dataLength, std::uint32_t avgBytesPerSec);

// The info line of a recording: "PCM <rate> Hz <bits> bit <channels> channels (<ms> ms)" from
// the header's format and the bytes recorded.
std::string RecordedInfoLine(const WaveHeader& header, std::uint32_t dataLength);

} // namespace tarvik
