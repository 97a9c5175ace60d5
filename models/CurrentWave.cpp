#include "models/CurrentWave.h"

#include "wavefile/ShotWaves.h"

namespace tarvik {

void CurrentWave::Replaced() {
    Announce(false);
}

bool CurrentWave::TakeHeardShot(const WaveView& wave) {
    const bool taken = TakeShotWave(state, wave);
    Announce(taken);
    return taken;
}

void CurrentWave::Announce(bool heardShot) {
    if (everAnnounced_ && announced_ == state.WaveGeneration())
        return;
    everAnnounced_ = true;
    announced_ = state.WaveGeneration();
    heardShot_ = heardShot;
    analysis_.reset();
    notices_.Publish(WaveNotice{WaveNotice::Kind::WaveChanged});
}

void CurrentWave::Analysed(const ShotMeasurement& shot, std::uint32_t skipMs) {
    analysis_ = WaveAnalysis{shot, state.settings.Noise, skipMs, state.WaveGeneration()};
    notices_.Publish(WaveNotice{WaveNotice::Kind::Analysed});
}

bool CurrentWave::Readable() const {
    return state.HasWave() && everAnnounced_ && state.WaveGeneration() == announced_;
}

} // namespace tarvik
