// The WAV loader on any bytes, then the scans on whatever it accepts.
#include "core/MeasurementState.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ScanChecks.h"
#include "wavefile/WaveLoader.h"

#include <cstring>
#include <string_view>

using namespace tarvik;

namespace {

// Loaded bytes are always a stretch of the file: anything else was invented by the loader.
bool IsPartOfInput(const MeasurementState& state, const std::uint8_t* data, std::size_t size) {
    // An empty wave has no bytes to look for and passes without a search.
    if (state.DataLength() == 0)
        return true;
    return memmem(data, size, state.SampleData(), state.DataLength()) != nullptr;
}

void CheckOutcome(const LoadOutcome& out, const MeasurementState& before,
                  const MeasurementState& state, const std::uint8_t* data, std::size_t size) {
    using Result = LoadOutcome::Result;
    switch (out.result) {
    case Result::Refused:
        fuzz::Check(out.message.has_value(), "refusal without a message");
        // The caller put a four-byte wave in place beforehand, so a loader that changes the header
        // or length before refusing is caught here.
        fuzz::Check(state.header == before.header && state.DataLength() == before.DataLength(),
                    "a refused file changed the wave");
        break;
    case Result::NoMemory:
        // Fail does not return, so this case needs no break.
        fuzz::Fail("out of memory on an input of a few kilobytes");
    case Result::ShortRead:
        // Strictly less: a read that got everything declared has to be reported as Loaded.
        fuzz::Check(state.DataLength() < out.declaredSize, "short read of the whole size");
        break;
    case Result::Loaded:
        fuzz::Check(!out.message.has_value(), "a loaded file with a message");
        fuzz::Check(state.DataLength() == out.declaredSize, "loaded less than declared");
        break;
    }
    // ShortRead and Loaded both leave a wave that the scans will run over, so both must meet these
    // rules.
    if (out.result != Result::Refused) {
        fuzz::Check(state.header.nChannels == 2 && state.header.wFormatTag == 1,
                    "accepted a head that is not PCM stereo");
        fuzz::Check(IsPartOfInput(state, data, size), "samples that are not in the file");
        fuzz::Check(!out.infoLine.empty(), "accepted without an info line");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One folder serves the whole process; Put truncates input.wav, so nothing of a longer earlier
    // input remains.
    static const fuzz::ScratchFolder folder;
    const std::string path = folder.Put("input.wav", data, size);

    // A previous wave that a refused file must leave in place.
    MeasurementState state;
    state.header.nChannels = 2;
    state.header.wBitsPerSample = 16;
    if (!state.AllocateWave(4))
        fuzz::Fail("no memory for four bytes");
    std::memset(state.SampleData(), 0x11, 4);
    state.SetDataLength(4);
    MeasurementState before;
    // CheckOutcome compares header and data length, so the snapshot carries the same two values as
    // the state before the load.
    before.header = state.header;
    before.AllocateWave(4);
    before.SetDataLength(4);

    const LoadOutcome out = LoadWave(path, state);
    CheckOutcome(out, before, state, data, size);
    // After a refusal the state still holds the prepared wave, so scanning it would say nothing
    // about the input.
    if (out.result != LoadOutcome::Result::Refused)
        fuzz::RunScans(state);
    return 0;
}
