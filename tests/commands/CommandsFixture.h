#pragma once
// The common ground of the command tests: a recorder window wired to a context, a settings
// store kept in a map, a private temporary folder that holds the results store, and a fixed
// clock in UTC.
#include "tests/commands/RecorderWindow.h"
#include "ui/commands/Commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::test {

class MapSettingsStore : public SettingsStore {
public:
    std::map<std::string, int, std::less<>> values;
    std::vector<std::string> reads;
    std::vector<std::pair<std::string, int>> writes;

    int GetInt(std::string_view name, int defaultValue) override;
    void WriteInt(std::string_view name, int value) override;
};

// Reads and writes whole files in the tests.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

// A canonical PCM WAV file image: the 44-byte head and the samples.
std::string WaveFileBytes(std::uint16_t bits, std::uint32_t rate, const std::string& samples,
                          std::uint32_t declaredSize);
inline std::string WaveFileBytes(std::uint16_t bits, std::uint32_t rate,
                                 const std::string& samples) {
    return WaveFileBytes(bits, rate, samples, static_cast<std::uint32_t>(samples.size()));
}

// 16-bit stereo samples, silent except for one loud sample per channel at the given frames.
std::string TwoImpulses(std::uint32_t frames, std::uint32_t frame1, std::uint32_t frame2);

class CommandsTest : public ::testing::Test {
protected:
    CommandsTest();
    ~CommandsTest() override;

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    std::string StorePath() const { return Path("tarvik.dat"); }
    // Puts a wave into the measurement state as a load would.
    void LoadState(std::uint16_t bits, std::uint32_t rate, const std::string& samples);

    RecorderWindow window;
    MeterContext ctx{window};
    MapSettingsStore store;
    std::int64_t clock = 962625780; // 2000-07-03 12:03:00 UTC

private:
    std::string dir_;
    std::string oldTz_;
    bool hadTz_ = false;
};

} // namespace tarvik::test
