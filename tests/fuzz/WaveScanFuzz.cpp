// The scans on any header, settings and samples, also those the loader would refuse (a
// recording sets the header itself): frame sizes of 0 or thousands of bytes, rates of 0,
// partial frames, skips past the end, noise levels whose product wraps.
//
// Input: Distance (u32), Noise (u16), Skip (u16), the 36-byte header, then the samples.
#include "core/ByteOrder.h"
#include "core/MeasurementState.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ScanChecks.h"

#include <cstring>

using namespace tarvik;

namespace {

constexpr std::size_t kSettingsSize = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kSettingsSize + WaveHeader::kSize)
        return -1; // not a usable input: keep it out of the corpus
    MeasurementState state;
    state.settings.Distance = ReadU32LE(data);
    state.settings.Noise = ReadU16LE(data + 4);
    state.settings.Skip = ReadU16LE(data + 6);
    state.header = WaveHeader::Decode(data + kSettingsSize);
    const std::uint8_t* samples = data + kSettingsSize + WaveHeader::kSize;
    const std::size_t length = size - kSettingsSize - WaveHeader::kSize;
    // Exactly as many bytes as the wave holds, so that any read past dataLength is caught.
    if (!state.AllocateWave(length))
        fuzz::Fail("no memory for the samples");
    if (length != 0)
        std::memcpy(state.SampleData(), samples, length);
    state.SetDataLength(static_cast<std::uint32_t>(length));
    fuzz::RunScans(state);
    return 0;
}
