#include "cli/InfoVerb.h"

#include "wavefile/WaveLoader.h"

namespace tarvik::cli {

int RunInfo(const CliOptions& options, const Console& console) {
    int status = 0;
    for (const std::string& file : options.files) {
        const std::string prefix = FilePrefix(file, options.files.size());
        MeasurementState state;
        const LoadOutcome outcome = LoadWave(file, state);
        // Flushed first so that a terminal shows the lines in the order they happened.
        console.out << std::flush;
        if (outcome.message)
            PrintMessage(console, *outcome.message, prefix);
        if (!outcome.reason.empty())
            console.err << file << ": " << outcome.reason << '\n' << std::flush;
        const bool loaded = outcome.result == LoadOutcome::Result::Loaded ||
                            outcome.result == LoadOutcome::Result::ShortRead;
        if (!loaded) {
            status = 1;
            continue;
        }
        console.out << prefix << outcome.infoLine << '\n';
    }
    console.out << std::flush;
    return status;
}

} // namespace tarvik::cli
