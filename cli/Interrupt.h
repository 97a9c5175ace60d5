#pragma once
// Ctrl+C for the commands that run an event loop (record, listen): the signal handler only
// writes a byte, which the loop then reads and answers with the command's own stop. A
// SIGTERM (kill, a service manager) and a SIGHUP (the terminal closed) stop them the same way,
// so that the shot under way, the summary and the store end as they do on Ctrl+C.
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tarvik::cli {

class InterruptGuard {
public:
    // `onInterrupt` runs in the event loop, once for each Ctrl+C.
    explicit InterruptGuard(std::function<void()> onInterrupt);
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
    void (*previous_[3])(int) = {};
    std::function<void()> onInterrupt_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace tarvik::cli
