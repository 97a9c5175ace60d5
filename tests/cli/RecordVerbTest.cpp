// Recording end to end through the private PulseAudio server of scripts/with-pulseaudio.sh;
// skipped where no server is running.
#include "tests/cli/CliFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::cli::test {
namespace {

bool PulseAvailable() {
    return std::getenv("TARVIK_NO_PULSE") == nullptr && std::getenv("PULSE_SERVER") != nullptr;
}

std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

class RecordCommand : public testing::Test {
protected:
    void SetUp() override {
        if (!PulseAvailable())
            GTEST_SKIP() << "no PulseAudio server (run under scripts/with-pulseaudio.sh)";
    }
    TempFolder folder;
};

// No server needed: the one asked for is not there.
TEST(RecordWithoutServer, TheMessageStaysAndTheReasonGoesToStandardError) {
    TempFolder folder;
    const char* old = std::getenv("PULSE_SERVER");
    const std::string kept = old ? old : "";
    ::setenv("PULSE_SERVER", "tcp:127.0.0.1:1", 1); // nothing listens on port 1
    const ToolRun run = RunTool({"record", "--timeout", "100", "shot.wav"}, folder.Path());
    if (old)
        ::setenv("PULSE_SERVER", kept.c_str(), 1);
    else
        ::unsetenv("PULSE_SERVER");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("error: Can't set audio params for recording device\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Tarvik Meter: sound input: no default input device: the sound server "
                           "cannot be reached: Connection refused\n"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.wav"));
}

TEST_F(RecordCommand, RecordsUntilTheTimeOutAndSavesTheWave) {
    const ToolRun run =
        RunTool({"record", "--bits", "16", "--rate", "48000", "--timeout", "500", "shot.wav"},
                folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Recording wave ...\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("error:"), std::string::npos) << run.err;
    const std::string wave = ReadBytes(folder / "shot.wav");
    // 16-bit stereo at 48000 Hz for 500 ms: 96,000 sample bytes, the file D + 128 bytes.
    ASSERT_EQ(wave.size(), 96128u);
    EXPECT_EQ(Le(wave, 22, 2), 2u);
    EXPECT_EQ(Le(wave, 24, 4), 48000u);
    EXPECT_EQ(Le(wave, 28, 4), 192000u);
    EXPECT_EQ(Le(wave, 34, 2), 16u);
    EXPECT_EQ(Le(wave, 40, 4), 96000u);
    EXPECT_EQ(RunTool({"info", "shot.wav"}, folder.Path()).out,
              "PCM 48000 Hz 16 bit 2 channels (500 ms)\n");
}

TEST_F(RecordCommand, InterruptEndsTheRecordingEarlyAndKeepsIt) {
    int errPipe[2];
    ASSERT_EQ(::pipe(errPipe), 0);
    const std::string out = folder / "early.wav";
    const std::string shown = folder / "stdout";
    const pid_t child = ::fork();
    if (child == 0) {
        const int stdoutFile = ::open(shown.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(stdoutFile, STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        ::execl(ToolPath(), ToolPath(), "record", "--timeout", "60000", out.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(errPipe[1]);
    // The status line "Recording wave ..." tells that the capture runs; then Ctrl+C.
    std::string err;
    char chunk[256];
    ssize_t n = 0;
    while (err.find("Recording wave ...\n") == std::string::npos &&
           (n = ::read(errPipe[0], chunk, sizeof chunk)) > 0)
        err.append(chunk, static_cast<std::size_t>(n));
    ASSERT_NE(err.find("Recording wave ...\n"), std::string::npos) << err;
    ::kill(child, SIGINT);
    while ((n = ::read(errPipe[0], chunk, sizeof chunk)) > 0)
        err.append(chunk, static_cast<std::size_t>(n));
    ::close(errPipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    const std::string wave = ReadBytes(out);
    // 8-bit stereo at 48000 Hz: a full minute would be 5,760,000 bytes.
    ASSERT_GE(wave.size(), 128u);
    EXPECT_LT(wave.size(), 5760128u);
    EXPECT_EQ(Le(wave, 40, 4), wave.size() - 128);
    EXPECT_EQ(Le(wave, 34, 2), 8u);
    EXPECT_EQ(ReadBytes(shown).rfind("PCM 48000 Hz 8 bit 2 channels (", 0), 0u);
}

TEST_F(RecordCommand, AWaveThatCannotBeSavedIsTheSavesError) {
    const ToolRun run =
        RunTool({"record", "--timeout", "100", folder / "gone/shot.wav"}, folder.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("error: Can't save wave file\n"), std::string::npos) << run.err;
}

// A server that takes the connection and never answers (stopped, as PipeWire without its
// session manager behaves) blocks Qt's audio layer; the recording still ends at the end of its
// grace, with a message.
TEST_F(RecordCommand, AServerThatDoesNotAnswerEndsTheRecordingWithinItsGrace) {
    const char* pid = std::getenv("TARVIK_PULSE_PID");
    if (!pid)
        GTEST_SKIP() << "the private server's process is not known";
    const pid_t server = static_cast<pid_t>(std::atoi(pid));
    ASSERT_EQ(::kill(server, SIGSTOP), 0);
    const auto start = std::chrono::steady_clock::now();
    const ToolRun run = RunTool({"record", "--timeout", "200", "out.wav"}, folder.Path());
    const auto took = std::chrono::steady_clock::now() - start;
    ::kill(server, SIGCONT);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("error: the sound input delivered nothing in time"), std::string::npos)
        << run.err;
    // The time-out, the grace of 10 s and the watchdog's margin of 2 s, and no more.
    EXPECT_LT(took, std::chrono::milliseconds(200 + 10000 + 2000 + 3000));
}

} // namespace
} // namespace tarvik::cli::test
