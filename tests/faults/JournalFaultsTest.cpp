// The two history files change together or not at all: a writer killed at each of its writes
// leaves a history that the next opener finds paired, old or new; appends and deletes at the
// same moment, in either order, keep every record with its own description; two appenders
// keep every slot; a full disk during an append leaves both files as they were; the undo of a
// delete is killed at each of its writes as well.
#include "core/File.h"
#include "history/HistoryFiles.h"
#include "history/HistoryJournal.h"
#include "tests/faults/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarvik::faults {
namespace {

ResultRecord RecordNo(std::uint32_t i) {
    return ResultRecord{1000000000u + i, 100.0f + static_cast<float>(i)};
}

std::string DescriptionOf(const ResultRecord& record) {
    return "shot at " + std::to_string(record.time);
}

// The child ends itself with SIGKILL at the n-th change it makes on disk.
int faultsLeft = 0;
void KillAtZero() {
    if (--faultsLeft == 0)
        ::raise(SIGKILL);
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class JournalFaults : public ::testing::Test {
protected:
    void SetUp() override { Put(kCount); }

    void Put(std::uint32_t count) {
        std::vector<ResultRecord> records;
        std::vector<std::string> descriptions;
        for (std::uint32_t i = 0; i < count; ++i) {
            records.push_back(RecordNo(i));
            descriptions.push_back(DescriptionOf(records.back()));
        }
        ASSERT_TRUE(WriteBytes(store_, EncodeStore(records)));
        ASSERT_TRUE(WriteBytes(archive_, EncodeDescriptions(descriptions)));
    }

    // Every record with its own description (an appended one has an empty one).
    ::testing::AssertionResult Paired(const HistoryLoad& load) const {
        if (!load.store.opened || load.archive.status != ArchiveLoad::Status::Loaded)
            return ::testing::AssertionFailure() << "not loaded";
        if (load.descriptions.size() != load.store.records.size())
            return ::testing::AssertionFailure() << load.store.records.size() << " records, "
                                                 << load.descriptions.size() << " descriptions";
        for (std::size_t i = 0; i < load.descriptions.size(); ++i) {
            const std::string& d = load.descriptions[i];
            if (!d.empty() && d != DescriptionOf(load.store.records[i]))
                return ::testing::AssertionFailure() << "entry " << i << " shows " << d;
        }
        return ::testing::AssertionSuccess();
    }

    DeleteRequest Request(std::vector<std::size_t> indexes) const {
        const HistoryLoad load = LoadHistory(store_, StoreOpen::ReadOnly);
        DeleteRequest request;
        request.storePath = load.store.storePath;
        request.records = load.store.records;
        request.descriptions = load.descriptions;
        request.indexes = std::move(indexes);
        return request;
    }

    // Runs `change` in a child killed at its first, second, ... change on disk until one run
    // ends by itself; after each, the next opener must find both files exactly as they were
    // or exactly as the change makes them, and nothing of the change's own left beside them.
    void KillAtEveryWrite(const std::function<bool()>& change) {
        const std::string storeBefore = ReadBytes(store_);
        const std::string archiveBefore = ReadBytes(archive_);
        ASSERT_EQ(RunInChild([&] { return change() ? 0 : 1; }), 0);
        const std::string storeAfter = ReadBytes(store_);
        const std::string archiveAfter = ReadBytes(archive_);
        ASSERT_NE(storeBefore + archiveBefore, storeAfter + archiveAfter);
        ASSERT_TRUE(WriteBytes(store_, storeBefore));
        ASSERT_TRUE(WriteBytes(archive_, archiveBefore));
        int kills = 0;
        for (int n = 1; n < 200; ++n) {
            SCOPED_TRACE(n);
            const int status = RunInChild([&] {
                faultsLeft = n;
                SetFaultHook(KillAtZero);
                return change() ? 0 : 1;
            });
            const HistoryLoad load = LoadHistory(store_, StoreOpen::ReadOnly);
            EXPECT_TRUE(Paired(load));
            EXPECT_FALSE(PathExists(JournalPath(load.store.storePath)));
            EXPECT_EQ(Names(folder_.Path()),
                      (std::vector<std::string>{"tarvik.dat", "tarvik.dat.desc"}));
            const std::string store = ReadBytes(store_);
            const std::string archive = ReadBytes(archive_);
            EXPECT_TRUE((store == storeBefore && archive == archiveBefore) ||
                        (store == storeAfter && archive == archiveAfter));
            if (status != 128 + SIGKILL) {
                EXPECT_EQ(status, 0);
                EXPECT_EQ(store, storeAfter);
                EXPECT_GT(kills, 3) << "the change made too few writes to be tested";
                return;
            }
            ++kills;
            // Back to the start for the next kill point.
            ASSERT_TRUE(WriteBytes(store_, storeBefore));
            ASSERT_TRUE(WriteBytes(archive_, archiveBefore));
        }
        ADD_FAILURE() << "the change never ended by itself";
    }

    static constexpr std::uint32_t kCount = 12;
    ScratchFolder folder_;
    std::string store_ = folder_ / "tarvik.dat";
    std::string archive_ = folder_ / "tarvik.dat.desc";
};

TEST_F(JournalFaults, AnAppendKilledAtAnyWriteLeavesTheOldOrTheNewPair) {
    KillAtEveryWrite([&] { return AppendEntry(AbsolutePath(store_), RecordNo(kCount)).Stored(); });
}

TEST_F(JournalFaults, ADeleteKilledAtAnyWriteLeavesTheOldOrTheNewPair) {
    const DeleteRequest request = Request({0, 5, 11});
    KillAtEveryWrite([&] { return DeleteEntries(request).Deleted(); });
}

TEST_F(JournalFaults, AnUndoneDeleteKilledAtAnyWriteLeavesTheOldOrTheNewPair) {
    const DeleteRequest request = Request({0, 5, 11});
    const DeleteOutcome deleted = DeleteEntries(request);
    ASSERT_TRUE(deleted.Deleted());
    RestoreRequest undo;
    undo.storePath = request.storePath;
    undo.records = deleted.records;
    undo.descriptions = deleted.descriptions;
    undo.base = deleted.descriptions;
    undo.indexes = {0, 5, 11};
    for (std::size_t i : undo.indexes) {
        undo.restored.push_back(request.records[i]);
        undo.restoredDescriptions.push_back(request.descriptions[i]);
    }
    KillAtEveryWrite([&] { return RestoreEntries(undo).Restored(); });
}

TEST_F(JournalFaults, AMergeAtCloseKilledAtAnyWriteLeavesTheOldOrTheNewArchive) {
    const HistoryLoad load = LoadHistory(store_, StoreOpen::ReadOnly);
    DescriptionsMerge merge;
    merge.storePath = load.store.storePath;
    merge.records = load.store.records;
    merge.base = load.descriptions;
    merge.descriptions = load.descriptions;
    merge.descriptions[3].clear(); // an edit: cleared, still paired
    KillAtEveryWrite([&] { return MergeDescriptions(merge) == ArchiveSave::Written; });
}

TEST_F(JournalFaults, AnAppendThatCannotWriteTheArchiveLeavesBothAsTheyWere) {
    const std::string storeBefore = ReadBytes(store_);
    const std::string archiveBefore = ReadBytes(archive_);
    // Room for the journal and the record, but not for the archive's grown end; then room for
    // neither; then none at all.
    for (const std::int64_t room :
         {static_cast<std::int64_t>(archiveBefore.size()), std::int64_t{40}, std::int64_t{0}}) {
        SCOPED_TRACE(room);
        const bool refused = RunInChild(testsupport::ChildLimits{false, room}, [&] {
            const AppendOutcome outcome = AppendEntry(AbsolutePath(store_), RecordNo(kCount));
            return outcome.status == AppendOutcome::Status::CannotWrite && outcome.error != 0;
        });
        EXPECT_TRUE(refused);
        EXPECT_EQ(ReadBytes(store_), storeBefore);
        EXPECT_EQ(ReadBytes(archive_), archiveBefore);
        EXPECT_EQ(Names(folder_.Path()),
                  (std::vector<std::string>{"tarvik.dat", "tarvik.dat.desc"}));
    }
}

TEST_F(JournalFaults, AppendsAndDeletesAtOnceInEitherOrderKeepEveryPair) {
    // The deleter starts first in one round and the appender in the other.
    for (const bool appenderFirst : {false, true}) {
        SCOPED_TRACE(appenderFirst);
        constexpr std::uint32_t kStart = 100;
        constexpr std::uint32_t kDeletes = 40;
        constexpr std::uint32_t kAppends = 40;
        Put(kStart);
        Gate start;
        std::vector<std::unique_ptr<Child>> copies;
        const std::function<int()> deleter = [&] {
            start.WaitInChild();
            for (std::uint32_t done = 0, tries = 0; done < kDeletes; ++tries) {
                if (tries > 20 * kDeletes)
                    return 1;
                if (DeleteEntries(Request({0})).Deleted())
                    ++done;
            }
            return 0;
        };
        const std::function<int()> appender = [&] {
            start.WaitInChild();
            for (std::uint32_t i = 0; i < kAppends; ++i)
                if (!AppendEntry(AbsolutePath(store_), RecordNo(kStart + i)).Stored())
                    return 1;
            return 0;
        };
        copies.push_back(std::make_unique<Child>(appenderFirst ? appender : deleter));
        copies.push_back(std::make_unique<Child>(appenderFirst ? deleter : appender));
        start.Open();
        EXPECT_EQ(copies[0]->Wait(), 0);
        EXPECT_EQ(copies[1]->Wait(), 0);

        const HistoryLoad load = LoadHistory(store_, StoreOpen::ReadOnly);
        EXPECT_TRUE(Paired(load));
        std::vector<ResultRecord> expected;
        for (std::uint32_t i = kDeletes; i < kStart + kAppends; ++i)
            expected.push_back(RecordNo(i));
        // Only the oldest went; every append is there, in its order.
        EXPECT_EQ(load.store.records, expected);
    }
}

TEST_F(JournalFaults, TwoAppendersKeepEveryRecordWithItsSlot) {
    // Two loops of `analyze --record`: each append a process of its own, the two loops at once.
    Put(3);
    constexpr std::uint32_t kEach = 100;
    Gate start;
    std::vector<std::unique_ptr<Child>> copies;
    for (std::uint32_t copy = 0; copy < 2; ++copy)
        copies.push_back(std::make_unique<Child>([&, copy] {
            start.WaitInChild();
            for (std::uint32_t i = 0; i < kEach; ++i)
                if (RunInChild([&] {
                        const ResultRecord record = RecordNo(1000 * (copy + 1) + i);
                        return AppendEntry(AbsolutePath(store_), record).Stored() ? 0 : 1;
                    }) != 0)
                    return 1;
            return 0;
        }));
    start.Open();
    EXPECT_EQ(copies[0]->Wait(), 0);
    EXPECT_EQ(copies[1]->Wait(), 0);
    const HistoryLoad load = LoadHistory(store_, StoreOpen::ReadOnly);
    EXPECT_EQ(load.store.records.size(), 3 + 2 * kEach);
    EXPECT_TRUE(Paired(load));
}

TEST_F(JournalFaults, ListeningKeepsTheArchivesEndBetweenShots) {
    // The tail kept between appends must notice an append of another copy in between.
    ArchiveTail tail;
    ASSERT_TRUE(AppendEntry(AbsolutePath(store_), RecordNo(100), &tail).Stored());
    ASSERT_TRUE(tail.known);
    ASSERT_TRUE(AppendEntry(AbsolutePath(store_), RecordNo(101)).Stored()); // another copy
    ASSERT_TRUE(AppendEntry(AbsolutePath(store_), RecordNo(102), &tail).Stored());
    const HistoryLoad load = LoadHistory(store_, StoreOpen::ReadOnly);
    EXPECT_EQ(load.store.records.size(), kCount + 3);
    EXPECT_TRUE(Paired(load));
    EXPECT_EQ(ReadBytes(archive_).size(), tail.size);
}

TEST_F(JournalFaults, AJournalCutShortIsOnlyRemovedAndOneWholeIsUndone) {
    const std::string storeBefore = ReadBytes(store_);
    const std::string archiveBefore = ReadBytes(archive_);
    const std::string journal = JournalPath(AbsolutePath(store_));
    // Killed while the journal itself was written: nothing else was touched yet.
    ASSERT_TRUE(WriteBytes(journal, "TVJ1\x02"));
    EXPECT_TRUE(Paired(LoadHistory(store_, StoreOpen::ReadOnly)));
    EXPECT_FALSE(PathExists(journal));
    EXPECT_EQ(ReadBytes(store_), storeBefore);
    // Temporaries and second names of interrupted runs go as well; other names stay.
    for (const char* name : {"tarvik.dat.tmp-a1B2c3", "tarvik.dat.desc.old-XyZ123"})
        ASSERT_TRUE(WriteBytes(folder_ / name, "x"));
    ASSERT_TRUE(WriteBytes(folder_ / "tarvik.dat.backup", "mine"));
    EXPECT_TRUE(LoadHistory(store_, StoreOpen::ReadOnly).store.opened);
    EXPECT_EQ(Names(folder_.Path()),
              (std::vector<std::string>{"tarvik.dat", "tarvik.dat.backup", "tarvik.dat.desc"}));
    EXPECT_EQ(ReadBytes(archive_), archiveBefore);
}

TEST_F(JournalFaults, AJournalThatCannotBeUndoneKeepsEveryoneOut) {
    // A journal for a store the opener may not write: it reads nothing rather than a half.
    const int killed = RunInChild([&] {
        faultsLeft = 3; // killed inside the append, journal written
        SetFaultHook(KillAtZero);
        return AppendEntry(AbsolutePath(store_), RecordNo(kCount)).Stored() ? 0 : 1;
    });
    EXPECT_EQ(killed, 128 + SIGKILL);
    ASSERT_TRUE(PathExists(JournalPath(AbsolutePath(store_))));
    ::chmod(store_.c_str(), 0444);
    ::chmod(archive_.c_str(), 0444);
    const bool keptOut = RunInChild(testsupport::ChildLimits{true, -1}, [&] {
        const HistoryLoad load = LoadHistory(store_, StoreOpen::ReadOnly);
        return !load.store.opened && load.store.error != 0 &&
               !AppendEntry(AbsolutePath(store_), RecordNo(99)).Stored();
    });
    EXPECT_TRUE(keptOut);
    ::chmod(store_.c_str(), 0644);
    ::chmod(archive_.c_str(), 0644);
    const HistoryLoad load = LoadHistory(store_, StoreOpen::ReadOnly);
    EXPECT_TRUE(Paired(load));
    EXPECT_EQ(load.store.records.size(), kCount);
}

} // namespace
} // namespace tarvik::faults
