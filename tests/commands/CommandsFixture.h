#pragma once
// The common ground of the command tests: a recorder window wired to a context, a settings
// store kept in a map, a private temporary folder that holds the results store, and a fixed
// clock in UTC.
#include "tests/commands/RecorderWindow.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaveBytes.h"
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

using testsupport::ReadBytes;
using testsupport::StereoWave;
using testsupport::WriteBytes;
bool FileExists(const std::string& path);

// 16-bit stereo samples, silent except for one loud sample per channel at the given frames.
std::string TwoImpulses(std::uint32_t frames, std::uint32_t frame1, std::uint32_t frame2);

class CommandsTest : public ::testing::Test {
protected:
    CommandsTest();
    ~CommandsTest() override;

    std::string Path(const std::string& name) const { return folder_ / name; }
    std::string StorePath() const { return Path("tarvik.dat"); }
    // Puts a wave into the measurement state as a load would.
    void LoadState(std::uint16_t bits, std::uint32_t rate, const std::string& samples);

    RecorderWindow window;
    MeterContext ctx{window};
    MapSettingsStore store;
    std::int64_t clock = 962625780; // 2000-07-03 12:03:00 UTC

private:
    testsupport::TempFolder folder_{"tarvik-commands"};
    std::string oldTz_;
    bool hadTz_ = false;
};

} // namespace tarvik::test
