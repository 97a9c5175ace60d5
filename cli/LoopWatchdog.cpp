#include "cli/LoopWatchdog.h"

#include <cstdlib>
#include <unistd.h>

namespace tarvik::cli {

LoopWatchdog::LoopWatchdog(std::chrono::milliseconds round, int rounds, std::string line)
    : line_(std::move(line) + '\n'), thread_([this, round, rounds] { Watch(round, rounds); }) {}

void LoopWatchdog::Beat() {
    std::lock_guard lock(mutex_);
    ++beats_;
}

void LoopWatchdog::SetLine(std::string line) {
    std::lock_guard lock(mutex_);
    line_ = std::move(line) + '\n';
}

void LoopWatchdog::Disarm() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        disarmed_ = true;
    }
    done_.notify_one();
    thread_.join();
}

void LoopWatchdog::Watch(std::chrono::milliseconds round, int rounds) {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = beats_;
    for (int missed = 0; missed < rounds;) {
        if (done_.wait_for(lock, round, [this] { return disarmed_; }))
            return;
        missed = beats_ == seen ? missed + 1 : 0;
        seen = beats_;
    }
    // The loop's thread may be inside any library call: only a write and an exit.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line_.data(), line_.size());
    std::_Exit(1);
}

} // namespace tarvik::cli
