/*
 * Saves, loads and damages the descriptions archive beside a results store, using real files in
 * the fixture's folder and comparing them byte for byte. A typical test puts an archive in place,
 * calls SaveDescriptions or LoadDescriptions with the store's path, then lists the folder so that
 * a stray temporary or second copy shows. Cases that need a file size limit or an unprivileged
 * user run in a child process, and the parent checks the files afterwards.
 */
#include "history/DescriptionsArchive.h"
#include "res/StringTable.h"

#include "core/File.h"
#include "tests/history/AllocationProbe.h"
#include "tests/history/HistoryTestSupport.h"

#include <filesystem>

namespace tarvik {
namespace {

using testing::Bytes;
using testing::FolderNames;
using testing::ReadBytes;
using testing::WriteBytes;
using Descriptions = std::vector<std::string>;
using Status = ArchiveLoad::Status;
namespace fs = std::filesystem;

class DescriptionsArchiveTest : public testing::HistoryFolderTest {
protected:
    // Just the path matters: no test here creates the store file itself, so the folder listings
    // below name the archive and copies of it.
    std::string Store() const { return Path("tarvik.dat"); }
    std::string Archive() const { return Path("tarvik.dat.desc"); }
    // Execute bits stay so that a folder can still be entered and its files opened by name;
    // without the write bits an ordinary user cannot add, remove or replace a name in it.
    void MakeReadOnly(const std::string& path) const {
        fs::permissions(path,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read |
                            fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::replace);
    }

    const Descriptions kStored{"first shot", "", "\xD0\x9C-test"};
};

TEST_F(DescriptionsArchiveTest, TheArchiveLiesBesideTheStore) {
    EXPECT_EQ(ArchivePath("/data/tarvik.dat"), "/data/tarvik.dat.desc");
}

TEST_F(DescriptionsArchiveTest, SavedDescriptionsLoadBack) {
    ASSERT_EQ(SaveDescriptions(Store(), kStored), ArchiveSave::Written);
    EXPECT_EQ(ReadBytes(Archive()), EncodeDescriptions(kStored));
    const ArchiveLoad load = LoadDescriptions(Store());
    EXPECT_EQ(load.status, Status::Loaded);
    EXPECT_EQ(load.descriptions, kStored);

    // Literal bytes fix the format independently of EncodeDescriptions, which could share a
    // mistake with the decoder. The new archive is also shorter than the one it replaces, so a
    // leftover tail of the old text would show.
    ASSERT_EQ(SaveDescriptions(Store(), {"", "", ""}), ArchiveSave::Written);
    EXPECT_EQ(ReadBytes(Archive()), Bytes({0x03, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(FolderNames(dir_), Descriptions{"tarvik.dat.desc"}); // no temporary left
}

TEST_F(DescriptionsArchiveTest, AMissingArchiveOrStoreIsSilent) {
    ArchiveLoad load = LoadDescriptions(Store());
    EXPECT_EQ(load.status, Status::Missing);
    EXPECT_TRUE(load.descriptions.empty());
    load = LoadDescriptions("");
    EXPECT_EQ(load.status, Status::Missing);
    EXPECT_TRUE(FolderNames(dir_).empty());
}

TEST_F(DescriptionsArchiveTest, WithoutAStoreNothingIsWrittenAnywhere) {
    // With an empty store path a suffixed archive name would be relative to the working directory,
    // so the test moves there to catch a stray file. The directory belongs to the whole process
    // and is restored before the expectations.
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    const ArchiveSave saved = SaveDescriptions("", kStored);
    fs::current_path(before);
    EXPECT_EQ(saved, ArchiveSave::NoStore);
    EXPECT_TRUE(FolderNames(dir_).empty());
}

// Each is kept whole beside the store and leaves the descriptions empty.
TEST_F(DescriptionsArchiveTest, AnUnreadableArchiveIsKeptBeforeAnythingElse) {
    const std::vector<std::string> broken{
        Bytes({0x03, 0x00, 0x00, 0x0D, 'a'}),                          // truncated
        Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00}),             // absurd count
        Bytes({0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40}), // length beyond end
        "",                                                            // not even a count
    };
    for (const std::string& bytes : broken) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        // A fresh folder for each input: the copy kept in the previous round would otherwise
        // occupy the name ending in .unreadable, and this round's copy would get a numbered one.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        WriteBytes(Archive(), bytes);

        // The probe spans the load. Its bound shows that a count or length claimed by the file is
        // not turned into a large allocation: the inputs are at most 9 bytes long, whatever sizes
        // they announce.
        testing::LargestAllocation largest;
        const ArchiveLoad load = LoadDescriptions(Store());
        EXPECT_LT(largest.Bytes(), 4096u);
        EXPECT_EQ(load.status, Status::Unreadable);
        EXPECT_TRUE(load.descriptions.empty());
        EXPECT_EQ(load.keptCopy, Archive() + ".unreadable");
        EXPECT_EQ(UnreadableArchiveMessage(load),
                  (Message{IDS_CANT_READ_DESC, MessageKind::Warning}));
        EXPECT_EQ(ReadBytes(load.keptCopy), bytes);
        EXPECT_EQ(ReadBytes(Archive()), bytes);
        EXPECT_EQ(FolderNames(dir_),
                  (Descriptions{"tarvik.dat.desc", "tarvik.dat.desc.unreadable"}));
    }
}

TEST_F(DescriptionsArchiveTest, KeptCopiesNeverOverwriteEarlierOnes) {
    WriteBytes(Archive() + ".unreadable", "older");
    WriteBytes(Archive() + ".unreadable-1", "old");
    const std::string bytes = Bytes({0x09, 0x00});
    WriteBytes(Archive(), bytes);

    const ArchiveLoad load = LoadDescriptions(Store());
    EXPECT_EQ(load.keptCopy, Archive() + ".unreadable-2");
    EXPECT_EQ(ReadBytes(load.keptCopy), bytes);
    EXPECT_EQ(ReadBytes(Archive() + ".unreadable"), "older");
    EXPECT_EQ(ReadBytes(Archive() + ".unreadable-1"), "old");

    // Reading it again finds it kept already.
    EXPECT_EQ(LoadDescriptions(Store()).keptCopy, load.keptCopy);
    EXPECT_EQ(FolderNames(dir_).size(), 4u);

    // The write at close replaces the archive; the kept copy stays.
    ASSERT_EQ(SaveDescriptions(Store(), {"", ""}), ArchiveSave::Written);
    EXPECT_EQ(ReadBytes(load.keptCopy), bytes);
}

TEST_F(DescriptionsArchiveTest, AnArchiveHeldByAnotherCopyIsKeptAsItStands) {
    const std::string stored = EncodeDescriptions(kStored);
    WriteBytes(Archive(), stored);
    File holder;
    ASSERT_TRUE(holder.Open(Archive(), File::Mode::Read));

    // The bytes are valid, yet the load reports Unreadable while the holder has the file open. The
    // copy is made all the same, so the descriptions survive the later save of empty ones.
    const ArchiveLoad load = LoadDescriptions(Store());
    EXPECT_EQ(load.status, Status::Unreadable);
    EXPECT_TRUE(load.descriptions.empty());
    ASSERT_EQ(load.keptCopy, Archive() + ".unreadable");
    EXPECT_EQ(LoadDescriptions(Store()).keptCopy, load.keptCopy);
    EXPECT_EQ(FolderNames(dir_).size(), 2u);
    holder.Close();

    ASSERT_EQ(SaveDescriptions(Store(), {"", "", ""}), ArchiveSave::Written);
    EXPECT_EQ(ReadBytes(load.keptCopy), stored);
    EXPECT_EQ(ReadBytes(Archive()), Bytes({0x03, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(DescriptionsArchiveTest, AFailedWriteKeepsThePreviousArchiveWhole) {
    const std::string stored = EncodeDescriptions(kStored);
    WriteBytes(Archive(), stored);
    // 500 characters cannot fit under the child's limit of 100 bytes, so the write has to fail.
    const Descriptions longer{std::string(500, 'x')};
    EXPECT_TRUE(testing::RunInChild({.fileSizeLimit = 100}, [&] {
        return SaveDescriptions(Store(), longer) == ArchiveSave::CannotWrite;
    }));
    EXPECT_EQ(ReadBytes(Archive()), stored);
    EXPECT_EQ(FolderNames(dir_), Descriptions{"tarvik.dat.desc"});
}

TEST_F(DescriptionsArchiveTest, AReadOnlyArchiveCannotBeWritten) {
    OpenFolderToEveryone();
    const std::string stored = EncodeDescriptions(kStored);
    WriteBytes(Archive(), stored);
    fs::permissions(Archive(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    // Run as an unprivileged user because root ignores permission bits. In a folder open to
    // everyone a rename could replace even a read-only file, so the refusal has to come from the
    // archive's own mode.
    EXPECT_TRUE(testing::RunInChild({.asNobody = true}, [&] {
        return LoadDescriptions(Store()).descriptions == kStored &&
               SaveDescriptions(Store(), {""}) == ArchiveSave::CannotWrite;
    }));
    EXPECT_EQ(ReadBytes(Archive()), stored);
}

TEST_F(DescriptionsArchiveTest, AReadOnlyFolderCannotTakeTheReplacement) {
    const std::string stored = EncodeDescriptions(kStored);
    WriteBytes(Archive(), stored);
    fs::permissions(Archive(), fs::perms::all, fs::perm_options::replace);
    MakeReadOnly(dir_.string());
    // The reverse of the case before: the archive is writable, but a replacement needs a new name
    // in the folder. The save has to fail rather than overwrite the archive in place.
    EXPECT_TRUE(testing::RunInChild({.asNobody = true}, [&] {
        return SaveDescriptions(Store(), {""}) == ArchiveSave::CannotWrite;
    }));
    EXPECT_EQ(ReadBytes(Archive()), stored);
    EXPECT_EQ(FolderNames(dir_), Descriptions{"tarvik.dat.desc"});
}

TEST_F(DescriptionsArchiveTest, AnUnreadableArchiveInAReadOnlyFolderIsLeftAlone) {
    const std::string bytes = Bytes({0x05, 0x00});
    WriteBytes(Archive(), bytes);
    fs::permissions(Archive(), fs::perms::all, fs::perm_options::replace);
    MakeReadOnly(dir_.string());
    EXPECT_TRUE(testing::RunInChild({.asNobody = true}, [&] {
        // Were the save below to go through, the sole copy of the unreadable bytes would be lost.
        const ArchiveLoad load = LoadDescriptions(Store());
        // The user is not told that a copy was kept when none could be.
        return load.status == Status::Unreadable && load.keptCopy.empty() &&
               UnreadableArchiveMessage(load).id == IDS_CANT_READ_DESC_UNKEPT &&
               SaveDescriptions(Store(), {}) == ArchiveSave::CannotWrite;
    }));
    EXPECT_EQ(ReadBytes(Archive()), bytes);
}

} // namespace
} // namespace tarvik
