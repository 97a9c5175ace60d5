#pragma once
// The steps of measuring the sound card's channel skew, for the window's dialog: which way
// (one sensor on both inputs, or a shot and a second one with the sensors swapped on the
// path), the delays taken from the current wave so far, and the skew they give. The skew in
// use lives in the context and in the settings group "Timing"; this class only measures.
#include "commands/MeterContext.h"
#include "commands/SettingsStore.h"
#include "core/PreciseTiming.h"
#include "core/SampleAccess.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The stored skew; 0 when none was stored.
double ReadStoredSkew(SettingsStore& store);
// The stored skew with its error; not measured when none was stored or it was set to 0.
SkewSetting ReadStoredSkewSetting(SettingsStore& store);
// Puts a skew in use for the precise figure and stores it at once, exact; a skew of 0 forgets
// the one measured.
void KeepSkew(MeterContext& ctx, SettingsStore& store, double skew);
// The same with the measured skew's own error, which joins the precise figure's.
void KeepSkew(MeterContext& ctx, SettingsStore& store, const SkewSetting& skew);
// The skew the precise figure takes off, with its error. One not measured counts as 0 exactly,
// as it always did in the window; the line beside the figure says that none is measured.
SkewSetting FigureSkew(const MeterContext& ctx);
// That line: the skew in use with its error, or that none is measured.
void ShowSkewInUse(MeterContext& ctx);

class SkewCalibration {
public:
    // A swapped series: several shots one way, then several with the sensors swapped on the
    // path; each take adds one shot to its side, and the skew comes from the tool's own
    // series rule (SkewFromSwappedSeries) with its error from the sides' spread.
    enum class Method { SameSignal, SwappedPair, SwappedSeries };

    void SetMethod(Method method);
    Method CurrentMethod() const { return method_; }

    // Times the wave as the first (or only) shot, or as the swapped one; false when it holds no
    // impulse to time after the skip time. Taking a first shot again drops the swapped one.
    bool TakeFirst(const WaveView& wave, std::uint32_t skipMs);
    bool TakeSwapped(const WaveView& wave, std::uint32_t skipMs);

    // Whether the swapped shot can be taken now.
    bool WantsSwapped() const {
        return method_ == Method::SwappedSeries ? !series_.empty()
                                                : method_ == Method::SwappedPair && first_;
    }
    // The shots of each side of a series taken so far.
    std::size_t SeriesShots() const { return series_.size(); }
    std::size_t SwappedShots() const { return swappedSeries_.size(); }
    // The skew the shots taken so far give; nullopt until they are all there.
    std::optional<SkewEstimate> Found() const;

    // The lines the dialog shows: each delay taken, then the skew found.
    std::string FirstText() const;
    std::string SwappedText() const;
    std::string FoundText() const;

private:
    Method method_ = Method::SameSignal;
    std::optional<DelayEstimate> first_, swapped_;
    std::vector<DelayEstimate> series_, swappedSeries_;
};

} // namespace tarvik
