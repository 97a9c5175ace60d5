// The reason the sound input failed, as standard error gets it: from the sound server's own
// library when it cannot be reached, and a device's refusal told apart from it.
#include "capture_qt/SoundServerCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tarvik::test {
namespace {

// Points the server library at an address for one test, and back.
class ServerAddress {
public:
    explicit ServerAddress(const char* address) {
        if (const char* old = std::getenv("PULSE_SERVER"))
            old_ = old;
        ::setenv("PULSE_SERVER", address, 1);
    }
    ~ServerAddress() {
        if (old_)
            ::setenv("PULSE_SERVER", old_->c_str(), 1);
        else
            ::unsetenv("PULSE_SERVER");
    }

private:
    std::optional<std::string> old_;
};

TEST(SoundServerCheck, LinesNameTheStepTheDevicesErrorAndTheServersProblem) {
    const struct {
        const char* step;
        const char* deviceError;
        const char* server;
        const char* line;
    } cases[] = {
        {"no default input device", "", "Connection refused",
         "Tarvik Meter: sound input: no default input device: the sound server cannot be "
         "reached: Connection refused"},
        {"the recording would not start", "the device would not open", "",
         "Tarvik Meter: sound input: the recording would not start (the device would not open): "
         "the sound server answers, so the device itself refused (another program may hold it, "
         "or it lacks this format)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundInputFailureLine(c.step, c.deviceError, c.server), c.line);
}

TEST(SoundServerCheck, AServerThatIsNotThereIsToldInItsLibrarysWords) {
    // Nothing listens on port 1 of this machine.
    const ServerAddress nowhere("tcp:127.0.0.1:1");
    EXPECT_EQ(SoundServerProblem(), "Connection refused");
}

TEST(SoundServerCheck, TheRunningServerHasNoProblem) {
    if (std::getenv("PULSE_SERVER") == nullptr)
        GTEST_SKIP() << "no PulseAudio server (run under scripts/with-pulseaudio.sh)";
    EXPECT_EQ(SoundServerProblem(), "");
}

} // namespace
} // namespace tarvik::test
