#pragma once
// The figures a shooter judges a string of shots by: count, mean, sample standard deviation (and
// the population one beside it), extreme spread, min and max in m/s and ft/s, each shot's
// difference from the mean, and, with the pellet's weight, each shot's energy in J and ft·lbf.
// Computed in double precision over the speeds as stored (single-precision floats), not over the
// two decimals a list entry shows. Which shots form the string is the caller's choice.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik {

inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kGramsPerGrain = 0.06479891;
inline constexpr double kJoulesPerFootPound = 1.3558179483;

enum class MassUnit { Grams, Grains };

struct PelletWeight {
    double value = 0; // in `unit`, above 0
    MassUnit unit = MassUnit::Grams;

    double Grams() const { return unit == MassUnit::Grams ? value : value * kGramsPerGrain; }
    bool operator==(const PelletWeight&) const = default;
};

// "0.547g" or "8.44gr": a positive number with a decimal point (whatever the locale) and its
// unit. None for anything else.
std::optional<PelletWeight> ParseWeight(std::string_view text);

inline double FeetPerSecond(double metresPerSecond) {
    return metresPerSecond / kMetresPerFoot;
}
inline double FootPounds(double joules) {
    return joules / kJoulesPerFootPound;
}
// Kinetic energy in joules of `grams` at `metresPerSecond`.
double Energy(double grams, double metresPerSecond);

struct ShotStatistics {
    std::size_t count = 0;
    // The remaining figures are meaningful only when count > 0; in m/s.
    double mean = 0;
    std::optional<double> sd; // sample standard deviation (n - 1), none for one shot
    // Population standard deviation (over n), 0 for one shot: what some chronographs show
    // (Garmin Xero), so that their figures can be compared with ours.
    double populationSd = 0;
    double es = 0; // extreme spread: max - min
    double min = 0;
    double max = 0;
    std::vector<double> deviations; // each shot's speed minus the mean, in the given order

    // With a weight: each shot's energy (J), their mean and maximum.
    std::vector<double> energies;
    std::optional<double> energyMean;
    std::optional<double> energyMax;
    // With a limit (J): whether each shot's energy is above it.
    std::vector<bool> aboveLimit;
};

// Whether the figures come with each shot's deviation, energy and limit, or alone (what a
// summary of millions of shots needs, in no more memory than the speeds).
enum class StatisticsDetail { PerShot, FiguresOnly };

// The statistics of `speeds` (m/s, in the string's order). `energyLimit` in joules is used
// only with a weight.
ShotStatistics ComputeStatistics(const std::vector<float>& speeds,
                                 std::optional<PelletWeight> weight = std::nullopt,
                                 std::optional<double> energyLimit = std::nullopt,
                                 StatisticsDetail detail = StatisticsDetail::PerShot);

// The figures as labelled lines, as the statistics window and the command-line tool show them:
// ("Mean", "250.12 m/s  820.60 ft/s"), ... An empty value where a figure has none (the SD of
// one shot). Only "Shots" when there are no shots.
std::vector<std::pair<std::string, std::string>> StatisticsLines(const ShotStatistics& stats);

// A number with `decimals` decimals and a full stop whatever the process locale.
std::string FixedText(double value, int decimals);

} // namespace tarvik
