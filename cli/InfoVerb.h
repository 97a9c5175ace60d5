#pragma once
// tarvik-cli info: the window's format line of each wave file.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

// Exit status 1 when any file was refused, else 0.
int RunInfo(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
