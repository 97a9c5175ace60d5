/*
 * Turns a command line into an exit status: a parse error gives two lines on standard error, a
 * command line without a verb prints the help, and otherwise the verb's own function decides.
 */
#include "cli/CliRun.h"

#include "cli/CliOptions.h"
#include "res/Translate.h"

namespace tarvik::cli {

std::string TryHelpLine() {
    return TranslateText("CliRun", "Try 'tarvik-cli --help' for more information.");
}

int RunCli(const std::vector<std::string>& args, const Console& console) {
    const ParseOutcome parsed = ParseCommandLine(args);
    if (!parsed.options) {
        console.err << "tarvik-cli: " << parsed.error << '\n'
                    << TryHelpLine() << '\n'
                    << std::flush;
        return 2;
    }
    const CliOptions& options = *parsed.options;
    // Without this test --help would call through a null pointer.
    if (!options.run) {
        console.out << HelpText() << std::flush;
        return 0;
    }
    return options.run(options, console);
}

} // namespace tarvik::cli
