#include "commands/SkewCalibration.h"

#include "core/Format.h"
#include "res/StringTable.h"

#include <cmath>

namespace tarvik {

double ReadStoredSkew(SettingsStore& store) {
    const double skew = ReadDouble(store, settings::kTimingSkew);
    return std::isfinite(skew) ? skew : 0;
}

void KeepSkew(MeterContext& ctx, SettingsStore& store, double skew) {
    ctx.skew = skew;
    WriteDouble(store, settings::kTimingSkew, skew);
}

void SkewCalibration::SetMethod(Method method) {
    if (method == method_)
        return;
    method_ = method;
    first_.reset();
    swapped_.reset();
}

bool SkewCalibration::TakeFirst(const WaveView& wave, std::uint32_t skipMs) {
    const DelayEstimate e = EstimateDelay(wave, skipMs);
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
    if (!e.found) {
        swapped_.reset();
        return false;
    }
    swapped_ = e;
    return true;
}

std::optional<SkewEstimate> SkewCalibration::Found() const {
    if (!first_)
        return std::nullopt;
    if (method_ == Method::SameSignal)
        return SkewFromSameSignal(*first_);
    if (!swapped_)
        return std::nullopt;
    return SkewFromSwappedPair(*first_, *swapped_);
}

std::string SkewCalibration::FirstText() const {
    return first_ ? FormatString(IDS_SKEW_DELAY, first_->delay, first_->error) : std::string();
}

std::string SkewCalibration::SwappedText() const {
    return swapped_ ? FormatString(IDS_SKEW_DELAY, swapped_->delay, swapped_->error)
                    : std::string();
}

std::string SkewCalibration::FoundText() const {
    const auto found = Found();
    return found ? FormatString(IDS_SKEW_FOUND, found->skew, found->error) : std::string();
}

} // namespace tarvik
