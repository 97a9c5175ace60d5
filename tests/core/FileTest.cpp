#include "core/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tarvik-file-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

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

TEST_F(FileTest, ALockWaitOutlastsAShortHold) {
    Put(Path("store"), "");
    File holder;
    ASSERT_TRUE(holder.Open(Path("store"), File::Mode::WriteKeep));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds{50});
        holder.Close();
    });
    File second;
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
    ASSERT_TRUE(f.SeekToEnd());
    ASSERT_TRUE(f.Write("abcdefgh"));
    f.Close();
    EXPECT_EQ(Contents(Path("store")), "12345678abcdefgh");
    EXPECT_FALSE(f.Open("", File::Mode::ReadCreate));
}

TEST_F(FileTest, ShortReadsAreCounts) {
    Put(Path("s"), "abc");
    File f;
    ASSERT_TRUE(f.Open(Path("s"), File::Mode::Read));
    char buf[8];
    EXPECT_EQ(f.Read(buf, 8), 3u);
    EXPECT_EQ(f.Read(buf, 8), 0u);
}

TEST_F(FileTest, AFullDiskIsAFailedWriteNotSuccess) {
    File f;
    ASSERT_TRUE(f.Open("/dev/full", File::Mode::WriteTruncate));
    EXPECT_FALSE(f.Write("x"));
    EXPECT_EQ(f.LastError(), ENOSPC);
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

TEST_F(FileTest, FullPathResolvesRelativeNames) {
    const auto old = fs::current_path();
    fs::current_path(dir_);
    File f;
    ASSERT_TRUE(f.Open("tarvik.dat", File::Mode::ReadCreate));
    fs::current_path(old);
    EXPECT_EQ(f.FullPath(), fs::canonical(dir_ / "tarvik.dat").string());
}

} // namespace
} // namespace tarvik
