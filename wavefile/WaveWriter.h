#pragma once
// Writing the current wave as a WAV file: the canonical 44-byte head, the samples in one
// write, then a LIST/INFO chunk naming the software (ISFT) and the rights holder (ICOP).
#include "core/MeasurementState.h"
#include "core/SampleAccess.h"

#include <string>

namespace tarvik {

enum class SaveResult { CannotCreate, WriteFailed, Saved };

// Writes the wave into `path`, replacing the file there whole (WholeFileWriter), its header
// with the six fixed fields (tags, riffSize, fmtSize 16, PCM) set. A target that is not a
// regular file, may not be written or is held by another copy is CannotCreate; a failed write
// or flush is WriteFailed. Either way the file there before is left as it was. Reads the wave
// only.
SaveResult SaveWave(const std::string& path, const WaveView& wave);

// The current wave saved as above, the six fixed fields also set in state.header once the file
// is open, before the first write, and left set, as Save wave always has. fileTitle is not
// touched: the caller names the wave after the dialog's choice.
SaveResult SaveWave(const std::string& path, MeasurementState& state);

// The ISFT text: the window title's format cut before its last full stop, in UTF-8.
std::string SoftwareText();

} // namespace tarvik
