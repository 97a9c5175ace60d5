// Deleting entries from the store and the archive together, and reading the two as a pair:
// which records and descriptions remain for deletes anywhere in the list, with archives
// shorter and longer than the store, and the refusals that leave both files as they were.
#include "history/HistoryFiles.h"

#include "core/File.h"
#include "res/StringTable.h"
#include "tests/history/HistoryTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <optional>

namespace tarvik {
namespace {

using testing::FolderNames;
using testing::ReadBytes;
using testing::WriteBytes;
using Descriptions = std::vector<std::string>;
using Status = DeleteOutcome::Status;

// Time and speed both follow the number, so no two records are alike and one out of place shows:
// number 3 is 180 seconds after number 0 and has a speed of 203.
ResultRecord RecordNo(std::uint32_t i) {
    return ResultRecord{962625780u + 60 * i, 200.0f + static_cast<float>(i)};
}

std::vector<ResultRecord> Records(std::initializer_list<std::uint32_t> numbers) {
    std::vector<ResultRecord> records;
    for (std::uint32_t i : numbers)
        records.push_back(RecordNo(i));
    return records;
}

// The texts pair with RecordNo by number: "d3" belongs to record 3, so a description that slipped
// to a neighbour is caught.
Descriptions Named(std::initializer_list<std::uint32_t> numbers) {
    Descriptions names;
    for (std::uint32_t i : numbers)
        names.push_back("d" + std::to_string(i));
    return names;
}

// Holds a store and its archive in one folder. Tests set up the files with Put, take the window's
// view of them with Request, and compare what is on disk with ExpectFiles.
class HistoryFilesTest : public testing::HistoryFolderTest {
protected:
    std::string Store() const { return Path("tarvik.dat"); }
    std::string Archive() const { return Path("tarvik.dat.desc"); }

    // A store of records 0..count-1 and, unless none, an archive of the given descriptions.
    void Put(std::uint32_t count, const std::optional<Descriptions>& archive) {
        std::vector<ResultRecord> records;
        for (std::uint32_t i = 0; i < count; ++i)
            records.push_back(RecordNo(i));
        ASSERT_TRUE(WriteBytes(Store(), EncodeStore(records)));
        // Without an archive argument, one left by an earlier Put stays on disk; a test that needs
        // it gone has to unlink it.
        if (archive) {
            ASSERT_TRUE(WriteBytes(Archive(), EncodeDescriptions(*archive)));
        }
    }

    // What the window holds after start-up, with the entries to delete.
    DeleteRequest Request(std::vector<std::size_t> indexes) const {
        // A snapshot: files changed after this call do not alter the request, and tests use that
        // to play another copy of the program changing the store.
        const HistoryLoad load = LoadHistory(Store());
        DeleteRequest request;
        request.storePath = load.store.storePath;
        request.records = load.store.records;
        request.descriptions = load.descriptions;
        // A missing archive counts as readable, since there is nothing in it to lose.
        request.archiveReadable = load.archive.status != ArchiveLoad::Status::Unreadable;
        request.indexes = std::move(indexes);
        return request;
    }

    void ExpectFiles(const std::vector<ResultRecord>& records, const Descriptions& archive) const {
        EXPECT_EQ(ReadBytes(Store()), EncodeStore(records));
        EXPECT_EQ(ReadBytes(Archive()), EncodeDescriptions(archive));
    }
};

// One row of the delete table: the two files beforehand, the list positions to delete and what
// should remain. The archive may have fewer or more strings than the store has records, and the
// positions may be unordered or repeated.
struct DeleteCase {
    const char* name;
    std::uint32_t storeCount;
    Descriptions archive;
    std::vector<std::size_t> indexes;
    std::vector<ResultRecord> records; // remaining
    Descriptions descriptions;         // remaining
};

// Both tests on this fixture run for each row, so a new row is checked for the delete and for its
// undo.
class DeleteTable : public HistoryFilesTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTable, RemovesTheEntriesAndKeepsEveryOtherPairing) {
    const DeleteCase& c = GetParam();
    Put(c.storeCount, c.archive);
    const DeleteOutcome outcome = DeleteEntries(Request(c.indexes));
    ASSERT_EQ(outcome.status, Status::Deleted);
    EXPECT_EQ(outcome.records, c.records);
    EXPECT_EQ(outcome.descriptions, c.descriptions);
    ExpectFiles(c.records, c.descriptions);
    // What the next start-up sees.
    const HistoryLoad again = LoadHistory(Store());
    EXPECT_EQ(again.store.records, c.records);
    EXPECT_EQ(again.descriptions, c.descriptions);
    EXPECT_EQ(FolderNames(dir_), (Descriptions{"tarvik.dat", "tarvik.dat.desc"}))
        << "no temporary or second name is left behind";
}

// A slot goes with its record where both exist. Deleting entry 3 from five with three slots
// shortens the store alone; deleting both entries of two with three slots leaves "d2" in the
// archive. The lambda takes test names from the rows, so the names must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteTable,
    ::testing::Values(
        DeleteCase{
            "First", 5, Named({0, 1, 2, 3, 4}), {0}, Records({1, 2, 3, 4}), Named({1, 2, 3, 4})},
        DeleteCase{
            "Last", 5, Named({0, 1, 2, 3, 4}), {4}, Records({0, 1, 2, 3}), Named({0, 1, 2, 3})},
        DeleteCase{
            "Middle", 5, Named({0, 1, 2, 3, 4}), {2}, Records({0, 1, 3, 4}), Named({0, 1, 3, 4})},
        DeleteCase{"SeveralInAnyOrder",
                   5,
                   Named({0, 1, 2, 3, 4}),
                   {3, 1, 3},
                   Records({0, 2, 4}),
                   Named({0, 2, 4})},
        DeleteCase{"All", 3, Named({0, 1, 2}), {0, 1, 2}, {}, {}},
        // The archive is shorter than the store: entries 3 and 4 have no slot.
        DeleteCase{"WithSlotArchiveShorter",
                   5,
                   Named({0, 1, 2}),
                   {1},
                   Records({0, 2, 3, 4}),
                   Named({0, 2})},
        DeleteCase{"WithoutSlotArchiveShorter",
                   5,
                   Named({0, 1, 2}),
                   {3},
                   Records({0, 1, 2, 4}),
                   Named({0, 1, 2})},
        DeleteCase{"AllArchiveShorter", 5, Named({0, 1, 2}), {0, 1, 2, 3, 4}, {}, {}},
        // Longer: slots 5 and 6 belong to no entry and move down with the rest.
        DeleteCase{"FirstArchiveLonger",
                   5,
                   Named({0, 1, 2, 3, 4, 5, 6}),
                   {0},
                   Records({1, 2, 3, 4}),
                   Named({1, 2, 3, 4, 5, 6})},
        DeleteCase{"AllArchiveLonger", 2, Named({0, 1, 2}), {0, 1}, {}, Named({2})}),
    [](const auto& info) { return std::string(info.param.name); });

// The undo of each of those deletes: what the window holds after the delete, with the
// entries it took, put back; both files are again byte for byte what they were.
RestoreRequest UndoOf(const DeleteRequest& before, const DeleteOutcome& after) {
    RestoreRequest r;
    r.storePath = before.storePath;
    r.records = after.records;
    r.descriptions = after.descriptions;
    // A test that edits descriptions afterwards leaves base alone, so the two differ exactly where
    // the window changed a text since the delete.
    r.base = after.descriptions;
    std::vector<std::size_t> indexes = before.indexes;
    // Sorted and without repeats, so that each index lines up with the one record and one
    // description pushed for it below: {3, 1, 3} becomes {1, 3}, with two of each.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    r.indexes = indexes;
    for (std::size_t i : indexes) {
        r.restored.push_back(before.records[i]);
        // An entry past the end of the archive had no slot, and nullopt says so. An empty string
        // would claim that it had one, and the archive could not come back byte for byte.
        r.restoredDescriptions.push_back(i < before.descriptions.size()
                                             ? std::optional<std::string>(before.descriptions[i])
                                             : std::nullopt);
    }
    return r;
}

TEST_P(DeleteTable, AnUndoPutsBothFilesBackByteForByte) {
    const DeleteCase& c = GetParam();
    Put(c.storeCount, c.archive);
    const std::string store = ReadBytes(Store()), archive = ReadBytes(Archive());
    const DeleteRequest request = Request(c.indexes);
    const DeleteOutcome deleted = DeleteEntries(request);
    ASSERT_TRUE(deleted.Deleted());
    const RestoreOutcome restored = RestoreEntries(UndoOf(request, deleted));
    ASSERT_EQ(restored.status, RestoreOutcome::Status::Restored);
    EXPECT_EQ(restored.records, request.records);
    EXPECT_EQ(restored.descriptions, request.descriptions);
    EXPECT_EQ(ReadBytes(Store()), store);
    EXPECT_EQ(ReadBytes(Archive()), archive);
    EXPECT_EQ(FolderNames(dir_), (Descriptions{"tarvik.dat", "tarvik.dat.desc"}));
}

// InsertEntries undoes RemoveEntries for every choice of entries out of six, with archives
// shorter, as long as and longer than the list.
TEST(InsertEntries, PutsBackWhatRemoveEntriesTook) {
    // 192 cases: three slot counts by 64 masks, from none taken (0) to all six (63). With three
    // slots and mask 9, entries 0 and 3 are taken, with "d0" and nullopt, and the remaining "d1",
    // "d2" must become "d0", "d1", "d2" again.
    for (std::size_t slots : {std::size_t{3}, std::size_t{6}, std::size_t{8}})
        for (unsigned mask = 0; mask < 64; ++mask) {
            const std::vector<ResultRecord> records = Records({0, 1, 2, 3, 4, 5});
            Descriptions descriptions;
            for (std::size_t i = 0; i < slots; ++i)
                descriptions.push_back("d" + std::to_string(i));
            std::vector<std::size_t> indexes;
            std::vector<ResultRecord> taken;
            std::vector<std::optional<std::string>> takenDescriptions;
            for (std::size_t i = 0; i < 6; ++i)
                if (mask & (1u << i)) {
                    indexes.push_back(i);
                    taken.push_back(records[i]);
                    takenDescriptions.push_back(
                        i < slots ? std::optional<std::string>(descriptions[i]) : std::nullopt);
                }
            std::vector<ResultRecord> r = records;
            Descriptions d = descriptions;
            RemoveEntries(r, d, indexes);
            InsertEntries(r, d, indexes, taken, takenDescriptions);
            EXPECT_EQ(r, records) << slots << " slots, mask " << mask;
            EXPECT_EQ(d, descriptions) << slots << " slots, mask " << mask;
        }
}

TEST_F(HistoryFilesTest, AnUndoKeepsWhatHappenedSinceAndRefusesAStoreThatLostTheList) {
    Put(4, Named({0, 1, 2, 3}));
    const DeleteRequest request = Request({1, 2});
    const DeleteOutcome deleted = DeleteEntries(request);
    ASSERT_TRUE(deleted.Deleted());
    // Another copy appends, and the window edits entry 3's description meanwhile.
    ASSERT_TRUE(AppendResult(Store(), RecordNo(9)));
    RestoreRequest undo = UndoOf(request, deleted);
    // Position 1 of the shortened list is record 3, as 1 and 2 are gone.
    undo.descriptions[1] = "edited";
    // The store holds 0, 3, 9 at this point. The undo puts 1 and 2 between 0 and 3 and leaves 9 at
    // the end, while the returned list omits 9 because the window never loaded it.
    const RestoreOutcome restored = RestoreEntries(undo);
    ASSERT_TRUE(restored.Restored());
    EXPECT_EQ(restored.records, Records({0, 1, 2, 3}));
    EXPECT_EQ(restored.descriptions, (Descriptions{"d0", "d1", "d2", "edited"}));
    EXPECT_EQ(ReadBytes(Store()), EncodeStore(Records({0, 1, 2, 3, 9})));
    const HistoryLoad load = LoadHistory(Store());
    EXPECT_EQ(load.descriptions, (Descriptions{"d0", "d1", "d2", "edited"}))
        << "the other copy's record came without a slot, and has none still";

    // A store that no longer begins with the list: refused, both files as they were.
    Put(4, Named({0, 1, 2, 3}));
    const DeleteRequest again = Request({0});
    const DeleteOutcome gone = DeleteEntries(again);
    ASSERT_TRUE(gone.Deleted());
    // After the delete the list is 1, 2, 3. A store of 2, 3 has lost its first entry, so the
    // list's positions no longer apply to it.
    ASSERT_TRUE(WriteBytes(Store(), EncodeStore(Records({2, 3}))));
    const std::string store = ReadBytes(Store()), archive = ReadBytes(Archive());
    const RestoreOutcome refused = RestoreEntries(UndoOf(again, gone));
    EXPECT_EQ(refused.status, RestoreOutcome::Status::StoreChanged);
    EXPECT_EQ(refused.message(), (Message{IDS_CANT_UNDO_CHANGED, MessageKind::Error}));
    EXPECT_EQ(ReadBytes(Store()), store);
    EXPECT_EQ(ReadBytes(Archive()), archive);
    RestoreRequest noStore = UndoOf(again, gone);
    noStore.storePath.clear();
    EXPECT_EQ(RestoreEntries(noStore).status, RestoreOutcome::Status::NoStore);
}

TEST_F(HistoryFilesTest, NoArchiveIsMadeWhereThereWasNoneAndNoText) {
    Put(3, std::nullopt);
    // With no archive the load gave one empty string for each of the three records, and two remain
    // after the delete. As neither holds text, no archive file appears.
    const DeleteOutcome outcome = DeleteEntries(Request({1}));
    ASSERT_TRUE(outcome.Deleted());
    EXPECT_EQ(outcome.descriptions, (Descriptions{"", ""}));
    EXPECT_EQ(ReadBytes(Store()), EncodeStore(Records({0, 2})));
    EXPECT_EQ(FolderNames(dir_), Descriptions{"tarvik.dat"});
    // Descriptions typed during the run do make one.
    DeleteRequest typed = Request({0});
    // The store now holds 0 and 2, so "typed" belongs to record 2. Deleting position 0 leaves one
    // record and one text, and this time the archive is written.
    typed.descriptions = {"", "typed"};
    ASSERT_TRUE(DeleteEntries(typed).Deleted());
    ExpectFiles(Records({2}), {"typed"});
}

TEST_F(HistoryFilesTest, RecordsAnotherCopyAppendedAfterTheListStay) {
    Put(3, Named({0, 1, 2}));
    const DeleteRequest request = Request({0});
    // Appended after the request was taken, so the list has three records and the store four. The
    // delete has to work on the store as it is now; writing back the list would drop record 9.
    ASSERT_TRUE(AppendResult(Store(), RecordNo(9)));
    const DeleteOutcome outcome = DeleteEntries(request);
    ASSERT_TRUE(outcome.Deleted());
    EXPECT_EQ(outcome.records, Records({1, 2})) << "the list shows what it showed, less one";
    ExpectFiles(Records({1, 2, 9}), Named({1, 2}));
}

TEST_F(HistoryFilesTest, RefusalsLeaveBothFilesAsTheyWere) {
    struct Case {
        const char* what;
        std::function<void(DeleteRequest&)> change;
        Status status;
        std::uint32_t message;
    };
    const std::vector<Case> cases{
        {"the store was not opened at start-up", [](DeleteRequest& r) { r.storePath.clear(); },
         Status::NoStore, IDS_CANT_OPEN_STORE},
        {"the archive was unreadable at start-up",
         [](DeleteRequest& r) { r.archiveReadable = false; }, Status::ArchiveUnreadable,
         IDS_CANT_DELETE_ARCHIVE},
        {"another copy deleted an entry the list shows",
         [&](DeleteRequest& r) {
             // The list still shows 0, 1, 2, 3, so index 2 means record 2, but position 2 in the
             // store is now record 3. A delete by position alone would remove the wrong result.
             ASSERT_TRUE(WriteBytes(Store(), EncodeStore(Records({0, 2, 3}))));
             r.indexes = {2};
         },
         Status::StoreChanged, IDS_CANT_DELETE_CHANGED},
        {"a result of the run was never stored",
         [](DeleteRequest& r) { r.records.push_back(RecordNo(7)); }, Status::StoreChanged,
         IDS_CANT_DELETE_CHANGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(4, Named({0, 1, 2, 3}));
        DeleteRequest request = Request({1});
        c.change(request);
        // Read after the change, because the case that rewrites the store is expected to keep the
        // rewritten bytes.
        const std::string store = ReadBytes(Store());
        const DeleteOutcome outcome = DeleteEntries(request);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.message(), (Message{c.message, MessageKind::Error}));
        EXPECT_EQ(ReadBytes(Store()), store);
        EXPECT_EQ(ReadBytes(Archive()), EncodeDescriptions(Named({0, 1, 2, 3})));
        EXPECT_EQ(FolderNames(dir_), (Descriptions{"tarvik.dat", "tarvik.dat.desc"}));
    }
}

TEST_F(HistoryFilesTest, AStoreRemovedDuringTheRunIsNotMadeAgain) {
    Put(2, std::nullopt);
    const DeleteRequest request = Request({0});
    ASSERT_EQ(::unlink(Store().c_str()), 0);
    // The path is still set, so this is StoreChanged and not NoStore. The empty folder shows that
    // neither a store nor an archive was created along the way.
    EXPECT_EQ(DeleteEntries(request).status, Status::StoreChanged);
    EXPECT_TRUE(FolderNames(dir_).empty());
}

TEST_F(HistoryFilesTest, ReadingOnlyNeverCreatesAStore) {
    // The read-only loads come first: the default mode creates the store, after which a missing
    // one could no longer be tested.
    const HistoryLoad none = LoadHistory(Store(), StoreOpen::ReadOnly);
    EXPECT_FALSE(none.store.opened);
    EXPECT_TRUE(none.store.missing);
    EXPECT_TRUE(FolderNames(dir_).empty());
    EXPECT_TRUE(LoadResultsStore(Store(), StoreOpen::ReadOnly).missing);
    EXPECT_TRUE(FolderNames(dir_).empty());
    // The window's start-up still makes an empty one.
    EXPECT_TRUE(LoadHistory(Store()).store.opened);
    EXPECT_EQ(FolderNames(dir_), Descriptions{"tarvik.dat"});
}

TEST_F(HistoryFilesTest, LoadHistoryPairsTheArchiveWithTheStore) {
    Put(3, Named({0, 1}));
    const HistoryLoad load = LoadHistory(Store(), StoreOpen::ReadOnly);
    EXPECT_EQ(load.store.records, Records({0, 1, 2}));
    EXPECT_EQ(load.descriptions, Named({0, 1})) << "exactly the archive's strings";
    Put(2, std::nullopt);
    // The archive of the first Put is still there and has to go to reach the missing case, where
    // the load fills in an empty string for each record.
    ASSERT_EQ(::unlink(Archive().c_str()), 0);
    EXPECT_EQ(LoadHistory(Store()).descriptions, (Descriptions{"", ""}));
    // A caller that keeps empty slots its own way gets none, and the archive's strings as ever.
    const HistoryLoad left = LoadHistory(Store(), StoreOpen::Create, EmptyDescriptions::Left);
    EXPECT_EQ(left.store.records, Records({0, 1}));
    EXPECT_TRUE(left.descriptions.empty());
    // With an archive present the Left option changes nothing: one string comes back for three
    // records.
    Put(3, Named({0}));
    EXPECT_EQ(LoadHistory(Store(), StoreOpen::Create, EmptyDescriptions::Left).descriptions,
              Named({0}));
}

} // namespace
} // namespace tarvik
