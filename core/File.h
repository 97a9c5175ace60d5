#pragma once
// The one file layer: every open the program makes, each exclusive for the one operation (an
// advisory flock held from open to close; a lock held by another opener means "cannot be
// opened"), short reads reported as counts, write failures as results.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

class File {
public:
    enum class Mode {
        Read,          // the file must exist
        ReadCreate,    // read; an empty file is created when none exists, content kept
        WriteKeep,     // write; created when missing, content kept (appends)
        WriteTruncate, // write; created when missing, emptied once the lock is held
    };

    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // False when the file cannot be opened or another opener holds it. With a lock wait, a
    // file held by another opener is tried again for up to that long: the results store is
    // held only for one short append, and a second running copy must not lose its record
    // for landing in that moment.
    bool Open(const std::string& path, Mode mode,
              std::chrono::milliseconds lockWait = std::chrono::milliseconds{0});
    bool IsOpen() const { return fd_ >= 0; }

    // Reads up to n bytes, retrying until n arrive or the end of the file; the count read.
    std::size_t Read(void* buffer, std::size_t n);
    // Writes all n bytes or reports failure (disk full, device error, file size limit).
    bool Write(const void* buffer, std::size_t n);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }

    bool SeekTo(std::uint64_t offset);
    bool SeekBy(std::int64_t delta);
    bool SeekToEnd();
    std::optional<std::uint64_t> Position() const;
    std::optional<std::uint64_t> Size() const;
    bool Truncate(std::uint64_t length);
    bool Sync();
    // Closes and releases the lock; false when the system reported an error on close.
    bool Close();

    // errno of the last failed operation, 0 when none failed.
    int LastError() const { return error_; }
    // The full path of the opened file, a relative name resolved against the current folder.
    const std::string& FullPath() const { return fullPath_; }

private:
    int fd_ = -1;
    int error_ = 0;
    std::string fullPath_;
};

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to disk and renames
// it over `path`, so that a crash or a full disk leaves the previous file whole. The target is
// held locked meanwhile, so another copy writing at the same moment is refused, not mixed in.
// False when anything failed; the previous file is then untouched.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                           std::chrono::milliseconds lockWait = std::chrono::milliseconds{0});

// How long the history's files wait for another copy of the program to finish its operation.
inline constexpr std::chrono::milliseconds kHistoryLockWait{2000};

// Whether a file (or folder) exists at `path`.
bool PathExists(const std::string& path);

// Collects small writes into large ones. After the first failed write every later call
// fails, so the caller may check once at the end.
class BufferedWriter {
public:
    explicit BufferedWriter(File& file, std::size_t capacity = 1 << 16);
    ~BufferedWriter() = default;
    BufferedWriter(const BufferedWriter&) = delete;
    BufferedWriter& operator=(const BufferedWriter&) = delete;

    bool Write(std::string_view bytes);
    // Room for `n` bytes to be formatted in place; Commit(n) makes them part of the output.
    char* Reserve(std::size_t n);
    void Commit(std::size_t n) { used_ += n; }
    bool Flush();
    bool Failed() const { return failed_; }

private:
    File& file_;
    std::string buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

} // namespace tarvik
