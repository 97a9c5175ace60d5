// The history model with the shot log beside its store: the precise speeds of earlier runs come
// back at the next opening for the entries whose rows pair with them, an entry another copy
// added without the log has none, a delete takes exactly its entries' rows, and a damaged log
// is found and replaced whether its check finds it at opening or beside the start.
#include "history/ResultsStore.h"
#include "log/LogHistory.h"
#include "models/History.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

constexpr std::int64_t kNow = 1767092400;

// Writes over the first page of the table `name`, as a disk fault would.
void SpoilPageOf(const std::string& path, const char* name) {
    sqlite3* db = nullptr;
    std::int64_t page = 0, size = 0;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    const std::string sql = std::string("SELECT rootpage, (SELECT page_size FROM pragma_page_size)"
                                        " FROM sqlite_master WHERE name = '") +
                            name + "'";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
        page = sqlite3_column_int64(s, 0);
        size = sqlite3_column_int64(s, 1);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    ASSERT_GT(page, 1) << name;
    std::string bytes = testsupport::ReadBytes(path);
    const auto at = static_cast<std::size_t>((page - 1) * size);
    ASSERT_GE(bytes.size(), at + static_cast<std::size_t>(size));
    for (std::size_t i = at; i < at + static_cast<std::size_t>(size); ++i)
        bytes[i] = static_cast<char>(0x5A ^ i);
    ASSERT_TRUE(testsupport::WriteBytes(path, bytes));
}

class HistoryLog : public ::testing::Test {
protected:
    // One run of the program: the history opened, `shots` measured (stored speed, precise
    // speed), each written to the store and then to the log.
    void Run(const std::vector<std::pair<float, std::optional<double>>>& shots) {
        History history;
        ASSERT_TRUE(history.Open(store_, kNow).opened);
        for (const auto& [speed, precise] : shots) {
            const ResultRecord record{static_cast<std::uint32_t>(kNow + next_++), speed};
            history.Append(record, precise ? std::optional<float>(*precise) : std::nullopt);
            ASSERT_TRUE(history.WriteToStore(record).Stored());
            PreciseResult p;
            p.measured = precise.has_value();
            p.speed = precise.value_or(0);
            ASSERT_TRUE(history.WriteToLog(MakeLogShot(record.time, speed, p, {}), kNow))
                << history.LogProblem();
        }
    }

    testsupport::TempFolder folder_{"tarvik-models"};
    std::string store_ = folder_ / "tarvik.dat";
    std::uint32_t next_ = 0;
};

TEST_F(HistoryLog, PreciseSpeedsComeBackAfterARestart) {
    ASSERT_TRUE(AppendResult(store_, ResultRecord{1000, 90.f})); // from before the log
    Run({{250.f, 250.25}, {251.f, std::nullopt}, {252.f, 252.5}});
    // Another copy without the log appends an entry of its own.
    ASSERT_TRUE(AppendResult(store_, ResultRecord{static_cast<std::uint32_t>(kNow + 50), 99.f}));

    History history;
    const HistoryOpen open = history.Open(store_, kNow);
    ASSERT_TRUE(open.opened);
    EXPECT_EQ(open.logProblem, "");
    EXPECT_EQ(history.PreciseSpeeds(),
              (std::vector<std::optional<float>>{std::nullopt, 250.25f, std::nullopt, 252.5f,
                                                 std::nullopt}));
    // The entry from before the log joined a string of its date; this run's shots the current.
    const auto rows = history.Log().Shots();
    ASSERT_EQ(rows->size(), 4u);
    EXPECT_NE((*rows)[0].stringId, (*rows)[1].stringId);
}

TEST_F(HistoryLog, ADeleteTakesItsEntriesRowsAlong) {
    Run({{250.f, 250.25}, {251.f, 250.75}, {252.f, 252.5}});
    History history;
    ASSERT_TRUE(history.Open(store_, kNow).opened);
    ASSERT_TRUE(history.Delete({1}).Deleted());
    EXPECT_EQ(history.Log().Shots()->size(), 2u);
    History again;
    ASSERT_TRUE(again.Open(store_, kNow).opened);
    EXPECT_EQ(again.PreciseSpeeds(), (std::vector<std::optional<float>>{250.25f, 252.5f}));
}

// Undoing deletes, the last one first: the entries, their descriptions, their precise speeds and
// their log rows (ids and strings too) come back where they were, announced as a reload; the
// store and the archive are the bytes they were before the deletes, and the next start-up pairs
// the rows again.
TEST_F(HistoryLog, AnUndoneDeleteBringsBackEntriesDescriptionsAndRows) {
    Run({{250.f, 250.25}, {251.f, 250.75}, {252.f, 252.5}, {253.f, std::nullopt}});
    History history;
    ASSERT_TRUE(history.Open(store_, kNow).opened);
    ASSERT_TRUE(history.SetDescription(1, "second"));
    ASSERT_TRUE(history.SetDescription(2, "third"));
    ASSERT_EQ(history.SaveDescriptions(), ArchiveSave::Written);
    const std::string store = testsupport::ReadBytes(store_);
    const std::string archive = testsupport::ReadBytes(store_ + ".desc");
    const auto rows = history.Log().Shots();
    ASSERT_TRUE(rows);
    const std::vector<ResultRecord> records = history.Records();
    const auto descriptions = history.Descriptions();
    const auto precise = history.PreciseSpeeds();

    EXPECT_FALSE(history.CanUndoDelete());
    ASSERT_TRUE(history.Delete({2, 1}).Deleted());
    ASSERT_TRUE(history.Delete({0}).Deleted());
    EXPECT_EQ(history.Size(), 1u);
    EXPECT_EQ(history.Log().Shots()->size(), 1u);
    std::vector<HistoryChange> seen;
    const Subscription s =
        history.Changes().Subscribe([&](const HistoryChange& c) { seen.push_back(c); });
    std::vector<std::size_t> back;
    ASSERT_TRUE(history.CanUndoDelete());
    ASSERT_TRUE(history.UndoDelete(&back, kNow).Restored());
    EXPECT_EQ(back, (std::vector<std::size_t>{0}));
    ASSERT_TRUE(history.UndoDelete(&back, kNow).Restored());
    EXPECT_EQ(back, (std::vector<std::size_t>{1, 2}));
    EXPECT_FALSE(history.CanUndoDelete());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].kind, HistoryChange::Kind::Reloaded);
    EXPECT_EQ(seen[1].count, 4u);

    EXPECT_EQ(history.Records(), records);
    EXPECT_EQ(history.Descriptions(), descriptions);
    EXPECT_EQ(history.PreciseSpeeds(), precise);
    EXPECT_EQ(history.Log().Shots(), rows) << "the same rows, ids and strings included";
    EXPECT_EQ(testsupport::ReadBytes(store_), store);
    EXPECT_EQ(testsupport::ReadBytes(store_ + ".desc"), archive);
    History again;
    ASSERT_TRUE(again.Open(store_, kNow).opened);
    EXPECT_EQ(again.PreciseSpeeds(), precise);
    EXPECT_FALSE(again.CanUndoDelete()) << "an undo lasts while the program runs";
}

// A store another copy emptied meanwhile: the undo is refused, and nothing moves.
TEST_F(HistoryLog, AnUndoOverAChangedStoreChangesNothing) {
    Run({{250.f, 250.25}, {251.f, 250.75}});
    History history;
    ASSERT_TRUE(history.Open(store_, kNow).opened);
    ASSERT_TRUE(history.Delete({0}).Deleted());
    ASSERT_TRUE(testsupport::WriteBytes(store_, ""));
    const RestoreOutcome outcome = history.UndoDelete(nullptr, kNow);
    EXPECT_EQ(outcome.status, RestoreOutcome::Status::StoreChanged);
    EXPECT_EQ(history.Size(), 1u);
    EXPECT_EQ(history.Log().Shots()->size(), 1u);
    EXPECT_TRUE(history.CanUndoDelete()) << "it may be tried again";
    EXPECT_EQ(testsupport::ReadBytes(store_), "");
}

TEST_F(HistoryLog, ALogThatCannotBeUsedLeavesTheHistoryAsItWas) {
    ASSERT_TRUE(AppendResult(store_, ResultRecord{1000, 90.f}));
    testsupport::WriteBytes(folder_ / "tarvik.db", std::string(4096, 'q'));
    History history;
    const HistoryOpen open = history.Open(store_, kNow);
    ASSERT_TRUE(open.opened);
    EXPECT_NE(open.logProblem.find("moved aside"), std::string::npos) << open.logProblem;
    EXPECT_EQ(history.Records().size(), 1u);
    EXPECT_EQ(testsupport::ReadBytes(store_).size(), 8u);
}

// A damaged log found by the check that runs beside the start (a page nothing at opening reads)
// or at opening itself (the rows' own table): either way it is told once, moved aside unchanged,
// a new log takes the entries, the figures read from the damaged one are forgotten, and the
// next shot, whether it is what waits for the check or comes after it, goes into the new log.
TEST_F(HistoryLog, ADamagedLogIsReplacedWhenItsCheckFindsIt) {
    const struct {
        const char* name;
        const char* page;
        bool settleByShot;
    } cases[] = {
        {"found beside the start, told when asked", "imports", false},
        {"found beside the start, waited for by the shot", "imports", true},
        {"found at opening", "shots", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder("tarvik-models");
        store_ = folder / "tarvik.dat";
        next_ = 0;
        for (std::uint32_t i = 0; i < 300; ++i)
            ASSERT_TRUE(AppendResult(store_, ResultRecord{1000 + i, 90.f + i}));
        Run({{250.f, 250.25}, {251.f, std::nullopt}});
        SpoilPageOf(folder / "tarvik.db", c.page);
        const std::string spoilt = testsupport::ReadBytes(folder / "tarvik.db");

        History history;
        std::vector<std::size_t> forgotten;
        const Subscription s = history.Changes().Subscribe([&](const HistoryChange& change) {
            if (change.kind == HistoryChange::Kind::PreciseChanged)
                forgotten.push_back(change.first);
        });
        const HistoryOpen open = history.Open(store_, kNow);
        ASSERT_TRUE(open.opened);
        const ResultRecord shot{static_cast<std::uint32_t>(kNow + 99), 260.f};
        history.Append(shot, 260.5f);
        ASSERT_TRUE(history.WriteToStore(shot).Stored());
        if (!c.settleByShot) {
            EXPECT_TRUE(history.FinishLogCheck(true, kNow));
        }
        PreciseResult p;
        p.measured = true;
        p.speed = 260.5;
        EXPECT_TRUE(history.WriteToLog(MakeLogShot(shot.time, shot.speed, p, {}), kNow))
            << history.LogProblem();
        EXPECT_TRUE(history.FinishLogCheck(false, kNow));

        const std::string told = open.logProblem + history.TakeLogNotice();
        EXPECT_EQ(history.TakeLogNotice(), "");
        EXPECT_NE(told.find("could not be read: it is damaged. It was moved aside as tarvik.db"
                            ".broken-"),
                  std::string::npos)
            << told;
        const std::size_t mentions =
            told.find("damaged") == std::string::npos
                ? 0
                : 1 + (told.find("damaged", told.find("damaged") + 1) != std::string::npos);
        EXPECT_EQ(mentions, 1u) << told;
        ASSERT_FALSE(history.Log().MovedAside().empty());
        EXPECT_TRUE(testsupport::ReadBytes(history.Log().MovedAside()) == spoilt)
            << "the damaged log moved aside as it was";
        const auto rows = history.Log().Shots();
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->size(), 303u) << "the entries read at opening, then the shot";
        std::vector<std::optional<float>> expected(303);
        expected[302] = 260.5f;
        EXPECT_EQ(history.PreciseSpeeds(), expected);
        if (std::string(c.page) == "imports") {
            EXPECT_EQ(forgotten, std::vector<std::size_t>{300}) << "the figure read at opening";
        }

        History again;
        ASSERT_TRUE(again.Open(store_, kNow).opened);
        EXPECT_TRUE(again.FinishLogCheck(true, kNow));
        EXPECT_EQ(again.TakeLogNotice(), "");
        EXPECT_EQ(again.PreciseSpeeds(), expected);
    }
}

} // namespace
} // namespace tarvik
