#pragma once
// Reading a stereo PCM WAV file into the measurement state: the head, the flat chunk walk to
// "data" and the one read of the samples. The loader decides what the state holds afterwards
// and which message the user gets; showing it, the title and the status line are the caller's.
#include "core/MeasurementState.h"
#include "core/Message.h"
#include "core/WaveHeader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tarvik {

struct LoadOutcome {
    enum class Result { Refused, NoMemory, ShortRead, Loaded };
    Result result = Result::Refused;
    std::optional<Message> message; // the box to show (error/warning), none on success
    std::uint32_t declaredSize = 0; // the data chunk's declared size
    std::string infoLine;           // the format line, for ShortRead and Loaded
    std::string reason;             // why the file could not be opened, the system's words
};

class File;

// What LoadWave finds before it reads a sample: the outcome it would give by the file's size
// (Refused with its message and reason, or ShortRead or Loaded with the head's info line) and
// where the samples lie. For a reader that maps the samples or needs only the head; `file` is
// left open at the start of the samples.
struct WaveLayout {
    LoadOutcome outcome;
    WaveHeader header;
    std::uint64_t dataOffset = 0; // where the samples start in the file
    std::size_t dataBytes = 0;    // what the file holds of them, no more than declared
};
WaveLayout InspectWave(const std::string& path, File& file);

// Opens `path` exclusively and loads it. Refused leaves the state as it was; NoMemory leaves
// the new file's header and no samples; ShortRead and Loaded replace header and samples.
// fileTitle is not touched: the caller names the wave after the dialog's choice.
LoadOutcome LoadWave(const std::string& path, MeasurementState& state);

// Obtains the new sample buffer of `bytes` (releasing the old one first). The default is
// MeasurementState::AllocateWave; the seam exists so that a refused allocation can be tested.
using WaveAllocator = std::function<bool(MeasurementState&, std::size_t)>;
LoadOutcome LoadWave(const std::string& path, MeasurementState& state,
                     const WaveAllocator& allocate);

} // namespace tarvik
