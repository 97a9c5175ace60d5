#pragma once
// What the range display shows, formed without a window: the last shot's speed and precise
// figure, the string's count, mean, SD and ES in the unit chosen there, the last shot's energy
// with the statistics' pellet, and where listening stands. The display only lays these out.
#include "commands/MeterContext.h"
#include "commands/SettingsStore.h"
#include "core/PreciseTiming.h"
#include "exchange/ImportedString.h" // SpeedUnit, the one of the exports as well
#include "history/ShotStatistics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// Listening's last word, as the shooter needs it between shots.
enum class RangeState { Idle, Armed, ShotTaken, Miss };

struct RangeReading {
    RangeState state = RangeState::Idle;
    std::uint32_t shotNumber = 0;   // of the last shot heard, results and misses alike
    std::uint32_t missText = 0;     // the string number of the last miss's reason
    std::optional<float> lastSpeed; // m/s, the last entry of the list
    PreciseResult precise;          // of the last entry, when this run measured it
    std::vector<float> string;      // m/s, in the order shot
    std::optional<PelletWeight> pellet;
};

struct RangeTexts {
    std::string state;
    std::string speed; // the digits alone, or the no-shot text
    std::string unit;
    std::string precise; // empty without a precise figure
    std::string warning; // empty when the two figures agree
    std::string energy;  // empty without a pellet
    // Shots, mean, SD and ES: label and value; the speeds without their unit.
    std::vector<std::pair<std::string, std::string>> figures;
};

// The string the range display describes: the shots of the listening that is running or ran
// last in this run, or, before any was heard, the string the statistics window describes.
std::vector<float> RangeString(const MeterContext& ctx);

// What the window holds now; `listening` is whether the Listen command is pressed.
RangeReading ReadRange(const MeterContext& ctx, bool listening);

RangeTexts FormRangeTexts(const RangeReading& reading, SpeedUnit unit);

// "RangeDisplay/Unit": 0 m/s, 1 ft/s; anything else reads as m/s.
SpeedUnit ReadSpeedUnit(SettingsStore& store);
void WriteSpeedUnit(SettingsStore& store, SpeedUnit unit);

} // namespace tarvik
