#pragma once
// tarvik-cli export: the wave file written as the window's text table.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

int RunExport(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
