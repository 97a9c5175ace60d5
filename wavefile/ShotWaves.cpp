/*
 * Turns a view of one shot's samples into a wave that outlasts it: copied into the measurement
 * state, or written to a file named after the shot's time and number. Both routes only read the
 * view and share nothing, so either can run alone. Failures come back as return values.
 */
#include "wavefile/ShotWaves.h"

#include "core/Format.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

std::string ShotWaveName(std::int64_t time, std::uint32_t number) {
    return "shot-" + FormatLocalTime(time, "%Y%m%d-%H%M%S") + FormatText("-%04u.wav", number);
}

std::string WaveFolderProblem(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return std::strerror(ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::strerror(errno);
    return {};
}

// `wave` must not view the state's own samples, since AllocateWave releases the old buffer before
// the copy below reads.
bool TakeShotWave(MeasurementState& state, const WaveView& wave) {
    if (!state.AllocateWave(wave.length))
        return false;
    if (wave.length != 0)
        std::memcpy(state.SampleData(), wave.data, wave.length);
    state.SetDataLength(wave.length);
    state.header = wave.header;
    state.fileTitle.clear();
    return true;
}

KeptWave KeepShotWave(const std::string& folder, std::int64_t time, std::uint32_t number,
                      const WaveView& wave) {
    KeptWave kept;
    kept.path = folder;
    if (!kept.path.empty() && kept.path.back() != '/')
        kept.path += '/';
    kept.path += ShotWaveName(time, number);
    // Cleared so that an earlier call's error is not reported as the reason for this one.
    errno = 0;
    kept.result = SaveWave(kept.path, wave);
    if (kept.result != SaveResult::Saved) {
        const int error = errno;
        kept.reason = error != 0 ? std::strerror(error) : "the file could not be written";
    }
    return kept;
}

} // namespace tarvik
