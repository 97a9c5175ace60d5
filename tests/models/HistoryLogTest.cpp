// The history model with the shot log beside its store: the precise speeds of earlier runs come
// back at the next opening for the entries whose rows pair with them, an entry another copy
// added without the log has none, and a delete takes exactly its entries' rows.
#include "history/ResultsStore.h"
#include "log/LogHistory.h"
#include "models/History.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

constexpr std::int64_t kNow = 1767092400;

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

} // namespace
} // namespace tarvik
