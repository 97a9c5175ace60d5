// Files taken into the shot log: each string a log string marked with its device, the shots
// imported and dated, a file known again by its bytes, a malformed one adding nothing, and a
// log string given back to the writers.
#include "exchange/LogImport.h"
#include "exchange/Readers.h"
#include "exchange/Writers.h"
#include "tests/exchange/Fixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>

namespace tarvik {
namespace {

using namespace fixtures;

constexpr std::int64_t kNow = 1767000000;

class LogImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        log_ = ShotLog::Open(folder_.Path() + "/tarvik.db", ShotLog::Mode::Write, kNow);
        ASSERT_TRUE(log_.IsOpen()) << log_.Problem();
    }

    std::size_t StringCount() { return log_.Strings().value_or(std::vector<LogString>{}).size(); }

    testsupport::TempFolder folder_;
    ShotLog log_;
};

TEST_F(LogImportTest, EachStringOfTheFileAStringOfTheLogWithItsImportedShots) {
    const LogImportOutcome outcome = ImportIntoLog(log_, kXeroIos, "ios.csv", kNow);
    ASSERT_EQ(outcome.status, LogImportOutcome::Status::Imported) << outcome.message;
    ASSERT_EQ(outcome.strings.size(), 1u);
    const LoggedString& made = outcome.strings[0];
    EXPECT_EQ(made.name, "Load 1, 55gr");
    EXPECT_EQ(made.source, "Garmin Xero");
    EXPECT_EQ(made.shots, 3u);
    const auto string = log_.FindString(made.id);
    ASSERT_TRUE(string);
    EXPECT_EQ(string->source, "Garmin Xero");
    EXPECT_EQ(string->notes, "windy, 10 mph");
    EXPECT_EQ(string->weight, (PelletWeight{55.0, MassUnit::Grains}));
    const auto rows = log_.Shots();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    // 2024-04-06 13:41:26 UTC; 2808.2 ft/s.
    EXPECT_EQ((*rows)[0].time, 1712410886u);
    EXPECT_EQ((*rows)[0].speed, static_cast<float>(2808.2 * 0.3048));
    for (const LogShot& row : *rows) {
        EXPECT_TRUE(row.imported);
        EXPECT_EQ(row.stringId, made.id);
    }
}

TEST_F(LogImportTest, AFileImportedBeforeAddsNothing) {
    const LogImportOutcome first = ImportIntoLog(log_, kMagnetoSpeedV3, "v3.csv", kNow);
    ASSERT_EQ(first.status, LogImportOutcome::Status::Imported) << first.message;
    ASSERT_EQ(first.strings.size(), 3u);
    const LogImportOutcome again = ImportIntoLog(log_, kMagnetoSpeedV3, "copy.csv", kNow + 60);
    EXPECT_EQ(again.status, LogImportOutcome::Status::ImportedBefore);
    EXPECT_EQ(again.earlierString, first.strings[0].id);
    EXPECT_TRUE(again.strings.empty());
    EXPECT_EQ(StringCount(), 3u);
    EXPECT_EQ(log_.Shots()->size(), 5u);
}

// The log refusing the second string of a file (a disk that fills half way, say): the first
// is not kept either, so the file is not known as imported and comes in whole the next time.
TEST_F(LogImportTest, ARefusalHalfWayThroughAFileAddsNoneOfItsStrings) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_.Path() + "/tarvik.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse_second BEFORE INSERT ON strings"
                           " WHEN (SELECT count(*) FROM strings) >= 1"
                           " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const LogImportOutcome refused = ImportIntoLog(log_, kMagnetoSpeedV3, "v3.csv", kNow);
    EXPECT_EQ(refused.status, LogImportOutcome::Status::LogFailed);
    EXPECT_NE(refused.message.find("could not be written"), std::string::npos) << refused.message;
    EXPECT_TRUE(refused.strings.empty());
    EXPECT_EQ(StringCount(), 0u);
    EXPECT_EQ(log_.Shots()->size(), 0u);

    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER refuse_second", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const LogImportOutcome again = ImportIntoLog(log_, kMagnetoSpeedV3, "v3.csv", kNow);
    ASSERT_EQ(again.status, LogImportOutcome::Status::Imported) << again.message;
    EXPECT_GE(again.strings.size(), 2u);
    EXPECT_EQ(StringCount(), again.strings.size());
}

TEST_F(LogImportTest, AMalformedFileAddsNothingAndNamesItsLine) {
    const std::string cut = kLabRadarCommas.substr(0, kLabRadarCommas.find("0002,251"));
    const LogImportOutcome outcome = ImportIntoLog(log_, cut, "cut.csv", kNow);
    EXPECT_EQ(outcome.status, LogImportOutcome::Status::Malformed);
    EXPECT_EQ(outcome.message.rfind("line 14: ", 0), 0u) << outcome.message;
    EXPECT_EQ(StringCount(), 0u);
    EXPECT_TRUE(log_.Shots()->empty());
    // Mended, the same file is taken in: a refusal is not remembered as an import.
    EXPECT_EQ(ImportIntoLog(log_, kLabRadarCommas, "cut.csv", kNow).status,
              LogImportOutcome::Status::Imported);
}

TEST_F(LogImportTest, ALogStringComesBackForTheWriters) {
    const LogImportOutcome outcome = ImportIntoLog(log_, kLabRadarSemicolons, "sr.csv", kNow);
    ASSERT_EQ(outcome.status, LogImportOutcome::Status::Imported) << outcome.message;
    const auto s = StringFromLog(log_, outcome.strings.at(0).id);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "SR0042");
    ASSERT_EQ(s->shots.size(), 3u);
    EXPECT_EQ(s->shots[2].time, (LocalDateTime{2023, 11, 19, 19, 58, 12}));
    EXPECT_EQ(s->weight, (PelletWeight{180.0, MassUnit::Grains}));
    // Written as ShotView and read again: the speeds to the tenth of a foot per second.
    const ImportResult back = ReadXeroShotView(ShotviewCsv(*s, SpeedUnit::FeetPerSecond));
    ASSERT_TRUE(back.Ok());
    EXPECT_NEAR(back.strings[0].shots[1].speed / 0.3048, 2890.1, 0.05);
    EXPECT_FALSE(StringFromLog(log_, 999));
}

} // namespace
} // namespace tarvik
