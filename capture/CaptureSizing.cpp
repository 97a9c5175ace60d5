#include "capture/CaptureSizing.h"

namespace tarvik {

CaptureFormat MakeCaptureFormat(int bits, int rate) {
    // Formed in 64 bits so that no panel value can overflow; the fields keep the low bits as
    // the platform's structure would.
    const std::int64_t b = bits;
    const std::int64_t r = rate;
    CaptureFormat format;
    format.wFormatTag = 1;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<std::uint32_t>(r);
    format.nAvgBytesPerSec = static_cast<std::uint32_t>(b * r * 2 / 8);
    format.nBlockAlign = static_cast<std::uint16_t>(b * 2 / 8);
    format.wBitsPerSample = static_cast<std::uint16_t>(b);
    format.cbSize = 0;
    return format;
}

std::uint64_t CaptureCapacity(std::uint32_t avgBytesPerSec, std::uint32_t timeoutMs) {
    return std::uint64_t{avgBytesPerSec} * timeoutMs / 1000;
}

WaveHeader HeaderFor(const CaptureFormat& format) {
    WaveHeader h;
    SetPcmTags(h);
    h.nChannels = format.nChannels;
    h.nSamplesPerSec = format.nSamplesPerSec;
    h.nAvgBytesPerSec = format.nAvgBytesPerSec;
    h.nBlockAlign = format.nBlockAlign;
    h.wBitsPerSample = format.wBitsPerSample;
    return h;
}

} // namespace tarvik
