#pragma once
// The text export of the current wave: a head line, then one line per frame with its time in
// seconds and the magnitudes of the two channels.
#include "core/MeasurementState.h"
#include "core/Progress.h"

#include <string>

namespace tarvik {

enum class ExportResult { CannotCreate, WriteFailed, Exported };

// Writes the table into `path`, replacing the file there whole (WholeFileWriter). Progress opens
// with 0 and then follows the byte offset in 1% steps. markPos ends holding the last frame's
// magnitudes. A wave without frames (no data, or under 4 bits per sample) gives only the head line;
// a trailing partial frame reads its missing samples as 0. A failed write stops the export and is
// WriteFailed; the file there before stays as it was. Resetting the progress display is the
// caller's.
ExportResult ExportWave(const std::string& path, MeasurementState& state,
                        ProgressDisplay& progress);
// The same for the samples of `view` (a mapped file's, say), the magnitudes left in `markPos`.
ExportResult ExportWave(const std::string& path, const WaveView& view,
                        std::array<std::uint32_t, 2>& markPos, ProgressDisplay& progress);

} // namespace tarvik
