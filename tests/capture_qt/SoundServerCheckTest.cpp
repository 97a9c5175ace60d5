// The reason the sound input failed, as standard error gets it: from the sound server's own
// library when it cannot be reached, and a device's refusal told apart from it.
#include "capture_pulse/SoundServerCheck.h"
#include "res/Translate.h"
#include "translation/InterfaceLanguage.h"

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

// In English as they have always been; in Russian whole, the step and the device's error given
// in it as the adapter gives them, the server library's own words as it says them.
TEST(SoundServerCheck, LinesNameTheStepTheDevicesErrorAndTheServersProblem) {
    const struct {
        const char* step;
        const char* deviceError;
        const char* server;
        const char* line;
        const char* russian;
    } cases[] = {
        {"no default input device", "", "Connection refused",
         "Tarvik Meter: sound input: no default input device: the sound server cannot be "
         "reached: Connection refused",
         "Tarvik Meter: \u0437\u0432\u0443\u043a\u043e\u0432\u043e\u0439 \u0432\u0445\u043e\u0434: "
         "\u043d\u0435\u0442 \u0432\u0445\u043e\u0434\u0430 \u043f\u043e "
         "\u0443\u043c\u043e\u043b\u0447\u0430\u043d\u0438\u044e: "
         "\u0437\u0432\u0443\u043a\u043e\u0432\u043e\u0439 \u0441\u0435\u0440\u0432\u0435\u0440 "
         "\u043d\u0435\u0434\u043e\u0441\u0442\u0443\u043f\u0435\u043d: Connection refused"},
        {"the recording would not start", "the device would not open", "",
         "Tarvik Meter: sound input: the recording would not start (the device would not open): "
         "the sound server answers, so the device itself refused (another program may hold it, "
         "or it lacks this format)",
         "Tarvik Meter: \u0437\u0432\u0443\u043a\u043e\u0432\u043e\u0439 \u0432\u0445\u043e\u0434: "
         "\u0437\u0430\u043f\u0438\u0441\u044c \u043d\u0435 "
         "\u043d\u0430\u0447\u0430\u043b\u0430\u0441\u044c "
         "(\u0443\u0441\u0442\u0440\u043e\u0439\u0441\u0442\u0432\u043e \u043d\u0435 "
         "\u043e\u0442\u043a\u0440\u044b\u043b\u043e\u0441\u044c): "
         "\u0437\u0432\u0443\u043a\u043e\u0432\u043e\u0439 \u0441\u0435\u0440\u0432\u0435\u0440 "
         "\u043e\u0442\u0432\u0435\u0447\u0430\u0435\u0442, \u0437\u043d\u0430\u0447\u0438\u0442, "
         "\u043e\u0442\u043a\u0430\u0437\u0430\u043b\u043e \u0441\u0430\u043c\u043e "
         "\u0443\u0441\u0442\u0440\u043e\u0439\u0441\u0442\u0432\u043e (\u0435\u0433\u043e "
         "\u043c\u043e\u0436\u0435\u0442 \u0437\u0430\u043d\u0438\u043c\u0430\u0442\u044c "
         "\u0434\u0440\u0443\u0433\u0430\u044f "
         "\u043f\u0440\u043e\u0433\u0440\u0430\u043c\u043c\u0430, \u0438\u043b\u0438 "
         "\u043e\u043d\u043e \u043d\u0435 \u0443\u043c\u0435\u0435\u0442 \u044d\u0442\u043e\u0442 "
         "\u0444\u043e\u0440\u043c\u0430\u0442)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundInputFailureLine(c.step, c.deviceError, c.server), c.line);

    std::string problem;
    ASSERT_TRUE(LoadInterfaceLanguage("ru", &problem)) << problem;
    for (const auto& c : cases)
        EXPECT_EQ(SoundInputFailureLine(TranslateText("SoundInput", c.step),
                                        TranslateText("SoundInput", c.deviceError), c.server),
                  c.russian);
    LoadInterfaceLanguage("en");
    EXPECT_EQ(SoundInputFailureLine(cases[0].step, cases[0].deviceError, cases[0].server),
              cases[0].line);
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
