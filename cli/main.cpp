#include "cli/CliRun.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tarvik::cli::RunCli(args, tarvik::cli::Console{std::cout, std::cerr});
}
