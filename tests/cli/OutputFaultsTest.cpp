// The tool's written files against a disk that fills up and a kill mid-write, through the
// real tool in a child process: the file there before stays whole, nothing is left beside it.
#include "tests/cli/CliFixtures.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvik::cli::test {
namespace {

const std::string kOld = "the export made before";

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class OutputFaults : public testing::Test {
protected:
    void SetUp() override {
        // 300,000 frames: about 6 MB of table, far more than the limits below, and long
        // enough to write that the kill below lands during the writing.
        WriteBytes(folder / "big.wav",
                   MakeWave(44100, 16, 300000, {{4410, 0, 20000}, {4542, 1, -20000}}));
        WriteBytes(folder / "out.txt", kOld);
    }

    // The tool run as `args` in the folder, in a child whose files may grow to `limit` bytes
    // (none when negative) with SIGXFSZ ignored; its standard error goes to `errors`.
    pid_t Start(const std::vector<std::string>& args, std::int64_t limit) {
        return testsupport::StartChild([&] {
            if (::chdir(folder.Path().c_str()) != 0)
                return testsupport::kSetupFailed;
            if (limit >= 0 && !testsupport::LimitFileSize(static_cast<std::uint64_t>(limit)))
                return testsupport::kSetupFailed;
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err < 0 || ::dup2(err, 2) < 0)
                return testsupport::kSetupFailed;
            std::vector<char*> argv{const_cast<char*>(ToolPath())};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(ToolPath(), argv.data());
            return testsupport::kSetupFailed;
        });
    }

    TempFolder folder;
    TempFolder elsewhere;
    std::string errors = elsewhere / "stderr";
};

TEST_F(OutputFaults, AFullDiskFailsTheCommandAndKeepsTheOldFile) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", "big.wav", "out.txt"},
          std::vector<std::string>{"report", "big.wav", "out.txt"}}) {
        SCOPED_TRACE(args[0]);
        // Room for 60 bytes: less than the report, far less than the export.
        EXPECT_EQ(testsupport::WaitForChild(Start(args, 60)), 1);
        EXPECT_EQ(ReadBytes(folder / "out.txt"), kOld);
        EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"big.wav", "out.txt"}));
        const std::string err = ReadBytes(errors);
        EXPECT_EQ(err.rfind("error: Can't create ", 0), 0u) << err;
    }
}

// Whether the process has an unnamed file open in `folder`: its new content being written.
bool WritingUnnamedFileIn(pid_t pid, const std::string& folder) {
    std::error_code error;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        if (target.rfind(folder + "/#", 0) == 0)
            return true;
    }
    return false;
}

TEST_F(OutputFaults, AKillMidWriteKeepsTheOldFileAndLeavesNothing) {
    const std::string real = std::filesystem::canonical(folder.Path()).string();
    const pid_t tool = Start({"export", "big.wav", "out.txt"}, -1);
    ASSERT_GT(tool, 0);
    bool seen = false;
    int status = 0;
    // Until the export is under way (or the tool has ended, which fails the test).
    while (!(seen = WritingUnnamedFileIn(tool, real)) && ::waitpid(tool, &status, WNOHANG) == 0)
        ::sched_yield();
    ASSERT_TRUE(seen) << "the tool ended before it was seen writing";
    ::kill(tool, SIGKILL);
    EXPECT_EQ(testsupport::WaitForChild(tool), 128 + SIGKILL);
    EXPECT_EQ(ReadBytes(folder / "out.txt"), kOld);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"big.wav", "out.txt"}));
    // And the same export, not killed, replaces it.
    EXPECT_EQ(testsupport::WaitForChild(Start({"export", "big.wav", "out.txt"}, -1)), 0);
    EXPECT_EQ(ReadBytes(folder / "out.txt").rfind("t\tx1\tx2\r\n", 0), 0u);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"big.wav", "out.txt"}));
}

} // namespace
} // namespace tarvik::cli::test
