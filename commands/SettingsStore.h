#pragma once
// The per-user settings store: seven integers at the top level of the program's key, and the
// groups of our own beside them, every one a row of core/SettingsCatalogue.h. The application
// supplies its Qt store (app/QtSettingsStore) behind it; tests supply a map.
#include "core/MeterSettings.h"
#include "core/SettingsCatalogue.h"

#include <string>
#include <string_view>

namespace tarvik {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int GetInt(std::string_view name, int defaultValue) = 0;
    virtual void WriteInt(std::string_view name, int value) = 0;
    // Texts, for the settings of our own that are not numbers; a store without them keeps
    // nothing and gives the default.
    virtual std::string GetString(std::string_view, std::string_view defaultValue) {
        return std::string(defaultValue);
    }
    virtual void WriteString(std::string_view, std::string_view) {}
    // Fractional values of the groups of our own ("Timing/Skew"); a stored value that is not a
    // number counts as missing, and a store without them keeps nothing and gives the default.
    virtual double GetDouble(std::string_view, double defaultValue) { return defaultValue; }
    virtual void WriteDouble(std::string_view, double) {}
    // Opaque byte strings (a window's geometry); a store without them keeps nothing.
    virtual std::string GetBytes(std::string_view) { return {}; }
    virtual void WriteBytes(std::string_view, std::string_view) {}
};

// The one way to a setting: its row in the catalogue gives the key, the default and the range
// (a number outside it reads as the default). A group's row takes the name within the group.
int ReadInt(SettingsStore& store, const Setting& setting);
void WriteInt(SettingsStore& store, const Setting& setting, int value);
double ReadDouble(SettingsStore& store, const Setting& setting);
void WriteDouble(SettingsStore& store, const Setting& setting, double value);
std::string ReadText(SettingsStore& store, const Setting& setting, std::string_view name = {});
void WriteText(SettingsStore& store, const Setting& setting, std::string_view value,
               std::string_view name = {});
std::string ReadBytes(SettingsStore& store, const Setting& setting);
void WriteBytes(SettingsStore& store, const Setting& setting, std::string_view value);

struct ListenPreferences;

// "Listening/MinSpeed", "Listening/HoldOff", "Listening/MaxSpeed",
// "Listening/ExpectedDirectionOnly", "Listening/KeepWaves", "Listening/Device": the group of
// listening, beside the seven. A number outside its range reads as the default.
void ReadListenSettings(SettingsStore& store, ListenPreferences& listen);
void WriteListenSettings(SettingsStore& store, const ListenPreferences& listen);

// Reads "Distance", "Noise", "Skip", "Bits", "Rate", "TimeOut", "BaseModel" in that order,
// with their defaults when missing and no range test.
void ReadStoredSettings(SettingsStore& store, MeterSettings& settings);
// Writes the same seven values in the same order.
void WriteStoredSettings(SettingsStore& store, const MeterSettings& settings);

} // namespace tarvik
