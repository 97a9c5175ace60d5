/*
 * Drives the load-wave command through a scripted file dialog and checks what it leaves behind in
 * the window and in the meter state. A test writes a file, names it as the dialog's answer, calls
 * OnLoadWave, then reads the recorded log, boxes, texts and tooltips beside ctx.state. The
 * outcomes covered are a whole wave, a cancelled dialog, a refused file and a wave cut short.
 * Tests about a previous wave or result must set it up first, since what is checked is whether it
 * survives or is cleared.
 */
#include "tests/commands/CommandsFixture.h"

#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

const char* const kStep2 = "Step 2: now press Analyze ...";

class LoadWaveCommand : public CommandsTest {
protected:
    // A good 16-bit wave loaded through the command, as the "previous wave".
    void LoadFirstWave() {
        // The 400 bytes of 0x11 serve as a fingerprint: a later test recognises this wave by its
        // length and its first byte.
        WriteBytes(Path("first.wav"), StereoWave(44100, 16, std::string(400, '\x11')));
        window.ChooseFile(Path("first.wav"));
        OnLoadWave(ctx);
        // Dropping the log and boxes of this first load lets a test count just what its own load
        // adds.
        window.log.clear();
        window.boxes.clear();
    }
};

TEST_F(LoadWaveCommand, SuccessShowsTheWaveAndEnablesItsCommands) {
    // One second of sound: 44100 frames of 2 channels at 2 bytes each make 176400 bytes, hence the
    // 1000 ms expected below.
    WriteBytes(Path("shot12.wav"), StereoWave(44100, 16, std::string(176400, '\0')));
    window.ChooseFile(Path("shot12.wav"));
    OnLoadWave(ctx);

    ASSERT_EQ(window.fileRequests.size(), 1u);
    const FileDialogRequest& request = window.fileRequests[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.defaultExt, "wav");
    EXPECT_EQ(request.initialName, "");
    EXPECT_EQ(request.filter, "Wave files (*.wav)|*.wav|All Files (*.*)|*.*||");
    EXPECT_EQ(request.kind, "LoadWave");

    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.texts[IDC_FILE_INFO], "PCM 44100 Hz 16 bit 2 channels (1000 ms)");
    EXPECT_EQ(window.tooltips[IDC_FILE_INFO], Path("shot12.wav"));
    EXPECT_EQ(ctx.state.fileTitle, "shot12");
    EXPECT_EQ(window.title, "Tarvik\u00ae: Bullets speed meter. v.0.95b. (shot12)");
    EXPECT_EQ(window.status, kStep2);
    // Entry 0 is the dialog itself, so the loading text has to be the first thing shown after a
    // file is chosen.
    EXPECT_EQ(window.log[1], "status Loading shot12.wav ...");
    EXPECT_TRUE(window.IsCommandEnabled(ID_ANALYZE, false));
    EXPECT_TRUE(window.IsCommandEnabled(ID_EXPORT_WAVE, false));
    EXPECT_FALSE(window.IsEnabled(IDC_CALIBRATE, true));
    // Save and report keep whatever state they had.
    EXPECT_EQ(window.commandEnabled.count(ID_SAVE_WAVE), 0u);
    EXPECT_EQ(window.commandEnabled.count(ID_SAVE_RESULTS), 0u);
    EXPECT_EQ(ctx.state.DataLength(), 176400u);
    // One begin and a depth back at zero mean the wait cursor was raised once and released.
    EXPECT_EQ(window.waitBegins, 1);
    EXPECT_EQ(window.waitDepth, 0);
}

// A loaded wave is announced once it is shown, its title set; a refused file announces nothing.
TEST_F(LoadWaveCommand, TheWaveModelIsToldOfALoadedWaveWithItsTitle) {
    std::vector<std::string> told;
    // The title is copied inside the callback, so a notice sent before the title was set would
    // record the old one and fail the comparison at the end.
    const Subscription listener = ctx.wave.Notices().Subscribe([&](const WaveNotice&) {
        EXPECT_TRUE(ctx.wave.Readable());
        told.push_back(ctx.state.fileTitle);
    });
    WriteBytes(Path("shot12.wav"), StereoWave(44100, 16, std::string(176400, '\0')));
    window.ChooseFile(Path("shot12.wav"));
    OnLoadWave(ctx);
    // The second load is refused; a notice for it would add a second element to the list.
    WriteBytes(Path("bad.wav"), "not a wave");
    window.ChooseFile(Path("bad.wav"));
    OnLoadWave(ctx);
    EXPECT_EQ(told, std::vector<std::string>{"shot12"});
}

TEST_F(LoadWaveCommand, CancelledDialogChangesNothing) {
    window.CancelDialog();
    OnLoadWave(ctx);
    // Comparing the whole log rules out a loading status, a wait cursor or a box after a cancel.
    EXPECT_EQ(window.log, std::vector<std::string>{"dialog"});
    EXPECT_EQ(window.status, "Step 1: press Load or Record ...");
}

TEST_F(LoadWaveCommand, RefusedFilesKeepThePreviousWave) {
    std::string mono = StereoWave(44100, 16, std::string(40, '\x22'));
    // Offset 22 is the low byte of the channel count in a plain WAVE header, so the file differs
    // from a good one in that field alone.
    mono[22] = 1;
    std::string notRiff = StereoWave(44100, 16, std::string(40, '\x22'));
    notRiff[0] = 'X';
    const struct {
        const char* name;
        std::string bytes; // empty: no file at all
        std::uint32_t message;
    } cases[] = {
        {"missing.wav", "", IDS_CANT_OPEN_WAVE},
        {"short.wav", "RIFF\x10\0\0\0WAVE", IDS_CANT_READ_HEAD},
        {"notriff.wav", notRiff, IDS_INVALID_TYPE},
        {"mono.wav", mono, IDS_NEED_STEREO},
        {"nodata.wav", StereoWave(44100, 16, "").substr(0, 36), IDS_INVALID_TYPE},
    };
    // Loaded once, before the loop: the cases run one after another over the same wave, so damage
    // done by one refusal also shows in the next.
    LoadFirstWave();
    const WaveHeader before = ctx.state.header;
    const std::string title = window.title;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With no bytes the file is never created, which is what makes the open fail.
        if (!c.bytes.empty())
            WriteBytes(Path(c.name), c.bytes);
        window.boxes.clear();
        window.ChooseFile(Path(c.name));
        OnLoadWave(ctx);
        ASSERT_EQ(window.boxes.size(), 1u);
        EXPECT_EQ(window.boxes[0], (ShownBox{c.message, MessageKind::Error}));
        EXPECT_EQ(window.status, "");
        EXPECT_EQ(window.title, title);
        EXPECT_EQ(window.tooltips[IDC_FILE_INFO], Path("first.wav"));
        EXPECT_EQ(ctx.state.fileTitle, "first");
        EXPECT_EQ(ctx.state.header, before);
        EXPECT_EQ(ctx.state.DataLength(), 400u);
        // The mono and non-RIFF files carry 0x22 samples, so 0x11 here shows that theirs did not
        // replace the buffer.
        EXPECT_EQ(ctx.state.SampleData()[0], 0x11);
        EXPECT_EQ(window.waitDepth, 0);
    }
    // The status line keeps the loading text while the box is open.
    const std::vector<std::string> tail(window.log.end() - 5, window.log.end());
    // The log is not cleared between cases, so its last five entries belong to nodata.wav. Their
    // order matters: the box opens while the wait cursor is up, and the status is emptied after
    // the box closes but before the cursor is released.
    EXPECT_EQ(tail, (std::vector<std::string>{"status Loading nodata.wav ...", "wait+", "box 32792",
                                              "status ", "wait-"}));
}

TEST_F(LoadWaveCommand, ShortReadWarnsAndGoesOnWithTheBytesRead) {
    // The header declares 16000 data bytes but 300 follow. At 8000 Hz, 2 channels and 1 byte a
    // sample, 16000 bytes are 1000 ms, whereas the 300 read would be under 19 ms.
    WriteBytes(Path("cut.wav"), StereoWave(8000, 8, std::string(300, '\x7f'), 16000));
    window.ChooseFile(Path("cut.wav"));
    OnLoadWave(ctx);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0], (ShownBox{IDS_CANT_LOAD_WAVE, MessageKind::Warning}));
    EXPECT_EQ(ctx.state.DataLength(), 300u);
    // The duration is that of the declared size.
    EXPECT_EQ(window.texts[IDC_FILE_INFO], "PCM 8000 Hz 8 bit 2 channels (1000 ms)");
    EXPECT_EQ(window.status, kStep2);
    EXPECT_EQ(window.title, "Tarvik\u00ae: Bullets speed meter. v.0.95b. (cut)");
    EXPECT_TRUE(window.IsCommandEnabled(ID_ANALYZE, false));
    EXPECT_TRUE(window.IsCommandEnabled(ID_EXPORT_WAVE, false));
    EXPECT_FALSE(window.IsEnabled(IDC_CALIBRATE, true));
    EXPECT_EQ(window.waitDepth, 0);
}

// The result on display belongs to the wave that was there before: gone once another wave is
// in, whole or cut short, so that it cannot pass for the new wave's.
TEST_F(LoadWaveCommand, ANewWaveClearsThePreviousResult) {
    const struct {
        const char* what;
        std::string file;
        std::size_t boxes;
    } cases[] = {
        {"whole", StereoWave(44100, 16, std::string(400, '\0')), 0},
        {"short read", StereoWave(8000, 8, std::string(300, '\x7f'), 16000), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The impulses are 4542 - 4410 = 132 frames apart, and 44100 / 132 gives 334.09 m/s over
        // one metre. Each case repeats the analysis because the load before it has cleared the
        // display.
        LoadState(16, 44100, TwoImpulses(8820, 4410, 4542));
        ctx.history.SetStorePath("");
        OnAnalyze(ctx);
        // These are assertions because the checks for emptiness further down would prove nothing
        // if no result had been shown.
        ASSERT_EQ(window.texts[IDC_SPEED], "334.09 m/s");
        ASSERT_TRUE(window.IsControlVisible(IDC_MEASURED_BAR));
        window.boxes.clear();

        WriteBytes(Path("next.wav"), c.file);
        window.ChooseFile(Path("next.wav"));
        OnLoadWave(ctx);
        EXPECT_EQ(window.boxes.size(), c.boxes);
        for (int id :
             {IDC_TIME1, IDC_TIME2, IDC_SPEED, IDC_TERR, IDC_SERR, IDC_METER, IDC_MODEL_NAME}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(window.texts[id], "");
        }
        // The bars have tooltips but no text, so they are checked here and not in the loop above.
        for (int id : {IDC_SPEED, IDC_TERR, IDC_SERR, IDC_MEASURED_BAR, IDC_REFERENCE_BAR}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(window.tooltips[id], "");
        }
        EXPECT_FALSE(window.IsControlVisible(IDC_MEASURED_BAR));
        EXPECT_FALSE(window.IsControlVisible(IDC_REFERENCE_BAR));
        EXPECT_NE(window.texts[IDC_FILE_INFO], "");
        // The history keeps the result: only the display is cleared.
        EXPECT_FALSE(window.listEntries.empty());
    }
}

// The counterpart of the test above: clearing must wait until the new file has been accepted, or a
// failed load would cost the user the figure on display.
TEST_F(LoadWaveCommand, ARefusedFileLeavesTheResultOnDisplay) {
    LoadState(16, 44100, TwoImpulses(8820, 4410, 4542));
    OnAnalyze(ctx);
    WriteBytes(Path("mono.txt"), "not a wave");
    window.ChooseFile(Path("mono.txt"));
    OnLoadWave(ctx);
    EXPECT_EQ(window.texts[IDC_SPEED], "334.09 m/s");
    EXPECT_TRUE(window.IsControlVisible(IDC_MEASURED_BAR));
}

} // namespace
} // namespace tarvik::test
