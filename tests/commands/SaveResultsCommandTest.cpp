/*
 * Checks the command that writes the shown result to a text file: the dialog it asks for, the
 * exact bytes it writes and what the window shows afterwards. The report is built from the texts
 * of the window's controls, so the fixture fills those instead of running an analysis. Success
 * empties the status line, while a cancelled dialog or a failure leaves the prompt standing.
 */
#include "tests/commands/CommandsFixture.h"

#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

class SaveResultsCommand : public CommandsTest {
protected:
    void SetUp() override {
        // These texts appear in the report exactly as they stand here, units and double spaces
        // included, so a change to one must be repeated in the expected bytes.
        window.texts = {{IDC_TIME1, "0.02268"},
                        {IDC_TIME2, "0.03268"},
                        {IDC_TERR, "0.000023"},
                        {IDC_SERR, "0.45"},
                        {IDC_SPEED, "100.00 m/s"},
                        {IDC_METER, "83% -  100 m/s"},
                        {IDC_MODEL_NAME, "Izh-61 - 120 m/s"}};
        ctx.state.fileTitle = "shot12";
        clock = 962633100; // 03 Jul 2000 14:05 UTC
        window.status = "Step 3: you can save results ...";
    }
};

TEST_F(SaveResultsCommand, WritesTheShownResultAndEmptiesTheStatus) {
    window.ChooseFile(Path("shot12-result.txt"));
    OnSaveResults(ctx);
    ASSERT_EQ(window.fileRequests.size(), 1u);
    EXPECT_TRUE(window.fileRequests[0].save);
    EXPECT_EQ(window.fileRequests[0].defaultExt, "txt");
    EXPECT_EQ(window.fileRequests[0].initialName, "shot12-result");
    EXPECT_EQ(window.fileRequests[0].kind, "SaveResults");
    EXPECT_EQ(window.fileRequests[0].filter, "Text files (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(ReadBytes(Path("shot12-result.txt")),
              "\tTarvik Results\r\n\r\n\r\nToday time  : 03 Jul 2000 14:05\r\n\r\n"
              "1st channel : 0.02268 sec\r\n"
              "2nd channel : 0.03268 sec\r\n"
              "Time error  : 0.000023\r\n"
              "Speed error : 0.45\r\n"
              "Speed       : 100.00 m/s\r\n\r\n"
              "Speed meter : 83% -  100 m/s\r\n"
              "Base model  : Izh-61 - 120 m/s\r\n");
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.status, "");
    EXPECT_EQ(window.waitBegins, 1);
    // Depth 0 after one begin shows that the wait state was also ended.
    EXPECT_EQ(window.waitDepth, 0);
}

// The name is the wave's title plus "-result", so an empty title leaves only the suffix. The log
// holds nothing but the dialog: a cancel starts no wait and touches no status.
TEST_F(SaveResultsCommand, AfterARecordingTheProposedNameIsDashResult) {
    ctx.state.fileTitle.clear();
    window.CancelDialog();
    OnSaveResults(ctx);
    EXPECT_EQ(window.fileRequests.at(0).initialName, "-result");
    EXPECT_EQ(window.log, std::vector<std::string>{"dialog"});
}

TEST_F(SaveResultsCommand, FailuresShowTheBoxAndKeepTheStatus) {
    // The first path lies in a directory that does not exist, so the file cannot be created.
    // /dev/full opens but refuses written data, which covers an error that shows only at the write
    // or the flush.
    for (const std::string& path : {Path("gone/r.txt"), std::string("/dev/full")}) {
        SCOPED_TRACE(path);
        // Without this the second pass would also find the first pass's box and the comparison
        // with a single box would fail.
        window.boxes.clear();
        window.ChooseFile(path);
        OnSaveResults(ctx);
        EXPECT_EQ(window.boxes,
                  (std::vector<ShownBox>{{IDS_CANT_CREATE_SPEED, MessageKind::Error}}));
        EXPECT_EQ(window.status, "Step 3: you can save results ...");
        EXPECT_EQ(window.waitDepth, 0);
    }
}

} // namespace
} // namespace tarvik::test
