/*
 * Checks both directions between MeterSettings and the panel: ShowSettings turns settings into
 * texts and list indexes, and ReadSettings parses a panel back into settings. ReadSettings writes
 * straight into the settings it is given and stops at the first bad field, so after a failure they
 * hold new values up to that point and old ones beyond it.
 */
#include "core/MeterSettings.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The list indexes 1, 2 and 4 differ from the defaults 0, 0 and 1, so a list that was not read
// shows up.
PanelValues Panel(std::string distance, std::string noise = "5", std::string skip = "100",
                  std::string timeout = "30000") {
    PanelValues p;
    p.distance = std::move(distance);
    p.noise = std::move(noise);
    p.skip = std::move(skip);
    p.bits = 1;
    p.rate = 2;
    p.timeOut = std::move(timeout);
    p.baseModel = 4;
    return p;
}

TEST(MeterSettings, DefaultsShowAsThePanelExpects) {
    const PanelValues p = ShowSettings(MeterSettings{});
    EXPECT_EQ(p.distance, "1000");
    EXPECT_EQ(p.noise, "5");
    EXPECT_EQ(p.skip, "100");
    EXPECT_EQ(p.bits, 0);
    EXPECT_EQ(p.rate, 0);
    EXPECT_EQ(p.timeOut, "30000");
    EXPECT_EQ(p.baseModel, 1);
}

TEST(MeterSettings, IndexOutsideItsListSelectsNothing) {
    MeterSettings s;
    s.Bits = 2;
    s.Rate = -5;
    // The model list has 26 entries, so 25 is the last valid index and 26 the first beyond it.
    s.BaseModel = 26;
    const PanelValues p = ShowSettings(s);
    EXPECT_EQ(p.bits, -1);
    EXPECT_EQ(p.rate, -1);
    EXPECT_EQ(p.baseModel, -1);
}

TEST(MeterSettings, AValidPanelIsTakenWhole) {
    MeterSettings s;
    // An empty result means success; a failure would carry the field and its prompt.
    EXPECT_FALSE(ReadSettings(Panel("2500", "0", "1000", "60000"), s));
    EXPECT_EQ(s.Distance, 2500u);
    EXPECT_EQ(s.Noise, 0u);
    EXPECT_EQ(s.Skip, 1000u);
    EXPECT_EQ(s.Bits, 1);
    EXPECT_EQ(s.Rate, 2);
    EXPECT_EQ(s.TimeOut, 60000u);
    EXPECT_EQ(s.BaseModel, 4);
}

TEST(MeterSettings, ReadStopsAtTheFirstFailingField) {
    struct Case {
        PanelValues panel;
        SettingsField field;
        bool outOfRange;
        std::uint32_t distance, noise, skip, timeout;
        std::int32_t bits;
    } cases[] = {
        // An empty Distance: not a number, nothing after it is read.
        {Panel("", "7"), SettingsField::Distance, false, 1000, 5, 100, 30000, 0},
        // Out of range keeps the number; later fields keep their values.
        {Panel("50", "7"), SettingsField::Distance, true, 50, 5, 100, 30000, 0},
        {Panel("200", "101", "7"), SettingsField::Noise, true, 200, 101, 100, 30000, 0},
        {Panel("200", "7", "x"), SettingsField::Skip, false, 200, 7, 100, 30000, 0},
        {Panel("200", "7", "8", "70000"), SettingsField::TimeOut, true, 200, 7, 8, 70000, 1},
        {Panel("99999999999"), SettingsField::Distance, false, 1000, 5, 100, 30000, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from the defaults 1000, 5, 100, 30000 and bits 0. With a timeout of
        // 70000 bits is already 1, since the lists are read before TimeOut. 99999999999 does not
        // fit 32 bits and counts as no number, so Distance stays 1000.
        MeterSettings s;
        const auto failure = ReadSettings(c.panel, s);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->field, c.field);
        EXPECT_EQ(failure->outOfRange, c.outOfRange);
        EXPECT_FALSE(failure->prompt.empty());
        EXPECT_EQ(s.Distance, c.distance);
        EXPECT_EQ(s.Noise, c.noise);
        EXPECT_EQ(s.Skip, c.skip);
        EXPECT_EQ(s.TimeOut, c.timeout);
        EXPECT_EQ(s.Bits, c.bits);
    }
}

TEST(MeterSettings, RangePromptNamesTheRange) {
    MeterSettings s;
    const auto failure = ReadSettings(Panel("200", "5", "100", "70000"), s);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->prompt.find("0 and 60000"), std::string::npos);
}

} // namespace
} // namespace tarvik
