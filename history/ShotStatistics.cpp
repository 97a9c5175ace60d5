/*
 * Turns a string of shot speeds into figures, and the figures into labelled text.
 * ComputeStatistics fills a ShotStatistics from the speeds and an optional weight, which
 * ParseWeight can supply; StatisticsLines then formats that struct through FixedText. A figure
 * that does not exist stays an empty optional, and this decides whether its line is blank or left
 * out. Values keep full precision until FixedText rounds them, and nothing is remembered between
 * calls.
 */
#include "history/ShotStatistics.h"

#include "res/StringTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik {
namespace {

// "v unit  v unit", each unit in the interface's language.
std::string Pair(double first, std::uint32_t firstUnit, double second, std::uint32_t secondUnit) {
    std::string text = FixedText(first, 2);
    text += ' ';
    text += LoadString(firstUnit);
    text += "  ";
    text += FixedText(second, 2);
    text += ' ';
    text += LoadString(secondUnit);
    return text;
}

// Both numbers are rounded from the unrounded speed, so the feet do not inherit the rounding of
// the metres.
std::string SpeedPair(double metresPerSecond) {
    return Pair(metresPerSecond, IDS_UNIT_METRES_PER_SECOND, FeetPerSecond(metresPerSecond),
                IDS_UNIT_FEET_PER_SECOND);
}

std::string EnergyPair(double joules) {
    return Pair(joules, IDS_UNIT_JOULES, FootPounds(joules), IDS_UNIT_FOOT_POUNDS);
}

std::string Label(std::uint32_t id) {
    return std::string(LoadString(id));
}

} // namespace

std::optional<PelletWeight> ParseWeight(std::string_view text) {
    PelletWeight weight;
    std::string_view number = text;
    if (text.ends_with("gr")) {
        weight.unit = MassUnit::Grains;
        number.remove_suffix(2);
    } else if (text.ends_with("g")) {
        weight.unit = MassUnit::Grams;
        number.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    const char* end = number.data() + number.size();
    const auto [ptr, ec] =
        std::from_chars(number.data(), end, weight.value, std::chars_format::fixed);
    // Requiring the parse to reach the end refuses "0.547 g" (a space is left) and "1e3g" (fixed
    // format stops at the e). The finite check is needed because from_chars also accepts "inf" and
    // "nan".
    if (number.empty() || ec != std::errc{} || ptr != end || !std::isfinite(weight.value) ||
        weight.value <= 0)
        return std::nullopt;
    return weight;
}

double Energy(double grams, double metresPerSecond) {
    // Grams become kilograms first: 0.547 g at 250 m/s gives 0.5 * 0.000547 * 62500, about 17.09
    // J.
    return 0.5 * (grams / 1000.0) * metresPerSecond * metresPerSecond;
}

ShotStatistics ComputeStatistics(const std::vector<float>& speeds,
                                 std::optional<PelletWeight> weight,
                                 std::optional<double> energyLimit, StatisticsDetail detail) {
    const bool perShot = detail == StatisticsDetail::PerShot;
    ShotStatistics stats;
    stats.count = speeds.size();
    // Everything below divides by the count or dereferences the minimum and maximum, so an empty
    // string must leave here.
    if (speeds.empty())
        return stats;
    double sum = 0;
    for (float v : speeds)
        sum += static_cast<double>(v);
    stats.mean = sum / static_cast<double>(speeds.size());
    // Two passes: the squares of differences from the mean lose nothing to cancellation.
    double squares = 0;
    for (float v : speeds) {
        const double d = static_cast<double>(v) - stats.mean;
        if (perShot)
            stats.deviations.push_back(d);
        squares += d * d;
    }
    stats.populationSd = std::sqrt(squares / static_cast<double>(speeds.size()));
    // For 248, 250 and 252 the squares sum to 8: the population figure is sqrt(8/3), about 1.63,
    // and this one sqrt(8/2) = 2. One shot would divide by zero, so it gets none.
    if (speeds.size() > 1)
        stats.sd = std::sqrt(squares / static_cast<double>(speeds.size() - 1));
    const auto [lo, hi] = std::minmax_element(speeds.begin(), speeds.end());
    stats.min = static_cast<double>(*lo);
    stats.max = static_cast<double>(*hi);
    stats.es = stats.max - stats.min;

    if (!weight)
        return stats;
    double energySum = 0;
    double energyMax = 0;
    bool first = true;
    for (float v : speeds) {
        const double e = Energy(weight->Grams(), static_cast<double>(v));
        if (perShot) {
            stats.energies.push_back(e);
            // Strictly above: an energy equal to the limit is not marked. Without a limit the
            // vector stays empty, otherwise it runs parallel to the energies.
            if (energyLimit)
                stats.aboveLimit.push_back(e > *energyLimit);
        }
        energySum += e;
        // The first of equal largest, as max_element picks it (a NaN never replaces it).
        if (first || energyMax < e)
            energyMax = e;
        first = false;
    }
    stats.energyMean = energySum / static_cast<double>(speeds.size());
    stats.energyMax = energyMax;
    return stats;
}

std::vector<std::pair<std::string, std::string>> StatisticsLines(const ShotStatistics& stats) {
    std::vector<std::pair<std::string, std::string>> lines;
    lines.emplace_back(Label(IDS_STAT_SHOTS), std::to_string(stats.count));
    if (stats.count == 0)
        return lines;
    lines.emplace_back(Label(IDS_STAT_MEAN), SpeedPair(stats.mean));
    // The line stays, with an empty value, for a single shot; the energy lines below are omitted
    // instead when no weight was given.
    lines.emplace_back(Label(IDS_STAT_SD), stats.sd ? SpeedPair(*stats.sd) : std::string());
    lines.emplace_back(Label(IDS_STAT_ES), SpeedPair(stats.es));
    lines.emplace_back(Label(IDS_STAT_MIN), SpeedPair(stats.min));
    lines.emplace_back(Label(IDS_STAT_MAX), SpeedPair(stats.max));
    if (stats.energyMean)
        lines.emplace_back(Label(IDS_STAT_ENERGY_MEAN), EnergyPair(*stats.energyMean));
    if (stats.energyMax)
        lines.emplace_back(Label(IDS_STAT_ENERGY_MAX), EnergyPair(*stats.energyMax));
    return lines;
}

std::string FixedText(double value, int decimals) {
    // The largest double has 309 digits before the point, so ordinary decimal counts fit; a result
    // that does not fit comes back as an empty string.
    char text[400];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (ec != std::errc{})
        return {};
    std::string out(text, end);
    // "-0.00" for a difference that rounds to nothing reads as a sign where there is none.
    if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos)
        out.erase(0, 1);
    return out;
}

} // namespace tarvik
