#pragma once
// Running a piece of a test in a forked child whose rights or file size limit are cut: the
// tests run as root in CI, where file permissions would not apply to the test itself.
#include <sys/types.h>

#include <cstdint>
#include <functional>

namespace tarvik::testsupport {

// Exit code of a child whose body threw, or that could not set up its limits.
inline constexpr int kSetupFailed = 99;

// Forks and runs `body` in the child, which ends with its return value without running exit
// handlers (the parent's test framework and sanitizer reports are not the child's). The child's
// pid, or -1 when fork failed.
pid_t StartChild(const std::function<int()>& body);
// Waits for a started child: its exit code, or 128 + the signal number when it was killed;
// -1 when there was nothing to wait for.
int WaitForChild(pid_t pid);
// StartChild and WaitForChild in one.
int RunInChild(const std::function<int()>& body);

// In a child: becomes the unprivileged user and group 65534, without supplementary groups.
bool BecomeNobody();
// In a child: files may grow to `bytes` at most; SIGXFSZ is ignored, so writes past the limit
// fail (EFBIG) the way writes to a full disk do.
bool LimitFileSize(std::uint64_t bytes);

struct ChildLimits {
    // Drops to uid/gid 65534 when running as root; otherwise permissions already apply.
    bool asNobody = false;
    std::int64_t fileSizeLimit = -1; // none when negative
};
// Runs `body` in a child under `limits`: true when the limits were set up and `body` returned
// true, false when it returned false, threw or the child died.
bool RunInChild(const ChildLimits& limits, const std::function<bool()>& body);

} // namespace tarvik::testsupport
