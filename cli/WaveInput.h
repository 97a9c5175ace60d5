#pragma once
// Loading the wave file a subcommand works on, with the loader's messages on the console.
#include "cli/Console.h"
#include "core/MeasurementState.h"
#include "wavefile/MappedWave.h"

#include <string>

namespace tarvik::cli {

// The wave a command reads: its samples mapped where the file allows it, so that an hour of
// recording costs no buffer of its own; read into the state as LoadWave reads them where it
// does not (no samples, or the system refuses the map). The state gets the head either way.
class WaveInput {
public:
    explicit WaveInput(MeasurementState& state) : state_(state) {}

    // LoadWave's outcome for the file, with its messages.
    LoadOutcome Open(const std::string& path);
    WaveView View() const { return mapped_ ? map_.View() : state_.View(); }
    MeasurementState& State() { return state_; }

    // After the samples were used: true when they were the file's. False when the file was cut
    // short under the map: it has been read again into the state as it is now (`reloaded` is
    // that load's outcome), View() shows that, and what was computed has to be computed again.
    bool StillIntact(const std::string& path, LoadOutcome& reloaded);

private:
    MeasurementState& state_;
    MappedWave map_;
    bool mapped_ = false;
};

// True when the outcome leaves a wave to work on (also after a short read).
bool HasWave(const LoadOutcome& outcome);

// Opens the file into `input` with the loader's messages on the console, as LoadWaveFile does.
bool OpenWaveFile(const std::string& path, WaveInput& input, const Console& console);

// Runs `use` over the wave of `input`, opened from `path` with its messages shown; once more
// over the file read again when it was cut short meanwhile (its warning shown then). False
// when there is no wave.
template <class Use>
bool UseWaveFile(const std::string& path, WaveInput& input, const Console& console, Use use) {
    if (!OpenWaveFile(path, input, console))
        return false;
    use(input.View());
    LoadOutcome reloaded;
    if (input.StillIntact(path, reloaded))
        return true;
    if (reloaded.message)
        PrintMessage(console, *reloaded.message);
    if (!HasWave(reloaded))
        return false;
    use(input.View());
    return true;
}

// True when `state` holds the file's wave afterwards (also after a short read, whose warning
// is shown); false when the file was refused, with its error shown.
bool LoadWaveFile(const std::string& path, MeasurementState& state, const Console& console);

// Whether `output` must not be written: it is the file `input` being read (an export over its
// own wave would replace the recording), or it is there and not a regular file (a device, a
// FIFO: it would wait, or be replaced by a file). When refused, `message` is shown as the
// command's failure always is, and the output's name and the reason follow it.
bool OutputRefused(const std::string& input, const std::string& output, const Message& message,
                   const Console& console);

} // namespace tarvik::cli
