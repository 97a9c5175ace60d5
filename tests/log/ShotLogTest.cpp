// The shot log: pairing rows with store entries without guessing, one shot's row through the
// database and back, strings and their figures, imports known by their identity, and how a
// missing, broken, newer or empty database is opened.
#include "log/ShotLog.h"
#include "log/LogHistory.h"
#include "res/Translate.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using testsupport::ReadBytes;
using testsupport::TempFolder;
using testsupport::WriteBytes;

constexpr std::int64_t kNow = 1767092400; // 30.12.2026 11:00 UTC

LogShot Row(std::uint32_t time, float speed, std::optional<double> precise = std::nullopt) {
    LogShot shot;
    shot.time = time;
    shot.speed = speed;
    shot.precise = precise;
    return shot;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs SQL on the file directly, as another program (or a later build) would.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The figures of PreciseOfEntries, one per entry.
std::optional<std::vector<std::optional<float>>>
Dense(const std::optional<std::vector<std::pair<std::size_t, float>>>& figures,
      std::size_t entries) {
    if (!figures)
        return std::nullopt;
    std::vector<std::optional<float>> all(entries);
    for (std::size_t i = 0; i < figures->size(); ++i) {
        const auto& [entry, figure] = (*figures)[i];
        EXPECT_LT(entry, entries);
        EXPECT_TRUE(i == 0 || (*figures)[i - 1].first < entry) << "entries ascending, once each";
        if (entry < entries)
            all[entry] = figure;
    }
    return all;
}

struct PairCase {
    const char* name;
    std::vector<ResultRecord> entries;
    std::vector<LogShot> rows;
    std::vector<std::optional<std::size_t>> expected;
};

LogShot Imported(std::uint32_t time, float speed) {
    LogShot shot = Row(time, speed);
    shot.imported = true;
    return shot;
}

TEST(PairRows, PairsOnlyWhereTimeAndSpeedMatch) {
    const std::vector<PairCase> cases = {
        {"each entry its row",
         {{10, 200.f}, {11, 201.f}},
         {Row(10, 200.f), Row(11, 201.f)},
         {0, 1}},
        // A copy without the log added the middle entry: it has no row, the others keep theirs.
        {"entry added without the log",
         {{10, 200.f}, {11, 201.f}, {12, 202.f}},
         {Row(10, 200.f), Row(12, 202.f)},
         {0, std::nullopt, 1}},
        // A copy without the log deleted the first entry: its row matches nothing and is left.
        {"entry deleted without the log", {{11, 201.f}}, {Row(10, 200.f), Row(11, 201.f)}, {1}},
        {"equal pairs n-th to n-th",
         {{10, 200.f}, {10, 200.f}, {11, 201.f}},
         {Row(10, 200.f, 1.0), Row(11, 201.f), Row(10, 200.f, 2.0)},
         {0, 2, 1}},
        {"more equal entries than rows",
         {{10, 200.f}, {10, 200.f}},
         {Row(10, 200.f)},
         {0, std::nullopt}},
        {"speed one float step away",
         {{10, 200.f}},
         {Row(10, std::nextafter(200.f, 300.f))},
         {std::nullopt}},
        {"same speed, another second", {{10, 200.f}}, {Row(11, 200.f)}, {std::nullopt}},
        {"imported rows never pair", {{10, 200.f}}, {Imported(10, 200.f)}, {std::nullopt}},
        {"no rows", {{10, 200.f}}, {}, {std::nullopt}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PairRows(c.entries, c.rows), c.expected);
    }
}

class ShotLogTest : public ::testing::Test {
protected:
    ShotLog OpenLog(ShotLog::Mode mode = ShotLog::Mode::Write) {
        return ShotLog::Open(path_, mode, kNow);
    }

    TempFolder folder_{"tarvik-log"};
    std::string path_ = folder_ / "tarvik.db";
};

TEST_F(ShotLogTest, AShotKeepsEveryFigureThroughAReopen) {
    LogShot full;
    full.time = 1767092000;
    full.speed = 251.37f;
    full.precise = 251.2934;
    full.preciseError = 0.31;
    full.delay = -191.25;
    full.skew = 0.42;
    full.skewError = 0.05;
    full.agrees = false;
    full.warning = "Ліва — перша"; // any text, stored as UTF-8
    full.reversed = true;
    full.rate = 192000;
    full.bits = 24;
    full.distance = 250;
    full.noise = 120;
    full.skip = 15;
    full.waveFile = "shot-20261230-105320-0001.wav";
    const LogShot bare = Row(1767092001, 99.5f);
    {
        ShotLog log = OpenLog();
        ASSERT_TRUE(log.IsOpen()) << log.Problem();
        ASSERT_TRUE(log.AddShot(full, kNow));
        ASSERT_TRUE(log.AddShot(bare, kNow));
    }
    ShotLog log = OpenLog(ShotLog::Mode::ReadOnly);
    ASSERT_TRUE(log.IsOpen()) << log.Problem();
    const auto shots = log.Shots();
    ASSERT_TRUE(shots);
    ASSERT_EQ(shots->size(), 2u);
    const auto current = log.CurrentString();
    ASSERT_TRUE(current);
    LogShot expected = full;
    expected.id = (*shots)[0].id;
    expected.stringId = *current;
    EXPECT_EQ((*shots)[0], expected);
    expected = bare;
    expected.id = (*shots)[1].id;
    expected.stringId = *current;
    EXPECT_EQ((*shots)[1], expected); // every unknown figure still unknown, not 0
    // The first shot started a string named by its day.
    EXPECT_EQ(log.FindString(*current)->name, DateName(kNow, kNow));
}

TEST_F(ShotLogTest, NewShotsJoinTheNewestStringAndStringsKeepTheirFields) {
    ShotLog log = OpenLog();
    ASSERT_TRUE(log.AddShot(Row(1, 100.f), kNow));
    LogString string;
    string.name = "JSB 8.44 at 20 m";
    string.created = kNow + 60;
    string.gun = "HW97K";
    string.pellet = "JSB Exact";
    string.weight = PelletWeight{8.44, MassUnit::Grains};
    string.notes = "cold morning";
    const auto id = log.NewString(string);
    ASSERT_TRUE(id);
    ASSERT_TRUE(log.AddShot(Row(2, 101.f), kNow));
    EXPECT_EQ(log.CurrentString(), id);
    EXPECT_EQ(log.Shots()->back().stringId, *id);
    string.id = *id;
    EXPECT_EQ(log.FindString(*id), string);

    ASSERT_TRUE(log.RenameString(*id, "JSB, second try"));
    string.name = "JSB, second try";
    string.notes = "";
    string.weight = PelletWeight{0.547, MassUnit::Grams};
    ASSERT_TRUE(log.UpdateString(string));
    EXPECT_EQ(log.FindString(*id), string);
    EXPECT_EQ(log.Strings()->size(), 2u);

    EXPECT_FALSE(log.RenameString(999, "none"));
    EXPECT_NE(log.Problem().find("no string 999"), std::string::npos);
}

TEST_F(ShotLogTest, DeletingEntriesRemovesExactlyTheirRows) {
    ShotLog log = OpenLog();
    // Two equal entries: deleting the second removes the second row, whose figures differ.
    const std::vector<ResultRecord> entries = {{10, 200.f}, {10, 200.f}, {11, 201.f}, {12, 202.f}};
    for (const double p : {1.0, 2.0})
        ASSERT_TRUE(log.AddShot(Row(10, 200.f, p), kNow));
    ASSERT_TRUE(log.AddShot(Row(11, 201.f), kNow));
    ASSERT_TRUE(log.AddShot(Row(99, 1.f), kNow)); // an entry deleted by a copy without the log
    // Entry 3 has no row; deleting it removes nothing.
    ASSERT_TRUE(log.RemoveEntries(entries, {1, 3}));
    const auto shots = log.Shots();
    ASSERT_EQ(shots->size(), 3u);
    EXPECT_EQ((*shots)[0].precise, 1.0);
    EXPECT_EQ((*shots)[1].time, 11u);
    EXPECT_EQ((*shots)[2].time, 99u); // kept
    const std::vector<ResultRecord> after = {{10, 200.f}, {11, 201.f}, {12, 202.f}};
    const auto pairs = PairRows(after, *shots);
    EXPECT_EQ(pairs, (std::vector<std::optional<std::size_t>>{0, 1, std::nullopt}));
}

// The start-up's reading of the precise figures alone must pair exactly as PairRows over
// every row does: equal pairs place by place, a row whose figure is on its second copy only,
// 0 and -0 told apart, rows of no entry, imported rows, entries older and newer than any figure.
TEST_F(ShotLogTest, PreciseFiguresPairAsEveryRowWould) {
    ShotLog log = OpenLog();
    ASSERT_TRUE(log.AddShots({Row(10, 200.f), Row(10, 200.f, 2.0), Row(11, 0.f, 3.0), Row(11, -0.f),
                              Row(12, 201.f, 4.0), Row(99, 1.f, 5.0), Row(13, 202.f),
                              Row(10, 200.f, 6.0), Row(20, 300.f, 9.0)},
                             kNow));
    RunSql(path_, "UPDATE shots SET imported = 1 WHERE time = 20");
    const std::vector<ResultRecord> entries = {{5, 200.f},  {10, 200.f}, {11, -0.f},  {10, 200.f},
                                               {11, 0.f},   {12, 201.f}, {12, 201.f}, {13, 202.f},
                                               {20, 300.f}, {10, 200.f}, {10, 200.f}, {100, 1.f}};
    const auto shots = log.Shots();
    ASSERT_TRUE(shots);
    std::vector<std::optional<float>> expected(entries.size());
    const auto pairs = PairRows(entries, *shots);
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (pairs[e] && (*shots)[*pairs[e]].precise)
            expected[e] = static_cast<float>(*(*shots)[*pairs[e]].precise);
    EXPECT_EQ(expected, (std::vector<std::optional<float>>{
                            std::nullopt, std::nullopt, std::nullopt, 2.f, 3.f, 4.f, std::nullopt,
                            std::nullopt, std::nullopt, 6.f, std::nullopt, std::nullopt}));
    EXPECT_EQ(Dense(log.PreciseOfEntries(entries), entries.size()), expected);
    EXPECT_EQ(log.PreciseOfEntries({}), (std::vector<std::pair<std::size_t, float>>{}));
    EXPECT_EQ(ShotLog().PreciseOfEntries(entries), std::nullopt);
}

// The index on the rows that hold a figure leaves the schema's version as it was, so that builds
// that do not know it still open the log; their rows, written as they write them, are found
// through it; a log without it (left by such a build, read by a reader) pairs the same.
TEST_F(ShotLogTest, TheIndexOfTheFiguresLeavesTheLogToEarlierBuilds) {
    {
        ShotLog log = OpenLog();
        ASSERT_TRUE(log.AddShot(Row(10, 200.f, 1.5), kNow));
        EXPECT_EQ(log.SchemaVersion(), 1);
    }
    RunSql(path_, "INSERT INTO shots(time, speed, precise, string_id) VALUES(11, 201, 2.5, 1);"
                  "INSERT INTO shots(time, speed, string_id) VALUES(12, 202, 1);"
                  "INSERT INTO shots(time, speed, precise, string_id, imported)"
                  " VALUES(13, 203, 3.5, 1, 1)");
    const std::vector<ResultRecord> entries = {{10, 200.f}, {11, 201.f}, {12, 202.f}, {13, 203.f}};
    const std::vector<std::optional<float>> expected = {1.5f, 2.5f, std::nullopt, std::nullopt};
    {
        ShotLog log = OpenLog(ShotLog::Mode::ReadOnly);
        EXPECT_EQ(Dense(log.PreciseOfEntries(entries), entries.size()), expected);
    }
    RunSql(path_, "DROP INDEX shots_with_precise");
    {
        ShotLog log = OpenLog(ShotLog::Mode::ReadOnly);
        EXPECT_EQ(Dense(log.PreciseOfEntries(entries), entries.size()), expected);
    }
    // The next writer adds it again; checked later, once the check found the log sound.
    ShotLog log = ShotLog::Open(path_, ShotLog::Mode::Write, kNow, ShotLog::Check::Later);
    EXPECT_EQ(log.FinishCheck(true, kNow), ShotLog::CheckState::Done);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* plan = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "EXPLAIN QUERY PLAN SELECT time, speed FROM shots"
                                 " WHERE precise IS NOT NULL AND imported = 0",
                                 -1, &plan, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(plan), SQLITE_ROW);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)))
                  .find("shots_with_precise"),
              std::string::npos);
    sqlite3_finalize(plan);
    sqlite3_close(db);
    EXPECT_EQ(Dense(log.PreciseOfEntries(entries), entries.size()), expected);
}

TEST_F(ShotLogTest, EntriesFromBeforeTheLogJoinOneStringNamedByTheirDates) {
    ShotLog log = OpenLog();
    const std::vector<ResultRecord> entries = {{1767000000, 200.f}, {1767090000, 201.f}};
    ASSERT_TRUE(log.AdoptEntries(entries, kNow));
    auto shots = log.Shots();
    ASSERT_EQ(shots->size(), 2u);
    EXPECT_FALSE((*shots)[0].precise);
    const auto string = log.FindString((*shots)[0].stringId);
    EXPECT_EQ(string->name, DateName(1767000000, 1767090000));
    EXPECT_NE(string->name.find(" - "), std::string::npos);
    // Once only: a log that has rows adopts nothing more.
    ASSERT_TRUE(log.AdoptEntries({{1767090001, 202.f}}, kNow));
    EXPECT_EQ(log.Shots()->size(), 2u);
    // Adopted entries are not the current string: the next shot starts its own.
    ASSERT_TRUE(log.AddShot(Row(1767092000, 203.f), kNow));
    EXPECT_NE(log.Shots()->back().stringId, string->id);
}

TEST_F(ShotLogTest, SummariesCountPairedAndImportedRowsOnly) {
    ShotLog log = OpenLog();
    ASSERT_TRUE(log.AddShot(Row(1, 100.f, 100.5), kNow));
    ASSERT_TRUE(log.AddShot(Row(2, 102.f, 101.5), kNow));
    ASSERT_TRUE(log.AddShot(Row(3, 500.f, 500.0), kNow)); // its entry is gone
    ASSERT_TRUE(log.AddShot(Row(4, 104.f), kNow));        // no precise figure
    LogString other;
    other.name = "imported";
    other.source = "Chrony";
    ASSERT_TRUE(log.AddImportedShots(other, {Row(7, 300.f), Row(8, 310.f)}, {"h1", "a.csv", 0, 0}));
    const auto summaries = log.Summaries({{1, 100.f}, {2, 102.f}, {4, 104.f}});
    ASSERT_TRUE(summaries);
    ASSERT_EQ(summaries->size(), 2u);
    const StringSummary& own = (*summaries)[0];
    EXPECT_EQ(own.shots, 3u);
    EXPECT_DOUBLE_EQ(own.threshold.mean, 102.0);
    EXPECT_DOUBLE_EQ(own.threshold.es, 4.0);
    EXPECT_EQ(own.precise.count, 2u);
    EXPECT_DOUBLE_EQ(own.precise.mean, 101.0);
    EXPECT_EQ((*summaries)[1].shots, 2u);
    EXPECT_EQ((*summaries)[1].string.source, "Chrony");
    EXPECT_DOUBLE_EQ((*summaries)[1].threshold.mean, 305.0);
}

TEST_F(ShotLogTest, AFileIsImportedOnce) {
    ShotLog log = OpenLog();
    LogString string;
    string.name = "LabRadar 14.03";
    string.source = "LabRadar";
    const LogImport file{"sha256:abc", "SR0001.csv", 0, kNow};
    const auto id = log.AddImportedShots(string, {Row(5, 280.f), Row(6, 281.f)}, file);
    ASSERT_TRUE(id);
    const auto found = log.FindImport("sha256:abc");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->stringId, *id);
    EXPECT_EQ(found->fileName, "SR0001.csv");
    EXPECT_FALSE(log.FindImport("sha256:other"));

    // The same file again: refused whole, no second string, no rows.
    EXPECT_FALSE(log.AddImportedShots(string, {Row(5, 280.f)}, file));
    EXPECT_NE(log.Problem().find("SR0001.csv was imported before"), std::string::npos);
    EXPECT_EQ(log.Strings()->size(), 1u);
    const auto shots = log.Shots();
    EXPECT_EQ(shots->size(), 2u);
    for (const LogShot& shot : *shots)
        EXPECT_TRUE(shot.imported);
    // Imports are not the current string: our own next shot does not join them.
    EXPECT_FALSE(log.CurrentString());
}

TEST_F(ShotLogTest, AReaderCreatesNoFile) {
    {
        ShotLog missing = OpenLog(ShotLog::Mode::ReadOnly);
        EXPECT_EQ(missing.state(), ShotLog::State::Missing);
        EXPECT_TRUE(missing.Problem().empty());
    }
    EXPECT_TRUE(FolderNames(folder_.Path()).empty());
    {
        ShotLog log = OpenLog();
        ASSERT_TRUE(log.AddShot(Row(1, 100.f), kNow));
    }
    const std::vector<std::string> closed = FolderNames(folder_.Path());
    EXPECT_EQ(closed, std::vector<std::string>{"tarvik.db"});
    const std::string bytes = ReadBytes(path_);
    {
        ShotLog log = OpenLog(ShotLog::Mode::ReadOnly);
        ASSERT_TRUE(log.IsOpen()) << log.Problem();
        EXPECT_EQ(log.Shots()->size(), 1u);
        EXPECT_FALSE(log.AddShot(Row(2, 100.f), kNow));
    }
    EXPECT_EQ(FolderNames(folder_.Path()), closed);
    EXPECT_EQ(ReadBytes(path_), bytes);

    // While a writer has it open, a reader sees its committed rows.
    ShotLog writer = OpenLog();
    ASSERT_TRUE(writer.AddShot(Row(2, 101.f), kNow));
    ShotLog reader = OpenLog(ShotLog::Mode::ReadOnly);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.Shots()->size(), 2u);
}

// The page of the table or index `name` begins at (its root page - 1) * the page size.
std::size_t PageOffset(const std::string& path, const char* name) {
    sqlite3* db = nullptr;
    std::size_t offset = 0;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        const std::string sql =
            std::string("SELECT rootpage, (SELECT page_size FROM"
                        " pragma_page_size) FROM sqlite_master WHERE name = '") +
            name + "'";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            offset = static_cast<std::size_t>(sqlite3_column_int64(s, 0) - 1) *
                     static_cast<std::size_t>(sqlite3_column_int64(s, 1));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return offset;
}

void SpoilPageOf(const std::string& path, const char* name) {
    const std::size_t at = PageOffset(path, name);
    ASSERT_GT(at, 0u) << name;
    std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), at + 4096);
    for (std::size_t i = at; i < at + 4096; ++i)
        bytes[i] = static_cast<char>(0xA5 ^ i);
    WriteBytes(path, bytes);
}

// Bytes that are no database, a database with a damaged page, and one whose damaged page only
// the check reads (an empty table's): checked at opening or later, beside the log's use, each
// ends the same way, and nothing is written into the damaged log before it is moved aside.
TEST_F(ShotLogTest, ABrokenLogIsMovedAsideAndANewOneStarted) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::string& p) { WriteBytes(p, std::string(5000, 'x') + "not sqlite"); }},
        {"damaged page",
         [](const std::string& p) {
             std::string bytes = ReadBytes(p);
             ASSERT_GT(bytes.size(), 8192u);
             for (std::size_t i = 4096 + 8; i < 8192; ++i)
                 bytes[i] = static_cast<char>(0xA5 ^ i);
             WriteBytes(p, bytes);
         }},
        {"a page only the check reads", [](const std::string& p) { SpoilPageOf(p, "imports"); }},
    };
    for (const ShotLog::Check when : {ShotLog::Check::AtOpen, ShotLog::Check::Later})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (when == ShotLog::Check::Later ? ", checked later" : ", at opening"));
            TempFolder folder("tarvik-log");
            const std::string path = folder / "tarvik.db";
            {
                ShotLog log = ShotLog::Open(path, ShotLog::Mode::Write, kNow);
                for (std::uint32_t i = 0; i < 200; ++i)
                    ASSERT_TRUE(log.AddShot(Row(i, 100.f + i), kNow));
            }
            c.spoil(path);
            const std::string spoilt = ReadBytes(path);

            // A reader leaves it exactly as it is.
            {
                ShotLog reader = ShotLog::Open(path, ShotLog::Mode::ReadOnly, kNow, when);
                EXPECT_FALSE(reader.IsOpen());
                EXPECT_EQ(reader.state(), ShotLog::State::Broken);
                EXPECT_NE(reader.Problem().find("damaged"), std::string::npos) << reader.Problem();
            }
            EXPECT_EQ(ReadBytes(path), spoilt);

            ShotLog log = ShotLog::Open(path, ShotLog::Mode::Write, kNow, when);
            const ShotLog::CheckState state = log.FinishCheck(true, kNow);
            EXPECT_EQ(state == ShotLog::CheckState::Replaced,
                      when == ShotLog::Check::Later && std::string(c.name) != "not a database");
            EXPECT_EQ(log.FinishCheck(true, kNow), ShotLog::CheckState::Done) << "told once";
            ASSERT_TRUE(log.IsOpen()) << log.Problem();
            EXPECT_EQ(log.Shots()->size(), 0u);
            ASSERT_FALSE(log.MovedAside().empty());
            EXPECT_EQ(ReadBytes(log.MovedAside()), spoilt); // never deleted, never changed
            EXPECT_NE(
                log.Problem().find("could not be read: it is damaged. It was moved aside as " +
                                   std::filesystem::path(log.MovedAside()).filename().string() +
                                   " and a new log was started."),
                std::string::npos)
                << log.Problem();
            EXPECT_TRUE(log.AddShot(Row(1, 100.f), kNow));
        }
}

// A log whose tables differ from the ones its version's steps make is not used: a shots table
// whose id lost its INTEGER PRIMARY KEY (one changed byte, found by fuzzing) took new shots
// without an id, and a trigger would change rows behind the program's back. Objects the
// program does not know of beside its own do no harm and are kept.
TEST_F(ShotLogTest, ALogWhoseTablesAreNotOursIsMovedAsideAndANewOneStarted) {
    struct Case {
        const char* name;
        const char* sql;
        bool used;
    };
    const Case cases[] = {
        {"the shots' id without its key",
         "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql,"
         " 'id INTEGER PRIMARY KEY, time', 'id INTEGER PRIxARY KEY, time') WHERE name = 'shots'",
         false},
        {"a trigger", "CREATE TRIGGER forget AFTER INSERT ON shots BEGIN DELETE FROM shots; END",
         false},
        {"a table missing", "DROP TABLE imports", false},
        {"a column added", "ALTER TABLE shots ADD COLUMN later TEXT", false},
        {"an index changed",
         "DROP INDEX shots_by_entry; CREATE INDEX shots_by_entry ON shots(time)", false},
        {"a table and an index of another program's",
         "CREATE TABLE notes(x); CREATE INDEX by_speed ON shots(speed)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder("tarvik-log");
        const std::string path = folder / "tarvik.db";
        {
            ShotLog log = ShotLog::Open(path, ShotLog::Mode::Write, kNow);
            ASSERT_TRUE(log.AddShot(Row(1, 100.f), kNow));
        }
        RunSql(path, c.sql);
        const std::string before = ReadBytes(path);
        {
            ShotLog reader = ShotLog::Open(path, ShotLog::Mode::ReadOnly, kNow);
            EXPECT_EQ(reader.IsOpen(), c.used) << reader.Problem();
            if (!c.used) {
                EXPECT_EQ(reader.state(), ShotLog::State::Broken);
                EXPECT_EQ(reader.Problem(), "The shot log tarvik.db could not be read: its tables "
                                            "are not the ones this program writes.");
            }
        }
        EXPECT_EQ(ReadBytes(path), before);

        ShotLog log = ShotLog::Open(path, ShotLog::Mode::Write, kNow, ShotLog::Check::Later);
        EXPECT_EQ(log.FinishCheck(true, kNow), ShotLog::CheckState::Done);
        ASSERT_TRUE(log.IsOpen()) << log.Problem();
        EXPECT_EQ(log.Shots()->size(), c.used ? 1u : 0u);
        EXPECT_EQ(log.MovedAside().empty(), c.used);
        if (!c.used) {
            EXPECT_EQ(ReadBytes(log.MovedAside()), before);
            EXPECT_NE(log.Problem().find("are not the ones this program writes. It was moved "
                                         "aside as "),
                      std::string::npos)
                << log.Problem();
        }
        ASSERT_TRUE(log.AddShot(Row(77, 250.5f), kNow));
        const auto shots = log.Shots();
        ASSERT_TRUE(shots && !shots->empty());
        EXPECT_EQ(shots->back().time, 77u);
        EXPECT_GT(shots->back().id, 0);
    }
}

// Checked beside its use, a sound log is read meanwhile and written once the check is done;
// closing it in the middle of the check stops the check.
TEST_F(ShotLogTest, ALogCheckedLaterIsReadMeanwhileAndClosesAtOnce) {
    {
        ShotLog log = OpenLog();
        std::vector<LogShot> shots;
        for (std::uint32_t i = 0; i < 20000; ++i)
            shots.push_back(Row(i, 100.f + static_cast<float>(i % 50),
                                i % 7 ? std::nullopt : std::optional(1.0 * i)));
        ASSERT_TRUE(log.AddShots(shots, kNow));
    }
    {
        ShotLog log = ShotLog::Open(path_, ShotLog::Mode::Write, kNow, ShotLog::Check::Later);
        ASSERT_TRUE(log.IsOpen()) << log.Problem();
        EXPECT_EQ(log.Shots()->size(), 20000u);
        EXPECT_EQ(log.FinishCheck(true, kNow), ShotLog::CheckState::Done);
        EXPECT_FALSE(log.CheckPending());
        EXPECT_TRUE(log.AddShot(Row(1, 100.f), kNow));
        EXPECT_TRUE(log.MovedAside().empty());
        EXPECT_EQ(log.Problem(), "");
    }
    for (int i = 0; i < 5; ++i) {
        ShotLog log = ShotLog::Open(path_, ShotLog::Mode::Write, kNow, ShotLog::Check::Later);
        ASSERT_TRUE(log.IsOpen());
    }
    EXPECT_EQ(FolderNames(folder_.Path()), std::vector<std::string>{"tarvik.db"});
}

TEST_F(ShotLogTest, ALogOfANewerSchemaIsRefusedAndLeftAsItIs) {
    {
        ShotLog log = OpenLog();
        ASSERT_TRUE(log.AddShot(Row(1, 100.f), kNow));
    }
    RunSql(path_, "PRAGMA user_version = 7; CREATE TABLE later(x);");
    const std::string bytes = ReadBytes(path_);
    for (const auto mode : {ShotLog::Mode::Write, ShotLog::Mode::ReadOnly}) {
        ShotLog log = OpenLog(mode);
        EXPECT_FALSE(log.IsOpen());
        EXPECT_EQ(log.state(), ShotLog::State::Newer);
        EXPECT_NE(log.Problem().find("newer version"), std::string::npos) << log.Problem();
        EXPECT_FALSE(log.AddShot(Row(2, 100.f), kNow));
    }
    EXPECT_EQ(ReadBytes(path_), bytes);
    EXPECT_EQ(FolderNames(folder_.Path()), std::vector<std::string>{"tarvik.db"});
}

TEST_F(ShotLogTest, AnEmptyFileOrVersionZeroIsBroughtToTheCurrentSchema) {
    WriteBytes(path_, "");
    ShotLog log = OpenLog();
    ASSERT_TRUE(log.IsOpen()) << log.Problem();
    EXPECT_EQ(log.SchemaVersion(), kLogSchemaVersion);
    EXPECT_TRUE(log.MovedAside().empty());
    EXPECT_TRUE(log.AddShot(Row(1, 100.f), kNow));
    // Reopening an up-to-date log changes nothing of its rows.
    log = OpenLog();
    EXPECT_EQ(log.Shots()->size(), 1u);
}

TEST(LogPath, LiesBesideTheStore) {
    EXPECT_EQ(LogPathBeside("/home/u/data/tarvik.dat"), "/home/u/data/tarvik.db");
    EXPECT_EQ(LogPathBeside("tarvik.dat"), "tarvik.db");
}

TEST(MakeLogShotTest, TheNoteIsStoredInEnglishWhateverLanguageRuns) {
    InstallTranslator([](const char*, const char*) { return std::string("перевод"); });
    PreciseResult precise;
    precise.measured = true;
    precise.agrees = false;
    precise.speed = 150;
    const LogShot shot = MakeLogShot(1000, 150.0f, precise, {});
    InstallTranslator({});
    ASSERT_TRUE(shot.warning.has_value());
    EXPECT_EQ(*shot.warning, "\u2260 early trigger?");
}

} // namespace
} // namespace tarvik
