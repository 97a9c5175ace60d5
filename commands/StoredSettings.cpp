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

int AsStored(std::uint32_t value) {
    return static_cast<int>(value);
}

} // namespace

void ReadStoredSettings(SettingsStore& store, MeterSettings& settings) {
    const MeterSettings defaults;
    settings.Distance = AsUnsigned(store.GetInt("Distance", AsStored(defaults.Distance)));
    settings.Noise = AsUnsigned(store.GetInt("Noise", AsStored(defaults.Noise)));
    settings.Skip = AsUnsigned(store.GetInt("Skip", AsStored(defaults.Skip)));
    settings.Bits = store.GetInt("Bits", defaults.Bits);
    settings.Rate = store.GetInt("Rate", defaults.Rate);
    settings.TimeOut = AsUnsigned(store.GetInt("TimeOut", AsStored(defaults.TimeOut)));
    settings.BaseModel = store.GetInt("BaseModel", defaults.BaseModel);
}

void WriteStoredSettings(SettingsStore& store, const MeterSettings& settings) {
    store.WriteInt("Distance", AsStored(settings.Distance));
    store.WriteInt("Noise", AsStored(settings.Noise));
    store.WriteInt("Skip", AsStored(settings.Skip));
    store.WriteInt("Bits", settings.Bits);
    store.WriteInt("Rate", settings.Rate);
    store.WriteInt("TimeOut", AsStored(settings.TimeOut));
    store.WriteInt("BaseModel", settings.BaseModel);
}

namespace {

std::uint32_t InRange(int value, Range range, std::uint32_t fallback) {
    const auto v = static_cast<std::uint32_t>(value);
    return value >= 0 && v >= range.min && v <= range.max ? v : fallback;
}

} // namespace

void ReadListenSettings(SettingsStore& store, ListenPreferences& listen) {
    const ListenPreferences defaults;
    listen.minSpeed = InRange(store.GetInt("Listening/MinSpeed", AsStored(defaults.minSpeed)),
                              kMinSpeedRange, defaults.minSpeed);
    listen.holdOff = InRange(store.GetInt("Listening/HoldOff", AsStored(defaults.holdOff)),
                             kHoldOffRange, defaults.holdOff);
    listen.keepWaves = store.GetString("Listening/KeepWaves", defaults.keepWaves);
    listen.device = store.GetString("Listening/Device", defaults.device);
}

void WriteListenSettings(SettingsStore& store, const ListenPreferences& listen) {
    store.WriteInt("Listening/MinSpeed", AsStored(listen.minSpeed));
    store.WriteInt("Listening/HoldOff", AsStored(listen.holdOff));
    store.WriteString("Listening/KeepWaves", listen.keepWaves);
    store.WriteString("Listening/Device", listen.device);
}

} // namespace tarvik
