#include "tests/faults/ProcessHelpers.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::faults {

namespace fs = std::filesystem;

namespace {

int ExitCodeOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return ExitCodeOf(status);
}

pid_t Start(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = kSetupFailed;
        try {
            code = body();
        } catch (...) {
        }
        // No exit handlers: the parent's test framework and sanitizer reports are not ours.
        ::_exit(code);
    }
    return pid;
}

void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

int RunInChild(const std::function<int()>& body) {
    const pid_t pid = Start(body);
    if (pid < 0)
        return -1;
    return WaitFor(pid);
}

bool BecomeNobody() {
    constexpr uid_t kNobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0 && ::geteuid() == kNobody;
}

bool LimitFileSize(std::uint64_t bytes) {
    if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
        return false;
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

Child::Child(const std::function<int()>& body) : pid_(Start(body)) {}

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
    const int code = WaitFor(pid_);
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

ScratchFolder::ScratchFolder() {
    std::string tmpl = (fs::temp_directory_path() / "tarvik-faults-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) {
        path_ = tmpl;
        ::chmod(path_.c_str(), 0755);
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty())
        fs::remove_all(path_, ignored);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::uint64_t FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

} // namespace tarvik::faults
