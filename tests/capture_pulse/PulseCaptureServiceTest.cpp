// The sound server's own capture service against real servers: the private one of
// scripts/with-pulseaudio.sh for what it refuses and how it streams, and one of each test's own
// for what may not happen to the shared one (a server killed, stopped, an input taken away).
// Skipped without a server or the pulseaudio program.
#include "capture_pulse/PulseCaptureService.h"
#include "capture/CaptureSizing.h"
#include "capture_pulse/SoundServerCheck.h"
#include "capture_qt/ListeningCaptureService.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::test {
namespace {

using namespace std::chrono_literals;

// The variable TARVIK_NO_PULSE turns these tests off even where a server address is set.
bool SharedServer() {
    return std::getenv("TARVIK_NO_PULSE") == nullptr && std::getenv("PULSE_SERVER") != nullptr;
}

// What the service hands its sink, and from which thread.
class Sink : public BlockSink {
public:
    // Keeps the size and the calling thread but not the bytes. The lock is needed because the
    // service calls this from its own thread while the test reads.
    void TakeBlock(const std::uint8_t*, std::size_t size) override {
        std::lock_guard lock(mutex_);
        sizes.push_back(size);
        threads.push_back(std::this_thread::get_id());
        changed_.notify_all();
    }
    void StreamEnded() override {
        std::lock_guard lock(mutex_);
        ++ended;
        changed_.notify_all();
    }
    void Beat() override {
        std::lock_guard lock(mutex_);
        ++beats;
        changed_.notify_all();
    }
    // Waits up to `time` for `done`, under the sink's lock.
    template <typename Done> bool WaitFor(std::chrono::milliseconds time, Done done) {
        // The condition runs with the lock held, so it must read the fields directly; calling
        // Blocks or Beats from it would lock the same mutex twice. The result is the condition's
        // last value, false if the time ran out.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, time, [&] { return done(*this); });
    }
    // For reading from the test's thread while blocks may still be arriving.
    std::size_t Blocks() {
        std::lock_guard lock(mutex_);
        return sizes.size();
    }
    int Beats() {
        std::lock_guard lock(mutex_);
        return beats;
    }

    std::vector<std::size_t> sizes;
    std::vector<std::thread::id> threads;
    int ended = 0;
    int beats = 0;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

// What the code under test writes on standard error while it lives.
class StandardError {
public:
    // Redirects the descriptor and not just the stream, so text written by libraries is caught
    // too. The flush first sends earlier output to where it belonged.
    StandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        std::FILE* file = std::tmpfile();
        file_ = file;
        ::dup2(::fileno(file), STDERR_FILENO);
    }
    ~StandardError() { Restore(); }
    // Ends the redirection before reading, so only the text up to the first call is caught.
    std::string Text() {
        Restore();
        std::string text;
        // The duplicated descriptor shares its file position with this one, so after the writes
        // the position is at the end.
        std::rewind(file_);
        char chunk[512];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, file_)) > 0)
            text.append(chunk, n);
        return text;
    }

private:
    // Called by both Text and the destructor; saved_ at -1 makes the second call do nothing.
    void Restore() {
        if (saved_ < 0)
            return;
        // Must come before the descriptor is switched back, or text still buffered would go to the
        // real standard error.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

// A server of the test's own, set up as scripts/with-pulseaudio.sh sets up the shared one,
// which this process talks to while it lives.
class OwnServer {
public:
    // Returns with up_ still false when the program or the directory cannot be had, and
    // OwnServerTest then skips.
    OwnServer() {
        if (::access("/usr/bin/pulseaudio", X_OK) != 0)
            return;
        char pattern[] = "/tmp/tarvik-own-pulse.XXXXXX";
        if (!::mkdtemp(pattern))
            return;
        dir_ = pattern;
        std::filesystem::create_directories(dir_ + "/pulse");
        std::filesystem::create_directories(dir_ + "/state");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the server is started. The null sink gives a source of silence, and the remap
        // module presents its monitor as an ordinary input, because the service refuses monitors.
        std::ofstream(dir_ + "/default.pa")
            << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << dir_
            << "/pulse/native\n"
            << "load-module module-null-sink sink_name=tarvik_sink rate=48000 channels=2\n"
            << "load-module module-remap-source source_name=tarvik_mic "
               "master=tarvik_sink.monitor channels=2\n"
            << "set-default-sink tarvik_sink\nset-default-source tarvik_mic\n";
        // The child changes only its own environment before it becomes the server, so the parent's
        // runtime paths stay as they were.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
            ::setenv("PULSE_RUNTIME_PATH", (dir_ + "/pulse").c_str(), 1);
            ::setenv("PULSE_STATE_PATH", (dir_ + "/state").c_str(), 1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            const std::string config = dir_ + "/default.pa";
            ::execl("/usr/bin/pulseaudio", "pulseaudio", "-n", "--daemonize=no",
                    "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no", "--system=false",
                    "--disable-shm=true", "-F", config.c_str(), nullptr);
            ::_exit(127);
        }
        // Copied into a string, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv("PULSE_SERVER"))
            oldAddress_ = old;
        address_ = "unix:" + dir_ + "/pulse/native";
        ::setenv("PULSE_SERVER", address_.c_str(), 1);
        // Up to 100 rounds with pauses of 100 ms, so at least ten seconds pass before giving up.
        for (int round = 0; round < 100 && !up_; ++round) {
            // The socket file is looked for first; without it the server is not asked at all.
            up_ = std::filesystem::exists(dir_ + "/pulse/native") && SoundServerProblem().empty();
            if (!up_)
                std::this_thread::sleep_for(100ms);
        }
    }
    ~OwnServer() {
        // Continue must come before Kill, which sets pid_ to -1: kill would take that as every
        // process it may signal. The directory is removed last, once the server has been reaped
        // and no longer writes there.
        Continue();
        Kill();
        if (oldAddress_)
            ::setenv("PULSE_SERVER", oldAddress_->c_str(), 1);
        else
            ::unsetenv("PULSE_SERVER");
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }
    // A copy would kill the same process and remove the same directory a second time.
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    bool Up() const { return up_; }
    // Waits for the process after the signal, so the server is really gone on return and leaves no
    // zombie. A second call does nothing.
    void Kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Freezes the server with its connections still open, so the client sees silence and not a
    // failure as it does after Kill.
    void Stop() { stopped_ = pid_ > 0 && ::kill(pid_, SIGSTOP) == 0; }
    void Continue() {
        if (stopped_)
            ::kill(pid_, SIGCONT);
        stopped_ = false;
    }
    // What pactl printed for `args` on this server, its last newline taken off.
    std::string Pactl(const std::string& args) const {
        // The error output is dropped, so a command that fails usually gives an empty string. For
        // load-module the text is the module's index, which unload-module takes.
        std::string text;
        const std::string command = "PULSE_SERVER=" + address_ + " pactl " + args + " 2>/dev/null";
        if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
            char chunk[256];
            while (std::fgets(chunk, sizeof chunk, pipe))
                text += chunk;
            ::pclose(pipe);
        }
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

private:
    std::string dir_, address_;
    std::optional<std::string> oldAddress_;
    pid_t pid_ = -1;
    bool up_ = false;
    bool stopped_ = false;
};

struct NoNotice : CaptureNotice {
    void PostCaptureDone() override {}
};

// Opens and starts `service` on 16-bit 48 kHz with `sink`, and waits for its first block.
void StartStreaming(PulseCaptureService& service, Sink& sink) {
    // Static, so that the reference given to Open stays valid after this function returns.
    static NoNotice notice;
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_EQ(service.Open(MakeCaptureFormat(16, 48000), notice), kCaptureOk);
    ASSERT_EQ(service.AddStream(sink), kCaptureOk);
    ASSERT_EQ(service.Start(), kCaptureOk);
    ASSERT_TRUE(sink.WaitFor(5000ms, [](Sink& s) { return !s.sizes.empty(); }));
}

class PulseCaptureServiceTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running.
    void SetUp() override {
        if (!SharedServer())
            GTEST_SKIP() << "no PulseAudio server (run under scripts/with-pulseaudio.sh)";
    }
    PulseCaptureService service;
    NoNotice notice;
};

TEST_F(PulseCaptureServiceTest, RefusesWhatItCannotRecordAndSaysWhy) {
    struct Case {
        const char* what;
        CaptureFormat format;
        const char* input;
        int result;
        const char* line; // on standard error; null for none
    };
    // Only the channel count is changed, so the block size and byte rate still describe stereo.
    CaptureFormat mono = MakeCaptureFormat(16, 48000);
    mono.nChannels = 1;
    // The first two are refused without a line on standard error, while the others must say why.
    // An empty input name means the server's default, which is tarvik_mic in the third case.
    const Case cases[] = {
        {"12 bits", MakeCaptureFormat(12, 48000), "", kCaptureBadFormat, nullptr},
        {"mono", mono, "", kCaptureBadFormat, nullptr},
        {"a rate the server does not take", MakeCaptureFormat(16, 4000000), "", kCaptureBadFormat,
         "Tarvik Meter: sound input: the input tarvik_mic does not take the format: the sound "
         "server answers, so the device itself refused"},
        {"an unknown input", MakeCaptureFormat(16, 48000), "nosuch", kCaptureBadDevice,
         "Tarvik Meter: sound input: the sound server has no input named nosuch\n"},
        {"an output's monitor", MakeCaptureFormat(16, 48000), "tarvik_sink.monitor",
         kCaptureBadDevice,
         "Tarvik Meter: sound input: the sound server has no input named tarvik_sink.monitor\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The choice takes effect at the next Open, so it is made before each one.
        service.ChooseInput(c.input);
        StandardError err;
        EXPECT_EQ(service.Open(c.format, notice), c.result);
        // Read right after Open, so the text holds nothing from the calls that follow.
        const std::string text = err.Text();
        if (c.line)
            EXPECT_NE(text.find(c.line), std::string::npos) << text;
        else
            EXPECT_EQ(text, "");
        // A refused Open must leave the service closed, ready for the next case.
        EXPECT_EQ(service.Start(), kCaptureInvalidHandle);
    }
    // It streams only: a buffer to fill is refused, on an open device too.
    service.ChooseInput("");
    std::uint8_t byte = 0;
    CaptureBuffer buffer{&byte, 1};
    // Not open yet, so the handle is at fault; once the device is open, the same buffer is refused
    // as a parameter instead.
    EXPECT_EQ(service.Prepare(buffer), kCaptureInvalidHandle);
    ASSERT_EQ(service.Open(MakeCaptureFormat(8, 44100), notice), kCaptureOk);
    // The refused second Open leaves the first one standing, as the next two results show: they
    // complain of the buffer and not of the handle.
    EXPECT_EQ(service.Open(MakeCaptureFormat(8, 44100), notice), kCaptureAllocated);
    EXPECT_EQ(service.Prepare(buffer), kCaptureInvalidParam);
    EXPECT_EQ(service.AddBuffer(buffer), kCaptureInvalidParam);
    service.Close();
}

// The whole point of the service: 50 ms fragments, each handed over once, on one thread of its
// own; nothing after RemoveStream; every width and rate as asked.
TEST_F(PulseCaptureServiceTest, StreamsFragmentsOfFiftyMillisecondsOnAThreadOfItsOwn) {
    struct Case {
        int bits, rate;
    };
    for (const Case c : {Case{16, 48000}, Case{8, 44100}}) {
        SCOPED_TRACE(c.bits);
        Sink sink;
        ASSERT_EQ(service.Open(MakeCaptureFormat(c.bits, c.rate), notice), kCaptureOk);
        ASSERT_EQ(service.AddStream(sink), kCaptureOk);
        ASSERT_EQ(service.Start(), kCaptureOk);
        // Bytes in one second of stereo: 48000 * 16 / 8 * 2 = 192,000 for the first case and 44100
        // * 8 / 8 * 2 = 88,200 for the second.
        const std::size_t second = static_cast<std::size_t>(c.rate) * c.bits / 8 * 2;
        // Two seconds of sound give about forty fragments to judge by, and ten seconds are allowed
        // for them to arrive.
        ASSERT_TRUE(sink.WaitFor(10000ms, [&](Sink& s) {
            std::size_t bytes = 0;
            for (std::size_t size : s.sizes)
                bytes += size;
            return bytes >= 2 * second;
        }));
        service.Reset();
        service.RemoveStream();
        // Counted after the removal, so any later block counts as an error. The pause is as long
        // as four fragments.
        const std::size_t blocks = sink.Blocks();
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(sink.Blocks(), blocks) << "blocks after the stream was removed";
        service.Close();

        // The stream is gone, so the lists can be read without the lock. The average block must
        // reach a fortieth of a second, 4,800 bytes at 192,000 a second; a full 50 ms fragment has
        // 9,600, which leaves room for shorter ones.
        std::size_t bytes = 0;
        for (std::size_t size : sink.sizes) {
            bytes += size;
            // Blocks hold whole frames only: 4 bytes each at 16 bits and 2 at 8 bits.
            EXPECT_EQ(size % (c.bits / 8 * 2), 0u);
        }
        // About twenty a second: the fragment asked for, not a wake-up per packet.
        EXPECT_GE(bytes / sink.sizes.size(), second / 40) << sink.sizes.size() << " blocks";
        // All blocks must come from one and the same thread, and not from the test's.
        for (const std::thread::id& thread : sink.threads) {
            EXPECT_NE(thread, std::this_thread::get_id());
            EXPECT_EQ(thread, sink.threads[0]);
        }
        // Stopping on request is not reported as an ended stream.
        EXPECT_EQ(sink.ended, 0);
    }
}

TEST(ListeningCaptureServiceTest, TheServersOwnWhenItAnswersQtsWhenItDoesNot) {
    if (!SharedServer())
        GTEST_SKIP() << "no PulseAudio server (run under scripts/with-pulseaudio.sh)";
    ListeningCaptureService service;
    ASSERT_TRUE(service.Answers());
    EXPECT_TRUE(service.ChoseServersOwn());
    EXPECT_TRUE(service.StreamsOnItsOwnThread());

    // Kept as a string so that the address can be put back after the environment was changed.
    const std::string address = std::getenv("PULSE_SERVER");
    ::setenv("PULSE_SERVER", "unix:/nonexistent/tarvik/native", 1);
    StandardError err;
    // The same object is asked again, so Answers must look at the server anew instead of keeping
    // its earlier choice.
    const bool answers = service.Answers();
    const std::string text = err.Text();
    ::setenv("PULSE_SERVER", address.c_str(), 1);
    EXPECT_FALSE(answers);
    EXPECT_FALSE(service.ChoseServersOwn());
    EXPECT_FALSE(service.StreamsOnItsOwnThread());
    EXPECT_EQ(text, "Tarvik Meter: sound input: the sound server cannot be reached: Connection "
                    "refused\n");
}

class OwnServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Built here and not as a plain member, so that a server which did not come up can lead to
        // a skip.
        server.emplace();
        if (!server->Up())
            GTEST_SKIP() << "no server of the test's own could be started";
    }
    // Close comes first, while the server is still there to talk to. It also has to end the stream
    // before the members go, since the sink is declared last and so destroyed before the service.
    void TearDown() override {
        service.Close();
        server.reset();
    }
    std::optional<OwnServer> server;
    PulseCaptureService service;
    Sink sink;
};

TEST_F(OwnServerTest, AServerKilledEndsTheStreamWithItsReason) {
    StartStreaming(service, sink);
    // Redirected only once blocks are flowing, so the text holds the reason for the end and
    // nothing from the start.
    StandardError err;
    server->Kill();
    ASSERT_TRUE(sink.WaitFor(5000ms, [](Sink& s) { return s.ended != 0; }));
    // The text is read as soon as the end was seen, so the service must write its line before it
    // calls StreamEnded.
    const std::string text = err.Text();
    EXPECT_EQ(sink.ended, 1);
    // No input was chosen, yet the reason names the one the server gave as its default.
    EXPECT_EQ(service.EndReason(), "the input tarvik_mic failed (the device failed)");
    EXPECT_EQ(text, "Tarvik Meter: sound input: the recording stopped (the device failed): the "
                    "sound server cannot be reached: Connection refused\n");
}

TEST_F(OwnServerTest, AnInputThatGoesAwayEndsTheStreamNamingIt) {
    // Gives the test a second input beside the default one, so the server still has a source when
    // this one is taken away.
    const std::string sinkModule =
        server->Pactl("load-module module-null-sink sink_name=tarvik_sink2 rate=48000 channels=2");
    const std::string sourceModule = server->Pactl(
        "load-module module-remap-source source_name=tarvik_mic2 master=tarvik_sink2.monitor "
        "channels=2");
    // An empty index means that the module was not loaded, and there would be nothing to record
    // from or to unload.
    ASSERT_FALSE(sourceModule.empty());
    service.ChooseInput("tarvik_mic2");
    StartStreaming(service, sink);
    StandardError err;
    // Only the remapped source goes; its null sink stays loaded until the end of the test.
    server->Pactl("unload-module " + sourceModule);
    ASSERT_TRUE(sink.WaitFor(5000ms, [](Sink& s) { return s.ended != 0; }));
    const std::string text = err.Text();
    EXPECT_EQ(service.EndReason(),
              "the input tarvik_mic2 (Remapped Monitor of Null Output) went away");
    EXPECT_EQ(text, "Tarvik Meter: sound input: the input tarvik_mic2 (Remapped Monitor of Null "
                    "Output) went away; the recording stopped\n");
    // Nothing of the input the server moved the stream to reaches the sink.
    const std::size_t blocks = sink.Blocks();
    // As long as six fragments of 50 ms, so a stream still running on another input would show up
    // in the count.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(sink.Blocks(), blocks);
    server->Pactl("unload-module " + sinkModule);
}

// A server that stops answering sends nothing: the sink is beaten from the stream's thread, a
// few times a second, so that it can tell that the device is silent while the program runs.
TEST_F(OwnServerTest, ASilentStreamIsBeatenFromItsThread) {
    StartStreaming(service, sink);
    // The server may take a while to send the first fragment; beats come until it does.
    const int beforeFirst = sink.Beats();
    // Ten fragments are due in this time, and as long as they come the count of beats must not
    // move.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(sink.Beats(), beforeFirst) << "no beat while fragments come";
    server->Stop();
    // Counted from the beats already seen at the start, so four new ones are needed within three
    // seconds.
    const bool beaten = sink.WaitFor(3000ms, [&](Sink& s) { return s.beats >= beforeFirst + 4; });
    // Woken before the checks and the teardown, so that Close does not have to deal with a frozen
    // server.
    server->Continue();
    EXPECT_TRUE(beaten) << sink.beats;
    // Silence alone must not end the stream; the server was only paused.
    EXPECT_EQ(sink.ended, 0);
}

} // namespace
} // namespace tarvik::test

// Has a main of its own so that a Qt application object exists for the whole run, before any test
// builds a service.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
