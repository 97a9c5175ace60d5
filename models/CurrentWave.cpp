/*
 * Tracks which wave in the state has been announced by comparing the state's wave generation with
 * the last one announced. Replaced() and TakeHeardShot() both end in Announce(), while Withdrawn()
 * drops the mark until one of them runs again.
 */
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

void CurrentWave::Withdrawn() {
    sourcePath_.clear();
    if (!announcedValid_)
        return;
    announcedValid_ = false;
    heardShot_ = false;
    notices_.Publish(WaveNotice{WaveNotice::Kind::WaveChanged});
}

void CurrentWave::Announce(bool heardShot) {
    // Withdrawn() clears the mark, so a wave refilled afterwards is announced even if its
    // generation is unchanged.
    if (announcedValid_ && announced_ == state.WaveGeneration())
        return;
    announcedValid_ = true;
    announced_ = state.WaveGeneration();
    heardShot_ = heardShot;
    sourcePath_.clear();
    notices_.Publish(WaveNotice{WaveNotice::Kind::WaveChanged});
}

void CurrentWave::Analysed(const ShotMeasurement& shot, std::uint32_t skipMs, double skew) {
    analysis_ = WaveAnalysis{shot, state.settings.Noise, skipMs, skew, state.WaveGeneration()};
    notices_.Publish(WaveNotice{WaveNotice::Kind::Analysed});
}

bool CurrentWave::Readable() const {
    return state.HasWave() && announcedValid_ && state.WaveGeneration() == announced_;
}

const WaveAnalysis* CurrentWave::CurrentAnalysis() const {
    // An analysis made on generation 4 is withheld once the state stands at 5, though
    // LastAnalysis() still returns it.
    if (!analysis_ || !Readable() || analysis_->generation != state.WaveGeneration())
        return nullptr;
    return &*analysis_;
}

} // namespace tarvik
