// Deleting entries when the disk fills, the folder may not be written, or another copy holds
// a file: nothing changes and nothing is left behind. And two copies at work on one history
// while a third deletes: every append survives, and no reader sees a store and an archive
// that do not belong together.
#include "core/File.h"
#include "history/HistoryFiles.h"
#include "tests/faults/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace tarvik::faults {
namespace {

using Status = DeleteOutcome::Status;

// Consecutive numbers make each record unique and its place predictable: RecordNo(3) is 1000000003
// with 103.0. The small whole floats are exact, so records can be compared with ==.
ResultRecord RecordNo(std::uint32_t i) {
    return ResultRecord{1000000000u + i, 100.0f + static_cast<float>(i)};
}

// Each description names its record, so that a pairing gone wrong shows.
std::string DescriptionOf(const ResultRecord& record) {
    // The dots bring each text to 218 bytes, so the archive is far larger than the store and a
    // size limit can fall between the two.
    return "shot at " + std::to_string(record.time) + std::string(200, '.');
}

// Sorted, because a directory iterator promises no order and the result is compared with a fixed
// list.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a folder of its own with a paired store and archive, and keeps the bytes of both
// for comparison after a refused delete.
class DeleteFaults : public ::testing::Test {
protected:
    void SetUp() override { Put(kCount); }

    // Replaces both files with `count` paired entries, written directly and not through the append
    // and delete code under test. The snapshots are taken last, so ExpectUnchanged refers to the
    // latest Put.
    void Put(std::uint32_t count) {
        std::vector<ResultRecord> records;
        std::vector<std::string> descriptions;
        for (std::uint32_t i = 0; i < count; ++i) {
            records.push_back(RecordNo(i));
            descriptions.push_back(DescriptionOf(records.back()));
        }
        ASSERT_TRUE(WriteBytes(store_, EncodeStore(records)));
        ASSERT_TRUE(WriteBytes(archive_, EncodeDescriptions(descriptions)));
        storeBefore_ = ReadBytes(store_);
        archiveBefore_ = ReadBytes(archive_);
    }

    // Builds the request from a fresh read, as a program that has just loaded its history would.
    // The indexes therefore refer to the records as they were at this moment; another process may
    // change the files before the delete runs.
    DeleteRequest Request(std::vector<std::size_t> indexes,
                          std::chrono::milliseconds wait = kHistoryLockWait) const {
        const HistoryLoad load = LoadHistory(store_, StoreOpen::ReadOnly);
        DeleteRequest request;
        request.storePath = load.store.storePath;
        request.records = load.store.records;
        request.descriptions = load.descriptions;
        request.indexes = std::move(indexes);
        request.lockWait = wait;
        return request;
    }

    // Compares raw bytes, so even a rewrite with the same entries in another form would count as a
    // change.
    void ExpectUnchanged() const {
        EXPECT_EQ(ReadBytes(store_), storeBefore_);
        EXPECT_EQ(ReadBytes(archive_), archiveBefore_);
        EXPECT_EQ(Names(folder_.Path()),
                  (std::vector<std::string>{"tarvik.dat", "tarvik.dat.desc"}))
            << "a temporary or second name was left behind";
    }

    static constexpr std::uint32_t kCount = 10;
    // Must stay above the two paths: members are initialised in the order they are declared, and
    // both paths are built from the folder.
    ScratchFolder folder_;
    std::string store_ = folder_ / "tarvik.dat";
    std::string archive_ = folder_ / "tarvik.dat.desc";
    std::string storeBefore_;
    std::string archiveBefore_;
};

TEST_F(DeleteFaults, AFullDiskLeavesBothFilesAsTheyWere) {
    // No room for the new store; room for the store (72 bytes) but not for the archive; room
    // for all but the archive's last byte.
    const DeleteRequest request = Request({1});
    // The size of the new archive is the old size less the 218 bytes of the removed text and one
    // more byte for its entry, 219 in all.
    const std::uint64_t archiveSize =
        EncodeDescriptions(request.descriptions).size() - request.descriptions[1].size() - 1;
    for (const std::uint64_t room : {std::uint64_t{0}, std::uint64_t{72}, archiveSize - 1}) {
        SCOPED_TRACE(room);
        // The limit is set in a child, so this process keeps its room for the last delete of the
        // test.
        const bool refused = testsupport::RunInChild(
            testsupport::ChildLimits{false, static_cast<std::int64_t>(room)},
            [&] { return DeleteEntries(request).status == Status::CannotReplace; });
        EXPECT_TRUE(refused);
        ExpectUnchanged();
    }
    // Shows that the refusals came from the limit and not from a bad request. The same request
    // still fits because the three failed tries changed nothing.
    EXPECT_TRUE(DeleteEntries(request).Deleted()) << "with room the same delete succeeds";
}

// Both files are opened to everyone, so only the folder's rights can cause the refusal. Indexes 0
// and 9 are the first and last of the ten entries.
TEST_F(DeleteFaults, AFolderItMayNotWriteChangesNothing) {
    ::chmod(store_.c_str(), 0666);
    ::chmod(archive_.c_str(), 0666);
    const DeleteRequest request = Request({0, 9});
    const bool refused = testsupport::RunInChild(testsupport::ChildLimits{true, -1}, [&] {
        return DeleteEntries(request).status == Status::CannotReplace;
    });
    EXPECT_TRUE(refused);
    ExpectUnchanged();
}

TEST_F(DeleteFaults, AFileTheOtherCopyHoldsIsNotReplaced) {
    // Holding either file must stop the whole delete. With only the archive held, replacing the
    // store alone would shift the records against their descriptions.
    for (const std::string* held : {&store_, &archive_}) {
        SCOPED_TRACE(*held);
        // The holder does not let go during the try, so a wait of 30 ms keeps the test short. The
        // request is built before the file is opened, so its own load meets no lock.
        const DeleteRequest request = Request({3}, std::chrono::milliseconds{30});
        File other;
        ASSERT_TRUE(other.Open(*held, File::Mode::Read));
        EXPECT_EQ(DeleteEntries(request).status, Status::CannotReplace);
        ExpectUnchanged();
    }
}

TEST_F(DeleteFaults, AShortHoldOfTheOtherCopyIsWaitedFor) {
    const DeleteRequest request = Request({3});
    File other;
    ASSERT_TRUE(other.Open(store_, File::Mode::WriteKeep));
    // The default wait has to outlast these 50 ms. The thread uses `other` by reference, so it is
    // joined before the checks and before `other` goes away.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds{50});
        other.Close();
    });
    const DeleteOutcome outcome = DeleteEntries(request);
    release.join();
    EXPECT_TRUE(outcome.Deleted());
    // Nine records of eight bytes are left.
    EXPECT_EQ(ReadBytes(store_).size(), 72u);
}

TEST_F(DeleteFaults, ACopyDeletingWhileOthersAppendAndReadLosesAndMixesNothing) {
    constexpr std::uint32_t kStart = 200;
    // Fewer deletes than starting entries, so only entries with a description are removed and none
    // of those being appended.
    constexpr std::uint32_t kDeletes = 60;
    constexpr std::uint32_t kAppends = 60;
    Put(kStart);
    Gate start;
    std::vector<std::unique_ptr<Child>> copies;
    // Deletes the oldest entry, one at a time, as `history --delete 0` does.
    copies.push_back(std::make_unique<Child>([&] {
        start.WaitInChild();
        // A refused try is repeated with a newly loaded request and does not count as done. More
        // than 600 tries end the child with 1, so a delete that never succeeds cannot hang the
        // test.
        for (std::uint32_t done = 0, tries = 0; done < kDeletes; ++tries) {
            if (tries > 10 * kDeletes)
                return 1;
            if (DeleteEntries(Request({0})).Deleted())
                ++done;
        }
        return 0;
    }));
    // Measures: appends a result without touching the archive, as the window does.
    copies.push_back(std::make_unique<Child>([&] {
        start.WaitInChild();
        // The numbers carry on from the starting records, so the final store should be one
        // unbroken run. There is no retry here: a single append that fails, even during a delete,
        // fails the test.
        for (std::uint32_t i = 0; i < kAppends; ++i)
            if (!AppendResult(store_, RecordNo(kStart + i)))
                return 1;
        return 0;
    }));
    // Starts up again and again: each description must still name its record.
    copies.push_back(std::make_unique<Child>([&] {
        start.WaitInChild();
        for (int round = 0; round < 150; ++round) {
            const HistoryLoad load = LoadHistory(store_, StoreOpen::ReadOnly);
            if (!load.store.opened || load.archive.status != ArchiveLoad::Status::Loaded)
                return 2;
            // Appended records have no description yet, so the store may be longer than the
            // archive and only the common front is compared. If a reader saw the new store with
            // the old archive, "shot at 1000000000" would stand beside record 1000000001 and the
            // child would return 3.
            const std::size_t paired =
                std::min(load.descriptions.size(), load.store.records.size());
            for (std::size_t i = 0; i < paired; ++i)
                if (load.descriptions[i] != DescriptionOf(load.store.records[i]))
                    return 3;
        }
        return 0;
    }));
    // Opened only once all three children exist, so that their work overlaps. They wait at the
    // gate, so this must come before the first Wait.
    start.Open();
    EXPECT_EQ(copies[0]->Wait(), 0) << "the deletes";
    EXPECT_EQ(copies[1]->Wait(), 0) << "the appends";
    EXPECT_EQ(copies[2]->Wait(), 0) << "the readers: 3 is a description beside another record";

    const HistoryLoad load = LoadHistory(store_, StoreOpen::ReadOnly);
    std::vector<ResultRecord> expected;
    // Runs from 60 to 259: 200 records, the 60 oldest gone and the 60 appended at the end in their
    // order.
    for (std::uint32_t i = kDeletes; i < kStart + kAppends; ++i)
        expected.push_back(RecordNo(i));
    EXPECT_EQ(load.store.records, expected) << "every append kept, only the deleted ones gone";
    // 200 - 60 = 140, since the appends added no descriptions.
    ASSERT_EQ(load.descriptions.size(), kStart - kDeletes);
    for (std::size_t i = 0; i < load.descriptions.size(); ++i)
        EXPECT_EQ(load.descriptions[i], DescriptionOf(load.store.records[i])) << i;
}

} // namespace
} // namespace tarvik::faults
