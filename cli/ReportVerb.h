#pragma once
// tarvik-cli report: a wave file analysed as analyze does, and the window's results report of
// that result written to a file.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

int RunReport(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
