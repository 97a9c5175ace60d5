/*
 * Gathers what the range display shows and forms its texts. ReadRange takes a snapshot of the
 * context: the listening state, the last speed with its precise figure, the string of shots and
 * the pellet. FormRangeTexts then works from that snapshot and the chosen unit alone, without the
 * context. Speeds stay in metres per second up to the moment they are formatted, so a change of
 * unit needs no new reading. The last two functions keep the unit in the settings.
 */
#include "commands/RangeFigures.h"

#include "commands/ShotStringCommands.h"
#include "core/Format.h"
#include "res/StringTable.h"

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

double InUnit(double metresPerSecond, SpeedUnit unit) {
    return unit == SpeedUnit::FeetPerSecond ? FeetPerSecond(metresPerSecond) : metresPerSecond;
}

// 100 m/s reads "100.00" in metres and "328.1" in feet per second.
std::string SpeedText(double metresPerSecond, SpeedUnit unit) {
    // Feet per second are three times the figure: one decimal keeps the digits as wide.
    return FixedText(InUnit(metresPerSecond, unit), unit == SpeedUnit::FeetPerSecond ? 1 : 2);
}

} // namespace

// The string is the tail of the history, as long as the count of shots measured since listening
// started; with none measured it falls back to the speeds of the statistics.
std::vector<float> RangeString(const MeterContext& ctx) {
    const std::vector<ResultRecord>& records = ctx.history.Records();
    // Limited to the records there are, since deletes can leave fewer than were measured; without
    // the limit the start index below would wrap around.
    const std::size_t heard = std::min<std::size_t>(ctx.listenCounts.measured, records.size());
    if (heard == 0)
        return StatisticsSpeeds(ctx);
    std::vector<float> speeds;
    speeds.reserve(heard);
    // With 10 records and 3 measured shots this takes indexes 7, 8 and 9, oldest first.
    for (std::size_t i = records.size() - heard; i < records.size(); ++i)
        speeds.push_back(records[i].speed);
    return speeds;
}

RangeReading ReadRange(const MeterContext& ctx, bool listening) {
    RangeReading reading;
    const ListenCounts& counts = ctx.listenCounts;
    if (listening) {
        reading.shotNumber = counts.lastShot;
        reading.missText = counts.lastMissText;
        // Shot number 0 means that nothing has been heard yet. After that a text id of 0 marks a
        // measured shot and any other id a miss, as ListenDisplay::OnShot sets them.
        if (counts.lastShot == 0)
            reading.state = RangeState::Armed;
        else
            reading.state = counts.lastMissText ? RangeState::Miss : RangeState::ShotTaken;
    }
    // The calls of back() below need at least one entry; the precise speeds are kept in step with
    // the records.
    if (ctx.history.Size() > 0) {
        reading.lastSpeed = ctx.history.Records().back().speed;
        // The precise figure kept is the last analysis's: it belongs to the last entry only
        // while that entry carries the same figure (a delete may have taken it away).
        const std::optional<float> precise = ctx.history.PreciseSpeeds().back();
        const std::optional<WaveAnalysis>& last = ctx.wave.LastAnalysis();
        // The history keeps the figure as a float, so the analysis's figure is narrowed before
        // comparing; a double such as 0.1 does not equal its own float copy.
        if (last && last->shot.precise.measured && precise &&
            *precise == static_cast<float>(last->shot.precise.speed))
            reading.precise = last->shot.precise;
    }
    reading.string = RangeString(ctx);
    reading.pellet = ctx.pellet;
    return reading;
}

// Texts that do not apply, such as the energy without a pellet, are left unset.
RangeTexts FormRangeTexts(const RangeReading& reading, SpeedUnit unit) {
    RangeTexts texts;
    switch (reading.state) {
    case RangeState::Idle:
        texts.state = LoadString(IDS_RANGE_IDLE);
        break;
    case RangeState::Armed:
        texts.state = LoadString(IDS_RANGE_ARMED);
        break;
    case RangeState::ShotTaken:
        texts.state = FormatString(IDS_RANGE_SHOT_TAKEN, reading.shotNumber);
        break;
    case RangeState::Miss:
        texts.state = FormatString(IDS_RANGE_MISS, reading.shotNumber,
                                   std::string(LoadString(reading.missText)).c_str());
        break;
    }
    const std::uint32_t unitText =
        unit == SpeedUnit::FeetPerSecond ? IDS_UNIT_FEET_PER_SECOND : IDS_UNIT_METRES_PER_SECOND;
    texts.unit = LoadString(unitText);
    texts.speed =
        reading.lastSpeed ? SpeedText(*reading.lastSpeed, unit) : LoadString(IDS_RANGE_NO_SHOT);
    const PreciseResult& p = reading.precise;
    // The warning depends on a precise figure being there: it is set when that figure was measured
    // but does not agree.
    if (p.measured) {
        texts.precise = FormatString(IDS_RANGE_PRECISE, InUnit(p.speed, unit),
                                     InUnit(p.speedError, unit), texts.unit.c_str());
        if (!p.agrees)
            texts.warning = LoadString(IDS_PRECISE_NOTE);
    }
    if (reading.pellet && reading.lastSpeed) {
        // Worked out from the speed in metres per second whatever the display unit; only the
        // finished joules are turned into foot-pounds.
        const double joules = Energy(reading.pellet->Grams(), *reading.lastSpeed);
        const bool imperial = unit == SpeedUnit::FeetPerSecond;
        texts.energy = std::string(LoadString(IDS_RANGE_ENERGY)) + ' ' +
                       FixedText(imperial ? FootPounds(joules) : joules, 2) + ' ' +
                       std::string(LoadString(imperial ? IDS_UNIT_FOOT_POUNDS : IDS_UNIT_JOULES));
    }
    const ShotStatistics stats = ComputeStatistics(reading.string);
    // With no shots the count reads "0" and the mean and spread stay blank. The deviation has a
    // check of its own, as it can be absent even when there are shots.
    const bool any = stats.count > 0;
    texts.figures = {
        {std::string(LoadString(IDS_STAT_SHOTS)), std::to_string(stats.count)},
        {std::string(LoadString(IDS_STAT_MEAN)), any ? SpeedText(stats.mean, unit) : ""},
        {std::string(LoadString(IDS_RANGE_SD)), stats.sd ? SpeedText(*stats.sd, unit) : ""},
        {std::string(LoadString(IDS_RANGE_ES)), any ? SpeedText(stats.es, unit) : ""},
    };
    return texts;
}

// Only a stored 1 means feet per second; every other value reads as metres per second.
SpeedUnit ReadSpeedUnit(SettingsStore& store) {
    return ReadInt(store, settings::kRangeDisplayUnit) == 1 ? SpeedUnit::FeetPerSecond
                                                            : SpeedUnit::MetresPerSecond;
}

// Writes 1 or 0, the values ReadSpeedUnit turns back into the same unit; change the two together.
void WriteSpeedUnit(SettingsStore& store, SpeedUnit unit) {
    WriteInt(store, settings::kRangeDisplayUnit, unit == SpeedUnit::FeetPerSecond ? 1 : 0);
}

} // namespace tarvik
