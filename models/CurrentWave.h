#pragma once
// The current wave and its last analysis as one model. The measurement state holds the wave the
// commands work on; this object says when a complete new wave stands in it ("wave changed") and
// when it has been analysed, the threshold and the precise figure together ("analysed"), so the
// shot view follows notices instead of looking for changes.
//
// Responsible for: the state itself, which wave in it has been announced (a wave not announced
// is being replaced or filled and must not be read), the last analysis and the wave it was made
// on, and the skip time a wave's figures are measured after (a heard shot's window is measured
// from its first frame). Everything that replaces or fills the state's wave tells it: a load, a
// recording's start and end, a heard shot, the close. Not responsible for: loading, recording or
// analysing (the commands and core/ do that and tell it), drawing (the shot view), the history
// (models/History).
#include "core/MeasurementState.h"
#include "core/SampleAccess.h"
#include "core/ShotMeasurement.h"
#include "models/Publisher.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tarvik {

struct WaveNotice {
    enum class Kind {
        WaveChanged, // another wave, or none, is the current one
        Analysed     // LastAnalysis() is new; it may have found nothing
    };
    Kind kind = Kind::WaveChanged;
};

// One analysis of the current wave, measured or not.
struct WaveAnalysis {
    ShotMeasurement shot;
    std::uint32_t noise = 0;      // the settings' noise level it was made with
    std::uint32_t skipMs = 0;     // the skip time its figures were measured after
    double skew = 0;              // frames, taken off its precise figure
    std::uint64_t generation = 0; // the state's wave generation it was made on
};

class CurrentWave {
public:
    CurrentWave() = default;
    CurrentWave(const CurrentWave&) = delete;
    CurrentWave& operator=(const CurrentWave&) = delete;

    MeasurementState state;

    // The state holds a complete new wave, or none: it is announced (WaveChanged). Nothing is
    // announced when the wave is the one already announced.
    void Replaced();
    // The state's wave is being filled (a recording): not to be read until Replaced()
    // (WaveChanged, when a wave was announced before).
    void Withdrawn();
    // `wave`, a shot the listening heard, becomes the current wave (announced), measured from
    // its first frame; false (and no wave, announced) when the memory cannot be had.
    bool TakeHeardShot(const WaveView& wave);
    // An analysis of the current wave, its figures measured after `skipMs`, the precise one
    // with `skew` taken off (Analysed).
    void Analysed(const ShotMeasurement& shot, std::uint32_t skipMs, double skew);

    // True when the state's wave is the one announced: it is whole and may be read.
    bool Readable() const;
    std::uint64_t AnnouncedGeneration() const { return announced_; }
    // The skip time the current wave's figures are measured after: the settings' for a loaded
    // or recorded wave, 0 for a heard shot's window.
    std::uint32_t SkipMs() const { return heardShot_ ? 0 : state.settings.Skip; }
    bool IsHeardShot() const { return heardShot_; }
    // The last analysis made, of whichever wave (its generation says which); none before the
    // first. What it measured stays the last figure shown after the wave changed.
    const std::optional<WaveAnalysis>& LastAnalysis() const { return analysis_; }
    // The last analysis when it was made on the current wave and that wave may be read; null
    // otherwise.
    const WaveAnalysis* CurrentAnalysis() const;

    // The file the current wave was loaded from or last saved to, so that nothing is written
    // over it; empty for a recording or a heard shot. Each new wave empties it.
    const std::string& SourcePath() const { return sourcePath_; }
    void SetSourcePath(std::string path) { sourcePath_ = std::move(path); }

    Publisher<WaveNotice>& Notices() { return notices_; }

private:
    void Announce(bool heardShot);

    std::uint64_t announced_ = 0;
    bool announcedValid_ = false; // false before the first wave and while one is filled
    bool heardShot_ = false;
    std::optional<WaveAnalysis> analysis_;
    std::string sourcePath_;
    Publisher<WaveNotice> notices_;
};

} // namespace tarvik
