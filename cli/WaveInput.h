#pragma once
// Loading the wave file a subcommand works on, with the loader's messages on the console.
#include "cli/Console.h"
#include "core/MeasurementState.h"

#include <string>

namespace tarvik::cli {

// True when `state` holds the file's wave afterwards (also after a short read, whose warning
// is shown); false when the file was refused, with its error shown.
bool LoadWaveFile(const std::string& path, MeasurementState& state, const Console& console);

// Whether `output` must not be written: it is the file `input` being read (an export over its
// own wave would replace the recording), or it is there and not a regular file (a device, a
// FIFO: it would wait, or be replaced by a file). When refused, `message` is shown as the
// command's failure always is, and the output's name and the reason follow it.
bool OutputRefused(const std::string& input, const std::string& output, const Message& message,
                   const Console& console);

} // namespace tarvik::cli
