// Writing the descriptions archive at close when it cannot be written: a full disk, an archive
// or folder it may not write, a folder that is gone, an archive another copy holds, and the
// program killed in the middle of the write. The previous archive always stays whole.
#include "core/File.h"
#include "history/DescriptionsArchive.h"
#include "history/ResultsStore.h"
#include "tests/faults/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarvik::faults {
namespace {

const std::vector<std::string> kOld{"", "Izh-61, second shot", ""};

// Large enough that writing it takes a while and passes any small file size limit.
std::vector<std::string> HugeArray(char fill) {
    return std::vector<std::string>(2000, std::string(1000, fill));
}

class ArchiveFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadResultsStore(store_).opened);
        ASSERT_EQ(SaveDescriptions(store_, kOld), ArchiveSave::Written);
        before_ = ReadBytes(archive_);
    }

    void ExpectOldArchive() const {
        EXPECT_EQ(ReadBytes(archive_), before_);
        const ArchiveLoad load = LoadDescriptions(store_);
        EXPECT_EQ(load.status, ArchiveLoad::Status::Loaded);
        EXPECT_EQ(load.descriptions, kOld);
    }

    // The files in the folder other than the store and its archive (left-over temporaries).
    std::vector<std::string> StrayFiles() const {
        std::vector<std::string> stray;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
            const std::string name = entry.path().filename().string();
            if (name != "tarvik.dat" && name != "tarvik.dat.desc")
                stray.push_back(name);
        }
        return stray;
    }

    int SaveInChild(const std::function<bool()>& prepare) const {
        return RunInChild([&] {
            if (!prepare())
                return kSetupFailed;
            const ArchiveSave result = SaveDescriptions(store_, HugeArray('x'));
            return result == ArchiveSave::CannotWrite ? 0 : 1;
        });
    }

    ScratchFolder folder_;
    std::string store_ = folder_ / "tarvik.dat";
    std::string archive_ = ArchivePath(store_);
    std::string before_;
};

TEST_F(ArchiveFaults, ADiskThatFillsDuringTheWriteKeepsTheOldArchive) {
    EXPECT_EQ(SaveInChild([] { return LimitFileSize(4096); }), 0);
    ExpectOldArchive();
    EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(ArchiveFaults, AnArchiveItMayNotWriteIsKept) {
    ::chmod(archive_.c_str(), 0644);
    EXPECT_EQ(SaveInChild(BecomeNobody), 0);
    ExpectOldArchive();
}

TEST_F(ArchiveFaults, AWritableArchiveInAFolderItMayNotWriteIsKept) {
    // The replacement is written beside the archive, so the folder's rights decide.
    ::chmod(archive_.c_str(), 0666);
    EXPECT_EQ(SaveInChild(BecomeNobody), 0);
    ExpectOldArchive();
}

TEST_F(ArchiveFaults, AFolderThatVanishedIsCannotWrite) {
    const std::string gone = folder_ / "gone";
    ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    EXPECT_EQ(SaveDescriptions(gone + "/tarvik.dat", kOld), ArchiveSave::CannotWrite);
    EXPECT_FALSE(PathExists(gone));
}

TEST_F(ArchiveFaults, AnArchiveHeldByAnotherCopyIsKept) {
    File otherCopy;
    ASSERT_TRUE(otherCopy.Open(archive_, File::Mode::Read));
    EXPECT_EQ(SaveDescriptions(store_, HugeArray('x')), ArchiveSave::CannotWrite);
    otherCopy.Close();
    ExpectOldArchive();
}

TEST_F(ArchiveFaults, AWriterKilledMidwayLeavesAWholeArchive) {
    const std::vector<std::string> huge = HugeArray('y');
    // Each round kills a writer just after it has begun its n-th save: the kill lands inside
    // a save, and from the second round on a finished earlier save may have replaced the old
    // array with the huge one. Either array may be there, but only whole.
    for (int saves = 1; saves <= 4; ++saves) {
        SCOPED_TRACE(saves);
        Signal beginning;
        Child writer([&] {
            for (;;) {
                beginning.Raise();
                SaveDescriptions(store_, huge);
            }
            return 0;
        });
        ASSERT_TRUE(beginning.Await(saves));
        writer.Kill();
        EXPECT_EQ(writer.Wait(), 128 + SIGKILL);

        const ArchiveLoad load = LoadDescriptions(store_);
        ASSERT_EQ(load.status, ArchiveLoad::Status::Loaded);
        EXPECT_TRUE(load.descriptions == kOld || load.descriptions == huge)
            << "an archive of " << load.descriptions.size() << " strings";
    }
}

} // namespace
} // namespace tarvik::faults
