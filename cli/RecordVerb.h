#pragma once
// tarvik-cli record: one capture from the default input through the window's capture
// controller, ended by the time-out or by Ctrl+C, then saved with the window's writer.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

// Without the Qt capture adapter in the build, says that recording is unavailable (exit 1).
int RunRecord(const CliOptions& options, const Console& console);

// tarvik-cli devices: the inputs the sound server offers, by the names --device takes.
int RunDevices(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
