#include "cli/CliRun.h"

#include "cli/CliOptions.h"

namespace tarvik::cli {

int RunCli(const std::vector<std::string>& args, const Console& console) {
    const ParseOutcome parsed = ParseCommandLine(args);
    if (!parsed.options) {
        console.err << "tarvik-cli: " << parsed.error << '\n'
                    << "Try 'tarvik-cli --help' for more information.\n"
                    << std::flush;
        return 2;
    }
    const CliOptions& options = *parsed.options;
    if (!options.run) {
        console.out << HelpText() << std::flush;
        return 0;
    }
    return options.run(options, console);
}

} // namespace tarvik::cli
