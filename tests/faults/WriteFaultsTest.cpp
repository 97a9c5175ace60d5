// Every command that writes a file the user chose, against a disk that fills up, a file it may
// not write, a folder that is gone and a file another copy holds: the outcome is a failure,
// never success, and a file it could not open keeps its content.
#include "core/File.h"
#include "core/MeasurementState.h"
#include "core/Progress.h"
#include "history/ResultsReport.h"
#include "tests/faults/ProcessHelpers.h"
#include "wavefile/TextExport.h"
#include "wavefile/WaveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarvik::faults {
namespace {

// A 16-bit stereo wave of 64 KiB: far more than the file size limits below.
MeasurementState SomeWave() {
    MeasurementState state;
    state.header.nChannels = 2;
    state.header.wBitsPerSample = 16;
    state.header.nSamplesPerSec = 44100;
    state.header.nAvgBytesPerSec = 176400;
    state.header.nBlockAlign = 4;
    constexpr std::uint32_t kBytes = 64 * 1024;
    state.AllocateWave(kBytes);
    for (std::uint32_t i = 0; i < kBytes; ++i)
        state.SampleData()[i] = static_cast<std::uint8_t>(i * 7);
    state.SetDataLength(kBytes);
    return state;
}

// One writing command: true when it reported success for `path`. `room` is a file size limit
// well below what the command writes.
struct WriteCommand {
    const char* name;
    std::uint64_t room;
    std::function<bool(const std::string& path)> succeeds;
};

std::ostream& operator<<(std::ostream& os, const WriteCommand& c) {
    return os << c.name;
}

const WriteCommand kCommands[] = {
    {"SaveWave", 1000,
     [](const std::string& path) {
         MeasurementState state = SomeWave();
         return SaveWave(path, state) == SaveResult::Saved;
     }},
    {"ExportWave", 1000,
     [](const std::string& path) {
         MeasurementState state = SomeWave();
         SilentProgress progress;
         return ExportWave(path, state, progress) == ExportResult::Exported;
     }},
    {"WriteReport", 100,
     [](const std::string& path) {
         const ReportFields fields{"0.10000",    "0.10299",        "0.000023",        "5.06",
                                   "334.09 m/s", "83% -  100 m/s", "Izh-61 - 120 m/s"};
         return WriteReport(path, fields, 962625780) == ReportResult::Written;
     }},
};

const std::string kOldContent = "the user's earlier file";

class WriteFaults : public ::testing::TestWithParam<WriteCommand> {
protected:
    ScratchFolder folder_;
    std::string target_ = folder_ / "target";
};

TEST_P(WriteFaults, SucceedsOnAHealthyDisk) {
    EXPECT_TRUE(GetParam().succeeds(target_));
    EXPECT_GT(FileSize(target_), GetParam().room);
}

TEST_P(WriteFaults, AFullDeviceIsAFailure) {
    EXPECT_FALSE(GetParam().succeeds("/dev/full"));
}

TEST_P(WriteFaults, RunningOutOfRoomMidwayIsAFailure) {
    const auto& command = GetParam();
    const int code = RunInChild([&] {
        if (!LimitFileSize(command.room))
            return kSetupFailed;
        return command.succeeds(target_) ? 1 : 0;
    });
    EXPECT_EQ(code, 0) << "1: reported success with a truncated file";
    EXPECT_LE(FileSize(target_), command.room);
}

TEST_P(WriteFaults, AFileItMayNotWriteIsRefusedAndKept) {
    WriteBytes(target_, kOldContent);
    ::chmod(target_.c_str(), 0644);
    const auto& command = GetParam();
    const int code = RunInChild([&] {
        if (!BecomeNobody())
            return kSetupFailed;
        return command.succeeds(target_) ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(target_), kOldContent);
}

TEST_P(WriteFaults, AFolderThatVanishedIsAFailure) {
    const std::string gone = folder_ / "gone";
    ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    EXPECT_FALSE(GetParam().succeeds(gone + "/target"));
    EXPECT_FALSE(PathExists(gone));
}

TEST_P(WriteFaults, AFileHeldByAnotherCopyIsRefusedAndKept) {
    WriteBytes(target_, kOldContent);
    File otherCopy;
    ASSERT_TRUE(otherCopy.Open(target_, File::Mode::Read));
    EXPECT_FALSE(GetParam().succeeds(target_));
    EXPECT_EQ(ReadBytes(target_), kOldContent);
}

// The writer ends itself with SIGKILL at the n-th change it makes on disk.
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

TEST_P(WriteFaults, AKillAtAnyStepLeavesTheOldFileWholeAndNothingThatStays) {
    const auto& command = GetParam();
    ASSERT_EQ(RunInChild([&] { return command.succeeds(target_) ? 0 : 1; }), 0);
    const std::string written = ReadBytes(target_);
    int kills = 0;
    int leftovers = 0;
    for (int n = 1; n < 200; ++n) {
        SCOPED_TRACE(n);
        WriteBytes(target_, kOldContent);
        const int status = RunInChild([&] {
            faultsLeft = n;
            SetFaultHook(KillAtZero);
            return command.succeeds(target_) ? 0 : 1;
        });
        // Killed between naming the new content and the rename, the writer leaves that name;
        // the next writer of the file removes it before it writes.
        if (Names(folder_.Path()).size() > 1) {
            ++leftovers;
            WholeFileWriter next;
            ASSERT_TRUE(next.Open(target_));
        }
        EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"target"});
        const std::string now = ReadBytes(target_);
        if (status != 128 + SIGKILL) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(now, written);
            EXPECT_GE(kills, 3) << "the command made too few changes to be tested";
            EXPECT_LE(leftovers, 1) << "only the moment before the rename leaves a name";
            return;
        }
        ++kills;
        EXPECT_TRUE(now == kOldContent || now == written) << now.size() << " bytes";
    }
    ADD_FAILURE() << "the command never ended by itself";
}

TEST_P(WriteFaults, RunningOutOfRoomKeepsTheOldFileWholeAndLeavesNothingBeside) {
    const auto& command = GetParam();
    WriteBytes(target_, kOldContent);
    const int code = RunInChild([&] {
        if (!LimitFileSize(command.room))
            return kSetupFailed;
        return command.succeeds(target_) ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(target_), kOldContent);
    EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"target"});
}

// A file anyone may write, in a folder the writer may not write: in-place writing would have
// changed it, a replacement cannot be made beside it.
TEST_P(WriteFaults, AFolderItMayNotWriteIsAFailureAndTheFileKept) {
    WriteBytes(target_, kOldContent);
    ::chmod(target_.c_str(), 0666);
    const auto& command = GetParam();
    const int code = RunInChild([&] {
        if (!BecomeNobody())
            return kSetupFailed;
        return command.succeeds(target_) ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(target_), kOldContent);
    EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"target"});
}

TEST_P(WriteFaults, AFifoOrADeviceIsRefusedAndLeftAsItIs) {
    const std::string fifo = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Refused at once: a FIFO without a reader would keep the command waiting.
    EXPECT_FALSE(GetParam().succeeds(fifo));
    EXPECT_FALSE(GetParam().succeeds("/dev/null"));
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"pipe"});
}

INSTANTIATE_TEST_SUITE_P(Commands, WriteFaults, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik::faults
