#pragma once
// Every setting the program keeps, in one table: its key (the group, a slash and the name; the
// seven of the meter stand at the top level), its type, its default and, for numbers, the range
// outside which a stored value reads as the default. Adding a setting is adding one row here;
// the store's readers and writers take the row, never a key of their own.
#include "core/MeterSettings.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tarvik {

enum class SettingType {
    Int,
    Double,
    Text,
    Bytes, // an opaque byte string, e.g. a window's saved geometry
};

struct Setting {
    std::string_view key;
    SettingType type = SettingType::Int;
    std::int64_t intDefault = 0;
    // The whole int range unless the setting has a range of its own.
    std::int64_t min = std::numeric_limits<int>::min();
    std::int64_t max = std::numeric_limits<int>::max();
    double doubleDefault = 0;
    std::string_view textDefault = {};
    // A group whose names are chosen at run time ("FileDialogs/" and the dialog's kind): the
    // key is the group's prefix.
    bool group = false;

    constexpr bool InRange(std::int64_t value) const { return value >= min && value <= max; }
};

namespace settings {

inline constexpr MeterSettings kMeterDefaults{};

// The seven at the top level, in the order they are read and written. The unsigned ones are
// stored as the int with the same 32 bits and have no range test.
inline constexpr Setting kDistance{.key = "Distance", .intDefault = kMeterDefaults.Distance};
inline constexpr Setting kNoise{.key = "Noise", .intDefault = kMeterDefaults.Noise};
inline constexpr Setting kSkip{.key = "Skip", .intDefault = kMeterDefaults.Skip};
inline constexpr Setting kBits{.key = "Bits", .intDefault = kMeterDefaults.Bits};
inline constexpr Setting kRate{.key = "Rate", .intDefault = kMeterDefaults.Rate};
inline constexpr Setting kTimeOut{.key = "TimeOut", .intDefault = kMeterDefaults.TimeOut};
inline constexpr Setting kBaseModel{.key = "BaseModel", .intDefault = kMeterDefaults.BaseModel};

// m/s: the slowest shot whose second impulse fits the window.
inline constexpr Setting kListenMinSpeed{
    .key = "Listening/MinSpeed", .intDefault = 20, .min = 5, .max = 2000};
// ms from a trigger during which no new shot starts.
inline constexpr Setting kListenHoldOff{
    .key = "Listening/HoldOff", .intDefault = 250, .min = 0, .max = 10000};
// m/s: no air gun's pellet is faster; a heard shot faster than this is a miss.
inline constexpr Setting kListenMaxSpeed{
    .key = "Listening/MaxSpeed", .intDefault = 500, .min = 10, .max = 5000};
// 1: a heard shot whose 2nd sensor fired first is a miss.
inline constexpr Setting kListenExpectedDirectionOnly{
    .key = "Listening/ExpectedDirectionOnly", .intDefault = 0, .min = 0, .max = 1};
inline constexpr Setting kListenKeepWaves{.key = "Listening/KeepWaves", .type = SettingType::Text};
inline constexpr Setting kListenDevice{.key = "Listening/Device", .type = SettingType::Text};

inline constexpr Setting kTimingSkew{.key = "Timing/Skew", .type = SettingType::Double};
// Frames, the measured skew's own error; below 0 when none was measured. Missing beside an
// older stored skew other than 0, which then counts as measured exactly.
inline constexpr Setting kTimingSkewError{
    .key = "Timing/SkewError", .type = SettingType::Double, .doubleDefault = -1};
// Frames the calibrated pair's delay lay from its onsets' difference (which extremum a swapped
// series timed); NaN or missing when none was kept.
inline constexpr Setting kTimingSkewOnsetOffset{.key = "Timing/SkewOnsetOffset",
                                                .type = SettingType::Double,
                                                .doubleDefault =
                                                    std::numeric_limits<double>::quiet_NaN()};

// Thousandths of the unit, 0 for none; unit 0 grams, 1 grains; limit in thousandths of a joule.
inline constexpr Setting kPelletWeight{.key = "Pellet/Weight"};
inline constexpr Setting kPelletUnit{.key = "Pellet/Unit"};
inline constexpr Setting kPelletLimit{.key = "Pellet/Limit"};

// A window position far off every screen: none kept.
inline constexpr int kNoPosition = -1000000;
inline constexpr Setting kStatisticsFigure{.key = "Statistics/Figure"};
inline constexpr Setting kStatisticsX{.key = "Statistics/X", .intDefault = kNoPosition};
inline constexpr Setting kStatisticsY{.key = "Statistics/Y", .intDefault = kNoPosition};

inline constexpr Setting kRangeDisplayUnit{.key = "RangeDisplay/Unit"};
inline constexpr Setting kRangeDisplayX{.key = "RangeDisplay/X", .intDefault = kNoPosition};
inline constexpr Setting kRangeDisplayY{.key = "RangeDisplay/Y", .intDefault = kNoPosition};
inline constexpr Setting kRangeDisplayWidth{.key = "RangeDisplay/Width"};
inline constexpr Setting kRangeDisplayHeight{.key = "RangeDisplay/Height"};
inline constexpr Setting kRangeSoundEnabled{.key = "RangeSound/Enabled"};

// The interface's language, read at start-up: "en", "ru", or empty for the desktop's.
inline constexpr Setting kInterfaceLanguage{.key = "Interface/Language", .type = SettingType::Text};

inline constexpr Setting kShotViewGeometry{.key = "ShotView/geometry", .type = SettingType::Bytes};
// One folder per kind of file dialog; "Other" for a dialog without a kind of its own.
inline constexpr Setting kFileDialogFolder{
    .key = "FileDialogs/", .type = SettingType::Text, .group = true};

// Every row, the seven first in their order.
inline constexpr std::array kCatalogue{&kDistance,
                                       &kNoise,
                                       &kSkip,
                                       &kBits,
                                       &kRate,
                                       &kTimeOut,
                                       &kBaseModel,
                                       &kListenMinSpeed,
                                       &kListenHoldOff,
                                       &kListenMaxSpeed,
                                       &kListenExpectedDirectionOnly,
                                       &kListenKeepWaves,
                                       &kListenDevice,
                                       &kTimingSkew,
                                       &kTimingSkewError,
                                       &kTimingSkewOnsetOffset,
                                       &kPelletWeight,
                                       &kPelletUnit,
                                       &kPelletLimit,
                                       &kStatisticsFigure,
                                       &kStatisticsX,
                                       &kStatisticsY,
                                       &kRangeDisplayUnit,
                                       &kRangeDisplayX,
                                       &kRangeDisplayY,
                                       &kRangeDisplayWidth,
                                       &kRangeDisplayHeight,
                                       &kRangeSoundEnabled,
                                       &kInterfaceLanguage,
                                       &kShotViewGeometry,
                                       &kFileDialogFolder};

} // namespace settings

} // namespace tarvik
