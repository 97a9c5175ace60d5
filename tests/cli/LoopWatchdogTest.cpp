#include "cli/LoopWatchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tarvik::cli::test {
namespace {

using namespace std::chrono_literals;

// A loop that stops beating (blocked inside a sound library) ends the tool with the last line
// it was given; one that beats, however slowly its rounds pass, never does.
TEST(LoopWatchdog, EndsTheToolWithItsLastLineOnlyWhenTheLoopStopsBeating) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LoopWatchdog watchdog(10ms, 5, "error: at first");
            watchdog.SetLine("error: stuck\nListening ended: 2 measured, 0 missed");
            for (;;)
                std::this_thread::sleep_for(1s);
        },
        testing::ExitedWithCode(1), "^error: stuck\nListening ended: 2 measured, 0 missed\n$");

    LoopWatchdog watchdog(5ms, 4, "error: stuck");
    for (int beat = 0; beat < 100; ++beat) {
        watchdog.Beat();
        std::this_thread::sleep_for(2ms);
    }
    // Longer rounds from here: beats farther apart than the first rounds allowed are enough.
    watchdog.SetRounds(50ms, 4);
    for (int beat = 0; beat < 8; ++beat) {
        watchdog.Beat();
        std::this_thread::sleep_for(40ms);
    }
    watchdog.Disarm();
    watchdog.Disarm(); // twice is once
}

} // namespace
} // namespace tarvik::cli::test
