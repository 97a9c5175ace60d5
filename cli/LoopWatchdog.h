#pragma once
// Qt Multimedia's PulseAudio layer can block the thread it is called on for good, or for half a
// minute, when the sound server takes the connection and never answers (a stopped server,
// PipeWire without its session manager): listening's own time-outs then never run. This thread
// ends the tool when the loop has not beaten for a number of its own rounds, with a line said
// beforehand. Rounds, not time: a tool stopped with Ctrl+Z stops this thread too, and when both
// run again the loop beats within the first round.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace tarvik::cli {

class LoopWatchdog {
public:
    LoopWatchdog(std::chrono::milliseconds round, int rounds, std::string line);
    ~LoopWatchdog() { Disarm(); }
    LoopWatchdog(const LoopWatchdog&) = delete;
    LoopWatchdog& operator=(const LoopWatchdog&) = delete;

    // The loop runs; from the loop's thread.
    void Beat();
    // What is written on standard error, a newline after it, before the tool ends.
    void SetLine(std::string line);
    // Rounds of another length and number from the next round on: a loop that has no reason
    // to wake as often beats less often.
    void SetRounds(std::chrono::milliseconds round, int rounds);
    void Disarm();

private:
    void Watch();

    std::mutex mutex_;
    std::condition_variable done_;
    std::string line_;
    std::uint64_t beats_ = 0;
    std::chrono::milliseconds round_;
    int rounds_;
    bool disarmed_ = false;
    std::thread thread_; // last: it starts with the others in place
};

} // namespace tarvik::cli
