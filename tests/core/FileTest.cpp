/*
 * Checks exclusive opening, bounded reading, buffered writing and replacement of files against a
 * real folder on disk. Each test starts in an empty temporary folder of its own, so an exact count
 * of its entries shows whether a temporary was left behind. The helpers that fill and read files
 * use standard streams, which ask for no lock, and so can look at a file while a File or
 * Replacement holds it. A Replacement holds its target from Open on and CommitReplacements puts
 * the new contents in place for one or several of them, while WholeFileWriter and
 * ReplaceFileAtomically serve a single target.
 */
#include "core/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's in place, so it needs a modifiable
        // buffer, and dir_ can be taken from it only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "tarvik-file-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // A file that cannot be opened gives "" just as an empty one does, so a test that must tell
    // the two apart has to check for existence as well.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Replaces what the file held. The unnamed stream is closed at the end of the statement, so
    // the bytes are in the file when this returns.
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

// The refused open asks for truncation, yet the text survives: a file may be emptied only once its
// lock is held. Truncating as part of the opening itself would leave "" here even though the open
// fails.
TEST_F(FileTest, AFileHeldByAnotherOpenerCannotBeOpenedNorEmptied) {
    Put(Path("a"), "keep me");
    File holder;
    ASSERT_TRUE(holder.Open(Path("a"), File::Mode::Read));
    File second;
    EXPECT_FALSE(second.Open(Path("a"), File::Mode::WriteTruncate));
    EXPECT_EQ(Contents(Path("a")), "keep me");
    holder.Close();
    EXPECT_TRUE(second.Open(Path("a"), File::Mode::WriteTruncate));
    second.Close();
    EXPECT_EQ(Contents(Path("a")), "");
}

// The holder lets go after about 50 ms, and the 30 seconds are only an upper bound that leaves
// room for a slow machine.
TEST_F(FileTest, ALockWaitOutlastsAShortHold) {
    Put(Path("store"), "");
    File holder;
    ASSERT_TRUE(holder.Open(Path("store"), File::Mode::WriteKeep));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds{50});
        holder.Close();
    });
    File second;
    // A failure here must not leave the test early: the thread uses holder by reference and has to
    // be joined before either is destroyed.
    EXPECT_TRUE(second.Open(Path("store"), File::Mode::WriteKeep, std::chrono::seconds{30}));
    releaser.join();
}

TEST_F(FileTest, ModesCreateOrKeepAsNamed) {
    File f;
    EXPECT_FALSE(f.Open(Path("missing"), File::Mode::Read));
    ASSERT_TRUE(f.Open(Path("store"), File::Mode::ReadCreate));
    EXPECT_EQ(f.Size(), 0u);
    f.Close();
    Put(Path("store"), "12345678");
    ASSERT_TRUE(f.Open(Path("store"), File::Mode::WriteKeep));
    // WriteKeep leaves the 8 bytes in place, and the move to the end makes the new 8 follow them,
    // giving 16.
    ASSERT_TRUE(f.SeekToEnd());
    ASSERT_TRUE(f.Write("abcdefgh"));
    f.Close();
    EXPECT_EQ(Contents(Path("store")), "12345678abcdefgh");
    // An empty path is refused even by the mode that creates missing files.
    EXPECT_FALSE(f.Open("", File::Mode::ReadCreate));
}

// Asking for 8 bytes of a 3-byte file gives 3, and the next read gives 0 at the end; neither
// counts as an error.
TEST_F(FileTest, ShortReadsAreCounts) {
    Put(Path("s"), "abc");
    File f;
    ASSERT_TRUE(f.Open(Path("s"), File::Mode::Read));
    char buf[8];
    EXPECT_EQ(f.Read(buf, 8), 3u);
    EXPECT_EQ(f.Read(buf, 8), 0u);
}

// The limit is inclusive: 3 bytes pass a limit of 3 and fail a limit of 2 with EFBIG. Pipes and
// folders give EINVAL whatever the limit.
TEST_F(FileTest, AWholeFileIsReadOnlyFromARegularFileOfBoundedSize) {
    Put(Path("small"), "abc");
    EXPECT_EQ(ReadWholeFile(Path("small"), 3), "abc");
    struct Case {
        std::string path;
        std::size_t limit;
        int error;
    };
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    // A FIFO with no writer would block a plain read for ever.
    const Case cases[] = {{Path("small"), 2, EFBIG},
                          {Path("pipe"), 100, EINVAL},
                          {dir_.string(), 100, EINVAL},
                          {Path("gone"), 100, ENOENT}};
    for (const Case& c : cases) {
        // Reset for each case, so that a code left by the case before cannot pass for this one's.
        int error = 0;
        EXPECT_EQ(ReadWholeFile(c.path, c.limit, &error), std::nullopt) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

// Linux offers /dev/full for this: it opens normally, and each write to it fails with ENOSPC.
TEST_F(FileTest, AFullDiskIsAFailedWriteNotSuccess) {
    File f;
    ASSERT_TRUE(f.Open("/dev/full", File::Mode::WriteTruncate));
    EXPECT_FALSE(f.Write("x"));
    EXPECT_EQ(f.LastError(), ENOSPC);
    // The first 10 bytes fit the buffer of 16, but 20 do not, so the writer meets the error before
    // Flush is called. Flush must then still report it.
    BufferedWriter w(f, 16);
    w.Write("0123456789");
    w.Write("0123456789");
    EXPECT_TRUE(w.Failed());
    EXPECT_FALSE(w.Flush());
}

TEST_F(FileTest, AtomicReplacementKeepsTheOldFileWhenRefused) {
    Put(Path("arch"), "old");
    ASSERT_TRUE(ReplaceFileAtomically(Path("arch"), "new content"));
    EXPECT_EQ(Contents(Path("arch")), "new content");
    File holder;
    // Even a reader's hold blocks the replacement, and the refused content must not reach the
    // file.
    ASSERT_TRUE(holder.Open(Path("arch"), File::Mode::Read));
    EXPECT_FALSE(ReplaceFileAtomically(Path("arch"), "other"));
    holder.Close();
    EXPECT_EQ(Contents(Path("arch")), "new content");
    EXPECT_FALSE(ReplaceFileAtomically(Path("gone/arch"), "x"));
    // No temporary is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_))
        ++files;
    EXPECT_EQ(files, 1);
}

// Counts the direct entries of any kind, folders and links included, without going down into
// subfolders.
int FileCount(const fs::path& dir) {
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++files;
    return files;
}

TEST_F(FileTest, AReplacementThatFailsWhereNoFileWasLeavesNone) {
    // The placeholder that carried the lock goes again; the folder is as before.
    {
        Replacement target;
        ASSERT_TRUE(target.Open(Path("new"), std::chrono::milliseconds{0}));
        // Existed tells of the time before Open. The name is present by now, but only as the
        // placeholder that Open made.
        EXPECT_FALSE(target.Existed());
        EXPECT_TRUE(PathExists(Path("new")));
    }
    EXPECT_FALSE(PathExists(Path("new")));
    Replacement mustExist;
    // With true as the third argument a missing file is an error, ENOENT, and no placeholder is
    // made for it.
    EXPECT_FALSE(mustExist.Open(Path("new"), std::chrono::milliseconds{0}, true));
    EXPECT_EQ(mustExist.LastError(), ENOENT);
    EXPECT_EQ(FileCount(dir_), 0);
}

// The commit is all or nothing across its list. The store comes first and could be replaced, the
// archive cannot, so the store must end with its old content.
TEST_F(FileTest, AFailedSecondRenamePutsTheFirstFileBack) {
    Put(Path("store"), "old store");
    Put(Path("archive"), "old archive");
    Replacement store;
    Replacement archive;
    ASSERT_TRUE(store.Open(Path("store"), std::chrono::milliseconds{0}));
    ASSERT_TRUE(archive.Open(Path("archive"), std::chrono::milliseconds{0}));
    // The archive's name now holds a folder with something in it: no file can be renamed
    // over it, and the store must not stay replaced alone.
    fs::remove(Path("archive"));
    fs::create_directory(Path("archive"));
    Put(Path("archive/inside"), "");
    EXPECT_FALSE(CommitReplacements({{&store, "new store"}, {&archive, "new archive"}}));
    EXPECT_EQ(Contents(Path("store")), "old store");
    // The two entries are the store and the folder now called archive; the file inside that folder
    // is not counted.
    EXPECT_EQ(FileCount(dir_), 2) << "no temporary or second name left";
}

// Here one target exists and the other does not, so a single commit both replaces a file and
// creates one.
TEST_F(FileTest, ReplacementsCommitTogether) {
    Put(Path("store"), "old store");
    Replacement store;
    Replacement archive;
    ASSERT_TRUE(store.Open(Path("store"), std::chrono::milliseconds{0}));
    ASSERT_TRUE(archive.Open(Path("archive"), std::chrono::milliseconds{0}));
    char held[16] = {};
    // The hold does not shut out its owner: Current reads the old content, 9 bytes of the 16 asked
    // for.
    EXPECT_EQ(store.Current().Read(held, sizeof held), 9u) << "the held file can be read";
    ASSERT_TRUE(CommitReplacements({{&store, "new store"}, {&archive, "new archive"}}));
    EXPECT_EQ(Contents(Path("store")), "new store");
    EXPECT_EQ(Contents(Path("archive")), "new archive");
    EXPECT_EQ(FileCount(dir_), 2);
}

TEST_F(FileTest, AWaiterForAFileReplacedMeanwhileOpensTheNewOne) {
    // Without looking again after the wait, the waiter would hold the old, unlinked file and
    // an append there would be lost.
    Put(Path("store"), "old");
    Replacement replacing;
    ASSERT_TRUE(replacing.Open(Path("store"), std::chrono::milliseconds{0}));
    std::thread waiter_thread;
    File waiter;
    bool opened = false;
    waiter_thread = std::thread([&] {
        opened = waiter.Open(Path("store"), File::Mode::WriteKeep, std::chrono::seconds{30});
    });
    // Whether the waiter opened before or after the rename, it must end on the new file.
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
    ASSERT_TRUE(CommitReplacements({{&replacing, "new"}}));
    // replacing is still in scope, so the waiter can succeed only if the commit itself has let go
    // of the file. The join also makes the plain bool opened readable from this thread.
    waiter_thread.join();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(waiter.SeekToEnd());
    ASSERT_TRUE(waiter.Write("+append"));
    waiter.Close();
    EXPECT_EQ(Contents(Path("store")), "new+append");
}

TEST_F(FileTest, AWholeFileWriterReplacesOnlyOnCommitAndKeepsTheRights) {
    Put(Path("out"), "old");
    // 0640 differs from the 0644 that a new file gets under the common mask 022, so a replacement
    // with default rights would be noticed.
    ASSERT_EQ(::chmod(Path("out").c_str(), 0640), 0);
    {
        WholeFileWriter writer;
        ASSERT_TRUE(writer.Open(Path("out")));
        ASSERT_TRUE(writer.Output().Write("half of the new"));
        // The bytes written so far go elsewhere: readers of the name see the old content until
        // Commit.
        EXPECT_EQ(Contents(Path("out")), "old");
        // Not committed: dropped, the old file as it was, nothing beside it.
    }
    EXPECT_EQ(Contents(Path("out")), "old");
    EXPECT_EQ(FileCount(dir_), 1);
    WholeFileWriter writer;
    ASSERT_TRUE(writer.Open(Path("out")));
    ASSERT_TRUE(writer.Output().Write("new"));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(Contents(Path("out")), "new");
    struct stat st {};
    ASSERT_EQ(::stat(Path("out").c_str(), &st), 0);
    // The mask 07777 drops the file type bits, which st_mode carries beside the rights.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FileCount(dir_), 1);
    // A new file takes the rights new files get.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(ReplaceFileAtomically(Path("fresh"), "x"));
    ::umask(mask);
    ASSERT_EQ(::stat(Path("fresh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// Replacing by the link's own name would turn the link into a regular file. The content must
// instead land at the destination, even one that does not exist yet, with both links still links.
TEST_F(FileTest, AWholeFileWriterWritesThroughALink) {
    fs::create_directory(dir_ / "real");
    Put(Path("real/out"), "old");
    // A relative link target is resolved from the folder of the link, here dir_, not from the
    // working folder.
    fs::create_symlink("real/out", dir_ / "link");
    fs::create_symlink("real/notyet", dir_ / "dangling");
    ASSERT_TRUE(ReplaceFileAtomically(Path("link"), "through the link"));
    ASSERT_TRUE(ReplaceFileAtomically(Path("dangling"), "made at the destination"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
    EXPECT_EQ(Contents(Path("real/out")), "through the link");
    EXPECT_EQ(Contents(Path("real/notyet")), "made at the destination");
    // Just out and notyet: no temporary stays in the destination's folder either.
    EXPECT_EQ(FileCount(dir_ / "real"), 2);
}

TEST_F(FileTest, AWholeFileWriterRefusesWhatIsNoRegularFile) {
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    fs::create_symlink("pipe", dir_ / "to-pipe");
    for (const std::string& path :
         {Path("pipe"), Path("to-pipe"), Path("folder"), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        WholeFileWriter writer;
        EXPECT_FALSE(writer.Open(path));
        EXPECT_EQ(writer.LastError(), EINVAL);
        // After a refused Open there is nothing to put in place, and Commit has to say so.
        EXPECT_FALSE(writer.Commit());
    }
    struct stat st {};
    ASSERT_EQ(::stat(Path("pipe").c_str(), &st), 0);
    // A rename over the pipe would have left a regular file under its name.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(FileCount(dir_), 3);
    int error = 0;
    EXPECT_FALSE(
        ReplaceFileAtomically(Path("gone/out"), "x", std::chrono::milliseconds{0}, &error));
    EXPECT_EQ(error, ENOENT);
}

// A null reason means that the output is allowed. The second case spells the input's path with an
// extra "." so comparing the strings would not be enough to see that both are one file. An empty
// input stands for no file being read, and then an existing regular file may be overwritten.
TEST_F(FileTest, AnOutputIsRefusedOverItsInputOrASpecialFile) {
    Put(Path("in.wav"), "wave");
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    const struct {
        std::string input, output;
        const char* reason;
    } cases[] = {
        {Path("in.wav"), Path("in.wav"), "is the file being read"},
        {Path("in.wav"), (dir_ / "." / "in.wav").string(), "is the file being read"},
        {Path("in.wav"), Path("pipe"), "not a regular file"},
        {"", "/dev/full", "not a regular file"},
        {Path("in.wav"), Path("out.txt"), nullptr},
        {"", Path("in.wav"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const char* reason = OutputRefusal(c.input, c.output);
        // Null becomes "" on both sides, because a std::string cannot be built from null and
        // comparing the pointers would not compare the texts.
        EXPECT_EQ(reason ? std::string(reason) : "", c.reason ? std::string(c.reason) : "");
    }
}

TEST_F(FileTest, FullPathResolvesRelativeNames) {
    const auto old = fs::current_path();
    fs::current_path(dir_);
    File f;
    ASSERT_TRUE(f.Open("tarvik.dat", File::Mode::ReadCreate));
    // The working folder is changed back before FullPath is asked, so the answer has to be the
    // file's place when it was opened. canonical resolves links in the temporary folder's own
    // path.
    fs::current_path(old);
    EXPECT_EQ(f.FullPath(), fs::canonical(dir_ / "tarvik.dat").string());
}

} // namespace
} // namespace tarvik
