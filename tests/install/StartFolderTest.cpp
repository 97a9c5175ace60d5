// The folder the window starts in: the working folder from a terminal, a folder of its own
// under the user's data folder when the desktop entry passes --data-folder.
#include "app/StartFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace tarvik {
namespace {

using testsupport::ReadBytes;
using testsupport::TempFolder;
using testsupport::WriteBytes;

// Resolves symbolic links, so a temporary folder reached through a link still equals the path the
// system reports for it. canonicalPath() gives an empty string for a path that does not exist, so
// two missing folders compare equal; check existence separately where it matters.
QString Canonical(const std::string& path) {
    return QDir(QString::fromStdString(path)).canonicalPath();
}

// Saves and restores what the start changes: the working folder and the two variables that
// name the data folder.
class StartFolderTest : public testing::Test {
protected:
    void SetUp() override {
        savedCwd_ = std::filesystem::current_path();
        // Copies each value before setenv below can invalidate the pointer getenv returned.
        // nullopt records a variable that was not set, which differs from one set to an empty
        // string.
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
            else
                saved_.emplace_back(name, std::nullopt);
        std::filesystem::create_directories(temp_ / "work");
        // Only "work" exists at this point. "home" and "data" are named in the environment but not
        // made, so a test can tell whether the code under test created them.
        std::filesystem::current_path(temp_ / "work");
        ::setenv("HOME", (temp_ / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (temp_ / "data").c_str(), 1);
    }
    // Runs after a failed ASSERT too, so later tests in the process get their folder and variables
    // back. It comes before the members are destroyed, so the process has left temp_ by then.
    void TearDown() override {
        std::filesystem::current_path(savedCwd_);
        for (const auto& [name, value] : saved_)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }

    // Must stay above dataFolder_, whose initializer uses it. The access setting matters to the
    // last test, where a child running as another user works below this folder.
    TempFolder temp_{"tarvik-start", TempFolder::Access::ReadableByAll};
    const std::string dataFolder_ = temp_ / "data/Tarvik Meter";

private:
    std::filesystem::path savedCwd_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(StartFolderTest, TerminalStartKeepsTheWorkingFolder) {
    // Arguments other than --data-folder, here a Qt option with its value, leave the choice of
    // folder alone.
    const StartFolderOutcome outcome = ChooseStartFolder({"tarvik-meter", "-style", "fusion"});
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(Canonical(outcome.folder.toStdString()), Canonical(temp_ / "work"));
    EXPECT_EQ(QDir::current().canonicalPath(), Canonical(temp_ / "work"));
    EXPECT_FALSE(std::filesystem::exists(temp_ / "data")) << "nothing is created";
}

TEST_F(StartFolderTest, DataFolderFollowsXdgDataHomeElseLocalShare) {
    // Compared as plain text, because neither folder exists here and Canonical would turn both
    // into empty strings. The second call must see the changed environment, so the answer cannot
    // be cached between calls.
    EXPECT_EQ(DataFolder().toStdString(), dataFolder_);
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder().toStdString(), temp_ / "home/.local/share/Tarvik Meter");
}

TEST_F(StartFolderTest, MissingDataFolderIsCreatedWithItsParentsAndHoldsTheHistory) {
    ::setenv("XDG_DATA_HOME", (temp_ / "new/share").c_str(), 1);
    const StartFolderOutcome outcome = ChooseStartFolder({"tarvik-meter", "--data-folder"});
    EXPECT_EQ(outcome.problem, "");
    const std::string expected = temp_ / "new/share/Tarvik Meter";
    // Comes before the Canonical comparison, which proves the place only if the folder exists.
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(Canonical(outcome.folder.toStdString()), Canonical(expected));
    // The history is opened by its bare name, so it lands in the folder entered.
    ASSERT_TRUE(WriteBytes("tarvik.dat", "12345678"));
    // Written by bare name and read by full path: the two meet only if the process really entered
    // the folder.
    EXPECT_EQ(ReadBytes(expected + "/tarvik.dat"), "12345678");
}

TEST_F(StartFolderTest, ExistingDataFolderIsEnteredWithItsHistoryUntouched) {
    std::filesystem::create_directories(dataFolder_);
    ASSERT_TRUE(WriteBytes(dataFolder_ + "/tarvik.dat", "ABCDEFGH"));
    const StartFolderOutcome outcome = ChooseStartFolder({"tarvik-meter", "--data-folder"});
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(Canonical(outcome.folder.toStdString()), Canonical(dataFolder_));
    EXPECT_EQ(ReadBytes("tarvik.dat"), "ABCDEFGH");
}

TEST_F(StartFolderTest, DataFolderThatCannotBeMadeLeavesTheWorkingFolderAndSaysWhy) {
    // A plain file where the folder should be, then a data folder the user may not write.
    std::filesystem::create_directories(temp_ / "data");
    // A file holding the folder's name stops its creation whatever the user's rights, so this half
    // needs no child process.
    ASSERT_TRUE(WriteBytes(dataFolder_, "not a folder"));
    const StartFolderOutcome blocked = ChooseStartFolder({"tarvik-meter", "--data-folder"});
    EXPECT_NE(blocked.problem, "");
    // On failure the outcome names the folder still in use, not the one asked for, and the message
    // below ends with it.
    EXPECT_EQ(Canonical(blocked.folder.toStdString()), Canonical(temp_ / "work"));
    EXPECT_EQ(QDir::current().canonicalPath(), Canonical(temp_ / "work"));
    EXPECT_EQ(ReadBytes(dataFolder_), "not a folder");
    const QString message = StartFolderMessage(blocked);
    EXPECT_TRUE(message.startsWith("Can't use the folder " + QString::fromStdString(dataFolder_)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(blocked.problem)) << message.toStdString();
    EXPECT_TRUE(message.endsWith("The history is kept in " + blocked.folder + "."))
        << message.toStdString();

    const std::string lockedParent = temp_ / "locked";
    std::filesystem::create_directories(lockedParent);
    // Replaces the whole mode with 0505: nobody may write, but others may still search the folder.
    // Without the search bit, exists() in the child would throw on the refused lookup instead of
    // returning false.
    std::filesystem::permissions(lockedParent, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec |
                                                   std::filesystem::perms::others_read |
                                                   std::filesystem::perms::others_exec);
    // Root passes over permission bits, so the attempt is made as an unprivileged user, in a child
    // so that this process keeps its own identity. The checks are joined into the one bool the
    // lambda returns.
    EXPECT_TRUE(testsupport::RunInChild({.asNobody = true}, [&] {
        // Takes the folder directly, so the locked parent needs no change to XDG_DATA_HOME.
        const StartFolderOutcome locked =
            EnterStartFolder(QString::fromStdString(lockedParent + "/Tarvik Meter"));
        return !locked.problem.isEmpty() &&
               !std::filesystem::exists(lockedParent + "/Tarvik Meter") &&
               QDir::current().canonicalPath() == Canonical(temp_ / "work");
    }));
}

} // namespace
} // namespace tarvik
