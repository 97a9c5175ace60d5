/*
 * A thread of its own counts the rounds in which the beat counter stood still and ends the process
 * with status 1 at the limit. Beat, the setters and Disarm share their state with it under one
 * mutex.
 */
#include "cli/LoopWatchdog.h"

#include <cstdlib>
#include <unistd.h>

namespace tarvik::cli {

LoopWatchdog::LoopWatchdog(std::chrono::milliseconds round, int rounds, std::string line)
    : line_(std::move(line) + '\n'), round_(round), rounds_(rounds), thread_([this] { Watch(); }) {}

void LoopWatchdog::Beat() {
    std::lock_guard lock(mutex_);
    ++beats_;
}

void LoopWatchdog::SetLine(std::string line) {
    std::lock_guard lock(mutex_);
    line_ = std::move(line) + '\n';
}

void LoopWatchdog::SetRounds(std::chrono::milliseconds round, int rounds) {
    std::lock_guard lock(mutex_);
    round_ = round;
    rounds_ = rounds;
}

void LoopWatchdog::Disarm() {
    // A second call, such as the destructor's after an explicit one, finds the thread already
    // joined.
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        disarmed_ = true;
    }
    done_.notify_one();
    thread_.join();
}

void LoopWatchdog::Watch() {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = beats_;
    for (int missed = 0; missed < rounds_;) {
        if (done_.wait_for(lock, round_, [this] { return disarmed_; }))
            return;
        // One beat clears the count: after two silent rounds of three, it starts again from 0.
        missed = beats_ == seen ? missed + 1 : 0;
        seen = beats_;
    }
    // The loop's thread may be inside any library call: only a write and an exit.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line_.data(), line_.size());
    std::_Exit(1);
}

} // namespace tarvik::cli
