/*
 * Opens a wave by mapping it, falling back to LoadWave, and puts the loader's messages on the
 * console. The mapped_ flag decides whether View() reads the map or the state, so Open and
 * StillIntact clear it before they load into the state.
 */
#include "cli/WaveInput.h"

#include "core/File.h"

#include "wavefile/WaveLoader.h"

namespace tarvik::cli {

LoadOutcome WaveInput::Open(const std::string& path) {
    LoadOutcome outcome;
    switch (map_.Map(path, outcome)) {
    case MappedWave::Mapping::Mapped:
        mapped_ = true;
        // The samples come from the map now, so a wave the state held before is dropped and only
        // the header is filled in.
        state_.ReleaseWave();
        state_.header = map_.Header();
        return outcome;
    case MappedWave::Mapping::Refused:
        return outcome;
    case MappedWave::Mapping::NotMapped:
        break;
    }
    mapped_ = false;
    return LoadWave(path, state_);
}

bool WaveInput::StillIntact(const std::string& path, LoadOutcome& reloaded) {
    // Samples read into the state are a copy that a shortened file cannot touch, so only a map is
    // checked.
    if (!mapped_ || map_.Intact())
        return true;
    mapped_ = false;
    map_.Release();
    reloaded = LoadWave(path, state_);
    return false;
}

bool HasWave(const LoadOutcome& outcome) {
    return outcome.result == LoadOutcome::Result::Loaded ||
           outcome.result == LoadOutcome::Result::ShortRead;
}

namespace {

bool ShowOutcome(const std::string& path, const LoadOutcome& outcome, const Console& console) {
    if (outcome.message)
        PrintMessage(console, *outcome.message);
    // The message keeps its text; the file and the system's reason follow it.
    if (!outcome.reason.empty())
        console.err << path << ": " << outcome.reason << '\n' << std::flush;
    // A short read prints its message and still returns true.
    return HasWave(outcome);
}

} // namespace

bool OpenWaveFile(const std::string& path, WaveInput& input, const Console& console) {
    return ShowOutcome(path, input.Open(path), console);
}

bool LoadWaveFile(const std::string& path, MeasurementState& state, const Console& console) {
    return ShowOutcome(path, LoadWave(path, state), console);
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
