// tarvik-cli's main: the commands run here, those that record, listen or draw in
// tarvik-cli-media (MediaCommands.h).
#include "cli/CliRun.h"
#include "cli/MediaCommands.h"

#include <iostream>

int main(int argc, char** argv) {
    tarvik::cli::KeepArguments(argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tarvik::cli::RunCli(args, tarvik::cli::Console{std::cout, std::cerr});
}
