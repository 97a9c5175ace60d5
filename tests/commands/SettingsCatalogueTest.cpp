// Every row of the settings catalogue through a store that keeps all four types: missing it
// reads as its default, written it reads back, and a number outside its range reads as the
// default.
#include "core/SettingsCatalogue.h"
#include "commands/MeterContext.h"
#include "commands/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace tarvik::test {
namespace {

// Keeps each type in a map of its own and hands back whatever was written, with no range check. A
// fallback to the default for an out-of-range number therefore has to come from the catalogue's
// read and write functions, not from here.
class FullMapStore : public SettingsStore {
public:
    // The transparent std::less<> lets find() take a string_view without building a string;
    // operator[] still needs a real string, hence the conversions in the writers.
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, double, std::less<>> doubles;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::string, std::less<>> bytes;

    int GetInt(std::string_view name, int defaultValue) override {
        const auto it = ints.find(name);
        return it == ints.end() ? defaultValue : it->second;
    }
    void WriteInt(std::string_view name, int value) override { ints[std::string(name)] = value; }
    std::string GetString(std::string_view name, std::string_view defaultValue) override {
        const auto it = texts.find(name);
        return it == texts.end() ? std::string(defaultValue) : it->second;
    }
    void WriteString(std::string_view name, std::string_view value) override {
        texts[std::string(name)] = std::string(value);
    }
    double GetDouble(std::string_view name, double defaultValue) override {
        const auto it = doubles.find(name);
        return it == doubles.end() ? defaultValue : it->second;
    }
    void WriteDouble(std::string_view name, double value) override {
        doubles[std::string(name)] = value;
    }
    // Takes no default, unlike the other getters: a missing name and a stored empty value both
    // read as empty.
    std::string GetBytes(std::string_view name) override {
        const auto it = bytes.find(name);
        return it == bytes.end() ? std::string() : it->second;
    }
    void WriteBytes(std::string_view name, std::string_view value) override {
        bytes[std::string(name)] = std::string(value);
    }
};

// A group's rows are read and written under one name within the group.
constexpr std::string_view kName = "LoadWave";

TEST(SettingsCatalogue, EveryRowReadsItsDefaultThenWhatWasWrittenAndFallsBackOutOfRange) {
    for (const Setting* row : settings::kCatalogue) {
        SCOPED_TRACE(std::string(row->key));
        // A new store for each row, so the first read finds nothing and must give the default.
        FullMapStore store;
        switch (row->type) {
        case SettingType::Int: {
            EXPECT_EQ(ReadInt(store, *row), row->intDefault);
            // A row with no lower bound takes its default plus 3, which cannot be mistaken for the
            // default. Other rows take the middle of their range: 10 to 50 would give 30.
            const int inside = static_cast<int>(row->min == std::numeric_limits<int>::min()
                                                    ? row->intDefault + 3
                                                    : (row->min + row->max) / 2);
            WriteInt(store, *row, inside);
            // Looks into the map directly, so a write and a read that agreed on a wrong key would
            // still fail.
            EXPECT_EQ(store.ints.at(std::string(row->key)), inside);
            EXPECT_EQ(ReadInt(store, *row), inside);
            // A bound at the limit of int has no int beyond it to try, so that side is skipped.
            // For a range of 10 to 50 the values tried are 9 and 51.
            if (row->min > std::numeric_limits<int>::min()) {
                WriteInt(store, *row, static_cast<int>(row->min - 1));
                EXPECT_EQ(ReadInt(store, *row), row->intDefault) << "below the range";
            }
            if (row->max < std::numeric_limits<int>::max()) {
                WriteInt(store, *row, static_cast<int>(row->max + 1));
                EXPECT_EQ(ReadInt(store, *row), row->intDefault) << "above the range";
            }
            break;
        }
        case SettingType::Double:
            // A default of NaN (nothing kept) reads back as NaN, which equals nothing.
            if (std::isnan(row->doubleDefault))
                EXPECT_TRUE(std::isnan(ReadDouble(store, *row)));
            else
                EXPECT_EQ(ReadDouble(store, *row), row->doubleDefault);
            // 0.625 is 5/8, exact in binary, so it can be compared with EXPECT_EQ. It has to lie
            // within the range of every Double row; a new row that excludes it needs another value
            // here.
            WriteDouble(store, *row, 0.625);
            EXPECT_EQ(store.doubles.at(std::string(row->key)), 0.625);
            EXPECT_EQ(ReadDouble(store, *row), 0.625);
            break;
        case SettingType::Text: {
            // A group row's key is only a prefix ending in a slash, and the name completes it:
            // "Some/" would be stored as "Some/LoadWave". Other rows pass an empty name, so the
            // key stays as it is.
            const std::string_view name = row->group ? kName : std::string_view();
            EXPECT_EQ(ReadText(store, *row, name), row->textDefault);
            WriteText(store, *row, "/home/shots", name);
            std::string key(row->key);
            key.append(name);
            EXPECT_EQ(store.texts.at(key), "/home/shots");
            EXPECT_EQ(ReadText(store, *row, name), "/home/shots");
            break;
        }
        case SettingType::Bytes:
            EXPECT_EQ(ReadBytes(store, *row), "");
            // The length 3 is needed because the value has a zero byte in the middle; built from
            // the bare literal it would end after one byte. The zero and the 0xff show that bytes
            // pass through unchanged.
            WriteBytes(store, *row, std::string_view("\x01\x00\xff", 3));
            EXPECT_EQ(ReadBytes(store, *row), std::string("\x01\x00\xff", 3));
            break;
        }
    }
}

// Fixes the order of the first seven rows as well as their names, so a new setting has to be added
// after them and with a slash in its key.
TEST(SettingsCatalogue, TheSevenComeFirstAtTheTopLevelAndEveryOtherKeyHasAGroup) {
    const std::vector<std::string_view> seven{"Distance", "Noise",   "Skip",     "Bits",
                                              "Rate",     "TimeOut", "BaseModel"};
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < settings::kCatalogue.size(); ++i) {
        const Setting& row = *settings::kCatalogue[i];
        // insert() reports false for a key already present, which catches two rows sharing one
        // key.
        EXPECT_TRUE(keys.insert(row.key).second) << "twice: " << row.key;
        if (i < seven.size()) {
            EXPECT_EQ(row.key, seven[i]);
            // The seven have no group, so the slash rules below do not apply to them.
            continue;
        }
        const auto slash = row.key.find('/');
        // A slash at position 0 would mean a group without a name, so it is refused along with a
        // key that has no slash.
        EXPECT_TRUE(slash != std::string_view::npos && slash > 0) << row.key;
        // The group flag must agree with the key's form: "Some/" has its slash at 4 and size 5, so
        // it is a group; "Some/Key" has size 8, so it is a single setting.
        EXPECT_EQ(row.group, slash + 1 == row.key.size()) << row.key;
    }
}

// Default-constructed settings of both types must match the catalogue, so a default changed in one
// place alone fails here.
TEST(SettingsCatalogue, TheDetectorAndTheWindowTakeTheListeningDefaultsFromIt) {
    EXPECT_EQ(ListenSettings{}.MinSpeed, settings::kListenMinSpeed.intDefault);
    EXPECT_EQ(ListenSettings{}.HoldOff, settings::kListenHoldOff.intDefault);
    EXPECT_EQ(ListenPreferences{}.minSpeed, settings::kListenMinSpeed.intDefault);
    EXPECT_EQ(ListenPreferences{}.holdOff, settings::kListenHoldOff.intDefault);
}

} // namespace
} // namespace tarvik::test
