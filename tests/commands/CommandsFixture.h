#pragma once
// The common ground of the command tests: a recorder window wired to a context, a settings
// store kept in a map, a private temporary folder that holds the results store, and a fixed
// clock in UTC; for the capture, a controller whose allocation can be refused and two ways
// of taking its end notice.
#include "capture/CaptureController.h"
#include "commands/Commands.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecorderWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaveBytes.h"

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
    std::map<std::string, double, std::less<>> doubles; // apart, so the seven stay as they were

    int GetInt(std::string_view name, int defaultValue) override;
    void WriteInt(std::string_view name, int value) override;
    double GetDouble(std::string_view name, double defaultValue) override;
    void WriteDouble(std::string_view name, double value) override;
};

using testsupport::ReadBytes;
using testsupport::StereoWave;
using testsupport::WriteBytes;
bool FileExists(const std::string& path);

// 16-bit stereo samples, silent except for one loud sample per channel at the given frames.
std::string TwoImpulses(std::uint32_t frames, std::uint32_t frame1, std::uint32_t frame2);

// The controller with its one allocation scriptable.
class TestController : public CaptureController {
public:
    using CaptureController::CaptureController;
    bool refuseAllocation = false;

protected:
    bool AllocateSamples(MeasurementState& state, std::size_t capacity) override {
        return !refuseAllocation && CaptureController::AllocateSamples(state, capacity);
    }
};

// The end notice the way the window takes it, as a posted event that the test delivers when
// it chooses.
class HeldCaptureEnd : public CaptureNotice {
public:
    int posted = 0; // notices not yet delivered
    int postedEver = 0;

    void PostCaptureDone() override {
        ++posted;
        ++postedEver;
    }
    // Delivers the pending notices, as the event loop would.
    void Deliver(MeterContext& ctx) {
        while (posted > 0) {
            --posted;
            OnCaptureDone(ctx);
        }
    }
};

// The end notice handled at once, inside the service's call.
class ImmediateCaptureEnd : public CaptureNotice {
public:
    explicit ImmediateCaptureEnd(MeterContext& ctx) : ctx_(ctx) {}
    void PostCaptureDone() override { OnCaptureDone(ctx_); }

private:
    MeterContext& ctx_;
};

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
