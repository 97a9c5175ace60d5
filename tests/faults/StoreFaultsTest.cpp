// Appending a result when the store cannot take it: a full disk (also one that fills midway
// through the record), a store or folder it may not write, a folder that is gone and a store
// another copy holds. The append reports failure and the store keeps exactly its records.
#include "core/File.h"
#include "history/ResultsStore.h"
#include "tests/faults/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::faults {
namespace {

const ResultRecord kNew{1000000000u, 250.5f};

class StoreFaults : public ::testing::Test {
protected:
    void SetUp() override {
        const StoreLoad created = LoadResultsStore(store_);
        ASSERT_TRUE(created.opened);
        for (std::uint32_t i = 0; i < 3; ++i)
            ASSERT_TRUE(AppendResult(store_, ResultRecord{962625780u + i, 100.0f + i}));
        before_ = ReadBytes(store_);
        ASSERT_EQ(before_.size(), 24u);
    }

    // The store holds what it held before the failed append, byte for byte.
    void ExpectStoreKept() const {
        EXPECT_EQ(ReadBytes(store_), before_);
        const StoreLoad load = LoadResultsStore(store_);
        EXPECT_EQ(load.records.size(), 3u);
        EXPECT_EQ(load.tornBytes, 0u);
    }

    // Runs the append in a child set up by `prepare`; its exit code (0: append refused).
    int AppendInChild(const std::function<bool()>& prepare) const {
        return RunInChild([&] {
            if (!prepare())
                return kSetupFailed;
            return AppendResult(store_, kNew) ? 1 : 0;
        });
    }

    ScratchFolder folder_;
    std::string store_ = folder_ / "tarvik.dat";
    std::string before_;
};

TEST_F(StoreFaults, AFullDeviceRefusesTheAppend) {
    EXPECT_FALSE(AppendResult("/dev/full", kNew));
}

TEST_F(StoreFaults, ADiskThatFillsAnywhereInTheRecordLeavesNoFragment) {
    // No room at all, room for part of the record, room for all but its last byte.
    for (const std::uint64_t room : {0, 3, 7}) {
        SCOPED_TRACE(room);
        EXPECT_EQ(AppendInChild([&] { return LimitFileSize(before_.size() + room); }), 0);
        ExpectStoreKept();
    }
}

TEST_F(StoreFaults, AStoreItMayNotWriteKeepsItsRecords) {
    ::chmod(store_.c_str(), 0644);
    EXPECT_EQ(AppendInChild(BecomeNobody), 0);
    ExpectStoreKept();
}

TEST_F(StoreFaults, AStoreDeletedFromAFolderItMayNotWriteIsNotCreated) {
    ASSERT_EQ(::unlink(store_.c_str()), 0);
    EXPECT_EQ(AppendInChild(BecomeNobody), 0);
    EXPECT_FALSE(PathExists(store_));
}

TEST_F(StoreFaults, AFolderThatVanishedRefusesTheAppend) {
    const std::string gone = folder_ / "gone";
    ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
    const std::string store = gone + "/tarvik.dat";
    ASSERT_TRUE(LoadResultsStore(store).opened);
    ASSERT_EQ(::unlink(store.c_str()), 0);
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    EXPECT_FALSE(AppendResult(store, kNew));
    EXPECT_FALSE(PathExists(gone));
}

TEST_F(StoreFaults, AStoreHeldByAnotherCopyForTheWholeAppendKeepsItsRecords) {
    File otherCopy;
    ASSERT_TRUE(otherCopy.Open(store_, File::Mode::Read));
    EXPECT_FALSE(AppendResult(store_, kNew));
    otherCopy.Close();
    ExpectStoreKept();
}

TEST_F(StoreFaults, AnEmptyStorePathRefusesTheAppend) {
    EXPECT_FALSE(AppendResult("", kNew));
}

} // namespace
} // namespace tarvik::faults
