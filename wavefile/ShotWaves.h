#pragma once
// The wave of one shot found while listening: taken as the current wave, and kept as a file of
// its own in a folder with the writer of Save wave, so that every kept file carries its INFO
// chunk. Names sort by the date and time of the shot, then its number.
#include "core/MeasurementState.h"
#include "core/SampleAccess.h"
#include "wavefile/WaveWriter.h"

#include <cstdint>
#include <string>

namespace tarvik {

// "shot-20261230-071503-0007.wav": the local time of the shot and its number.
std::string ShotWaveName(std::int64_t time, std::uint32_t number);

// Makes `wave` the state's wave: its header and a copy of its frames, no file title. False
// (and no wave) when the memory cannot be had.
bool TakeShotWave(MeasurementState& state, const WaveView& wave);

struct KeptWave {
    SaveResult result = SaveResult::CannotCreate;
    std::string path;
    std::string reason; // the system's, when it was not saved
};

// Why waves cannot be kept in `folder` (missing, not a folder, not writable), in the system's
// words; empty when they can. Asked before listening starts, so that the first shot does not
// find it out.
std::string WaveFolderProblem(const std::string& folder);

// Writes the shot's wave as ShotWaveName in `folder`; reads the wave only, so a miss's wave is
// kept straight from the listening's window.
KeptWave KeepShotWave(const std::string& folder, std::int64_t time, std::uint32_t number,
                      const WaveView& wave);

} // namespace tarvik
