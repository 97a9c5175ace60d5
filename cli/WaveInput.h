#pragma once
// Loading the wave file a subcommand works on, with the loader's messages on the console.
#include "cli/Console.h"
#include "core/MeasurementState.h"

#include <string>

namespace tarvik::cli {

// True when `state` holds the file's wave afterwards (also after a short read, whose warning
// is shown); false when the file was refused, with its error shown.
bool LoadWaveFile(const std::string& path, MeasurementState& state, const Console& console);

} // namespace tarvik::cli
