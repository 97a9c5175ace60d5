/*
 * Checks the command that saves the wave in memory: the dialog, the file and the names the window
 * takes from it. A successful save gives the wave its file's title and turns the save command off;
 * a cancel or a failure leaves both as they were. Unlike a failed save of results, a failed save
 * here also empties the status line.
 */
#include "tests/commands/CommandsFixture.h"

#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

class SaveWaveCommand : public CommandsTest {
protected:
    void SetUp() override {
        // 96000 bytes of samples; the saved file is expected to be 96128 bytes, so 128 bytes go to
        // everything else in it.
        LoadState(16, 8000, std::string(96000, '\x05'));
        // As after a recording: the button is on, the wave has no file yet.
        window.commandEnabled[ID_SAVE_WAVE] = true;
        window.title = "Tarvik\u00ae: Bullets speed meter. v.0.95b. (none)";
        window.status = "Step 2: now press Analyze ...";
    }
};

TEST_F(SaveWaveCommand, SuccessNamesTheWaveAfterItsFileAndDisablesSaving) {
    window.ChooseFile(Path("rec.wav"));
    OnSaveWave(ctx);
    ASSERT_EQ(window.fileRequests.size(), 1u);
    EXPECT_TRUE(window.fileRequests[0].save);
    EXPECT_EQ(window.fileRequests[0].defaultExt, "wav");
    EXPECT_EQ(window.fileRequests[0].kind, "SaveWave");
    EXPECT_EQ(window.fileRequests[0].initialName, "");
    EXPECT_EQ(window.fileRequests[0].filter, "Wave files (*.wav)|*.wav|All Files (*.*)|*.*||");

    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(ReadBytes(Path("rec.wav")).size(), 96128u);
    // The title drops both directory and extension, while the tooltip keeps the full path.
    EXPECT_EQ(ctx.state.fileTitle, "rec");
    EXPECT_EQ(window.title, "Tarvik\u00ae: Bullets speed meter. v.0.95b. (rec)");
    EXPECT_EQ(window.tooltips[IDC_FILE_INFO], Path("rec.wav"));
    // The message is gone by the time the command returns, so only the log can show that it
    // appeared.
    EXPECT_EQ(window.CountLog("status Saving rec.wav ..."), 1);
    EXPECT_EQ(window.status, "");
    EXPECT_FALSE(window.IsCommandEnabled(ID_SAVE_WAVE));
    EXPECT_EQ(window.waitBegins, 1);
    EXPECT_EQ(window.waitDepth, 0);
}

TEST_F(SaveWaveCommand, ProposesTheLoadedFilesTitle) {
    ctx.state.fileTitle = "shot12";
    window.CancelDialog();
    OnSaveWave(ctx);
    EXPECT_EQ(window.fileRequests.at(0).initialName, "shot12");
    EXPECT_EQ(window.log, std::vector<std::string>{"dialog"});
    EXPECT_TRUE(window.IsCommandEnabled(ID_SAVE_WAVE, false));
}

TEST_F(SaveWaveCommand, FailuresEmptyTheStatusAndKeepSavingPossible) {
    // Each in a child whose files may not grow past 100 bytes: the disk is full before the
    // samples.
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"cannot create", Path("gone/rec.wav")},
        {"write fails", Path("full.wav")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The size limit holds for a whole process, so it is set in a child and the test itself
        // can go on writing. The child reports through one returned bool, since a failed EXPECT
        // inside it would not be recorded in the parent. Changes to the window and the state stay
        // in the child too, so the second case starts with no boxes.
        EXPECT_TRUE(testsupport::RunInChild({.fileSizeLimit = 100}, [&] {
            window.status = "Step 2: now press Analyze ...";
            window.ChooseFile(c.path);
            OnSaveWave(ctx);
            return window.boxes ==
                       std::vector<ShownBox>{{IDS_CANT_SAVE_WAVE, MessageKind::Error}} &&
                   window.status == "" && window.IsCommandEnabled(ID_SAVE_WAVE, false) &&
                   ctx.state.fileTitle == "" &&
                   window.title == "Tarvik\u00ae: Bullets speed meter. v.0.95b. (none)" &&
                   window.tooltips.count(IDC_FILE_INFO) == 0 && window.waitDepth == 0;
        }));
    }
    // Files outlive the child, so the parent can look for them: the missing directory must not
    // have been made, and the partly written file must have been removed.
    EXPECT_FALSE(FileExists(Path("gone")));
    EXPECT_FALSE(FileExists(Path("full.wav"))) << "no part of the wave is left";
}

} // namespace
} // namespace tarvik::test
