/*
 * Drives a History over a real store file in a temporary folder and checks that its records,
 * descriptions and precise speeds change together. The fixture subscribes before a test opens the
 * store, so a successful opening puts its reload notice at index 0 of the recorded changes and
 * later edits follow it in order. The tests then edit through the model and compare its lists, the
 * notices and, in some cases, the files as read back from disk. Refused operations are expected to
 * leave both the model and the subscriber as they were.
 */
#include "models/History.h"
#include "history/HistoryFiles.h"
#include "history/ResultsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using Kind = HistoryChange::Kind;

class HistoryModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        subscription_ = history_.Changes().Subscribe([this](const HistoryChange& change) {
            changes_.push_back(change);
            // Whatever a view reads in a notice is already in step.
            EXPECT_EQ(history_.PreciseSpeeds().size(), history_.Records().size());
        });
    }

    // A store of `count` records, speeds 100, 101, ..., and the history opened on it.
    void OpenWith(int count) {
        const std::string path = folder_ / "tarvik.dat";
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(AppendResult(path, ResultRecord{1000u + i, 100.0f + i}));
        // A failed ASSERT returns from this helper only; the calling test still runs on, with a
        // history that was not opened.
        ASSERT_TRUE(history_.Open(path).opened);
    }

    std::vector<float> Speeds() const {
        std::vector<float> speeds;
        for (const ResultRecord& record : history_.Records())
            speeds.push_back(record.speed);
        return speeds;
    }

    testsupport::TempFolder folder_{"tarvik-models"};
    History history_;
    std::vector<HistoryChange> changes_;
    // Declared last and so destroyed first: the subscription ends while the vector and the history
    // its handler uses still exist.
    Subscription subscription_;
};

TEST_F(HistoryModelTest, OpeningTheStoreReplacesEveryEntry) {
    OpenWith(3);
    EXPECT_EQ(Speeds(), (std::vector<float>{100, 101, 102}));
    EXPECT_EQ(history_.Descriptions(), (std::vector<std::string>{"", "", ""}));
    // Three empty optionals: the store was filled without precise speeds, yet each entry still has
    // its slot.
    EXPECT_EQ(history_.PreciseSpeeds(), (std::vector<std::optional<float>>(3)));
    EXPECT_TRUE(history_.ArchiveReadable());
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_[0].kind, Kind::Reloaded);
    EXPECT_EQ(changes_[0].previousSize, 0u);
    EXPECT_EQ(changes_[0].count, 3u);
}

TEST_F(HistoryModelTest, AStoreThatCannotBeOpenedLeavesItEmptyAndQuiet) {
    const HistoryOpen open = history_.Open(folder_ / "no-such-folder/tarvik.dat");
    EXPECT_FALSE(open.opened);
    EXPECT_EQ(history_.Size(), 0u);
    // An empty path is also the state in which Delete answers NoStore, as the failed deletes below
    // show.
    EXPECT_EQ(history_.StorePath(), "");
    EXPECT_TRUE(changes_.empty());
}

TEST_F(HistoryModelTest, AppendAndDeleteKeepRecordsDescriptionsAndPreciseSpeedsInStep) {
    OpenWith(2);
    // Append changes the model and publishes; the file gets the record only through WriteToStore.
    // Both are needed here, because the end of the test compares the file with the model.
    history_.Append(ResultRecord{2000, 150.5f}, 151.25f);
    history_.Append(ResultRecord{2001, 160.5f});
    ASSERT_TRUE(history_.WriteToStore(ResultRecord{2000, 150.5f}));
    ASSERT_TRUE(history_.WriteToStore(ResultRecord{2001, 160.5f}));
    ASSERT_TRUE(history_.SetDescription(2, "with precise"));
    ASSERT_TRUE(history_.SetDescription(3, "last"));
    // One reload, two appends and two description edits make 5; the two writes to the store
    // published nothing.
    ASSERT_EQ(changes_.size(), 5u);
    EXPECT_EQ(changes_[1].kind, Kind::Appended);
    EXPECT_EQ(changes_[1].first, 2u);
    EXPECT_EQ(changes_[1].count, 1u);
    EXPECT_EQ(changes_[3].kind, Kind::DescriptionEdited);
    EXPECT_EQ(changes_[3].first, 2u);

    // Unordered, repeated and out of range: the model names what went, ascending, once.
    const DeleteOutcome outcome = history_.Delete({3, 0, 0, 17});
    ASSERT_TRUE(outcome.Deleted());
    // Of 100, 101, 150.5 and 160.5 the positions 0 and 3 go, and 17 lies past the four entries and
    // is ignored. Old entry 2 becomes entry 1 and takes its description and precise speed with it.
    EXPECT_EQ(Speeds(), (std::vector<float>{101, 150.5f}));
    EXPECT_EQ(history_.Descriptions(), (std::vector<std::string>{"", "with precise"}));
    EXPECT_EQ(history_.PreciseSpeeds(), (std::vector<std::optional<float>>{{}, 151.25f}));
    ASSERT_EQ(changes_.size(), 6u);
    EXPECT_EQ(changes_[5].kind, Kind::Removed);
    EXPECT_EQ(changes_[5].removed, (std::vector<std::size_t>{0, 3}));
    // And the store on disk holds what the model shows.
    const StoreLoad stored = LoadResultsStore(history_.StorePath(), StoreOpen::ReadOnly);
    EXPECT_EQ(stored.records, history_.Records());
}

TEST_F(HistoryModelTest, AFailedDeleteChangesNothingAndTellsNothing) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing and act only
        // on the History they are given.
        void (*prepare)(History&);
        DeleteOutcome::Status status;
    };
    const Case cases[] = {
        {"store not opened", [](History& h) { h.SetStorePath(""); },
         DeleteOutcome::Status::NoStore},
        {"archive unreadable", [](History& h) { h.SetArchiveReadable(false); },
         DeleteOutcome::Status::ArchiveUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new history and folder for each case, so the state one case spoils can't reach the
        // next.
        History history;
        testsupport::TempFolder folder{"tarvik-models"};
        const std::string path = folder / "tarvik.dat";
        ASSERT_TRUE(AppendResult(path, ResultRecord{1, 100}));
        ASSERT_TRUE(history.Open(path).opened);
        history.SetPreciseSpeed(0, 99.5f);
        // Runs after Open, so the delete is refused for the spoiled state alone: the store file
        // itself exists and opened normally.
        c.prepare(history);
        int told = 0;
        // Subscribed only now, so the reload from Open is not counted and a notice from the delete
        // would show as 1.
        Subscription s = history.Changes().Subscribe([&](const HistoryChange&) { ++told; });
        const DeleteOutcome outcome = history.Delete({0});
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(history.Size(), 1u);
        EXPECT_EQ(history.PreciseSpeeds(), (std::vector<std::optional<float>>{99.5f}));
        EXPECT_EQ(told, 0);
    }
}

// The archive may hold fewer strings than the store has records; only a slot there is edited.
TEST_F(HistoryModelTest, DescriptionsMayBeFewerThanEntries) {
    OpenWith(3);
    // One text for three entries is taken as it is and not padded, so index 1 is a valid entry
    // without a description slot.
    history_.ReplaceDescriptions({"only one"});
    EXPECT_FALSE(history_.SetDescription(1, "none here"));
    EXPECT_TRUE(history_.SetDescription(0, "edited"));
    EXPECT_EQ(history_.Descriptions(), std::vector<std::string>{"edited"});
    EXPECT_EQ(history_.Size(), 3u);
    // The reload, the replacement and the one accepted edit; the refused edit of slot 1 published
    // nothing.
    ASSERT_EQ(changes_.size(), 3u);
    EXPECT_EQ(changes_[1].kind, Kind::DescriptionsReloaded);
    EXPECT_EQ(changes_[2].kind, Kind::DescriptionEdited);
}

TEST_F(HistoryModelTest, DescriptionsSavedAndReadAgain) {
    OpenWith(2);
    ASSERT_TRUE(history_.SetDescription(1, "Diana pellets"));
    ASSERT_EQ(history_.SaveDescriptions(), ArchiveSave::Written);
    // Blanks the texts in memory only, so "Diana pellets" can come back from nowhere but the saved
    // archive.
    history_.ReplaceDescriptions({"", ""});
    const ArchiveLoad archive = history_.ReloadDescriptions();
    EXPECT_EQ(archive.status, ArchiveLoad::Status::Loaded);
    EXPECT_EQ(history_.Descriptions(), (std::vector<std::string>{"", "Diana pellets"}));
    EXPECT_EQ(changes_.back().kind, Kind::DescriptionsReloaded);
}

TEST_F(HistoryModelTest, TheCloseMergesOnlyItsEditsIntoTheArchiveAsItIsThen) {
    // The window opens a history of four described entries; while it is open the tool deletes
    // the first and records a new one; the window then describes its third entry and closes.
    const std::string path = folder_ / "tarvik.dat";
    std::vector<ResultRecord> records;
    for (std::uint32_t i = 0; i < 4; ++i)
        records.push_back(ResultRecord{1000u + i, 100.0f + i});
    ASSERT_TRUE(testsupport::WriteBytes(path, EncodeStore(records)));
    ASSERT_TRUE(testsupport::WriteBytes(path + ".desc",
                                        EncodeDescriptions({"zero", "one", "two", "three"})));
    ASSERT_TRUE(history_.Open(path).opened);

    // Plays the second program: it loads and changes the same files directly, and history_ is not
    // told, so the model keeps its four entries from opening.
    const HistoryLoad tool = LoadHistory(path, StoreOpen::ReadOnly);
    DeleteRequest request;
    request.storePath = tool.store.storePath;
    request.records = tool.store.records;
    request.descriptions = tool.descriptions;
    request.indexes = {0};
    ASSERT_TRUE(DeleteEntries(request).Deleted());
    ASSERT_TRUE(AppendEntry(tool.store.storePath, ResultRecord{2000u, 150.0f}).Stored());

    // Index 2 counts in the model's own list, where it is still "two". On disk that entry has
    // moved to position 1, so the save must find it by entry; writing by position would overwrite
    // "three".
    ASSERT_TRUE(history_.SetDescription(2, "two, described"));
    ASSERT_EQ(history_.SaveDescriptions(), ArchiveSave::Written);
    const HistoryLoad after = LoadHistory(path, StoreOpen::ReadOnly);
    // Four records, less the one deleted, plus the one appended.
    EXPECT_EQ(after.store.records.size(), 4u);
    EXPECT_EQ(after.descriptions, (std::vector<std::string>{"one", "two, described", "three", ""}))
        << "the deleted entry's text stays gone and the tool's new slot stays";
}

} // namespace
} // namespace tarvik
