#include "core/File.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

} // namespace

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

// Takes the exclusive lock, trying again while another opener holds it, up to `wait`.
bool LockExclusive(int fd, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds{2});
    }
}

} // namespace

bool File::Open(const std::string& path, Mode mode, std::chrono::milliseconds lockWait) {
    Close();
    error_ = 0;
    if (path.empty()) {
        error_ = ENOENT;
        return false;
    }
    const int fd = ::open(path.c_str(), FlagsFor(mode) | O_CLOEXEC, 0666);
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    // The lock comes before any truncation, so a file held by another opener is never emptied.
    if (!LockExclusive(fd, lockWait)) {
        error_ = errno;
        ::close(fd);
        return false;
    }
    if (mode == Mode::WriteTruncate && ::ftruncate(fd, 0) != 0) {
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
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
        error_ = errno;
        return false;
    }
    return true;
}

bool File::Sync() {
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

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                           std::chrono::milliseconds lockWait) {
    // Held for the whole replacement: a second copy of the program waits or is refused.
    File target;
    if (!target.Open(path, File::Mode::WriteKeep, lockWait))
        return false;
    const std::string folder = FolderOf(target.FullPath());
    std::string tmpl = target.FullPath() + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    struct stat st {};
    if (::stat(target.FullPath().c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    ::close(fd);
    File temp;
    bool ok = temp.Open(tmpl, File::Mode::WriteTruncate) && temp.Write(bytes) && temp.Sync();
    ok = temp.Close() && ok;
    if (ok)
        ok = ::rename(tmpl.c_str(), target.FullPath().c_str()) == 0;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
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
