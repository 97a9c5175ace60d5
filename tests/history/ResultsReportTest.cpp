/*
 * Checks the text of a saved shot report and how it reaches the disk. A shared set of fields and
 * one fixed time feed the tests: ReportText() must give the expected text, and WriteReport() must
 * put that same text in the file in place of the old content. The failure tests tell a target
 * refused up front, CannotCreate, from a write that breaks off, WriteFailed; in both cases an
 * existing report must survive.
 */
#include "history/ResultsReport.h"

#include "core/File.h"
#include "res/ComboLists.h"
#include "tests/history/HistoryTestSupport.h"

#include <algorithm>
#include <filesystem>

namespace tarvik {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;
namespace fs = std::filesystem;

constexpr std::int64_t kSaved = 962633100; // 2000-07-03 14:05:00 UTC

// A wave at 44100 Hz, impulses at frames 1000 and 1441, 1000 mm, the model "Izh-61".
const ReportFields kFields{"0.02268",    "0.03268",        "0.000023",        "0.45",
                           "100.00 m/s", "83% -  100 m/s", "Izh-61 - 120 m/s"};

// The figures follow from the wave: 1000 / 44100 = 0.02268 s and 1441 / 44100 = 0.03268 s. The 441
// frames between them last 0.01 s, so 1000 mm gives 100 m/s, 83% of the model's 120 m/s.
const std::string kExample = "\tTarvik Results\r\n"
                             "\r\n"
                             "\r\n"
                             "Today time  : 03 Jul 2000 14:05\r\n"
                             "\r\n"
                             "1st channel : 0.02268 sec\r\n"
                             "2nd channel : 0.03268 sec\r\n"
                             "Time error  : 0.000023\r\n"
                             "Speed error : 0.45\r\n"
                             "Speed       : 100.00 m/s\r\n"
                             "\r\n"
                             "Speed meter : 83% -  100 m/s\r\n"
                             "Base model  : Izh-61 - 120 m/s\r\n";

class ResultsReportTest : public testing::HistoryFolderTest {};

TEST_F(ResultsReportTest, TheReportIsThirteenLinesAsTheWindowShowsThem) {
    const std::string text = ReportText(kFields, kSaved);
    EXPECT_EQ(text, kExample);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
}

TEST_F(ResultsReportTest, TextIsWrittenInWindows1251) {
    ReportFields fields = kFields;
    fields.model = std::string(kModelItems[19]);
    const std::string text = ReportText(fields, kSaved);
    // 0xCC is the single Windows-1251 byte for the Cyrillic capital letter Em.
    EXPECT_NE(text.find("Base model  : Izh-46\xCC - 135 m/s\r\n"), std::string::npos);
}

TEST_F(ResultsReportTest, AnExistingLongerReportIsReplacedWhole) {
    const std::string path = Path("shot12-result.txt");
    // Longer than the report, so overwriting without truncation would leave a tail of z.
    WriteBytes(path, std::string(4000, 'z'));
    EXPECT_EQ(WriteReport(path, kFields, kSaved), ReportResult::Written);
    EXPECT_EQ(ReadBytes(path), kExample);
}

TEST_F(ResultsReportTest, AFullDiskIsAFailedWrite) {
    // A device is refused before anything is written: it would be replaced by the report.
    EXPECT_EQ(WriteReport("/dev/full", kFields, kSaved), ReportResult::CannotCreate);
}

TEST_F(ResultsReportTest, AFileLimitReachedMidwayIsAFailedWriteAndKeepsTheEarlierReport) {
    const std::string path = Path("r.txt");
    WriteBytes(path, "the earlier report");
    // The limit falls inside the fourth line: the first three take 21 bytes and the fourth needs
    // 33.
    EXPECT_TRUE(testing::RunInChild({.fileSizeLimit = 50}, [&] {
        return WriteReport(path, kFields, kSaved) == ReportResult::WriteFailed;
    }));
    EXPECT_EQ(ReadBytes(path), "the earlier report");
}

TEST_F(ResultsReportTest, AFileThatCannotBeOpenedIsNotTouched) {
    const std::string path = Path("held.txt");
    WriteBytes(path, "held");
    // The holder only reads, yet its open handle must block the report; it stays open until the
    // test ends.
    File holder;
    ASSERT_TRUE(holder.Open(path, File::Mode::Read));
    EXPECT_EQ(WriteReport(path, kFields, kSaved), ReportResult::CannotCreate);
    EXPECT_EQ(ReadBytes(path), "held");
    EXPECT_EQ(WriteReport(Path("gone/r.txt"), kFields, kSaved), ReportResult::CannotCreate);
}

} // namespace
} // namespace tarvik
