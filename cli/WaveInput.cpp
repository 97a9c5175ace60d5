#include "cli/WaveInput.h"

#include "core/File.h"

#include "wavefile/WaveLoader.h"

namespace tarvik::cli {

bool LoadWaveFile(const std::string& path, MeasurementState& state, const Console& console) {
    const LoadOutcome outcome = LoadWave(path, state);
    if (outcome.message)
        PrintMessage(console, *outcome.message);
    // The message keeps its text; the file and the system's reason follow it.
    if (!outcome.reason.empty())
        console.err << path << ": " << outcome.reason << '\n' << std::flush;
    return outcome.result == LoadOutcome::Result::Loaded ||
           outcome.result == LoadOutcome::Result::ShortRead;
}

bool OutputRefused(const std::string& input, const std::string& output, const Message& message,
                   const Console& console) {
    const char* reason = OutputRefusal(input, output);
    if (reason == nullptr)
        return false;
    PrintMessage(console, message);
    console.err << output << ": " << reason << '\n' << std::flush;
    return true;
}

} // namespace tarvik::cli
