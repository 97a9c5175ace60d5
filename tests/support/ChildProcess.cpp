/*
 * Runs a test's callable in a forked process and turns the way that process ended into one integer
 * for the parent. The overload with limits applies them inside the child, so the parent keeps its
 * own identity and limits. Setup result and body result then share one exit code, in which 0 alone
 * means success.
 */
#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::testsupport {

namespace {

int ExitCodeOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

bool ApplyLimits(const ChildLimits& limits) {
    if (limits.asNobody && ::geteuid() == 0 && !BecomeNobody())
        return false;
    return limits.fileSizeLimit < 0 ||
           LimitFileSize(static_cast<std::uint64_t>(limits.fileSizeLimit));
}

} // namespace

pid_t StartChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Stays the exit code when body throws, so the exception never unwinds into the copied
        // stack of the parent's test.
        int code = kSetupFailed;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    return pid;
}

int WaitForChild(pid_t pid) {
    // waitpid would take 0 or -1 as a request for other children, so a failed fork stops here.
    if (pid <= 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return ExitCodeOf(status);
}

int RunInChild(const std::function<int()>& body) {
    return WaitForChild(StartChild(body));
}

bool BecomeNobody() {
    constexpr uid_t kNobody = 65534;
    // Groups go first, because the right to change them is lost with the user id.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0 && ::geteuid() == kNobody;
}

bool LimitFileSize(std::uint64_t bytes) {
    if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
        return false;
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool RunInChild(const ChildLimits& limits, const std::function<bool()>& body) {
    return RunInChild([&] {
               if (!ApplyLimits(limits))
                   return kSetupFailed;
               return body() ? 0 : 1;
           }) == 0;
}

} // namespace tarvik::testsupport
