#pragma once
// The per-user settings store: seven integers at the top level of the program's key. The
// application supplies QSettings behind it; tests supply a map.
#include "core/MeterSettings.h"

#include <string_view>

namespace tarvik {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int GetInt(std::string_view name, int defaultValue) = 0;
    virtual void WriteInt(std::string_view name, int value) = 0;
};

// Reads "Distance", "Noise", "Skip", "Bits", "Rate", "TimeOut", "BaseModel" in that order,
// with their defaults when missing and no range test.
void ReadStoredSettings(SettingsStore& store, MeterSettings& settings);
// Writes the same seven values in the same order.
void WriteStoredSettings(SettingsStore& store, const MeterSettings& settings);

} // namespace tarvik
