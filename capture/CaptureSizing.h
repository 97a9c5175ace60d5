#pragma once
// The arithmetic of a capture: the format from the panel's bits and rate, the buffer size
// for a time-out. The length of what was recorded and its info line are the wave's
// (core/WaveHeader.h).
#include "capture/CaptureService.h"
#include "core/WaveHeader.h"

#include <cstdint>

namespace tarvik {

// Stereo PCM of `bits` and `rate` as read from the panel. The divisions truncate toward
// zero like the signed integer arithmetic of the panel values; a list without a selection
// reads 0 and gives a format with no bytes per second, which the device refuses.
CaptureFormat MakeCaptureFormat(int bits, int rate);

// The head of a wave in `format`, as a recording and each heard shot's window carry it; its
// sizes are the writer's to set.
WaveHeader HeaderFor(const CaptureFormat& format);

// Bytes for `timeoutMs` at `avgBytesPerSec`, rounded down; 64-bit, so a result above 32 bits
// can be seen and refused by the caller.
std::uint64_t CaptureCapacity(std::uint32_t avgBytesPerSec, std::uint32_t timeoutMs);

} // namespace tarvik
