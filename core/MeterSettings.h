#pragma once
// The seven measurement settings with their ranges and defaults, and the exchange of the
// settings with the panel's texts (the logic of UpdateData), kept free of any window.
#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

struct MeterSettings {
    std::uint32_t Distance = 1000; // mm
    std::uint32_t Noise = 5;       // %
    std::uint32_t Skip = 100;      // ms
    std::int32_t Bits = 0;         // index into kBitsItems, -1 = none
    std::int32_t Rate = 0;         // index into kRateItems, -1 = none
    std::uint32_t TimeOut = 30000; // ms
    std::int32_t BaseModel = 1;    // index into kModelItems, -1 = none
};

struct Range {
    std::uint32_t min;
    std::uint32_t max;
};
inline constexpr Range kDistanceRange{100, 100000};
inline constexpr Range kNoiseRange{0, 100};
inline constexpr Range kSkipRange{0, 1000};
inline constexpr Range kTimeOutRange{0, 60000};

// What the settings panel holds: the four edit texts and the three list selections.
struct PanelValues {
    std::string distance;
    std::string noise;
    std::string skip;
    int bits = -1;
    int rate = -1;
    std::string timeOut;
    int baseModel = -1;
};

// The fields in the order they are exchanged with the panel.
enum class SettingsField { Distance, Noise, Skip, Bits, Rate, TimeOut, BaseModel };

struct SettingsReadFailure {
    SettingsField field;
    bool outOfRange;    // false: the text is not an unsigned number
    std::string prompt; // the validation prompt to show
};

// UpdateData(TRUE): takes the panel into `settings` in field order and stops at the first
// field that fails. Fields before it have their new values, a field that failed only its
// range keeps the out-of-range number, later fields stay as they were.
std::optional<SettingsReadFailure> ReadSettings(const PanelValues& panel, MeterSettings& settings);

// UpdateData(FALSE): the panel's contents for `settings`. A list index outside its list
// selects nothing (-1).
PanelValues ShowSettings(const MeterSettings& settings);

// An unsigned decimal number as the panel's edits hold it: surrounding blanks allowed, at most
// 32 bits; nothing else.
std::optional<std::uint32_t> ParseUnsigned(const std::string& text);

} // namespace tarvik
