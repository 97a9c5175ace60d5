#pragma once
// tarvik-cli history: the results list of the working folder as the window builds it at
// start-up, each entry with its description, or the mean speed of chosen entries.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

int RunHistory(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
