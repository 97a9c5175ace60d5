/*
 * Backs the command tests with in-memory settings, generated samples and a fixture that joins
 * window, context and store path. The constructor switches the process to UTC before a test
 * formats a time, and the destructor puts the earlier zone back, so tests don't affect one
 * another.
 */
#include "tests/commands/CommandsFixture.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace tarvik::test {

int MapSettingsStore::GetInt(std::string_view name, int defaultValue) {
    // Noted before the lookup, so a read that falls back to the default is recorded too; the
    // double accessors record nothing.
    reads.emplace_back(name);
    const auto it = values.find(name);
    return it == values.end() ? defaultValue : it->second;
}

void MapSettingsStore::WriteInt(std::string_view name, int value) {
    writes.emplace_back(std::string(name), value);
    values[std::string(name)] = value;
}

double MapSettingsStore::GetDouble(std::string_view name, double defaultValue) {
    const auto it = doubles.find(name);
    return it == doubles.end() ? defaultValue : it->second;
}

void MapSettingsStore::WriteDouble(std::string_view name, double value) {
    doubles[std::string(name)] = value;
}

bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::string TwoImpulses(std::uint32_t frames, std::uint32_t frame1, std::uint32_t frame2) {
    return testsupport::StereoFrames(16, frames, {{frame1, 0, 16384}, {frame2, 1, 16384}});
}

CommandsTest::CommandsTest() {
    if (const char* tz = std::getenv("TZ")) {
        hadTz_ = true;
        // Copied now, because the setenv below may invalidate the pointer from getenv.
        oldTz_ = tz;
    }
    setenv("TZ", "UTC", 1);
    tzset();
    window.settings = &ctx.state.settings;
    ctx.storeName = StorePath();
    // Reads the member at each call, so a test that changes clock moves the time the commands see.
    ctx.now = [this] { return clock; };
}

CommandsTest::~CommandsTest() {
    if (hadTz_)
        setenv("TZ", oldTz_.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

void CommandsTest::LoadState(std::uint16_t bits, std::uint32_t rate, const std::string& samples) {
    const std::string image = StereoWave(rate, bits, samples);
    ctx.state.header = WaveHeader::Decode(reinterpret_cast<const std::uint8_t*>(image.data()));
    // The buffer must have its room before the copy fills it.
    ctx.state.AllocateWave(samples.size());
    std::copy(samples.begin(), samples.end(), ctx.state.SampleData());
    ctx.state.SetDataLength(static_cast<std::uint32_t>(samples.size()));
}

} // namespace tarvik::test
