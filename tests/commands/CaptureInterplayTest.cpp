#include "tests/commands/CommandsFixture.h"

#include "capture/CaptureController.h"
#include "res/ControlIds.h"
#include "tests/support/FakeCaptureService.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik::test {
namespace {

// The wave commands while a recording fills the buffer: they end the recording first and
// work on what it holds; closing stops it without taking the recording in.
class CaptureInterplay : public CommandsTest {
protected:
    void SetUp() override {
        window.panel.bits = 1; // 16
        window.panel.rate = 8; // 8000 Hz: 32000 bytes a second
        window.panel.timeOut = "1000";
        ctx.capture = &controller;
        ctx.captureEnd = &notice;
        OnRecord(ctx);
        ASSERT_TRUE(controller.IsRunning());
        ASSERT_TRUE(fake.Record(4000));
        window.log.clear();
    }

    bool Called(const std::string& call) const {
        return std::find(fake.calls.begin(), fake.calls.end(), call) != fake.calls.end();
    }

    FakeCaptureService fake;
    ImmediateCaptureEnd notice{ctx};
    CaptureController controller{fake};
};

TEST_F(CaptureInterplay, ExportEndsTheRecordingAndWritesWhatWasRecorded) {
    window.ChooseFile(Path("rec.txt"));
    OnExportWave(ctx);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_TRUE(Called("Reset"));
    EXPECT_EQ(ctx.state.DataLength(), 4000u);
    const std::string text = ReadBytes(Path("rec.txt"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 1000);
}

TEST_F(CaptureInterplay, LoadEndsTheRecordingBeforeReplacingTheBuffer) {
    WriteBytes(Path("shot.wav"), StereoWave(8000, 8, std::string(100, '\x7f')));
    window.ChooseFile(Path("shot.wav"));
    OnLoadWave(ctx);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_FALSE(fake.IsOpen());
    EXPECT_EQ(ctx.state.DataLength(), 100u);
    EXPECT_EQ(ctx.state.header.wBitsPerSample, 8);
    EXPECT_EQ(window.status, "Step 2: now press Analyze ...");
}

TEST_F(CaptureInterplay, CalibrateWorksOnTheRecording) {
    OnCalibrate(ctx);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(ctx.state.DataLength(), 4000u);
    EXPECT_FALSE(window.IsEnabled(IDC_CALIBRATE)); // enabled by the capture's end, then used
}

TEST_F(CaptureInterplay, CloseStopsTheDeviceBeforeTheBufferGoes) {
    EXPECT_TRUE(OnClose(ctx, store));
    EXPECT_FALSE(fake.IsOpen());
    EXPECT_TRUE(Called("Unprepare"));
    EXPECT_TRUE(Called("Close"));
    EXPECT_FALSE(ctx.state.HasWave());
    // No end processing: the recording is not shown.
    EXPECT_EQ(window.status, "Recording wave ...");
}

TEST_F(CaptureInterplay, EscapeStopsTheDeviceToo) {
    EXPECT_TRUE(OnCancel(ctx));
    EXPECT_FALSE(fake.IsOpen());
    EXPECT_TRUE(Called("Close"));
    EXPECT_FALSE(ctx.state.HasWave());
    EXPECT_TRUE(store.writes.empty());
}

} // namespace
} // namespace tarvik::test
