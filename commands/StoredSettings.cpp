/*
 * Moves settings between a key-value store and the program's structures. The small typed readers
 * and writers take the key and the default from a Setting, and the four functions at the end use
 * them to fill or save a whole structure field by field. Reading and writing must name the same
 * Setting for a field, or a saved value will not come back.
 */
#include "commands/SettingsStore.h"

#include "commands/MeterContext.h"
#include "listen/ShotDetector.h"

#include <cstdint>

namespace tarvik {
namespace {

// The store holds plain ints; the unsigned settings carry the same 32 bits, so a value that
// was typed out of range comes back exactly as it was written.
std::uint32_t AsUnsigned(int value) {
    return static_cast<std::uint32_t>(value);
}

// The inverse of AsUnsigned: 4294967295 is stored as -1, and AsUnsigned turns -1 back into
// 4294967295.
int AsStored(std::uint32_t value) {
    return static_cast<int>(value);
}

} // namespace

namespace {

// The name is appended with no separator, so any separator has to be part of one of the two; an
// empty name leaves the setting's own key.
std::string Key(const Setting& setting, std::string_view name) {
    std::string key(setting.key);
    key.append(name);
    return key;
}

} // namespace

// A stored value outside the setting's range is replaced by the default, which is itself returned
// without a range test. The test is made on reading only: WriteInt stores whatever it is given.
int ReadInt(SettingsStore& store, const Setting& setting) {
    const int fallback = static_cast<int>(setting.intDefault);
    const int value = store.GetInt(setting.key, fallback);
    return setting.InRange(value) ? value : fallback;
}

void WriteInt(SettingsStore& store, const Setting& setting, int value) {
    store.WriteInt(setting.key, value);
}

// Unlike ReadInt, this makes no range test, so a caller gets the stored number as it is.
double ReadDouble(SettingsStore& store, const Setting& setting) {
    return store.GetDouble(setting.key, setting.doubleDefault);
}

void WriteDouble(SettingsStore& store, const Setting& setting, double value) {
    store.WriteDouble(setting.key, value);
}

std::string ReadText(SettingsStore& store, const Setting& setting, std::string_view name) {
    return store.GetString(Key(setting, name), setting.textDefault);
}

void WriteText(SettingsStore& store, const Setting& setting, std::string_view value,
               std::string_view name) {
    store.WriteString(Key(setting, name), value);
}

std::string ReadBytes(SettingsStore& store, const Setting& setting) {
    return store.GetBytes(setting.key);
}

void WriteBytes(SettingsStore& store, const Setting& setting, std::string_view value) {
    store.WriteBytes(setting.key, value);
}

// Bits, Rate and BaseModel are signed and pass straight through; the other four are unsigned and
// need the conversion. A field added here needs its counterpart in WriteStoredSettings.
void ReadStoredSettings(SettingsStore& store, MeterSettings& settings) {
    using namespace tarvik::settings;
    settings.Distance = AsUnsigned(ReadInt(store, kDistance));
    settings.Noise = AsUnsigned(ReadInt(store, kNoise));
    settings.Skip = AsUnsigned(ReadInt(store, kSkip));
    settings.Bits = ReadInt(store, kBits);
    settings.Rate = ReadInt(store, kRate);
    settings.TimeOut = AsUnsigned(ReadInt(store, kTimeOut));
    settings.BaseModel = ReadInt(store, kBaseModel);
}

void WriteStoredSettings(SettingsStore& store, const MeterSettings& settings) {
    using namespace tarvik::settings;
    WriteInt(store, kDistance, AsStored(settings.Distance));
    WriteInt(store, kNoise, AsStored(settings.Noise));
    WriteInt(store, kSkip, AsStored(settings.Skip));
    WriteInt(store, kBits, settings.Bits);
    WriteInt(store, kRate, settings.Rate);
    WriteInt(store, kTimeOut, AsStored(settings.TimeOut));
    WriteInt(store, kBaseModel, settings.BaseModel);
}

void ReadListenSettings(SettingsStore& store, ListenPreferences& listen) {
    using namespace tarvik::settings;
    listen.minSpeed = AsUnsigned(ReadInt(store, kListenMinSpeed));
    listen.holdOff = AsUnsigned(ReadInt(store, kListenHoldOff));
    listen.maxSpeed = AsUnsigned(ReadInt(store, kListenMaxSpeed));
    // Any value but 0 counts as true, while writing gives only 1 or 0; a 2 that passes the range
    // test would be saved back as 1.
    listen.expectedDirectionOnly = ReadInt(store, kListenExpectedDirectionOnly) != 0;
    listen.keepWaves = ReadText(store, kListenKeepWaves);
    listen.device = ReadText(store, kListenDevice);
}

void WriteListenSettings(SettingsStore& store, const ListenPreferences& listen) {
    using namespace tarvik::settings;
    WriteInt(store, kListenMinSpeed, AsStored(listen.minSpeed));
    WriteInt(store, kListenHoldOff, AsStored(listen.holdOff));
    WriteInt(store, kListenMaxSpeed, AsStored(listen.maxSpeed));
    WriteInt(store, kListenExpectedDirectionOnly, listen.expectedDirectionOnly ? 1 : 0);
    WriteText(store, kListenKeepWaves, listen.keepWaves);
    WriteText(store, kListenDevice, listen.device);
}

} // namespace tarvik
