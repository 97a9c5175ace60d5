/*
 * Checks how a measured speed is set against the nominal speed written in a model's list text. The
 * first tests take the steps singly: the nominal speed is parsed from the text, the measured speed
 * becomes a whole percentage of it, and the percentage becomes two bar lengths. The last two tests
 * check the joined result, texts included, so a failure there alone points at how the steps are
 * combined.
 */
#include "core/ModelComparison.h"

#include "res/ComboLists.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(NominalSpeed, EveryModelOfTheList) {
    // Matched to kModelItems by position, so an entry moved there must move here too. A 0 stands
    // where the text yields no speed.
    const double nominal[26] = {0, 120, 120, 0,  220, 180, 175, 220, 220, 0,   140, 90,  140,
                                0, 100, 100, 70, 70,  120, 135, 140, 150, 140, 150, 125, 140};
    for (std::size_t i = 0; i < kModelItems.size(); ++i)
        EXPECT_EQ(NominalSpeed(kModelItems[i]), nominal[i]) << kModelItems[i];
}

TEST(NominalSpeed, ParsingSteps) {
    // After trimming, the unit is cut off at the last space, and the token is what follows the
    // last space of the rest: "Izh-60 ~ 120 m/s" leaves "Izh-60 ~ 120", then "120".
    struct Case {
        const char* text;
        double nominal;
    } cases[] = {
        {"Izh-60 ~ 120 m/s  \t", 120}, // trailing white space is trimmed first
        {"", 0},
        {"Izh-38S", 0},        // no space at all
        {"120 m/s", 120},      // one space: the whole head is the token
        {"A - 1e2 m/s", 100},  // exponent
        {"A - 7.5e m/s", 7.5}, // an exponent without digits is not part of the number
        {"A - .5 m/s", 0.5},
        {"A - -12 m/s", -12},
        {"A - +12 m/s", 12},
        {"A - 12abc m/s", 12}, // longest decimal prefix
        {"A - x12 m/s", 0},
        {"A - . m/s", 0},
        {"A - 0x10 m/s", 0}, // no hexadecimal: "0" is the number
        {"A - inf m/s", 0},  // nor words
        {"A ~\t90 m/s", 0},  // the token starts at the last space: "~\t90"
        {"A - 1e999 m/s", std::numeric_limits<double>::infinity()},
        {"A - 1e-999 m/s", 0},
        {"A 90  m/s", 0}, // two spaces before the unit: the token is empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(NominalSpeed(c.text), c.nominal) << '"' << c.text << '"';
}

TEST(ComparisonBars, AroundAndFarFromOneHundredPercent) {
    // The longer bar stays at 150 and the other is scaled and truncated: 99 % gives 148.5, so 148,
    // and 278 % gives 15000 / 278 = 53.96, so 53. Above 15000 % the reference bar drops to 0, and
    // a negative percentage is drawn like 0.
    struct Case {
        std::int32_t percentage;
        int measured;
        int reference;
    } cases[] = {{0, 0, 150},
                 {99, 148, 150},
                 {100, 150, 150},
                 {101, 150, 148},
                 {151, 150, 99},
                 {278, 150, 53},
                 {1000, 150, 15},
                 {15000, 150, 1},
                 {15001, 150, 0},
                 {-5, 0, 150},
                 {std::numeric_limits<std::int32_t>::min(), 0, 150},
                 {std::numeric_limits<std::int32_t>::max(), 150, 0}};
    for (const auto& c : cases) {
        const BarLengths bars = ComparisonBars(c.percentage);
        EXPECT_EQ(bars.measured, c.measured) << c.percentage;
        EXPECT_EQ(bars.reference, c.reference) << c.percentage;
    }
}

TEST(SpeedPercentage, TruncatesAndGuards) {
    EXPECT_EQ(SpeedPercentage(334.09f, 120), 278);
    // 99.92 % must not be rounded up to 100.
    EXPECT_EQ(SpeedPercentage(119.9f, 120), 99);
    EXPECT_EQ(SpeedPercentage(120.0f, 120), 100);
    EXPECT_EQ(SpeedPercentage(121.5f, 120), 101);
    // Without a nominal speed the percentage is 0 rather than the outcome of a division by zero.
    EXPECT_EQ(SpeedPercentage(334.09f, 0), 0);
    EXPECT_EQ(SpeedPercentage(334.09f, std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(SpeedPercentage(334.09f, -120), -278);
    // About 3.3e13 % does not fit 32 bits; the smallest value is expected instead, which
    // ComparisonBars draws as 0 against 150.
    EXPECT_EQ(SpeedPercentage(334.09f, 1e-9), std::numeric_limits<std::int32_t>::min());
}

TEST(CompareWithBaseModel, MeasuredSpeedAgainstModels) {
    // The percentage truncates but the shown speed rounds, so 119.9 m/s against 120 reads 99 % and
    // 120 m/s. The speed is padded to four places.
    struct Case {
        float speed;
        const char* model;
        std::int32_t percentage;
        const char* meter;
        int measured;
        int reference;
        const char* tip;
    } cases[] = {
        {334.09f, "Izh-60 ~ 120 m/s", 278, "278% -  334 m/s", 150, 53, "278%"},
        {334.09f, "Izh-62-1 - 220 m/s", 151, "151% -  334 m/s", 150, 99, "151%"},
        {334.09f, "Izh-38S", 0, "0% -  334 m/s", 0, 150, "0%"},
        {334.09f, "Izh-60m", 0, "0% -  334 m/s", 0, 150, "0%"},
        {334.09f, "Izh-32BK", 0, "0% -  334 m/s", 0, 150, "0%"},
        {334.09f, "Izh-53", 0, "0% -  334 m/s", 0, 150, "0%"},
        {334.09f, "", 0, "0% -  334 m/s", 0, 150, "0%"}, // nothing selected
        {119.9f, "Izh-60 ~ 120 m/s", 99, "99% -  120 m/s", 148, 150, "99%"},
        {1200.0f, "Izh-61 - 120 m/s", 1000, "1000% - 1200 m/s", 150, 15, "1000%"},
    };
    for (const auto& c : cases) {
        const Comparison r = CompareWithBaseModel(c.speed, c.model);
        EXPECT_EQ(r.modelText, c.model);
        EXPECT_EQ(r.percentage, c.percentage) << c.model;
        EXPECT_EQ(r.meterText, c.meter) << c.model;
        EXPECT_EQ(r.measuredBar, c.measured) << c.model;
        EXPECT_EQ(r.referenceBar, c.reference) << c.model;
        EXPECT_EQ(r.measuredTip, c.tip) << c.model;
        EXPECT_EQ(r.referenceTip, "100%");
    }
}

TEST(CompareWithBaseModel, ShowsTheModelTextUntrimmed) {
    // The trailing spaces matter only to the parser, which drops them; 334.09 / 135 is 247.47 %,
    // cut to 247.
    const Comparison r = CompareWithBaseModel(334.09f, "Izh-46\u041c - 135 m/s  ");
    EXPECT_EQ(r.modelText, "Izh-46\u041c - 135 m/s  ");
    EXPECT_EQ(r.nominal, 135);
    EXPECT_EQ(r.percentage, 247);
}

} // namespace
} // namespace tarvik
