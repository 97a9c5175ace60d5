/*
 * Changes up to two files so that a crash part way can be undone. Before the first write,
 * ApplyUnderJournal copies the bytes about to be lost into a journal beside the store and syncs
 * it; only then does it write the files, and deleting the journal is what makes the change final.
 * A journal still present therefore means an unfinished change, and RecoverHistory decodes it and
 * puts the old bytes and sizes back. Both routes restore through Undo1 and drop the journal only
 * once every file is restored. Recovery has to run before the next change, because a new journal
 * is written over whatever is at the same path.
 */
#include "history/HistoryJournal.h"

#include "core/ByteOrder.h"
#include "history/DescriptionsArchive.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <unistd.h>

namespace tarvik {
namespace {

// "TVJ1", then per file: its part, whether it existed, its old size and the old bytes of
// every stretch the change overwrites; an FNV-1a sum of all that last, so that a journal cut
// short by a crash while it was written is known as such.
constexpr char kMagic[4] = {'T', 'V', 'J', '1'};

// What it takes to put one file back. With `existed` false the undo is a plain unlink, and the
// size and bytes go unused.
struct Undo {
    HistoryPart part = HistoryPart::Store;
    bool existed = true;
    std::uint64_t oldSize = 0;
    // Pairs of absolute offset and old content. Bytes the change adds beyond `oldSize` have no
    // entry, since cutting the file back to `oldSize` removes them.
    std::vector<std::pair<std::uint64_t, std::string>> oldBytes;
};

// Low half first, the order in which Reader::U64 takes the halves back: 0x100000005 is stored as
// 5, then 1.
void AppendU64(std::string& out, std::uint64_t v) {
    AppendU32LE(out, static_cast<std::uint32_t>(v));
    AppendU32LE(out, static_cast<std::uint32_t>(v >> 32));
}

// The cast to an unsigned byte keeps the sum the same whether plain char is signed or not; the
// multiplication wraps modulo 2^64 by design.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The layout must stay in step with DecodeJournal. One file with one 4-byte stretch takes 50
// bytes: 4 magic, 4 count, 14 for the file's header, 16 for offset and length, 4 of content and 8
// of sum.
std::string EncodeJournal(const std::vector<Undo>& undos) {
    std::string out(kMagic, sizeof kMagic);
    AppendU32LE(out, static_cast<std::uint32_t>(undos.size()));
    for (const Undo& undo : undos) {
        AppendU8(out, static_cast<std::uint8_t>(undo.part));
        AppendU8(out, undo.existed ? 1 : 0);
        AppendU64(out, undo.oldSize);
        AppendU32LE(out, static_cast<std::uint32_t>(undo.oldBytes.size()));
        for (const auto& [offset, bytes] : undo.oldBytes) {
            AppendU64(out, offset);
            AppendU64(out, bytes.size());
            out += bytes;
        }
    }
    // The sum is computed before AppendU64 adds to `out`, so it covers everything ahead of itself
    // and not its own bytes.
    AppendU64(out, Checksum(out));
    return out;
}

// Reads little-endian fields in sequence and refuses to run past the end. It holds only a view, so
// the bytes must outlive it; after a false result the position may be inside a field, and the
// caller has to give up.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Take(std::size_t n, std::string_view& out) {
        // `pos_` never exceeds the size, so the subtraction cannot wrap, whereas `pos_ + n` could
        // with a huge length from the file.
        if (n > bytes_.size() - pos_)
            return false;
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    bool U8(std::uint8_t& v) {
        std::string_view b;
        if (!Take(1, b))
            return false;
        v = static_cast<std::uint8_t>(b[0]);
        return true;
    }
    bool U32(std::uint32_t& v) {
        std::string_view b;
        if (!Take(4, b))
            return false;
        v = ReadU32LE(reinterpret_cast<const std::uint8_t*>(b.data()));
        return true;
    }
    bool U64(std::uint64_t& v) {
        std::uint32_t lo = 0;
        std::uint32_t hi = 0;
        if (!U32(lo) || !U32(hi))
            return false;
        // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
        v = lo | (static_cast<std::uint64_t>(hi) << 32);
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// None when the journal is cut short or not ours.
std::optional<std::vector<Undo>> DecodeJournal(std::string_view bytes) {
    // The smallest journal is 16 bytes: magic, a count of zero and the sum. Checking this first
    // keeps the `size() - 8` below from wrapping.
    if (bytes.size() < sizeof kMagic + 12 || bytes.substr(0, 4) != std::string_view(kMagic, 4))
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader sum(bytes.substr(bytes.size() - 8));
    std::uint64_t stored = 0;
    if (!sum.U64(stored) || stored != Checksum(body))
        return std::nullopt;
    Reader in(body.substr(4));
    std::uint32_t count = 0;
    // There are two parts at most, and the bound is checked before the count sizes the vector.
    if (!in.U32(count) || count > 2)
        return std::nullopt;
    std::vector<Undo> undos(count);
    for (Undo& undo : undos) {
        std::uint8_t part = 0;
        std::uint8_t existed = 0;
        std::uint32_t stretches = 0;
        if (!in.U8(part) || part > 1 || !in.U8(existed) || !in.U64(undo.oldSize) ||
            !in.U32(stretches))
            return std::nullopt;
        undo.part = static_cast<HistoryPart>(part);
        undo.existed = existed != 0;
        for (std::uint32_t i = 0; i < stretches; ++i) {
            std::uint64_t offset = 0;
            std::uint64_t length = 0;
            std::string_view b;
            // The length is held against the body before the cast to size_t, so a 64-bit value
            // cannot be narrowed into one that seems to fit.
            if (!in.U64(offset) || !in.U64(length) || length > body.size() ||
                !in.Take(static_cast<std::size_t>(length), b))
                return std::nullopt;
            undo.oldBytes.emplace_back(offset, std::string(b));
        }
    }
    if (!in.AtEnd())
        return std::nullopt;
    return undos;
}

// Keeps the first error, so a later failure during clean-up does not hide the cause; callers must
// start with `*error` at 0. A failure that comes without a code is reported as EIO, so that it
// never reads as success.
void SetError(int* error, int value) {
    if (error != nullptr && *error == 0)
        *error = value != 0 ? value : EIO;
}

// Puts one file back as the journal says; true when it is so now.
bool Undo1(const std::string& storePath, const Undo& undo, File* held, int* error) {
    const std::string path = PartPath(storePath, undo.part);
    if (!undo.existed) {
        FaultPoint();
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            SetError(error, errno);
            return false;
        }
        return true;
    }
    // Undoing a failed change reuses the caller's open file; recovery after a crash has none and
    // opens the path itself.
    File own;
    File* file = held;
    if (file == nullptr || !file->IsOpen()) {
        if (!own.OpenHeld(path, File::Mode::ReadWrite)) {
            SetError(error, own.LastError());
            return false;
        }
        file = &own;
    }
    // Old bytes go back at absolute offsets and the size is set last, so running this again after
    // an interruption gives the same result. The writes regrow a file that had been shortened, and
    // Truncate drops whatever had been appended.
    for (const auto& [offset, bytes] : undo.oldBytes)
        if (!file->SeekTo(offset) || !file->Write(bytes)) {
            SetError(error, file->LastError());
            return false;
        }
    if (!file->Truncate(undo.oldSize) || !file->Sync()) {
        SetError(error, file->LastError());
        return false;
    }
    return true;
}

bool RemoveJournal(const std::string& storePath, int* error) {
    const std::string journal = JournalPath(storePath);
    FaultPoint();
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
        SetError(error, errno);
        return false;
    }
    SyncFolderOf(journal);
    return true;
}

// No value means only that the path does not exist, which RecoverHistory takes as nothing to undo.
std::optional<std::string> ReadWhole(const std::string& path, int* error) {
    File file;
    if (!file.OpenHeld(path, File::Mode::Read)) {
        if (file.LastError() == ENOENT)
            return std::nullopt;
        SetError(error, file.LastError());
        return std::string(); // there, but unreadable: not a journal we can use
    }
    const auto size = file.Size();
    std::string bytes(size ? static_cast<std::size_t>(*size) : 0, '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

// Whether `name` is `base` followed by `infix` and the six characters mkstemp puts there.
bool IsLeftover(std::string_view name, std::string_view base, std::string_view infix) {
    // The exact length keeps names that merely start alike from matching: for base "results" and
    // ".tmp-", only 18-character names such as "results.tmp-a1B2c3" pass.
    if (name.size() != base.size() + infix.size() + 6 || name.substr(0, base.size()) != base ||
        name.substr(base.size(), infix.size()) != infix)
        return false;
    for (const char c : name.substr(base.size() + infix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Temporaries of replacements and the second names that a delete gave the old files: a run
// that was killed before it removed them left them, and under the store's lock no running
// copy is making any.
void RemoveLeftovers(const std::string& storePath) {
    const auto slash = storePath.rfind('/');
    if (slash == std::string::npos)
        return;
    const std::string folder = slash == 0 ? "/" : storePath.substr(0, slash);
    const std::string store = storePath.substr(slash + 1);
    const std::string archive = store + ".desc";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    // Names are gathered first and unlinked after the folder is closed, so that the listing is not
    // altered while it is being read.
    std::vector<std::string> gone;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        for (const std::string_view base : {std::string_view(store), std::string_view(archive)})
            if (IsLeftover(name, base, ".tmp-") || IsLeftover(name, base, ".old-"))
                gone.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : gone)
        ::unlink((folder + "/" + name).c_str());
}

} // namespace

std::string PartPath(const std::string& storePath, HistoryPart part) {
    return part == HistoryPart::Store ? storePath : ArchivePath(storePath);
}

std::string JournalPath(const std::string& storePath) {
    return storePath + ".journal";
}

bool ApplyUnderJournal(const std::string& storePath, std::vector<PartChange>& changes, int* error) {
    // What every stretch holds now, and the sizes: the journal.
    std::vector<Undo> undos;
    // All files are read before any is written, so every saved stretch holds the state before the
    // change, even where stretches overlap.
    for (PartChange& change : changes) {
        Undo undo;
        undo.part = change.part;
        undo.existed = change.existed;
        const auto size = change.file->Size();
        if (!size) {
            SetError(error, errno);
            return false;
        }
        undo.oldSize = *size;
        // The stretches written over, and what a shorter file cuts off.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> stretches;
        // Only bytes that exist now need saving. In a 100-byte file, 20 bytes written at offset 90
        // save 10, a write at 100 saves none, and a new size of 60 saves the 40 bytes from 60 on.
        for (const auto& [offset, bytes] : change.writes)
            if (offset < *size)
                stretches.emplace_back(offset,
                                       std::min<std::uint64_t>(bytes.size(), *size - offset));
        if (change.newSize < *size)
            stretches.emplace_back(change.newSize, *size - change.newSize);
        if (change.existed)
            for (const auto& [offset, n] : stretches) {
                std::string old(static_cast<std::size_t>(n), '\0');
                if (!change.file->SeekTo(offset) ||
                    change.file->Read(old.data(), old.size()) != old.size()) {
                    SetError(error, change.file->LastError());
                    return false;
                }
                undo.oldBytes.emplace_back(offset, std::move(old));
            }
        undos.push_back(std::move(undo));
    }
    const std::string journalPath = JournalPath(storePath);
    {
        File journal;
        bool ok = journal.Open(journalPath, File::Mode::WriteTruncate) &&
                  journal.Write(EncodeJournal(undos)) && journal.Sync();
        // Close stands first so that it runs even when an earlier step failed.
        ok = journal.Close() && ok;
        if (!ok) {
            SetError(error, journal.LastError());
            ::unlink(journalPath.c_str());
            // Files that are new with this change are already on disk by now, so they are removed
            // again when it cannot begin.
            for (const PartChange& change : changes)
                if (!change.existed)
                    ::unlink(PartPath(storePath, change.part).c_str());
            return false;
        }
        // Makes the journal's name durable, not just its content; otherwise a crash could leave
        // changed files with no journal to undo them.
        SyncFolderOf(journalPath);
    }
    bool done = true;
    for (PartChange& change : changes) {
        File& file = *change.file;
        for (const auto& [offset, bytes] : change.writes)
            done = done && file.SeekTo(offset) && file.Write(bytes);
        done = done && file.Truncate(change.newSize) && file.Sync();
        if (!done) {
            SetError(error, file.LastError());
            break;
        }
    }
    // The change counts only once the journal is gone. If removing it fails, finished writes are
    // rolled back too, since the next recovery would undo them anyway.
    if (done && RemoveJournal(storePath, error))
        return true;
    // Undone at once; what cannot be undone now the next opener undoes from the journal.
    bool undone = true;
    // Undo1 stands before `&& undone` so that the second file is still restored when the first
    // fails. The null error keeps the original cause for the caller.
    for (std::size_t i = 0; i < undos.size(); ++i)
        undone = Undo1(storePath, undos[i], changes[i].file, nullptr) && undone;
    if (undone)
        RemoveJournal(storePath, nullptr);
    return false;
}

Recovery RecoverHistory(const std::string& storePath, int* error) {
    const std::string journalPath = JournalPath(storePath);
    const std::optional<std::string> bytes = ReadWhole(journalPath, error);
    if (!bytes) {
        RemoveLeftovers(storePath);
        return Recovery::Clean;
    }
    const auto undos = DecodeJournal(*bytes);
    if (!undos) {
        // A recorded error means the journal could not be read, which says nothing about whether
        // it is complete, so it stays in place.
        if (error != nullptr && *error != 0)
            return Recovery::Failed;
        // Cut short while it was written: nothing had been changed yet.
        if (!RemoveJournal(storePath, error))
            return Recovery::Failed;
        RemoveLeftovers(storePath);
        return Recovery::RolledBack;
    }
    // Stopping here leaves the journal, and the next call starts again from the first file, which
    // is harmless because the restore can be repeated.
    for (const Undo& undo : *undos)
        if (!Undo1(storePath, undo, nullptr, error))
            return Recovery::Failed;
    if (!RemoveJournal(storePath, error))
        return Recovery::Failed;
    RemoveLeftovers(storePath);
    return Recovery::RolledBack;
}

} // namespace tarvik
