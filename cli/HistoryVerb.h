#pragma once
// tarvik-cli history and stats: the results list of the working folder as the window builds
// it at start-up, each entry with its description, the mean speed of chosen entries, the list
// as CSV, deleting entries as the window does, and the statistics of a string of shots.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

int RunHistory(const CliOptions& options, const Console& console);
int RunStats(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
