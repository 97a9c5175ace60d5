#pragma once
// The whole of tarvik-cli behind main(): parse the command line, run the subcommand.
#include "cli/Console.h"

#include <string>
#include <vector>

namespace tarvik::cli {

// args excludes the program name. Returns the exit status: 0 success, 1 a file or an
// operation failed, 2 a usage error (with a pointer to --help on standard error).
int RunCli(const std::vector<std::string>& args, const Console& console);

// The line after a usage error that points to --help, in the chosen language.
std::string TryHelpLine();

} // namespace tarvik::cli
