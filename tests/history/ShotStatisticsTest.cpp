// The figures of a string of shots against values worked out by hand, the weights in grams and
// grains, the energy limit, and the labelled lines the window and the tool show.
#include "history/ShotStatistics.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace tarvik {
namespace {

// One string of shots and its expected figures. An empty sd means that there is none, which
// differs from an sd of 0.
struct StatsCase {
    const char* name;
    std::vector<float> speeds;
    double mean;
    std::optional<double> sd;
    double es, min, max;
    std::vector<double> deviations;
};

class StatisticsTable : public ::testing::TestWithParam<StatsCase> {};

TEST_P(StatisticsTable, MatchesTheHandComputedFigures) {
    const StatsCase& c = GetParam();
    const ShotStatistics s = ComputeStatistics(c.speeds);
    EXPECT_EQ(s.count, c.speeds.size());
    EXPECT_DOUBLE_EQ(s.mean, c.mean);
    // Presence is compared first, and fatally, so that both optionals hold a value when they are
    // dereferenced below.
    ASSERT_EQ(s.sd.has_value(), c.sd.has_value());
    if (c.sd) {
        EXPECT_NEAR(*s.sd, *c.sd, 1e-12);
    }
    EXPECT_DOUBLE_EQ(s.es, c.es);
    EXPECT_DOUBLE_EQ(s.min, c.min);
    EXPECT_DOUBLE_EQ(s.max, c.max);
    // The sizes must match before the loop indexes both vectors; deviations keep the order of the
    // shots.
    ASSERT_EQ(s.deviations.size(), c.deviations.size());
    for (std::size_t i = 0; i < c.deviations.size(); ++i)
        EXPECT_NEAR(s.deviations[i], c.deviations[i], 1e-12) << i;
    EXPECT_TRUE(s.energies.empty()) << "no energy without a weight";
    EXPECT_FALSE(s.energyMean);
}

// The population SD divides by n where the sample SD divides by n - 1; one shot has a population
// SD of 0 and no sample SD.
TEST(ShotStatistics, PopulationSdBesideTheSampleSd) {
    // The mean is 171 and the squared deviations add up to 10, so the population SD is the root of
    // 2, about 1.414, and the sample SD the root of 2.5, about 1.581.
    const ShotStatistics five = ComputeStatistics({170.0f, 172.0f, 171.0f, 169.0f, 173.0f});
    EXPECT_NEAR(five.populationSd, std::sqrt(10.0 / 5.0), 1e-12);
    EXPECT_NEAR(*five.sd, std::sqrt(10.0 / 4.0), 1e-12);
    const ShotStatistics one = ComputeStatistics({250.0f});
    EXPECT_EQ(one.populationSd, 0.0);
    EXPECT_FALSE(one.sd);
    // No shots must give 0 as well, not the NaN of 0 / 0.
    EXPECT_EQ(ComputeStatistics({}).populationSd, 0.0);
}

// The last argument names each case after its name field. GoogleTest wants these names unique and
// made of letters and digits, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(Strings, StatisticsTable,
                         ::testing::Values(
                             // One shot: no sample deviation, no spread.
                             StatsCase{"OneShot", {250.0f}, 250.0, std::nullopt, 0, 250, 250, {0}},
                             // Two equal shots: a deviation of 0, not none.
                             StatsCase{
                                 "TwoEqual", {200.0f, 200.0f}, 200.0, 0.0, 0, 200, 200, {0, 0}},
                             // Five around 171: squares 1+1+0+4+4 = 10 over n - 1 = 4.
                             StatsCase{"Five",
                                       {170.0f, 172.0f, 171.0f, 169.0f, 173.0f},
                                       171.0,
                                       std::sqrt(10.0 / 4.0),
                                       4,
                                       169,
                                       173,
                                       {-1, 1, 0, -2, 2}},
                             // Over the stored floats, not the entries' two decimals: 251.26f is
                             // 251.25999450683594 and 194.61f 194.61000061035156, so the mean is
                             // 222.93499755859375 where the shown texts would give 222.935.
                             StatsCase{"StoredFloats",
                                       {251.26f, 194.61f},
                                       222.93499755859375,
                                       40.05759483838063,
                                       56.649993896484375,
                                       194.61000061035156,
                                       251.25999450683594,
                                       {28.324996948242188, -28.324996948242188}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShotStatistics, NoShotsGiveOnlyTheCount) {
    const ShotStatistics s = ComputeStatistics({});
    EXPECT_EQ(s.count, 0u);
    // Without shots there is no mean or spread to show, so the count is the only line.
    const auto lines = StatisticsLines(s);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"Shots", "0"}));
}

// One pellet weight as typed, the speeds, and the energy expected for each shot in joules.
struct EnergyCase {
    const char* name;
    const char* weight;
    std::vector<float> speeds;
    std::vector<double> joules;
    double meanJ, maxJ;
};

class EnergyTable : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(EnergyTable, FromTheWeightInGramsOrGrains) {
    const EnergyCase& c = GetParam();
    const auto weight = ParseWeight(c.weight);
    // ParseWeight() gives an empty optional for text it refuses; stopping here keeps a misread
    // weight from showing up as missing energies.
    ASSERT_TRUE(weight);
    const ShotStatistics s = ComputeStatistics(c.speeds, weight);
    ASSERT_EQ(s.energies.size(), c.joules.size());
    for (std::size_t i = 0; i < c.joules.size(); ++i)
        EXPECT_NEAR(s.energies[i], c.joules[i], 1e-9) << i;
    // The mean is taken over the shots' energies, (17.09375 + 15.7536) / 2 = 16.423675, not from
    // the mean speed: 245 m/s would give 16.4168.
    EXPECT_NEAR(*s.energyMean, c.meanJ, 1e-9);
    EXPECT_NEAR(*s.energyMax, c.maxJ, 1e-9);
    EXPECT_TRUE(s.aboveLimit.empty()) << "no marks without a limit";
}

INSTANTIATE_TEST_SUITE_P(
    Weights, EnergyTable,
    ::testing::Values(
        // E = m v^2 / 2: 0.000547 kg at 250 m/s is 17.09375 J; at 240 m/s 15.7536 J.
        EnergyCase{"Grams", "0.547g", {250.0f, 240.0f}, {17.09375, 15.7536}, 16.423675, 17.09375},
        // 8.44 gr = 8.44 x 0.06479891 g = 0.5469028004 g.
        EnergyCase{"Grains", "8.44gr", {250.0f}, {17.0907125125}, 17.0907125125, 17.0907125125}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShotStatistics, FootPoundsAndFeetPerSecondUseTheExactFactors) {
    // One foot-pound is about 1.35582 J, so 17.09375 J is about 12.6077 ft·lbf.
    EXPECT_NEAR(FootPounds(17.09375), 12.607702989500247, 1e-12);
    EXPECT_NEAR(FootPounds(kJoulesPerFootPound), 1.0, 1e-15);
    // A foot is exactly 0.3048 m: 250 / 0.3048 = 820.20997.
    EXPECT_NEAR(FeetPerSecond(250.0), 820.2099737532808, 1e-12);
    EXPECT_NEAR(ParseWeight("1gr")->Grams(), 0.06479891, 1e-15);
}

TEST(ShotStatistics, TheLimitMarksOnlyShotsAboveIt) {
    const auto weight = ParseWeight("0.547g");
    // 12 ft·lbf = 16.2698 J lies between the two shots; a shot exactly at the limit is legal.
    const ShotStatistics uk =
        ComputeStatistics({250.0f, 240.0f, 250.0f}, weight, 12 * kJoulesPerFootPound);
    // One mark per shot, in shot order: 17.09 J is above 16.27 J and 15.75 J is not.
    EXPECT_EQ(uk.aboveLimit, (std::vector<bool>{true, false, true}));
    // The limit is computed from the same weight and speed as the shot, so the two energies must
    // come out equal and the comparison must be strict.
    const ShotStatistics atLimit = ComputeStatistics({240.0f}, weight, Energy(0.547, 240.0));
    EXPECT_EQ(atLimit.aboveLimit, std::vector<bool>{false});
    // A limit means nothing without a weight.
    EXPECT_TRUE(ComputeStatistics({250.0f}, std::nullopt, 1.0).aboveLimit.empty());
}

// A weight as typed and what it must parse to; an empty optional means the text is refused.
struct WeightCase {
    const char* text;
    std::optional<PelletWeight> weight;
};

class WeightTexts : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightTexts, AreReadOrRefused) {
    EXPECT_EQ(ParseWeight(GetParam().text), GetParam().weight) << GetParam().text;
}

// A weight is a positive plain decimal with its unit, g or gr, directly behind it and nothing
// after. Refused are zero, a negative number, a decimal comma, a missing number or unit, a space
// before the unit, infinity, an exponent, and letters left over, as in "8.44grs".
INSTANTIATE_TEST_SUITE_P(
    Texts, WeightTexts,
    ::testing::Values(WeightCase{"0.547g", PelletWeight{0.547, MassUnit::Grams}},
                      WeightCase{"8.44gr", PelletWeight{8.44, MassUnit::Grains}},
                      WeightCase{"16gr", PelletWeight{16, MassUnit::Grains}},
                      WeightCase{"0g", std::nullopt}, WeightCase{"-1g", std::nullopt},
                      WeightCase{"0,547g", std::nullopt}, WeightCase{"g", std::nullopt},
                      WeightCase{"0.547", std::nullopt}, WeightCase{"0.547 g", std::nullopt},
                      WeightCase{"infg", std::nullopt}, WeightCase{"1e3g", std::nullopt},
                      WeightCase{"8.44grs", std::nullopt}));

TEST(ShotStatistics, LinesLabelEveryFigureInBothUnits) {
    // Feet per second come from the unrounded figure: the SD of 1.5811 m/s is 5.187, shown as
    // 5.19, while converting the shown 1.58 would give 5.18.
    const ShotStatistics s =
        ComputeStatistics({170.0f, 172.0f, 171.0f, 169.0f, 173.0f}, ParseWeight("0.547g"));
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Shots", "5"},
        {"Mean", "171.00 m/s  561.02 ft/s"},
        {"SD (sample)", "1.58 m/s  5.19 ft/s"},
        {"Extreme spread", "4.00 m/s  13.12 ft/s"},
        {"Min", "169.00 m/s  554.46 ft/s"},
        {"Max", "173.00 m/s  567.59 ft/s"},
        // 0.0002735 x (170^2 + 172^2 + 171^2 + 169^2 + 173^2) / 5 = 0.0002735 x 29243
        {"Mean energy", "8.00 J  5.90 ft\u00b7lbf"},
        {"Max energy", "8.19 J  6.04 ft\u00b7lbf"},
    };
    // The order of the lines is part of the check, as whole vectors are compared.
    EXPECT_EQ(StatisticsLines(s), expected);
    const auto one = StatisticsLines(ComputeStatistics({250.0f}));
    ASSERT_GE(one.size(), 3u);
    // A single shot keeps the SD line, with an empty value, so the lines after it don't move up.
    EXPECT_EQ(one[2], (std::pair<std::string, std::string>{"SD (sample)", ""}));
}

TEST(ShotStatistics, FixedTextKeepsTheFullStopWhateverTheLocale) {
    // These locales write a decimal comma. setlocale() returns null for one that is not installed,
    // so the loop stops at the first that takes effect; with none installed the checks run in the
    // current locale.
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name))
            break;
    EXPECT_EQ(FixedText(1234.5678, 2), "1234.57");
    EXPECT_EQ(FixedText(-0.001, 2), "0.00") << "no sign on a difference that shows as none";
    // -1.25 is exact in binary, so this is a true tie, and it goes to the even digit: -1.2, not
    // -1.3.
    EXPECT_EQ(FixedText(-1.25, 1), "-1.2");
    // Reading must ignore the locale too: if a comma were expected, parsing would stop at the full
    // stop.
    EXPECT_EQ(ParseWeight("0.5g"), (PelletWeight{0.5, MassUnit::Grams}));
    // The locale is process-wide, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace tarvik
