/*
 * Turns stop signals into a callback run by the Qt event loop. The handler writes a byte to one
 * end of a socket pair, and a notifier on the other end reads it and calls the callback. The pair
 * is global because a signal handler gets no context, so only one guard may live at a time.
 */
#include "cli/Interrupt.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace tarvik::cli {
namespace {

int gInterruptPipe[2] = {-1, -1};
constexpr int kStopSignals[3] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void OnInterruptSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(gInterruptPipe[1], &byte, 1);
}

} // namespace

InterruptGuard::InterruptGuard(std::function<void()> onInterrupt)
    : onInterrupt_(std::move(onInterrupt)) {
    ok_ = ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gInterruptPipe) == 0;
    if (!ok_)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(gInterruptPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char byte;
        [[maybe_unused]] const ssize_t ignored = ::read(gInterruptPipe[0], &byte, 1);
        onInterrupt_();
    });
    // Installed last, when the sockets the handler writes to exist.
    for (int i = 0; i < 3; ++i)
        previous_[i] = std::signal(kStopSignals[i], OnInterruptSignal);
}

InterruptGuard::~InterruptGuard() {
    if (!ok_)
        return;
    // The old handlers return before the sockets close, so no late signal writes to a closed
    // descriptor.
    for (int i = 0; i < 3; ++i)
        std::signal(kStopSignals[i], previous_[i]);
    notifier_.reset();
    ::close(gInterruptPipe[0]);
    ::close(gInterruptPipe[1]);
    gInterruptPipe[0] = gInterruptPipe[1] = -1;
}

} // namespace tarvik::cli
