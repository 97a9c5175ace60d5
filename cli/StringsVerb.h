#pragma once
// tarvik-cli strings and string: the strings of shots in the shot log of the working folder,
// each with its figures over the entries it holds; a new string for the shots to come, and a
// string renamed.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

int RunStrings(const CliOptions& options, const Console& console);
int RunString(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
