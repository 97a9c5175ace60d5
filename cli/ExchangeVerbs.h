#pragma once
// tarvik-cli import and export-strings: other chronographs' files taken into the shot log of
// the working folder, and strings of the log written for the other tools.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

int RunImport(const CliOptions& options, const Console& console);
int RunExportStrings(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
