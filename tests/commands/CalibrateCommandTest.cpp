/*
 * Runs OnCalibrate on small recordings made in memory and checks the Noise and Skip it finds, in
 * the settings and on the panel. The command first reads the panel, then measures, writes the
 * settings back and disables its own button. A refused panel value ends it after the first step,
 * and the button stays enabled so that the recording can still be calibrated.
 */
#include "tests/commands/CommandsFixture.h"

#include "res/ControlIds.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

// 16-bit stereo at 44100 Hz, 10000 bytes: a tail sample of 1638 gives Noise 5, a louder
// lead-in sample at byte 1764 gives Skip 10.
std::string CalibrationRecording() {
    std::string s(10000, '\0');
    // Samples are stored low byte first: 1638 is 0x0666, so 0x66 goes to byte 8000 and 0x06 to
    // byte 8001.
    s[8000] = static_cast<char>(1638 & 0xFF);
    s[8001] = static_cast<char>(1638 >> 8);
    // At 4 bytes a frame and 44100 frames a second, byte 1764 lies exactly 10 ms into the
    // recording.
    s[1764] = static_cast<char>(5000 & 0xFF);
    s[1765] = static_cast<char>(5000 >> 8);
    return s;
}

class CalibrateCommand : public CommandsTest {};

TEST_F(CalibrateCommand, ShowsNoiseAndSkipAndDisablesItself) {
    LoadState(16, 44100, CalibrationRecording());
    window.controlEnabled[IDC_CALIBRATE] = true;
    window.panel.distance = "2000";
    OnCalibrate(ctx);
    EXPECT_EQ(ctx.state.settings.Noise, 5u);
    EXPECT_EQ(ctx.state.settings.Skip, 10u);
    EXPECT_EQ(window.panel.noise, "5");
    EXPECT_EQ(window.panel.skip, "10");
    EXPECT_EQ(window.panel.distance, "2000"); // read first, shown back as read
    EXPECT_FALSE(window.IsEnabled(IDC_CALIBRATE));
    EXPECT_EQ(window.status, "");
    EXPECT_EQ(window.progress, 0);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.log.front(), "update 1");
    EXPECT_EQ(window.log.back(), "update 0");
}

TEST_F(CalibrateCommand, SilenceGivesZeroes) {
    // In 8 bits 0x7f is 127, the silent middle, so no sample deflects at all.
    LoadState(8, 8000, std::string(1000, '\x7f'));
    OnCalibrate(ctx);
    EXPECT_EQ(window.panel.noise, "0");
    EXPECT_EQ(window.panel.skip, "0");
    EXPECT_FALSE(window.IsEnabled(IDC_CALIBRATE));
}

TEST_F(CalibrateCommand, ARefusedValueStopsItAndKeepsTheRecordingsOneCalibration) {
    LoadState(16, 44100, CalibrationRecording());
    window.controlEnabled[IDC_CALIBRATE] = true;
    window.panel.distance = "50";
    OnCalibrate(ctx);
    EXPECT_EQ(window.log, std::vector<std::string>{"update 1"});
    EXPECT_EQ(ctx.state.settings.Noise, 5u);
    // Skip is the telling value here: calibration would have made it 10, while Noise is 5 either
    // way.
    EXPECT_EQ(ctx.state.settings.Skip, 100u);
    EXPECT_EQ(window.panel.distance, "50"); // as typed, for the user to correct
    EXPECT_EQ(window.panel.skip, "100");
    EXPECT_TRUE(window.IsEnabled(IDC_CALIBRATE));
    EXPECT_EQ(window.status, "Step 1: press Load or Record ...");

    window.panel.distance = "1000";
    OnCalibrate(ctx);
    EXPECT_EQ(ctx.state.settings.Skip, 10u);
    EXPECT_FALSE(window.IsEnabled(IDC_CALIBRATE));
}

} // namespace
} // namespace tarvik::test
