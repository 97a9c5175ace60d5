// The strings of the shot log from the recorder window: "New string" starts one that the next
// shots join, the strings window's edits reach the log, one string's shots for the statistics,
// and a log that refuses (held by another copy, damaged while the program runs, never opened)
// gives a box with its reason while the store keeps every shot.
#include "tests/commands/CommandsFixture.h"

#include "commands/ResultsHistoryCommands.h"
#include "commands/StringsCommands.h"
#include "exchange/LogImport.h"
#include "history/ResultsStore.h"
#include "log/LogHistory.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

namespace tarvik::test {
namespace {

class StringsCommands : public CommandsTest {
protected:
    StringsCommands() {
        ctx.storeName = StorePath();
        ctx.now = [this] { return clock; };
    }
    // One shot as Analyze stores it: the record, then its row with a precise figure.
    void Shot(float speed, std::optional<double> precise = std::nullopt) {
        const ResultRecord record{static_cast<std::uint32_t>(clock++), speed};
        AddResultEntry(ctx, record.time, record.speed);
        PreciseResult p;
        p.measured = precise.has_value();
        p.speed = precise.value_or(0);
        AppendResult(ctx, record, MakeLogShot(record.time, speed, p, {}));
    }
    std::vector<LogShot> Rows() {
        ShotLog log = ShotLog::Open(Path("tarvik.db"), ShotLog::Mode::ReadOnly, clock);
        return log.IsOpen() ? log.Shots().value_or(std::vector<LogShot>{}) : std::vector<LogShot>{};
    }
    std::size_t StoredEntries() {
        return LoadResultsStore(StorePath(), StoreOpen::ReadOnly).records.size();
    }
    sqlite3* heldBy = nullptr; // another copy's connection in its write transaction
};

// A log whose damage only its check beside the start finds (an empty table's page): asked
// after the start, the check has moved it aside and started a new log, as opening does; the
// user is told on standard error as at opening, the open strings window shows the new log's
// one string, and the next shot goes into the new log.
TEST_F(StringsCommands, ALogFoundDamagedAfterTheStartIsToldAndReplaced) {
    LoadResultsStore(ctx);
    Shot(250.f, 250.25);
    Shot(251.f);
    ctx.history.Log() = ShotLog(); // the program closed
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Path("tarvik.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'imports'",
                                 -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    const auto page = static_cast<std::size_t>(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    std::string bytes = ReadBytes(Path("tarvik.db"));
    ASSERT_GE(bytes.size(), page * 4096);
    for (std::size_t i = (page - 1) * 4096; i < page * 4096; ++i)
        bytes[i] = static_cast<char>(0x3C ^ i);
    ASSERT_TRUE(WriteBytes(Path("tarvik.db"), bytes));

    ::testing::internal::CaptureStderr();
    LoadResultsStore(ctx);
    const std::string atStart = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(atStart, "") << "found beside the start, not at opening";
    ctx.strings.SetWatched(true);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(FinishShotLogCheck(ctx, true));
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(told.rfind("Tarvik Meter: The shot log tarvik.db could not be read: it is damaged."
                         " It was moved aside as tarvik.db.broken-",
                         0),
              0u)
        << told;
    EXPECT_TRUE(ReadBytes(ctx.history.Log().MovedAside()) == bytes) << "moved aside unchanged";
    ASSERT_EQ(ctx.strings.Summaries().size(), 1u) << "the new log's string of the entries";
    EXPECT_EQ(ctx.strings.Summaries()[0].shots, 2u);
    EXPECT_EQ(ctx.history.PreciseSpeeds(), (std::vector<std::optional<float>>(2)));
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(FinishShotLogCheck(ctx));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "told once";
    Shot(252.f, 252.5);
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows().back().precise, 252.5);
}

TEST_F(StringsCommands, ANewStringTakesTheShotsThatFollow) {
    LoadResultsStore(ctx);
    ctx.pellet = PelletWeight{0.547, MassUnit::Grams};
    Shot(250.f, 250.25);
    Shot(251.f);
    int notices = 0;
    const Subscription seen = ctx.strings.Changes().Subscribe([&](const StringsChange& change) {
        EXPECT_EQ(change.kind, StringsChange::Kind::Reloaded);
        ++notices;
    });
    OnNewString(ctx);
    EXPECT_EQ(window.status, "New string \"String 03.07.2000 12:03\": the next shots join it");
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.waitDepth, 0);
    EXPECT_EQ(notices, 1) << "the strings window follows the model";
    Shot(260.f, 260.5);

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].stringId, rows[1].stringId);
    EXPECT_NE(rows[2].stringId, rows[0].stringId);
    ASSERT_TRUE(RefreshStrings(ctx));
    const StringSummary* added = ctx.strings.Find(rows[2].stringId);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->string.name, "String 03.07.2000 12:03");
    EXPECT_EQ(added->string.weight, ctx.pellet) << "the statistics' pellet goes with it";
    EXPECT_EQ(added->shots, 1u);
    EXPECT_EQ(ctx.strings.Current(), rows[2].stringId);
    EXPECT_EQ(ctx.strings.Find(rows[0].stringId)->shots, 2u);
    EXPECT_EQ(ctx.strings.Find(rows[0].stringId)->firstTime, rows[0].time);
    EXPECT_EQ(ctx.strings.Find(rows[0].stringId)->lastTime, rows[1].time);
}

TEST_F(StringsCommands, EditsReachTheLogAndTheModel) {
    LoadResultsStore(ctx);
    Shot(250.f);
    ASSERT_TRUE(RefreshStrings(ctx));
    ASSERT_EQ(ctx.strings.Summaries().size(), 1u);
    LogString edited = ctx.strings.Summaries()[0].string;
    edited.name = "Crosman, JSB 8.44";
    edited.gun = "Crosman 2240";
    edited.pellet = "JSB Exact";
    edited.weight = PelletWeight{8.44, MassUnit::Grains};
    edited.notes = "12 \u00b0C, calm";
    edited.source = "not to be changed";
    EXPECT_TRUE(OnEditString(ctx, edited));
    const LogString& kept = ctx.strings.Summaries()[0].string;
    EXPECT_EQ(kept.name, edited.name);
    EXPECT_EQ(kept.gun, edited.gun);
    EXPECT_EQ(kept.pellet, edited.pellet);
    EXPECT_EQ(kept.weight, edited.weight);
    EXPECT_EQ(kept.notes, edited.notes);
    EXPECT_EQ(kept.source, "") << "our own string stays ours";
    EXPECT_TRUE(window.boxes.empty());

    edited.id = 99;
    EXPECT_FALSE(OnEditString(ctx, edited));
    EXPECT_EQ(window.boxes, (std::vector<ShownBox>{{IDS_CANT_CHANGE_STRINGS, MessageKind::Error}}));
}

TEST_F(StringsCommands, OneStringsShotsForTheStatistics) {
    LoadResultsStore(ctx);
    Shot(240.f, 240.5);
    OnNewString(ctx);
    Shot(250.f, 250.25);
    Shot(251.f);
    const std::string xfr = "Synced on:,2000-07-03 18:00:00\n1,845.2,fps\n";
    ASSERT_EQ(ImportIntoLog(ctx.history.Log(), xfr, "sync.csv", clock).status,
              LogImportOutcome::Status::Imported);
    ASSERT_TRUE(RefreshStrings(ctx));
    ASSERT_EQ(ctx.strings.Summaries().size(), 3u);

    const StringShots ours = StringSpeeds(ctx, ctx.strings.Summaries()[1].string.id);
    EXPECT_EQ(ours.speeds, (std::vector<float>{250.f, 251.f}));
    EXPECT_EQ(ours.precise, (std::vector<std::optional<float>>{250.25f, std::nullopt}));
    const StringShots imported = StringSpeeds(ctx, ctx.strings.Summaries()[2].string.id);
    ASSERT_EQ(imported.speeds.size(), 1u);
    EXPECT_NEAR(imported.speeds[0], 845.2 * 0.3048, 1e-3);
    EXPECT_TRUE(StringSpeeds(ctx, 99).speeds.empty());
}

// Each way the log can refuse while the program runs: the box says why, the string is not
// made, the strings already read stay on show, and the store takes the next shot.
TEST_F(StringsCommands, ALogThatRefusesIsSaidSoAndTheStoreGoesOn) {
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* why;
    } cases[] = {
        {"held by another copy",
         [this] {
             sqlite3* other = nullptr;
             ASSERT_EQ(sqlite3_open(Path("tarvik.db").c_str(), &other), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             ctx.history.Log().SetBusyTimeout(10);
             heldBy = other;
         },
         "another copy of the program holds it"},
        {"damaged while open",
         [this] {
             // Another program writes over the database and its journal.
             const std::string junk(8192, '\x5a');
             for (const char* name : {"tarvik.db", "tarvik.db-wal", "tarvik.db-shm"})
                 ASSERT_TRUE(WriteBytes(Path(name), junk));
         },
         "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder's worth of state for each case.
        ctx.history.Log() = ShotLog();
        for (const char* name :
             {"tarvik.dat", "tarvik.dat.desc", "tarvik.db", "tarvik.db-wal", "tarvik.db-shm"})
            std::remove(Path(name).c_str());
        window.boxes.clear();
        window.boxTexts.clear();
        LoadResultsStore(ctx);
        Shot(250.f);
        ASSERT_TRUE(RefreshStrings(ctx));
        const std::size_t strings = ctx.strings.Summaries().size();
        window.status.clear();

        c.spoil();
        OnNewString(ctx);
        EXPECT_EQ(window.boxes,
                  (std::vector<ShownBox>{{IDS_CANT_CHANGE_STRINGS, MessageKind::Error}}));
        ASSERT_EQ(window.boxTexts.size(), 1u);
        EXPECT_NE(window.boxTexts[0].find(c.why), std::string::npos) << window.boxTexts[0];
        EXPECT_NE(window.boxTexts[0].find("The history is stored all the same."),
                  std::string::npos);
        EXPECT_EQ(window.status, "");
        EXPECT_EQ(window.waitDepth, 0);
        EXPECT_EQ(ctx.strings.Summaries().size(), strings);

        LogString edited = ctx.strings.Summaries()[0].string;
        edited.name = "renamed";
        EXPECT_FALSE(OnEditString(ctx, edited));
        EXPECT_EQ(window.boxes.size(), 2u);

        Shot(251.f);
        EXPECT_EQ(StoredEntries(), 2u) << "the store is written whatever the log does";
        if (heldBy) {
            sqlite3_exec(heldBy, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(heldBy);
            heldBy = nullptr;
            // Once the other copy lets go, the next try goes in.
            OnNewString(ctx);
            EXPECT_EQ(window.boxes.size(), 2u);
            EXPECT_EQ(ctx.strings.Summaries().size(), strings + 1);
        }
    }
}

TEST_F(StringsCommands, ALogNeverOpenedIsSaidSo) {
    // A folder where the log would be: the history opens, the log does not.
    ASSERT_EQ(mkdir(Path("tarvik.db").c_str(), 0700), 0);
    LoadResultsStore(ctx);
    Shot(250.f);
    OnNewString(ctx);
    EXPECT_EQ(window.boxes, (std::vector<ShownBox>{{IDS_CANT_CHANGE_STRINGS, MessageKind::Error}}));
    EXPECT_FALSE(RefreshStrings(ctx));
    EXPECT_FALSE(ctx.strings.Problem().empty());
    EXPECT_EQ(StoredEntries(), 1u);
}

} // namespace
} // namespace tarvik::test
