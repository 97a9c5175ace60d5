#include "core/File.h"

#include "res/Translate.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tarvik {
namespace {

int FlagsFor(File::Mode mode) {
    switch (mode) {
    case File::Mode::Read:
        return O_RDONLY;
    case File::Mode::ReadCreate:
        return O_RDONLY | O_CREAT;
    case File::Mode::WriteKeep:
    case File::Mode::WriteTruncate:
        return O_WRONLY | O_CREAT;
    case File::Mode::ReadWrite:
        return O_RDWR;
    case File::Mode::CreateNew:
        return O_RDWR | O_CREAT | O_EXCL;
    case File::Mode::ReadWriteCreate:
        return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

std::string ResolvePath(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr)
        return path;
    return std::string(cwd) + "/" + path;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

FaultHook faultHook = nullptr;

} // namespace

void SetFaultHook(FaultHook hook) {
    faultHook = hook;
}

void FaultPoint() {
    if (faultHook != nullptr)
        faultHook();
}

std::string AbsolutePath(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : FolderOf(path);
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    char resolved[PATH_MAX];
    if (last.empty() || last == "." || last == ".." ||
        realpath(folder.c_str(), resolved) == nullptr)
        return ResolvePath(path);
    const std::string base = resolved;
    return (base == "/" ? "" : base) + "/" + last;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

File::~File() {
    Close();
}

File::File(File&& other) noexcept
    : fd_(other.fd_), error_(other.error_), fullPath_(std::move(other.fullPath_)) {
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        error_ = other.error_;
        fullPath_ = std::move(other.fullPath_);
        other.fd_ = -1;
    }
    return *this;
}

namespace {

// Takes the exclusive lock, trying again while another opener holds it, up to `wait`. The
// waiter tries again when the file is closed somewhere (the holder's close releases its lock)
// rather than at moments of its own: a copy that appends back to back takes the lock again
// within microseconds of letting it go, and a waiter that slept between its tries would land
// in that gap only by luck; on one busy core it starved past its wait. A short poll stays as
// the fallback where no watch can be had, and for locks released without a close.
bool LockExclusive(int fd, std::chrono::milliseconds wait) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno != EWOULDBLOCK || wait <= std::chrono::milliseconds{0})
        return false;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch >= 0 &&
        ::inotify_add_watch(watch, ("/proc/self/fd/" + std::to_string(fd)).c_str(), IN_CLOSE) < 0) {
        ::close(watch);
        watch = -1;
    }
    bool locked = false;
    int error = EWOULDBLOCK;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            locked = true;
            break;
        }
        error = errno;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (error != EWOULDBLOCK || left <= std::chrono::milliseconds{0})
            break;
        if (watch < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds{2});
            continue;
        }
        pollfd event{watch, POLLIN, 0};
        if (::poll(&event, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 20))) > 0) {
            alignas(inotify_event) char drained[4096];
            while (::read(watch, drained, sizeof drained) > 0) {
            }
        }
    }
    if (watch >= 0)
        ::close(watch);
    errno = error;
    return locked;
}

// Whether `path` still names the file open as `fd`: a replacement renames a new file over
// the name while the old one stays locked.
bool NamesFile(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Bounds the reopening of a name that keeps being replaced while this waits.
constexpr int kMaxReopens = 100;

} // namespace

bool File::Open(const std::string& path, Mode mode, std::chrono::milliseconds lockWait) {
    Close();
    error_ = 0;
    if (path.empty()) {
        error_ = ENOENT;
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    for (int reopen = 0;; ++reopen) {
        // Not blocking in open: a FIFO would wait there for a writer. Cleared at once, so that
        // a terminal or a pipe is written as usual.
        const int fd = ::open(path.c_str(), FlagsFor(mode) | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0) {
            error_ = errno;
            return false;
        }
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The lock comes before any truncation, so a file held by another opener is never
        // emptied.
        if (!LockExclusive(fd, std::max(left, std::chrono::milliseconds{0}))) {
            error_ = errno;
            ::close(fd);
            return false;
        }
        if (!NamesFile(fd, path)) {
            ::close(fd);
            if (reopen < kMaxReopens)
                continue;
            error_ = EWOULDBLOCK;
            return false;
        }
        if (mode == Mode::WriteTruncate && (FaultPoint(), ::ftruncate(fd, 0) != 0)) {
            struct stat st {};
            // Devices (a terminal, /dev/full) cannot be truncated and need not be.
            if (::fstat(fd, &st) != 0 || S_ISREG(st.st_mode)) {
                error_ = errno;
                ::close(fd);
                return false;
            }
        }
        fd_ = fd;
        fullPath_ = ResolvePath(path);
        return true;
    }
}

bool File::OpenHeld(const std::string& path, Mode mode) {
    Close();
    error_ = 0;
    const int fd = ::open(path.c_str(), FlagsFor(mode) | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    fullPath_ = ResolvePath(path);
    return true;
}

bool File::IsRegular() const {
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

std::size_t File::Read(void* buffer, std::size_t n) {
    if (fd_ < 0)
        return 0;
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::read(fd_, p + done, n - done);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            break;
        }
        if (r == 0)
            break;
        done += static_cast<std::size_t>(r);
    }
    return done;
}

bool File::Write(const void* buffer, std::size_t n) {
    if (fd_ < 0) {
        error_ = EBADF;
        return false;
    }
    const auto* p = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        FaultPoint();
        const ssize_t w = ::write(fd_, p + done, n - done);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return false;
        }
        if (w == 0) {
            error_ = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    return true;
}

bool File::SeekTo(std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(INT64_MAX) ||
        ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        error_ = errno ? errno : EINVAL;
        return false;
    }
    return true;
}

bool File::SeekBy(std::int64_t delta) {
    if (::lseek(fd_, static_cast<off_t>(delta), SEEK_CUR) < 0) {
        error_ = errno;
        return false;
    }
    return true;
}

bool File::SeekToEnd() {
    if (::lseek(fd_, 0, SEEK_END) < 0) {
        error_ = errno;
        return false;
    }
    return true;
}

std::optional<std::uint64_t> File::Position() const {
    const off_t pos = ::lseek(fd_, 0, SEEK_CUR);
    if (pos < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(pos);
}

std::optional<std::uint64_t> File::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

bool File::Truncate(std::uint64_t length) {
    FaultPoint();
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
        error_ = errno;
        return false;
    }
    return true;
}

bool File::Sync() {
    FaultPoint();
    if (::fsync(fd_) != 0) {
        error_ = errno;
        return false;
    }
    return true;
}

bool File::Close() {
    if (fd_ < 0)
        return true;
    const int r = ::close(fd_); // closing releases the flock
    fd_ = -1;
    if (r != 0) {
        error_ = errno;
        return false;
    }
    return true;
}

Replacement::~Replacement() {
    // A placeholder made only to carry the lock goes before the lock is released, so that a
    // copy waiting for it finds no file rather than an empty one.
    if (created_ && !committed_ && file_.IsOpen() && NamesFile(file_.Descriptor(), path_))
        ::unlink(path_.c_str());
}

bool Replacement::Open(const std::string& path, std::chrono::milliseconds lockWait,
                       bool mustExist) {
    created_ = false;
    committed_ = false;
    for (int attempt = 0; attempt < kMaxReopens; ++attempt) {
        if (file_.Open(path, File::Mode::ReadWrite, lockWait))
            break;
        if (file_.LastError() != ENOENT || mustExist)
            return false;
        if (file_.Open(path, File::Mode::CreateNew, lockWait)) {
            created_ = true;
            break;
        }
        // Another copy created it in between: take that one.
        if (file_.LastError() != EEXIST)
            return false;
    }
    if (!file_.IsOpen())
        return false;
    path_ = file_.FullPath();
    return true;
}

std::string WriteTemporary(const std::string& path, std::string_view bytes, int mode,
                           std::string_view infix) {
    std::string name = path;
    name += infix;
    name += "XXXXXX";
    FaultPoint();
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {};
    if (mode >= 0)
        ::fchmod(fd, static_cast<mode_t>(mode) & 07777);
    ::close(fd);
    File temp;
    bool ok = temp.Open(name, File::Mode::WriteTruncate) && temp.Write(bytes) && temp.Sync();
    ok = temp.Close() && ok;
    if (!ok) {
        ::unlink(name.c_str());
        return {};
    }
    return name;
}

void SyncFolderOf(const std::string& path) {
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        FaultPoint();
        ::fsync(dir);
        ::close(dir);
    }
}

namespace {

// The file a write to `path` lands in: a link's destination, followed link by link so that a
// link to a name not made yet leads there too.
std::string WriteDestination(const std::string& path) {
    std::string at = AbsolutePath(path);
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), link, sizeof link - 1);
        if (n < 0)
            return at;
        const std::string to(link, static_cast<std::size_t>(n));
        at = AbsolutePath(to.front() == '/' ? to : FolderOf(at) + "/" + to);
    }
    return at;
}

// `base` + infix + six random letters and digits, as mkstemp forms its names, but without
// making a file under it (a kill between making and using it would leave one behind).
std::string FreeNameCandidate(const std::string& base, std::string_view infix) {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = base;
    name += infix;
    for (int i = 0; i < 6; ++i)
        name += kLetters[random() % kLetters.size()];
    return name;
}

// A second name for `from` (through /proc/self/fd, a file without a name) under a free name
// `base` + infix + six characters; "" on failure, with errno set.
std::string LinkUnderFreeName(const std::string& from, const std::string& base,
                              std::string_view infix) {
    for (int attempt = 0; attempt < kMaxReopens; ++attempt) {
        const std::string name = FreeNameCandidate(base, infix);
        if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}

struct Step {
    Replacement* target;
    std::string_view bytes;
    std::string path;
    std::string temp;
    std::string backup; // a second name of the old file, for putting it back
};

// A new file `base` + infix + six characters, with the rights `mode` under the mask of new
// files; its descriptor and its name in `name`, or -1 with errno set.
int CreateUnderFreeName(const std::string& base, std::string_view infix, mode_t mode,
                        std::string& name) {
    for (int attempt = 0; attempt < kMaxReopens; ++attempt) {
        name = FreeNameCandidate(base, infix);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return -1;
}

// A second link to `path` under a free name beside it; "" where the file system has none.
std::string BackupLink(const std::string& path) {
    return LinkUnderFreeName(path, path, ".old-");
}

void RemoveNames(const std::vector<Step>& steps, std::string Step::*name) {
    for (const Step& step : steps)
        if (!(step.*name).empty())
            ::unlink((step.*name).c_str());
}

} // namespace

bool CommitReplacements(std::initializer_list<std::pair<Replacement*, std::string_view>> files) {
    std::vector<Step> steps;
    for (const auto& [target, bytes] : files) {
        if (!target->file_.IsOpen())
            return false;
        steps.push_back(Step{target, bytes, target->path_, {}, {}});
    }
    for (Step& step : steps) {
        struct stat st {};
        const mode_t mode = ::fstat(step.target->file_.Descriptor(), &st) == 0 ? st.st_mode : 0644;
        step.temp = WriteTemporary(step.path, step.bytes, static_cast<int>(mode));
        if (step.temp.empty()) {
            RemoveNames(steps, &Step::temp);
            return false;
        }
    }
    // With one file the rename alone is the whole change; with more, each old file keeps a
    // second name until the last rename has succeeded.
    if (steps.size() > 1)
        for (Step& step : steps)
            step.backup = BackupLink(step.path);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        FaultPoint();
        if (::rename(steps[i].temp.c_str(), steps[i].path.c_str()) == 0)
            continue;
        for (std::size_t back = 0; back < i; ++back)
            if (!steps[back].backup.empty() &&
                ::rename(steps[back].backup.c_str(), steps[back].path.c_str()) == 0)
                steps[back].backup.clear();
        RemoveNames(steps, &Step::temp);
        RemoveNames(steps, &Step::backup);
        return false;
    }
    RemoveNames(steps, &Step::backup);
    for (Step& step : steps) {
        SyncFolderOf(step.path);
        step.target->committed_ = true;
    }
    for (Step& step : steps)
        step.target->file_.Close();
    return true;
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                           std::chrono::milliseconds lockWait, int* error) {
    WholeFileWriter writer;
    const bool ok = writer.Open(path, lockWait) && writer.Output().Write(bytes) && writer.Commit();
    if (!ok && error)
        *error = writer.LastError();
    return ok;
}

namespace {

constexpr std::string_view kTempInfix = ".tmp-";

// Removes the temporaries beside `path` that writers killed between naming their new content
// and renaming it left behind: those whose lock nobody holds. A writer at work holds its own.
void RemoveLeftovers(const std::string& path) {
    const std::string folder = FolderOf(path);
    std::string prefix = path.substr(path.rfind('/') + 1);
    prefix += kTempInfix;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix)
            continue;
        const std::string leftover = folder + "/" + std::string(name);
        const int fd = ::open(leftover.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            NamesFile(fd, leftover)) {
            FaultPoint();
            ::unlink(leftover.c_str());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

WholeFileWriter::~WholeFileWriter() {
    if (!committed_)
        Discard();
}

bool WholeFileWriter::Fail(int error) {
    error_ = error != 0 ? error : EIO;
    Discard();
    errno = error_; // for callers that report errno
    return false;
}

void WholeFileWriter::Discard() {
    temp_.Close();
    if (!tempName_.empty())
        ::unlink(tempName_.c_str());
    tempName_.clear();
    target_.Close();
}

bool WholeFileWriter::Open(const std::string& path, std::chrono::milliseconds lockWait) {
    Discard();
    error_ = 0;
    committed_ = false;
    if (path.empty())
        return Fail(ENOENT);
    path_ = WriteDestination(path);
    // Looked at before it is opened: opening a device may already do something.
    struct stat st {};
    const bool existed = ::stat(path_.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode))
        return Fail(EINVAL);
    // The old file stays locked until its replacement has its name, so a second copy writing
    // it at the same moment waits or is refused; one that may not write it is refused too.
    if (existed && !target_.Open(path_, File::Mode::ReadWrite, lockWait)) {
        // Gone meanwhile: nothing to keep or to lock.
        if (target_.LastError() != ENOENT)
            return Fail(target_.LastError());
    }
    RemoveLeftovers(path_);
    const mode_t mode =
        target_.IsOpen() && ::fstat(target_.Descriptor(), &st) == 0 ? st.st_mode & 07777 : 0666;
    FaultPoint();
    int fd = ::open(FolderOf(path_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: a named one, removed again on failure, and by
        // the next writer of the target when a kill left it.
        fd = CreateUnderFreeName(path_, kTempInfix, mode, tempName_);
    }
    if (fd < 0)
        return Fail(errno);
    // Held until the rename: a temporary whose lock is free was left by a writer that died.
    ::flock(fd, LOCK_EX | LOCK_NB);
    temp_.fd_ = fd;
    temp_.fullPath_ = path_;
    if (target_.IsOpen()) {
        // The old file's rights exactly (the mask of new files does not apply), and its owner
        // where this process may give it.
        ::fchmod(fd, mode);
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            // Where it may not be given away, the new file is this user's.
            const bool given = ::fchown(fd, st.st_uid, st.st_gid) == 0 ||
                               ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0;
            (void)given;
        }
    }
    return true;
}

bool WholeFileWriter::Commit() {
    if (!temp_.IsOpen())
        return Fail(error_ != 0 ? error_ : EBADF);
    // Some file systems report a full disk only at the flush or the close.
    if (!temp_.Sync())
        return Fail(temp_.LastError());
    if (tempName_.empty()) {
        FaultPoint();
        const std::string self = "/proc/self/fd/" + std::to_string(temp_.Descriptor());
        tempName_ = LinkUnderFreeName(self, path_, kTempInfix);
        if (tempName_.empty())
            return Fail(errno);
    }
    FaultPoint();
    if (::rename(tempName_.c_str(), path_.c_str()) != 0)
        return Fail(errno);
    tempName_.clear();
    committed_ = true;
    // Flushed already: a failure to close could lose nothing.
    temp_.Close();
    SyncFolderOf(path_);
    target_.Close();
    return true;
}

const char* OutputRefusal(const std::string& input, const std::string& output) {
    struct stat st {};
    if (!input.empty() && SameFile(input, output))
        return TARVIK_TRANSLATE_NOOP("File", "is the file being read");
    if (::stat(output.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return TARVIK_TRANSLATE_NOOP("File", "not a regular file");
    return nullptr;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                         int* error) {
    auto fail = [error](int code) -> std::optional<std::string> {
        if (error)
            *error = code;
        return std::nullopt;
    };
    File file;
    if (!file.Open(path, File::Mode::Read))
        return fail(file.LastError());
    if (!file.IsRegular())
        return fail(EINVAL);
    const std::optional<std::uint64_t> size = file.Size();
    if (!size)
        return fail(file.LastError());
    if (*size > maxBytes)
        return fail(EFBIG);
    std::string bytes(static_cast<std::size_t>(*size), '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    if (file.LastError() != 0)
        return fail(file.LastError());
    return bytes;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

BufferedWriter::BufferedWriter(File& file, std::size_t capacity) : file_(file) {
    buffer_.resize(capacity);
}

char* BufferedWriter::Reserve(std::size_t n) {
    if (buffer_.size() - used_ < n) {
        Flush();
        if (buffer_.size() < n)
            buffer_.resize(n);
    }
    return buffer_.data() + used_;
}

bool BufferedWriter::Write(std::string_view bytes) {
    std::memcpy(Reserve(bytes.size()), bytes.data(), bytes.size());
    Commit(bytes.size());
    return !failed_;
}

bool BufferedWriter::Flush() {
    if (used_ != 0 && !failed_)
        failed_ = !file_.Write(buffer_.data(), used_);
    used_ = 0;
    return !failed_;
}

} // namespace tarvik
