// Listening end to end: a string of shots played continuously into the private PulseAudio
// server's null sink, heard by tarvik-cli listen through the remapped source. Skipped where
// no server is running.
#include "tests/cli/CliFixtures.h"
#include "tests/support/StreamScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <regex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::cli::test {
namespace {

bool PulseAvailable() {
    return std::getenv("TARVIK_NO_PULSE") == nullptr && std::getenv("PULSE_SERVER") != nullptr;
}

const char* Paplay() {
    for (const char* path : {"/usr/bin/paplay", "/bin/paplay"})
        if (::access(path, X_OK) == 0)
            return path;
    return nullptr;
}

constexpr std::uint32_t kRate = 48000;

// The shots played: the frame of each sensor's impulse (-1 for none).
struct PlayedShot {
    std::int64_t first, second;
    const char* speed; // the speed text of the analysis over 1000 mm, null for a miss
};
const PlayedShot kPlayed[] = {
    {48000, 48144, "333.33 m/s"},
    {96000, 96100, "480.00 m/s"},   // with an echo 40 ms later, within the hold-off
    {144000, -1, nullptr},          // one sensor only: a miss
    {192200, 192000, "240.00 m/s"}, // the second sensor first
    {240000, 240096, "500.00 m/s"},
};

// Six seconds: a second of quiet, the shots a second apart, the echo, and quiet after them.
std::string PlayedStream() {
    testsupport::StreamBuilder s(16, kRate, 6.0, 200);
    for (const PlayedShot& shot : kPlayed) {
        s.Impulse(0, static_cast<std::uint64_t>(shot.first), 20000);
        if (shot.second >= 0)
            s.Impulse(1, static_cast<std::uint64_t>(shot.second), 20000);
    }
    s.Shot(96000 + 1920, 96000 + 1920 + 100, 9000);
    return s.WaveFile();
}

std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(n));
    return text;
}

struct Listening {
    pid_t child = -1;
    int out = -1, err = -1;
    std::string errText;
};

// Starts tarvik-cli listen in `cwd` and waits for its "Listening ..." line. With
// `fileSizeLimit`, the tool may write no file beyond that many bytes, as on a full disk.
Listening StartListening(const std::vector<std::string>& args, const std::string& cwd,
                         rlim_t fileSizeLimit = 0) {
    Listening l;
    int outPipe[2], errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0)
        return l;
    l.child = ::fork();
    if (l.child == 0) {
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            ::close(fd);
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        if (fileSizeLimit != 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv{const_cast<char*>(ToolPath()), const_cast<char*>("listen")};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(ToolPath(), argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    l.out = outPipe[0];
    l.err = errPipe[0];
    char chunk[256];
    ssize_t n = 0;
    while (l.errText.find("Listening ...") == std::string::npos &&
           (n = ::read(l.err, chunk, sizeof chunk)) > 0)
        l.errText.append(chunk, static_cast<std::size_t>(n));
    return l;
}

// Ctrl+C, then everything the tool wrote and its exit status.
ToolRun Interrupt(Listening& l) {
    ToolRun run;
    ::kill(l.child, SIGINT);
    run.out = ReadAll(l.out);
    run.err = l.errText + ReadAll(l.err);
    ::close(l.out);
    ::close(l.err);
    int status = 0;
    if (::waitpid(l.child, &status, 0) == l.child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// Everything the tool wrote until it ended by itself, and its exit status. A tool still running
// after `seconds` is interrupted, so that the test fails on its output instead of hanging.
ToolRun WaitForEnd(Listening& l, int seconds) {
    ToolRun run;
    run.err = l.errText;
    bool interrupted = false;
    int open = (l.out >= 0 ? 1 : 0) + (l.err >= 0 ? 1 : 0);
    pollfd fds[2] = {{l.out, POLLIN, 0}, {l.err, POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    for (int waited = 0; open > 0;) {
        if (::poll(fds, 2, 100) == 0 && !interrupted && (waited += 100) >= seconds * 1000) {
            ::kill(l.child, SIGINT);
            interrupted = true;
            run.err += "[the tool did not end by itself]";
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char chunk[4096];
            const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                texts[i]->append(chunk, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    if (::waitpid(l.child, &status, 0) == l.child && WIFEXITED(status) && !interrupted)
        run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        run.err += "[ended by signal " + std::to_string(WTERMSIG(status)) + "]";
    return run;
}

// A signal, then everything the tool wrote and its exit status.
ToolRun Signal(Listening& l, int signal) {
    ::kill(l.child, signal);
    return WaitForEnd(l, 20);
}

// Plays the file into the default output, or into `sink`, and waits until the player has
// ended.
bool Play(const std::string& path, const std::string& sink = {}) {
    const pid_t player = ::fork();
    if (player == 0) {
        const std::string device = "--device=" + sink;
        if (sink.empty())
            ::execl(Paplay(), Paplay(), path.c_str(), nullptr);
        else
            ::execl(Paplay(), Paplay(), device.c_str(), path.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    return ::waitpid(player, &status, 0) == player && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    return lines;
}

// The value of "key" in a flat JSON line: a string without its quotes, or a number's text.
std::string Field(const std::string& line, const std::string& key) {
    const std::regex string("\"" + key + "\":\"([^\"]*)\"");
    const std::regex number("\"" + key + "\":([-0-9.e+]+)");
    std::smatch m;
    if (std::regex_search(line, m, string) || std::regex_search(line, m, number))
        return m[1];
    return {};
}

std::vector<std::string> WaveFiles(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir))
            if (std::string(e->d_name).ends_with(".wav"))
                names.push_back(e->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The range's case: a second of quiet, half a second of a compressor's hiss (sox's whitenoise
// at volume 0.12), 5 ms of quiet, then a shot of two 3 ms 4 kHz bursts 5 ms apart (200 m/s),
// and a second of quiet after it.
std::string NoiseThenShotStream() {
    testsupport::StreamBuilder s(16, kRate, 3.0);
    s.Noise(48000, 24000, 3932);
    const std::uint64_t shot = 72000 + 240;
    s.Tone(0, shot, 144, 4000, 16384).Tone(1, shot + 240, 144, 4000, 16384);
    return s.WaveFile();
}

// One shot at half a second of a two-second stream.
std::string OneShotStream() {
    testsupport::StreamBuilder s(16, kRate, 2.0, 200);
    s.Shot(24000, 24144, 20000);
    return s.WaveFile();
}

std::string StoreBytes(const std::string& folder) {
    return ReadBytes(folder + "/tarvik.dat");
}

class ListenCommand : public testing::Test {
protected:
    void SetUp() override {
        if (!PulseAvailable())
            GTEST_SKIP() << "no PulseAudio server (run under scripts/with-pulseaudio.sh)";
        if (!Paplay())
            GTEST_SKIP() << "paplay is not installed";
        WriteBytes(folder / "played.wav", PlayedStream());
    }
    TempFolder folder;
};

TEST_F(ListenCommand, HearsExactlyTheShotsPlayedInOrderAtTheirFrameDistances) {
    ASSERT_EQ(::mkdir((folder / "waves").c_str(), 0700), 0);
    Listening l = StartListening({"--json", "--bits", "16", "--rate", "48000", "--record",
                                  "--keep-waves", "waves", "--timeout", "30000"},
                                 folder.Path());
    ASSERT_NE(l.errText.find("Listening ... 0 measured, 0 missed"), std::string::npos) << l.errText;
    ASSERT_TRUE(Play(folder / "played.wav"));
    const ToolRun run = Interrupt(l);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), std::size(kPlayed)) << run.out << run.err;
    double firstAt = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const PlayedShot& played = kPlayed[i];
        EXPECT_EQ(Field(lines[i], "shot"), std::to_string(i + 1));
        const double at = std::stod(Field(lines[i], "at"));
        const std::int64_t first =
            played.second >= 0 ? std::min(played.first, played.second) : played.first;
        if (i == 0)
            firstAt = at - static_cast<double>(first) / kRate;
        // The stream's frames, one for one: each shot where it was played.
        EXPECT_NEAR(at - firstAt, static_cast<double>(first) / kRate, 1e-9);
        if (played.speed) {
            EXPECT_EQ(Field(lines[i], "speed"), played.speed);
            EXPECT_EQ(Field(lines[i], "error"), "");
            // The precise figure of the shot's window beside it, as a number.
            EXPECT_NE(lines[i].find(",\"speedPrecise\":"), std::string::npos) << lines[i];
            EXPECT_EQ(lines[i].find(",\"speedPrecise\":null"), std::string::npos) << lines[i];
            // The kept wave is the shot's window; analysed alone it gives the same numbers.
            const std::string kept = Field(lines[i], "file");
            ASSERT_EQ(kept.rfind("waves/shot-", 0), 0u) << kept;
            const ToolRun again =
                RunTool({"analyze", "--json", "--skip", "0", kept}, folder.Path());
            EXPECT_EQ(Field(again.out, "speed"), played.speed) << again.out << again.err;
            EXPECT_EQ(Field(again.out, "t1"), Field(lines[i], "t1"));
            EXPECT_EQ(Field(again.out, "serrTip"), Field(lines[i], "serrTip"));
        } else {
            EXPECT_EQ(Field(lines[i], "error"), "Can't found peak in wave channel");
            EXPECT_EQ(Field(lines[i], "kind"), "warning");
            EXPECT_EQ(Field(lines[i], "speed"), "");
        }
    }
    EXPECT_NE(run.err.find("Listening ended: 4 measured, 1 missed"), std::string::npos) << run.err;
    // Four results in the store, five waves kept (the miss's too).
    EXPECT_EQ(ReadBytes(folder / "tarvik.dat").size(), 4u * 8u);
    EXPECT_EQ(WaveFiles(folder / "waves").size(), 5u);
}

TEST_F(ListenCommand, AWaveThatCannotBeKeptIsToldAndTheListeningGoesOn) {
    // Room for the results on standard output but not for a wave of a shot's window.
    Listening l = StartListening(
        {"--json", "--bits", "16", "--keep-waves", ".", "--timeout", "30000"}, folder.Path(), 4096);
    ASSERT_NE(l.errText.find("Listening ..."), std::string::npos) << l.errText;
    ASSERT_TRUE(Play(folder / "played.wav"));
    const ToolRun run = Interrupt(l);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("error: Can't save the wave of shot 1 as ./shot-"), std::string::npos)
        << run.err;
    // Every shot is still told, the results with their texts.
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), std::size(kPlayed)) << run.out << run.err;
    EXPECT_EQ(Field(lines[0], "speed"), "333.33 m/s");
    EXPECT_EQ(Field(lines[0], "file"), "");
}

TEST_F(ListenCommand, StopsAfterTheResultsAskedFor) {
    Listening l =
        StartListening({"--bits", "16", "--shots", "2", "--timeout", "30000"}, folder.Path());
    ASSERT_NE(l.errText.find("Listening ..."), std::string::npos) << l.errText;
    ASSERT_TRUE(Play(folder / "played.wav"));
    // It ends by itself; a signal sent now could catch it on its way out.
    const ToolRun run = WaitForEnd(l, 20);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("shot 1 ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("shot 2 ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Speed: 480.00 m/s"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("shot 3"), std::string::npos) << run.out;
}

TEST_F(ListenCommand, NoiseIsOneLineAndNeitherStoredNorHidesTheShotAfterIt) {
    WriteBytes(folder / "noise.wav", NoiseThenShotStream());
    Listening l = StartListening({"--json", "--bits", "16", "--rate", "48000", "--record",
                                  "--shots", "1", "--timeout", "30000"},
                                 folder.Path());
    ASSERT_NE(l.errText.find("Listening ..."), std::string::npos) << l.errText;
    ASSERT_TRUE(Play(folder / "noise.wav"));
    const ToolRun run = WaitForEnd(l, 20);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out << run.err;
    EXPECT_EQ(Field(lines[0], "event"), "noise");
    // The stream's times: the shot's first sample above the threshold 0.50502 s after the
    // noise began.
    EXPECT_NEAR(std::stod(Field(lines[1], "at")) - std::stod(Field(lines[0], "at")), 0.50502,
                0.00002);
    EXPECT_NEAR(std::stod(Field(lines[0], "duration")), 0.5, 0.01);
    EXPECT_EQ(Field(lines[0], "kind"), "warning");
    EXPECT_EQ(Field(lines[1], "speed"), "200.00 m/s");
    EXPECT_EQ(Field(lines[1], "shot"), "1");
    EXPECT_NE(run.err.find("Listening ended: 1 measured, 0 missed, 1 not shots"), std::string::npos)
        << run.err;
    // Only the shot is stored.
    EXPECT_EQ(StoreBytes(folder.Path()).size(), 8u);
}

TEST_F(ListenCommand, ShotsCloseTogetherStillEndAfterExactlyTheNumberAskedFor) {
    // Four shots 70 ms apart, most of them delivered in one block of the server's.
    testsupport::StreamBuilder s(16, kRate, 2.0, 200);
    for (std::uint64_t k = 0; k < 4; ++k)
        s.Shot(24000 + 3360 * k, 24000 + 3360 * k + 144, 20000);
    WriteBytes(folder / "close.wav", s.WaveFile());
    Listening l = StartListening({"--json", "--bits", "16", "--record", "--holdoff", "0", "--shots",
                                  "2", "--timeout", "30000"},
                                 folder.Path());
    ASSERT_NE(l.errText.find("Listening ..."), std::string::npos) << l.errText;
    ASSERT_TRUE(Play(folder / "close.wav"));
    const ToolRun run = WaitForEnd(l, 20);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 2u) << run.out;
    EXPECT_NE(run.err.find("Listening ended: 2 measured, 0 missed"), std::string::npos) << run.err;
    EXPECT_EQ(StoreBytes(folder.Path()).size(), 16u);
}

TEST_F(ListenCommand, TermAndHangUpEndItAsCtrlCDoes) {
    WriteBytes(folder / "one.wav", OneShotStream());
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempFolder cwd;
        Listening l = StartListening({"--json", "--bits", "16", "--record", "--timeout", "30000"},
                                     cwd.Path());
        ASSERT_NE(l.errText.find("Listening ..."), std::string::npos) << l.errText;
        ASSERT_TRUE(Play(folder / "one.wav"));
        const ToolRun run = Signal(l, signal);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("[ended by signal"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Listening ended: 1 measured, 0 missed"), std::string::npos)
            << run.err;
        ASSERT_EQ(Lines(run.out).size(), 1u) << run.out;
        EXPECT_EQ(StoreBytes(cwd.Path()).size(), 8u);
    }
}

TEST_F(ListenCommand, AClosedOutputEndsItWithTheShotStored) {
    // As `tarvik-cli listen | head -n 0`: the reader is gone before the first shot.
    Listening l =
        StartListening({"--json", "--bits", "16", "--record", "--timeout", "30000"}, folder.Path());
    ASSERT_NE(l.errText.find("Listening ..."), std::string::npos) << l.errText;
    ::close(l.out);
    l.out = -1;
    ASSERT_TRUE(Play(folder / "played.wav"));
    const ToolRun run = WaitForEnd(l, 20);
    EXPECT_EQ(run.err.find("[ended by signal"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[the tool did not end by itself]"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Listening ended: 1 measured, 0 missed"), std::string::npos) << run.err;
    EXPECT_EQ(StoreBytes(folder.Path()).size(), 8u);
}

TEST(ListenWaveFolder, AFolderThatCannotTakeTheWavesIsToldBeforeListening) {
    TempFolder folder;
    WriteBytes(folder / "file", "x");
    struct Case {
        const char* folder;
        const char* reason;
    };
    const Case cases[] = {{"missing", "No such file or directory"}, {"file", "Not a directory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const ToolRun run = RunTool({"listen", "--keep-waves", c.folder}, folder.Path());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(std::string("error: Can't keep the shots' waves in ") + c.folder +
                               ": " + c.reason),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find("Listening ..."), std::string::npos) << run.err;
    }
}

// The private server stopped (SIGSTOP) for the length of a test, and continued whatever the
// test's outcome: a server that takes connections and answers nothing, as a hung one does.
class StoppedServer {
public:
    StoppedServer() {
        if (const char* pid = std::getenv("TARVIK_PULSE_PID"))
            server_ = static_cast<pid_t>(std::atoi(pid));
    }
    ~StoppedServer() { Continue(); }
    StoppedServer(const StoppedServer&) = delete;
    StoppedServer& operator=(const StoppedServer&) = delete;
    bool Known() const { return server_ > 0; }
    bool Stop() { return stopped_ = ::kill(server_, SIGSTOP) == 0; }
    void Continue() {
        if (stopped_)
            ::kill(server_, SIGCONT);
        stopped_ = false;
    }

private:
    pid_t server_ = -1;
    bool stopped_ = false;
};

// What the tool wrote on standard output up to its first line, waiting `ms` at most.
std::string FirstLine(Listening& l, int ms) {
    std::string text;
    pollfd fd{l.out, POLLIN, 0};
    for (int waited = 0; text.find('\n') == std::string::npos && waited < ms; waited += 100) {
        if (::poll(&fd, 1, 100) <= 0)
            continue;
        char chunk[4096];
        const ssize_t n = ::read(l.out, chunk, sizeof chunk);
        if (n <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
}

// A server that stops answering while the tool listens keeps the stream open and sends
// nothing: a few seconds later listening ends with a message, the shot before it shown and
// stored, the summary given.
TEST_F(ListenCommand, AServerThatStopsDeliveringEndsListeningWithTheResultsKept) {
    StoppedServer server;
    if (!server.Known())
        GTEST_SKIP() << "the private server's process is not known";
    WriteBytes(folder / "one.wav", OneShotStream());
    Listening l =
        StartListening({"--json", "--bits", "16", "--record", "--timeout", "60000"}, folder.Path());
    ASSERT_NE(l.errText.find("Listening ..."), std::string::npos) << l.errText;
    ASSERT_TRUE(Play(folder / "one.wav"));
    const std::string first = FirstLine(l, 5000);
    ASSERT_EQ(Field(first, "speed"), "333.33 m/s") << first;
    ASSERT_TRUE(server.Stop());
    const auto start = std::chrono::steady_clock::now();
    ToolRun run = WaitForEnd(l, 30);
    const auto took = std::chrono::steady_clock::now() - start;
    server.Continue();
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("error: The sound input delivered nothing for 5."), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Listening ended: 1 measured, 0 missed"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing after the shot";
    EXPECT_EQ(StoreBytes(folder.Path()).size(), 8u);
    EXPECT_LT(took, std::chrono::seconds(15));
}

// A server that takes the connection and never answers would hold Qt's audio layer for half a
// minute before the listening could start; it is asked first, and refused within seconds with
// a message.
TEST_F(ListenCommand, AServerThatNeverAnswersIsRefusedWithAMessage) {
    StoppedServer server;
    if (!server.Known())
        GTEST_SKIP() << "the private server's process is not known";
    ASSERT_TRUE(server.Stop());
    const auto start = std::chrono::steady_clock::now();
    const ToolRun run = RunTool({"listen", "--bits", "16", "--timeout", "60000"}, folder.Path());
    const auto took = std::chrono::steady_clock::now() - start;
    server.Continue();
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("the sound server cannot be reached: no answer\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("error: The sound server does not answer, so listening cannot start"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    // The ask's five seconds, and room for a loaded machine.
    EXPECT_LT(took, std::chrono::seconds(10));
}

// What pactl printed, its last newline taken off; empty when it failed.
std::string Pactl(const std::string& args) {
    std::string text;
    if (FILE* pipe = ::popen(("pactl " + args + " 2>/dev/null").c_str(), "r")) {
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, pipe))
            text += chunk;
        if (::pclose(pipe) != 0)
            return {};
    }
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// A second input beside the server's own: a null sink whose monitor is remapped as
// tarvik_mic2, which the test may make the default input or take away. The server is left as
// it was.
class SecondInput : public ListenCommand {
protected:
    void SetUp() override {
        ListenCommand::SetUp();
        if (IsSkipped())
            return;
        sinkModule =
            Pactl("load-module module-null-sink sink_name=tarvik_sink2 rate=48000 channels=2");
        sourceModule = Pactl("load-module module-remap-source source_name=tarvik_mic2 "
                             "master=tarvik_sink2.monitor channels=2");
        ASSERT_FALSE(sinkModule.empty());
        ASSERT_FALSE(sourceModule.empty());
        WriteBytes(folder / "one.wav", OneShotStream());
    }
    void TearDown() override {
        Pactl("set-default-source tarvik_mic");
        if (!sourceModule.empty())
            Pactl("unload-module " + sourceModule);
        if (!sinkModule.empty())
            Pactl("unload-module " + sinkModule);
    }
    std::string sinkModule, sourceModule;
};

TEST_F(SecondInput, TheServersDefaultInputIsListedAndHeard) {
    Pactl("set-default-source tarvik_mic2");
    ASSERT_EQ(Pactl("get-default-source"), "tarvik_mic2");
    const ToolRun devices = RunTool({"devices"}, folder.Path());
    ASSERT_EQ(devices.status, 0) << devices.err;
    const std::vector<std::string> lines = Lines(devices.out);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.starts_with("tarvik_mic\t") && !l.ends_with("\tdefault");
                           }),
              lines.end())
        << devices.out;
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.starts_with("tarvik_mic2\t") && l.ends_with("\tdefault");
                           }),
              lines.end())
        << devices.out;

    // A shot into the other input's sink is not heard; one into the default input's is.
    Listening l = StartListening({"--json", "--bits", "16", "--timeout", "30000"}, folder.Path());
    ASSERT_NE(l.errText.find("Listening ..."), std::string::npos) << l.errText;
    ASSERT_TRUE(Play(folder / "one.wav", "tarvik_sink"));
    ASSERT_TRUE(Play(folder / "one.wav", "tarvik_sink2"));
    const ToolRun run = Interrupt(l);
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Lines(run.out).size(), 1u) << run.out << run.err;
    EXPECT_EQ(Field(Lines(run.out)[0], "speed"), "333.33 m/s");
}

TEST_F(SecondInput, DeviceChoosesTheInputByNameAndAnUnknownNameIsRefused) {
    Listening l = StartListening(
        {"--json", "--bits", "16", "--device", "tarvik_mic2", "--timeout", "30000"}, folder.Path());
    ASSERT_NE(l.errText.find("Listening ..."), std::string::npos) << l.errText;
    ASSERT_TRUE(Play(folder / "one.wav", "tarvik_sink"));
    ASSERT_TRUE(Play(folder / "one.wav", "tarvik_sink2"));
    const ToolRun run = Interrupt(l);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 1u) << run.out << run.err;

    for (const char* verb : {"listen", "record"}) {
        SCOPED_TRACE(verb);
        std::vector<std::string> args{verb, "--device", "nosuch"};
        if (std::string(verb) == "record")
            args.push_back("out.wav");
        const ToolRun refused = RunTool(args, folder.Path());
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("the sound server has no input named nosuch"), std::string::npos)
            << refused.err;
    }
}

// The server moves a stream whose input goes away to another input; listening ends instead,
// naming the input, with the shot heard before kept in the store.
TEST_F(SecondInput, AnInputThatGoesAwayEndsListeningWithTheResultsKept) {
    Listening l = StartListening(
        {"--json", "--bits", "16", "--record", "--device", "tarvik_mic2", "--timeout", "30000"},
        folder.Path());
    ASSERT_NE(l.errText.find("Listening ..."), std::string::npos) << l.errText;
    ASSERT_TRUE(Play(folder / "one.wav", "tarvik_sink2"));
    Pactl("unload-module " + sourceModule);
    sourceModule.clear();
    const ToolRun run = WaitForEnd(l, 20);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("the input tarvik_mic2 (Remapped Monitor of Null Output) went away"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("error: The sound device stopped, so listening has ended"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Listening ended: 1 measured, 0 missed"), std::string::npos) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 1u) << run.out;
    EXPECT_EQ(StoreBytes(folder.Path()).size(), 8u);
}

// The server moves the recording to another input when asked to, or when the default input
// changes under a listening on it; the shots would come from another input, so listening ends,
// naming both, with the shot heard before kept.
TEST_F(SecondInput, AnInputTheServerMovesTheRecordingFromEndsListeningWithTheResultsKept) {
    struct Case {
        const char* what;
        const char* device; // listened to; null: the server's default
        const char* from;
        const char* sink;
        const char* to;
    };
    const Case cases[] = {
        {"moved by pactl", "tarvik_mic2", "tarvik_mic2", "tarvik_sink2", "tarvik_mic"},
        {"the default input changed", nullptr, "tarvik_mic", "tarvik_sink", "tarvik_mic2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder here;
        WriteBytes(here / "one.wav", OneShotStream());
        std::vector<std::string> args{"--json", "--bits", "16", "--record", "--timeout", "30000"};
        if (c.device) {
            args.push_back("--device");
            args.push_back(c.device);
        }
        Listening l = StartListening(args, here.Path());
        ASSERT_NE(l.errText.find("Listening ..."), std::string::npos) << l.errText;
        ASSERT_TRUE(Play(here / "one.wav", c.sink));
        const std::string first = FirstLine(l, 5000);
        ASSERT_EQ(Field(first, "speed"), "333.33 m/s") << first;
        if (c.device) {
            // The tool's stream: the one a client owns, the remapped sources' own have none.
            std::string index;
            for (const std::string& line : Lines(Pactl("list short source-outputs") + "\n"))
                if (line.find("protocol-native.c") != std::string::npos)
                    index = line.substr(0, line.find('\t'));
            ASSERT_FALSE(index.empty());
            Pactl("move-source-output " + index + " " + c.to);
        } else {
            Pactl(std::string("set-default-source ") + c.to);
        }
        ToolRun run = WaitForEnd(l, 20);
        run.out = first + run.out;
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(std::string("the sound server moved the recording from the input ") +
                               c.from + " (Remapped Monitor of Null Output) to " + c.to +
                               "; the recording stopped"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("error: The sound device stopped, so listening has ended"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("Listening ended: 1 measured, 0 missed"), std::string::npos)
            << run.err;
        EXPECT_EQ(Lines(run.out).size(), 1u) << run.out;
        EXPECT_EQ(StoreBytes(here.Path()).size(), 8u);
        Pactl("set-default-source tarvik_mic");
    }
}

// A recording whose input goes away ends at once and keeps what it has.
TEST_F(SecondInput, AnInputThatGoesAwayEndsARecordingWithTheWaveKept) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::usleep(1500000);
        ::execlp("pactl", "pactl", "unload-module", sourceModule.c_str(), nullptr);
        ::_exit(127);
    }
    const ToolRun run = RunTool(
        {"record", "--device", "tarvik_mic2", "--timeout", "20000", "out.wav"}, folder.Path());
    int status = 0;
    ::waitpid(child, &status, 0);
    sourceModule.clear();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("the input tarvik_mic2 (Remapped Monitor of Null Output) went away"),
              std::string::npos)
        << run.err;
    // Saved with what came before: well short of the 20 s asked for.
    const ToolRun info = RunTool({"info", "out.wav"}, folder.Path());
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out.find("(20000 ms)"), std::string::npos) << info.out;
}

} // namespace
} // namespace tarvik::cli::test
