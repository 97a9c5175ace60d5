#include "wavefile/ShotWaves.h"

#include "core/Format.h"

#include <cstring>

namespace tarvik {

std::string ShotWaveName(std::int64_t time, std::uint32_t number) {
    return "shot-" + FormatLocalTime(time, "%Y%m%d-%H%M%S") + FormatText("-%04u.wav", number);
}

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
                      MeasurementState& state) {
    KeptWave kept;
    kept.path = folder;
    if (!kept.path.empty() && kept.path.back() != '/')
        kept.path += '/';
    kept.path += ShotWaveName(time, number);
    kept.result = SaveWave(kept.path, state);
    return kept;
}

} // namespace tarvik
