/*
 * Drives ConsoleWindow the way program code drives a dialog: message boxes come out as lines on
 * the console, the recording fields are answered from RecordOptions, and whatever is set on a
 * control is kept for reading back. The fixture gives each test new streams and a new window, so
 * the text in err comes from that test alone.
 */
#include "cli/ConsoleWindow.h"

#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tarvik::cli {
namespace {

class ConsoleWindowTest : public testing::Test {
protected:
    std::ostringstream out, err;
    // Members are built in the order declared, so the streams have to stand before the console,
    // and the console and options before the window.
    Console console{out, err};
    RecordOptions record{16, 44100, 2500};
    ConsoleWindow window{console, record};
};

TEST_F(ConsoleWindowTest, MessageBoxesBecomeLinesOnStandardError) {
    // Nobody is there to press a button, so the answer is Ok at once.
    EXPECT_EQ(window.MessageBox(IDS_CANT_OPEN_RECORD, MessageKind::Error), BoxAnswer::Ok);
    EXPECT_EQ(window.MessageBox(IDS_CANT_LOAD_WAVE, MessageKind::Warning), BoxAnswer::Ok);
    EXPECT_EQ(err.str(), "error: Can't open record device\nwarning: Can't load wave file\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(window.Messages().size(), 2u);
}

TEST_F(ConsoleWindowTest, RecordingControlsAnswerFromTheOptions) {
    EXPECT_EQ(window.GetDlgItemInt(IDC_BITS), 16);
    EXPECT_EQ(window.GetDlgItemInt(IDC_RATE), 44100);
    EXPECT_EQ(window.GetDlgItemInt(IDC_TIMEOUT), 2500);
}

TEST_F(ConsoleWindowTest, KeepsTextsStatesAndTooltipsForReadingBack) {
    window.SetDlgItemText(IDC_FILE_INFO, "PCM 8000 Hz 8 bit 2 channels (0 ms)");
    window.AddTool(IDC_FILE_INFO, "/tmp/a.wav");
    window.AddTool(IDC_FILE_INFO, "/tmp/b.wav");
    window.EnableCommand(ID_ANALYZE, true);
    window.PressCommand(ID_RECORD, true);
    window.EnableControl(IDC_CALIBRATE, false);
    window.ShowControl(IDC_MEASURED_BAR, true);
    window.ResizeControl(IDC_MEASURED_BAR, 150, 9);
    window.SetTitle("title");
    EXPECT_EQ(window.GetDlgItemText(IDC_FILE_INFO), "PCM 8000 Hz 8 bit 2 channels (0 ms)");
    // The second AddTool for the same control replaced the first text.
    EXPECT_EQ(window.Tooltip(IDC_FILE_INFO), "/tmp/b.wav");
    EXPECT_TRUE(window.CommandEnabled(ID_ANALYZE));
    // Commands and controls that were never touched read as disabled and hidden.
    EXPECT_FALSE(window.CommandEnabled(ID_SAVE_WAVE));
    EXPECT_TRUE(window.CommandPressed(ID_RECORD));
    EXPECT_FALSE(window.ControlEnabled(IDC_CALIBRATE));
    EXPECT_TRUE(window.IsControlVisible(IDC_MEASURED_BAR));
    EXPECT_FALSE(window.IsControlVisible(IDC_REFERENCE_BAR));
    EXPECT_EQ(window.ControlHeight(IDC_MEASURED_BAR), 9);
    EXPECT_EQ(window.Title(), "title");
}

TEST_F(ConsoleWindowTest, StatusLineIsEchoedOnlyWhenAskedAndNeverWhenEmpty) {
    window.SetDlgItemText(IDC_STATUS, "Recording wave ...");
    EXPECT_EQ(window.StatusText(), "Recording wave ...");
    EXPECT_EQ(err.str(), "");
    // Echoing starts with the next text; "Recording wave ..." is not printed afterwards.
    // SetStatusText and the IDC_STATUS control share one text, so emptying the control clears the
    // status too, without printing a blank line.
    window.EchoStatus(true);
    window.SetStatusText("Step 2: now press Analyze ...");
    window.SetDlgItemText(IDC_STATUS, "");
    EXPECT_EQ(window.StatusText(), "");
    EXPECT_EQ(err.str(), "Step 2: now press Analyze ...\n");
}

} // namespace
} // namespace tarvik::cli
