#pragma once
// Writing the current wave as a WAV file: the canonical 44-byte head, the samples in one
// write, then a LIST/INFO chunk naming the software (ISFT) and the rights holder (ICOP).
#include "core/MeasurementState.h"

#include <string>

namespace tarvik {

enum class SaveResult { CannotCreate, WriteFailed, Saved };

// Creates or empties `path` (exclusively) and writes the wave. The six fixed header fields
// (tags, riffSize, fmtSize 16, PCM) are set in state.header before the first write and stay
// set. A failed write or close is WriteFailed and leaves the partial file in place.
// fileTitle is not touched: the caller names the wave after the dialog's choice.
SaveResult SaveWave(const std::string& path, MeasurementState& state);

// The ISFT text: the window title's format cut before its last full stop, in UTF-8.
std::string SoftwareText();

} // namespace tarvik
