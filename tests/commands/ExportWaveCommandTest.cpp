/*
 * Runs the export command on a small 8-bit wave and checks both the file on disk and what the
 * window was told. Each test scripts the dialog's answer first, then calls the command, then reads
 * the window's records. Success and a failed write both end with the progress and status cleared,
 * while a file that can't be created or a cancelled dialog leaves them alone.
 */
#include "tests/commands/CommandsFixture.h"

#include "res/StringTable.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik::test {
namespace {

class ExportWaveCommand : public CommandsTest {
protected:
    void SetUp() override {
        // 8-bit: bytes 128 and 0 give the magnitudes 1 and 127.
        std::string samples;
        // The explicit length 2 keeps the zero byte, which would otherwise end the literal; 200
        // passes make 200 stereo frames.
        for (int i = 0; i < 200; ++i)
            samples += std::string("\x80\x00", 2);
        LoadState(8, 8000, samples);
        ctx.state.fileTitle = "shot12";
        // Not empty, so a test can tell a cleared status from an untouched one.
        window.status = "Step 2: now press Analyze ...";
    }
};

TEST_F(ExportWaveCommand, SuccessWritesTheTableAndResetsTheProgress) {
    window.ChooseFile(Path("shot12.txt"));
    OnExportWave(ctx);
    ASSERT_EQ(window.fileRequests.size(), 1u);
    EXPECT_TRUE(window.fileRequests[0].save);
    EXPECT_EQ(window.fileRequests[0].defaultExt, "txt");
    EXPECT_EQ(window.fileRequests[0].initialName, "shot12");
    EXPECT_EQ(window.fileRequests[0].kind, "ExportWave");
    EXPECT_EQ(window.fileRequests[0].filter, "Text files (*.txt)|*.txt|All Files (*.*)|*.*||");

    const std::string text = ReadBytes(Path("shot12.txt"));
    EXPECT_EQ(text.rfind("t\tx1\tx2\r\n0.00000\t1\t127\r\n", 0), 0u);
    // One heading line and 200 rows, one per frame.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 201);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.progress, 0);
    EXPECT_EQ(window.status, "");
    EXPECT_GT(window.CountLog("status Analyzing wave ("), 50);
    EXPECT_EQ(window.waitBegins, 1);
    EXPECT_EQ(window.waitDepth, 0);
}

TEST_F(ExportWaveCommand, CannotCreateLeavesTheStatusAndBarAlone) {
    window.progress = 0;
    window.ChooseFile(Path("gone/x.txt"));
    OnExportWave(ctx);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0], (ShownBox{IDS_CANT_CREATE_EXPORT, MessageKind::Error}));
    EXPECT_EQ(window.status, "Step 2: now press Analyze ...");
    EXPECT_EQ(window.CountLog("status"), 0);
    EXPECT_EQ(window.CountLog("progress"), 0);
    EXPECT_EQ(window.waitDepth, 0);
}

TEST_F(ExportWaveCommand, WriteFailureIsShownAndTheProgressReset) {
    // These 18 bytes fit under the limit, whereas 200 rows of about 15 bytes each can't.
    WriteBytes(Path("full.txt"), "the earlier export");
    // In a child whose files may not grow past 100 bytes: the disk fills during the table.
    EXPECT_TRUE(testsupport::RunInChild({.fileSizeLimit = 100}, [&] {
        window.ChooseFile(Path("full.txt"));
        OnExportWave(ctx);
        // The child's window is its own copy, so the checks travel back as one result.
        return window.boxes ==
                   std::vector<ShownBox>{{IDS_CANT_CREATE_EXPORT, MessageKind::Error}} &&
               window.progress == 0 && window.status == "" && window.waitDepth == 0;
    }));
    EXPECT_EQ(ReadBytes(Path("full.txt")), "the earlier export");
}

TEST_F(ExportWaveCommand, CancelledDialogWritesNothing) {
    window.CancelDialog();
    OnExportWave(ctx);
    // Comparing the whole log also catches any further logged call, such as a status change.
    EXPECT_EQ(window.log, std::vector<std::string>{"dialog"});
}

} // namespace
} // namespace tarvik::test
