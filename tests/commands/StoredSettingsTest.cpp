/*
 * Checks how the seven meter settings pass between MeterSettings and a key and integer store.
 * Reading fills in a default for each missing key and otherwise takes the number without a range
 * check; writing puts the same numbers back. The map store logs its reads and writes, so their
 * order is checked too.
 */
#include "tests/commands/CommandsFixture.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

const std::vector<std::string> kOrder{"Distance", "Noise",   "Skip",     "Bits",
                                      "Rate",     "TimeOut", "BaseModel"};

TEST(StoredSettings, MissingValuesGiveTheDefaultsInTableOrder) {
    MapSettingsStore store;
    MeterSettings s;
    // Values that are not the defaults, so the test fails if a missing key leaves the old setting
    // in place.
    s.Distance = 7;
    s.BaseModel = 9;
    ReadStoredSettings(store, s);
    EXPECT_EQ(store.reads, kOrder);
    EXPECT_EQ(s.Distance, 1000u);
    EXPECT_EQ(s.Noise, 5u);
    EXPECT_EQ(s.Skip, 100u);
    EXPECT_EQ(s.Bits, 0);
    EXPECT_EQ(s.Rate, 0);
    EXPECT_EQ(s.TimeOut, 30000u);
    EXPECT_EQ(s.BaseModel, 1);
}

TEST(StoredSettings, OutOfRangeValuesAreTakenAsStoredAndWrittenBackUnchanged) {
    MapSettingsStore store;
    store.values = {{"Distance", 50}, {"Noise", -1},  {"Skip", 5000},      {"Bits", 7},
                    {"Rate", -3},     {"TimeOut", 0}, {"BaseModel", 12345}};
    MeterSettings s;
    ReadStoredSettings(store, s);
    EXPECT_EQ(s.Distance, 50u);
    EXPECT_EQ(s.Noise, 0xFFFFFFFFu); // the int's bits
    EXPECT_EQ(s.Skip, 5000u);
    EXPECT_EQ(s.Bits, 7);
    EXPECT_EQ(s.Rate, -3);
    EXPECT_EQ(s.TimeOut, 0u);
    EXPECT_EQ(s.BaseModel, 12345);

    MapSettingsStore out;
    WriteStoredSettings(out, s);
    // Pairs in the order written, the same as kOrder. Noise, held unsigned as 0xFFFFFFFF, comes
    // out as -1 again.
    const std::vector<std::pair<std::string, int>> expected{
        {"Distance", 50}, {"Noise", -1},  {"Skip", 5000},      {"Bits", 7},
        {"Rate", -3},     {"TimeOut", 0}, {"BaseModel", 12345}};
    EXPECT_EQ(out.writes, expected);
}

} // namespace
} // namespace tarvik::test
