// "Import..." and dropped files on the recorder window: the strings go into the shot log beside
// the store and never into the store or the list; the status line tells what became of each
// file; a broken file gets its box and line while the others go in; a log that cannot be
// opened is said so.
#include "tests/commands/CommandsFixture.h"

#include "commands/ImportCommand.h"
#include "log/ShotLog.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvik::test {
namespace {

const std::string kXero = "\"Evening\"\n"
                          "#,SPEED (MPS),D (MPS),KE (J),PF,TIME,CB,CB,NOTES\n"
                          "1,250.4,0.3,,,7:01:02 PM,,,\"\"\n"
                          "2,249.8,-0.3,,,7:01:40 PM,,,\"\"\n"
                          "-,,,,\n"
                          "AVERAGE SPEED,250.1\n"
                          "STD DEV,0.3\n"
                          "SPREAD,0.6\n"
                          "DATE,\"July 3, 2000 at 7:00 PM\"\n";
const std::string kXfr = "Synced on:,2000-07-03 18:00:00\n1,845.2,fps\n";

class ImportCommand : public CommandsTest {
protected:
    ImportCommand() { ctx.storeName = StorePath(); }
    std::string Put(const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(WriteBytes(Path(name), bytes));
        return Path(name);
    }
    std::vector<LogString> LogStrings() {
        ShotLog log = ShotLog::Open(Path("tarvik.db"), ShotLog::Mode::ReadOnly, clock);
        return log.IsOpen() ? log.Strings().value_or(std::vector<LogString>{})
                            : std::vector<LogString>{};
    }
};

TEST_F(ImportCommand, TheChosenFileBecomesAStringOfTheLogAndNotOfTheList) {
    window.ChooseFile(Put("evening.csv", kXero));
    OnImport(ctx);
    ASSERT_EQ(window.fileRequests.size(), 1u);
    EXPECT_FALSE(window.fileRequests[0].save);
    EXPECT_EQ(window.status, "Imported Evening (Garmin Xero, 2 shots)");
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.waitDepth, 0);
    EXPECT_EQ(window.ListCount(), 0) << "imported shots never join the results list";
    EXPECT_FALSE(FileExists(StorePath())) << "nor the store";
    const auto strings = LogStrings();
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].name, "Evening");
    EXPECT_EQ(strings[0].source, "Garmin Xero");

    window.CancelDialog();
    OnImport(ctx);
    EXPECT_EQ(LogStrings().size(), 1u) << "a cancelled dialog imports nothing";
}

TEST_F(ImportCommand, DroppedFilesEachToldInTheStatusLine) {
    const std::string xero = Put("evening.csv", kXero);
    OnImportFiles(ctx, {xero});
    OnImportFiles(
        ctx, {Put("sync.csv", kXfr), xero, Put("cut.csv", kXero.substr(0, 60)), Path("gone.csv")});
    EXPECT_EQ(window.status, "Imported Synced on 2000-07-03 18:00:00 (MagnetoSpeed, 1 shot); "
                             "evening.csv: imported before (string 1); cut.csv: line 3: the "
                             "shot's row ends after 1 field (is the file cut short?); "
                             "gone.csv: cannot be read");
    EXPECT_EQ(window.boxes, (std::vector<ShownBox>{{IDS_CANT_IMPORT, MessageKind::Error}}));
    EXPECT_EQ(LogStrings().size(), 2u);
    EXPECT_EQ(window.waitDepth, 0);
}

TEST_F(ImportCommand, ALogThatCannotBeOpenedIsSaidSo) {
    const std::string xero = Put("evening.csv", kXero);
    // A folder where the log would be: no database can be opened or made there.
    ASSERT_EQ(mkdir(Path("tarvik.db").c_str(), 0700), 0);
    OnImportFiles(ctx, {xero});
    EXPECT_EQ(window.boxes, (std::vector<ShownBox>{{IDS_CANT_IMPORT_LOG, MessageKind::Error}}));
    EXPECT_EQ(window.waitDepth, 0);
}

} // namespace
} // namespace tarvik::test
