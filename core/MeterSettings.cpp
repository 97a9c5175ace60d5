/*
 * Converts between the panel's raw values and the numeric settings, in both directions. Reading
 * puts each edit text through ParseUnsigned and then a range check, and the first failure ends the
 * read with a prompt for that field. List selections are copied in without a check; their indexes
 * are held against the list lengths only when the settings are shown again.
 */
#include "core/MeterSettings.h"

#include "core/Format.h"
#include "res/ComboLists.h"

#include <cctype>

namespace tarvik {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Parses one edit field; true when the read may go on to the next field.
bool ReadNumberField(const std::string& text, SettingsField field, Range range,
                     std::uint32_t& member, std::optional<SettingsReadFailure>& failure) {
    const auto value = ParseUnsigned(text);
    if (!value) {
        failure = SettingsReadFailure{field, false, "Please enter a positive integer."};
        return false;
    }
    member = *value;
    if (*value < range.min || *value > range.max) {
        failure = SettingsReadFailure{
            field, true,
            FormatText("Please enter an integer between %u and %u.", range.min, range.max)};
        return false;
    }
    return true;
}

int IndexOrNone(std::int32_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : -1;
}

} // namespace

std::optional<std::uint32_t> ParseUnsigned(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // A sign is no digit, so "-5" and "+5" are refused here, as is an empty or all-blank text. The
    // cast matters because isdigit is undefined for negative char values.
    if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    std::uint64_t value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // Testing after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit sum cannot wrap however long the text is: 4294967296 is refused at its last
        // digit.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
        ++i;
    }
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // Whatever stopped the scan was neither digit nor blank, or followed a blank: "1.5" and "12 3"
    // fail here.
    if (i != text.size())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<SettingsReadFailure> ReadSettings(const PanelValues& panel, MeterSettings& settings) {
    std::optional<SettingsReadFailure> failure;
    if (!ReadNumberField(panel.distance, SettingsField::Distance, kDistanceRange, settings.Distance,
                         failure) ||
        !ReadNumberField(panel.noise, SettingsField::Noise, kNoiseRange, settings.Noise, failure) ||
        !ReadNumberField(panel.skip, SettingsField::Skip, kSkipRange, settings.Skip, failure))
        return failure;
    // Taken over before the time-out is read, so a bad time-out still leaves these two changed.
    settings.Bits = panel.bits;
    settings.Rate = panel.rate;
    if (!ReadNumberField(panel.timeOut, SettingsField::TimeOut, kTimeOutRange, settings.TimeOut,
                         failure))
        return failure;
    settings.BaseModel = panel.baseModel;
    return std::nullopt;
}

PanelValues ShowSettings(const MeterSettings& settings) {
    PanelValues panel;
    panel.distance = std::to_string(settings.Distance);
    panel.noise = std::to_string(settings.Noise);
    panel.skip = std::to_string(settings.Skip);
    panel.bits = IndexOrNone(settings.Bits, kBitsItems.size());
    panel.rate = IndexOrNone(settings.Rate, kRateItems.size());
    panel.timeOut = std::to_string(settings.TimeOut);
    panel.baseModel = IndexOrNone(settings.BaseModel, kModelItems.size());
    return panel;
}

} // namespace tarvik
