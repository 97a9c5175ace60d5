#pragma once
// The one file layer: every open the program makes, each exclusive for the one operation (an
// advisory flock held from open to close; a lock held by another opener means "cannot be
// opened"), short reads reported as counts, write failures as results.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarvik {

class File {
public:
    enum class Mode {
        Read,            // the file must exist
        ReadCreate,      // read; an empty file is created when none exists, content kept
        WriteKeep,       // write; created when missing, content kept (appends)
        WriteTruncate,   // write; created when missing, emptied once the lock is held
        ReadWrite,       // read and write; the file must exist, content kept
        CreateNew,       // read and write; the file must not exist yet (EEXIST otherwise)
        ReadWriteCreate, // read and write; created when missing, content kept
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
    // for landing in that moment. A file that was replaced by a rename while this waited for
    // its lock is opened anew under its name, so the lock always covers what the name holds.
    bool Open(const std::string& path, Mode mode,
              std::chrono::milliseconds lockWait = std::chrono::milliseconds{0});
    // Opens a file whose lock this process already holds through another descriptor (a second
    // flock of our own would wait for ourselves): for the history's recovery, under its locks.
    bool OpenHeld(const std::string& path, Mode mode);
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
    // The system's descriptor, -1 when closed: for the file layer's own checks.
    int Descriptor() const { return fd_; }
    // Whether the open file is a regular file: a device, a FIFO or a folder is not, and is
    // neither read as a history or a wave nor replaced by one.
    bool IsRegular() const;

private:
    friend class WholeFileWriter;
    int fd_ = -1;
    int error_ = 0;
    std::string fullPath_;
};

// A file the user asked for (an export, a report, a saved or kept wave, a CSV, a picture),
// written whole or not at all. The new content goes into a file beside the target that has no
// name yet (a named temporary where the file system cannot make one), is flushed, and only
// then takes the target's name in one rename: a full disk, a kill or a signal while writing
// leaves the old file whole, and nothing beside it. The rename keeps the old file's access
// rights (and its owner and group where allowed). A target that is a link is written through
// it: the new file replaces the link's destination, beside it, and the link stays.
class WholeFileWriter {
public:
    WholeFileWriter() = default;
    // Without Commit the new content goes and the target stays as it was.
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Refuses a target that is there but is not a regular file (EINVAL: a FIFO would wait, a
    // device would be replaced by a file), one it may not write (EACCES) and one another copy
    // of the program holds (after `lockWait`); the target is held locked until Commit.
    bool Open(const std::string& path,
              std::chrono::milliseconds lockWait = std::chrono::milliseconds{0});
    // Where the new content is written.
    File& Output() { return temp_; }
    // Flushes the new content and renames it over the target; false (the target untouched,
    // the new content gone) when anything failed.
    bool Commit();
    // errno of the failure (a failed write into Output() included), 0 when none.
    int LastError() const { return error_ != 0 ? error_ : temp_.LastError(); }

private:
    bool Fail(int error);
    void Discard();
    File target_; // the old file, for its lock; not open when there was none
    File temp_;
    std::string path_;     // the target, through any link
    std::string tempName_; // a named temporary's name; empty while it has none
    int error_ = 0;
    bool committed_ = false;
};

// A file about to be replaced whole, held locked from Open until the replacement is committed
// or this is destroyed. A file that did not exist is created empty to carry the lock, and
// removed again unless a replacement is committed.
class Replacement {
public:
    Replacement() = default;
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // With `mustExist`, a missing file is a failure (LastError() == ENOENT) instead.
    bool Open(const std::string& path, std::chrono::milliseconds lockWait, bool mustExist = false);
    // The held file as it is now, open for reading.
    File& Current() { return file_; }
    bool Existed() const { return !created_; }
    int LastError() const { return file_.LastError(); }

private:
    friend bool
        CommitReplacements(std::initializer_list<std::pair<Replacement*, std::string_view>>);
    File file_;
    std::string path_;
    bool created_ = false;
    bool committed_ = false;
};

// Writes each new content to a temporary file beside its target and flushes them all before
// the first rename, so that a full disk or a crash while writing leaves every target as it
// was. A rename that fails puts back the targets renamed before it. Each target stays locked
// until the last rename, so that another copy of the program, which takes the same locks,
// sees either all of the old files or all of the new ones. False when nothing was replaced.
bool CommitReplacements(std::initializer_list<std::pair<Replacement*, std::string_view>> files);

// One file replaced whole (through WholeFileWriter): a crash or a full disk leaves the previous
// file whole, and another copy writing at the same moment waits or is refused, never mixed in.
// False when anything failed; the previous file (or its absence) is then untouched.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                           std::chrono::milliseconds lockWait = std::chrono::milliseconds{0},
                           int* error = nullptr);

// Why `output` must not be written by a command that reads `input` (empty when none is read):
// it is that file (an export over its own wave would replace the recording), or it is there
// and not a regular file. Null when it may be written; the English text (in the context
// "File" for TranslateText) otherwise.
const char* OutputRefusal(const std::string& input, const std::string& output);

// How long the history's files wait for another copy of the program to finish its operation.
inline constexpr std::chrono::milliseconds kHistoryLockWait{2000};

// Whether a file (or folder) exists at `path`.
bool PathExists(const std::string& path);

// The whole of a regular file of at most maxBytes, for the readers of small outside files
// (another chronograph's export): a FIFO, a device or a folder is refused without waiting for
// it (EINVAL), a larger file too (EFBIG). nullopt on failure, with errno's value in *error.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                         int* error = nullptr);

// `path` made absolute against the current folder with its folder resolved, but its last part
// kept as it is: a link named tarvik.dat stays the name, and what lies beside it is beside the
// link, not beside its target.
std::string AbsolutePath(const std::string& path);

// Whether the two paths name one file (the same device and inode); false when either is
// missing.
bool SameFile(const std::string& a, const std::string& b);

// A new file beside `path` named path + infix + six random characters, holding `bytes`, with
// the access rights `mode` (those of mkstemp, 0600, when negative), flushed to disk. Its name,
// or "" on failure with nothing left behind.
std::string WriteTemporary(const std::string& path, std::string_view bytes, int mode = -1,
                           std::string_view infix = ".tmp-");

// Flushes the folder that holds `path`, so that a name made or removed in it survives a crash.
void SyncFolderOf(const std::string& path);

// Fault injection for the tests: the hook runs before every change the file layer makes on
// disk (a write, a truncation, a flush, a rename, a removal), so that a test can end the
// process at the n-th of them and check what a crash at that point leaves.
using FaultHook = void (*)();
void SetFaultHook(FaultHook hook);
void FaultPoint();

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
