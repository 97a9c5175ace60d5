#include "tests/faults/ProcessHelpers.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace tarvik::faults {

namespace {

void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

Child::Child(const std::function<int()>& body) : pid_(testsupport::StartChild(body)) {}

Child::~Child() {
    if (pid_ > 0) {
        Kill();
        Wait();
    }
}

void Child::Kill() {
    if (pid_ > 0)
        ::kill(pid_, SIGKILL);
}

int Child::Wait() {
    if (pid_ <= 0)
        return -1;
    const int code = testsupport::WaitForChild(pid_);
    pid_ = -1;
    return code;
}

Gate::Gate() {
    if (::pipe(fds_) != 0)
        fds_[0] = fds_[1] = -1;
}

Gate::~Gate() {
    CloseFd(fds_[0]);
    CloseFd(fds_[1]);
}

void Gate::WaitInChild() {
    CloseFd(fds_[1]);
    char byte;
    while (::read(fds_[0], &byte, 1) < 0 && errno == EINTR) {
    }
}

void Gate::Open() {
    CloseFd(fds_[1]); // every child's read returns at the end of the pipe
}

Signal::Signal() {
    if (::pipe(fds_) != 0)
        fds_[0] = fds_[1] = -1;
}

Signal::~Signal() {
    CloseFd(fds_[0]);
    CloseFd(fds_[1]);
}

void Signal::Raise() {
    const char byte = 1;
    while (::write(fds_[1], &byte, 1) < 0 && errno == EINTR) {
    }
}

bool Signal::Await(int count) {
    // The parent's copy of the write end must go, or a child that ends would never be seen.
    CloseFd(fds_[1]);
    for (int seen = 0; seen < count;) {
        char byte;
        const ssize_t r = ::read(fds_[0], &byte, 1);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        ++seen;
    }
    return true;
}

} // namespace tarvik::faults
