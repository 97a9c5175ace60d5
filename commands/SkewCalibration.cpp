/*
 * Obtains the skew used in precise timing and keeps it the same in the context, the settings and
 * the window. A calibration collects delay estimates through TakeFirst and TakeSwapped, and Found
 * combines them by the method chosen: one wave, a swapped pair, or two series of shots. The text
 * functions format that state and change nothing. Storing a skew is a separate step through
 * KeepSkew, which the calibration class does not take itself.
 */
#include "commands/SkewCalibration.h"

#include "core/Format.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <cmath>
#include <limits>

namespace tarvik {

double ReadStoredSkew(SettingsStore& store) {
    const double skew = ReadDouble(store, settings::kTimingSkew);
    return std::isfinite(skew) ? skew : 0;
}

SkewSetting ReadStoredSkewSetting(SettingsStore& store) {
    SkewSetting skew;
    skew.frames = ReadStoredSkew(store);
    const double error = ReadDouble(store, settings::kTimingSkewError);
    // An older program stored no error: a skew other than 0 was measured, and counts as exact.
    skew.measured = std::isfinite(error) && error >= 0 ? true : skew.frames != 0;
    skew.error = skew.measured && std::isfinite(error) && error > 0 ? error : 0;
    const double offset = ReadDouble(store, settings::kTimingSkewOnsetOffset);
    if (skew.measured && std::isfinite(offset))
        skew.onsetOffset = offset;
    return skew;
}

// A bare number carries no error, so it is kept as exact; passing 0 records that nothing was
// measured.
void KeepSkew(MeterContext& ctx, SettingsStore& store, double skew) {
    KeepSkew(ctx, store, SkewSetting{skew, 0, skew != 0});
}

void KeepSkew(MeterContext& ctx, SettingsStore& store, const SkewSetting& skew) {
    ctx.skew = skew.frames;
    ctx.skewMeasured = skew.measured;
    // The error is made non-negative because a negative one in the store means "not measured":
    // -0.03 is kept as 0.03.
    ctx.skewError = skew.measured && std::isfinite(skew.error) ? std::abs(skew.error) : 0;
    ctx.skewOnsetOffset =
        skew.measured ? skew.onsetOffset : std::numeric_limits<double>::quiet_NaN();
    // The store is written from the context, after the corrections above, so that the next start
    // reads what this run uses.
    WriteDouble(store, settings::kTimingSkew, ctx.skew);
    WriteDouble(store, settings::kTimingSkewError, ctx.skewMeasured ? ctx.skewError : -1);
    // Not-a-number stands for no offset; ReadStoredSkewSetting ignores a value that is not finite.
    WriteDouble(store, settings::kTimingSkewOnsetOffset, ctx.skewOnsetOffset);
    ShowSkewInUse(ctx);
}

// The result says measured even when the context does not, with error 0 and no onset offset in
// that case. Ask ctx.skewMeasured, not this result, whether a calibration exists.
SkewSetting FigureSkew(const MeterContext& ctx) {
    return SkewSetting{ctx.skew, ctx.skewMeasured ? ctx.skewError : 0, true,
                       ctx.skewMeasured ? ctx.skewOnsetOffset
                                        : std::numeric_limits<double>::quiet_NaN()};
}

void ShowSkewInUse(MeterContext& ctx) {
    ctx.window.SetDlgItemText(IDC_PRECISE_SKEW,
                              ctx.skewMeasured
                                  ? FormatString(IDS_PRECISE_SKEW_USED, ctx.skew, ctx.skewError)
                                  : std::string(LoadString(IDS_PRECISE_NO_SKEW)));
    ctx.window.AddTool(IDC_PRECISE_SKEW, LoadString(IDS_PRECISE_SKEW_TIP));
}

void SkewCalibration::SetMethod(Method method) {
    // Choosing the current method again keeps the shots taken so far; a real change drops them
    // all, so no estimate taken under one method enters another's result.
    if (method == method_)
        return;
    method_ = method;
    first_.reset();
    swapped_.reset();
    series_.clear();
    swappedSeries_.clear();
}

bool SkewCalibration::TakeFirst(const WaveView& wave, std::uint32_t skipMs) {
    const DelayEstimate e = EstimateDelay(wave, skipMs);
    if (method_ == Method::SwappedSeries) {
        // A shot one way after swapped ones starts a new series: the sides are taken in turn.
        if (!e.found)
            return false;
        // Reached with a usable delay only, so an unreadable wave does not cost the user the
        // finished series. Two shots one way, one swapped, then one more the first way leave a
        // series of one and an empty swapped side.
        if (!swappedSeries_.empty()) {
            series_.clear();
            swappedSeries_.clear();
        }
        series_.push_back(e);
        return true;
    }
    // Outside a series a new first wave voids the old swapped one, even when its own delay is not
    // found: a pair must not mix two attempts.
    swapped_.reset();
    if (!e.found) {
        first_.reset();
        return false;
    }
    first_ = e;
    return true;
}

bool SkewCalibration::TakeSwapped(const WaveView& wave, std::uint32_t skipMs) {
    if (!WantsSwapped())
        return false;
    const DelayEstimate e = EstimateDelay(wave, skipMs);
    // A failed shot leaves a series as it was, while in a pair it clears the earlier swapped delay
    // below. The first delay stays, so the swapped shot alone can be repeated.
    if (method_ == Method::SwappedSeries) {
        if (e.found)
            swappedSeries_.push_back(e);
        return e.found;
    }
    if (!e.found) {
        swapped_.reset();
        return false;
    }
    swapped_ = e;
    return true;
}

// Worked out anew from the kept delays at each call, so it cannot lag behind the last shot taken.
std::optional<SkewEstimate> SkewCalibration::Found() const {
    if (method_ == Method::SwappedSeries) {
        // The sides are passed even when empty; the estimate's own found flag decides whether
        // there is a result.
        const SkewEstimate found = SkewFromSwappedSeries(series_, swappedSeries_);
        return found.found ? std::optional(found) : std::nullopt;
    }
    if (!first_)
        return std::nullopt;
    // This method needs no swapped wave, so it must be answered before the test for one.
    if (method_ == Method::SameSignal)
        return SkewFromSameSignal(*first_);
    if (!swapped_)
        return std::nullopt;
    return SkewFromSwappedPair(*first_, *swapped_);
}

namespace {

// A side of a series: how many shots, and the last one's delay.
std::string SideText(const std::vector<DelayEstimate>& side) {
    if (side.empty())
        return {};
    return FormatString(IDS_SKEW_SERIES_SIDE, static_cast<unsigned>(side.size()), side.back().delay,
                        side.back().error);
}

} // namespace

std::string SkewCalibration::FirstText() const {
    if (method_ == Method::SwappedSeries)
        return SideText(series_);
    return first_ ? FormatString(IDS_SKEW_DELAY, first_->delay, first_->error) : std::string();
}

std::string SkewCalibration::SwappedText() const {
    if (method_ == Method::SwappedSeries)
        return SideText(swappedSeries_);
    return swapped_ ? FormatString(IDS_SKEW_DELAY, swapped_->delay, swapped_->error)
                    : std::string();
}

std::string SkewCalibration::FoundText() const {
    // Held once for the whole text, so that the skew and the shot counts come from the same
    // estimate.
    const auto found = Found();
    if (!found)
        return {};
    std::string text = FormatString(IDS_SKEW_FOUND, found->skew, found->error);
    if (method_ == Method::SwappedSeries) {
        // How many shots gave that error, beside the text of the other ways.
        text += ' ';
        text += FormatString(IDS_SKEW_FROM_SHOTS, static_cast<unsigned>(found->shots),
                             static_cast<unsigned>(found->swappedShots));
    }
    return text;
}

} // namespace tarvik
