#include "cli/InfoVerb.h"

#include "core/File.h"
#include "wavefile/WaveLoader.h"

namespace tarvik::cli {

int RunInfo(const CliOptions& options, const Console& console) {
    int status = 0;
    for (const std::string& file : options.files) {
        const std::string prefix = FilePrefix(file, options.files.size());
        // The head and the file's size say all the line needs: no sample is read.
        File wave;
        const LoadOutcome outcome = InspectWave(file, wave).outcome;
        wave.Close();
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
