/*
 * Changes the results store and its descriptions archive as one pair, and reads them as one pair.
 * Each change opens the store first and holds it as the lock, has any unfinished change undone,
 * then opens the archive, works out the new bytes of both and hands the differences to the journal
 * in a single call. Deleting and restoring go by positions, so they first check that the stored
 * records still begin with the caller's list; merging descriptions matches the entries up instead.
 * The File objects must stay alive until the journal call returns, since the changes only point to
 * them.
 */
#include "history/HistoryFiles.h"

#include "core/File.h"
#include "history/HistoryJournal.h"
#include "res/StringTable.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace tarvik {
namespace {

DeleteOutcome Refused(DeleteOutcome::Status status) {
    DeleteOutcome outcome;
    outcome.status = status;
    return outcome;
}

// The size test comes first because std::equal reads as many stored records as there are listed
// ones. An empty list matches whatever the store holds.
bool BeginsWith(const std::vector<ResultRecord>& stored, const std::vector<ResultRecord>& listed) {
    return stored.size() >= listed.size() &&
           std::equal(listed.begin(), listed.end(), stored.begin());
}

bool AnyText(const std::vector<std::string>& descriptions) {
    return std::any_of(descriptions.begin(), descriptions.end(),
                       [](const std::string& d) { return !d.empty(); });
}

// Opens the store for a change: locked for the change's whole course (the history's lock),
// a regular file, and with any unfinished change of a killed process undone. `existed` false:
// it was made now (removed again unless the change is made).
bool OpenStoreForChange(File& store, bool& existed, const std::string& path,
                        std::chrono::milliseconds wait, bool mustExist, int& error) {
    // A pass is repeated only when the file behind the name changed under it, so the loop is
    // bounded and ends in EWOULDBLOCK rather than spinning for ever.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Set anew on each pass: an earlier pass may have made a store and then found another file
        // under the name after the rollback.
        existed = true;
        if (!store.Open(path, File::Mode::ReadWrite, wait)) {
            // Only a missing file leads on to making one. With `mustExist` the ENOENT goes back to
            // the caller, and the callers here treat it apart from other errors.
            if (store.LastError() != ENOENT || mustExist) {
                error = store.LastError();
                return false;
            }
            if (!store.Open(path, File::Mode::CreateNew, wait)) {
                if (store.LastError() == EEXIST)
                    continue; // another copy made it in between: take that one
                error = store.LastError();
                return false;
            }
            existed = false;
        }
        if (!store.IsRegular()) {
            store.Close();
            error = EINVAL;
            return false;
        }
        // This runs with the lock already held, so that two processes do not undo the same change
        // at once, and before the caller reads a byte of either file.
        const Recovery recovery = RecoverHistory(path, &error);
        if (recovery == Recovery::Failed) {
            store.Close();
            return false;
        }
        // The undone change may have been the one that made the store: open what is there now.
        if (recovery == Recovery::RolledBack && !SameFile(path, store.FullPath())) {
            store.Close();
            continue;
        }
        // The lock is on the open file, not on its name. Device and inode together identify a
        // file, so if they differ the name now leads elsewhere, and changes made through this
        // descriptor would not be seen by those who open the path.
        struct stat held {};
        struct stat named {};
        if (recovery == Recovery::RolledBack &&
            (::fstat(store.Descriptor(), &held) != 0 || ::stat(path.c_str(), &named) != 0 ||
             held.st_ino != named.st_ino || held.st_dev != named.st_dev)) {
            store.Close();
            continue;
        }
        return true;
    }
    error = EWOULDBLOCK;
    return false;
}

// A store made only to carry the lock goes again when the change is not made.
class MadeStore {
public:
    // Both arguments are kept as references, so they must outlive this object, and `existed` is
    // read only when it is destroyed.
    MadeStore(const std::string& path, const bool& existed) : path_(path), existed_(existed) {}
    // AppendEntry declares this object after its File, so on an early return the name is removed
    // while that File still exists.
    ~MadeStore() {
        if (!existed_ && !kept_)
            ::unlink(path_.c_str());
    }
    // A copy would remove the name a second time, perhaps after another process had made a new
    // store there.
    MadeStore(const MadeStore&) = delete;
    MadeStore& operator=(const MadeStore&) = delete;
    void Keep() { kept_ = true; }

private:
    const std::string& path_;
    const bool& existed_;
    bool kept_ = false;
};

// The archive held beside the store; `exists` false when there is none.
bool OpenArchiveForChange(File& archive, bool& exists, const std::string& storePath,
                          std::chrono::milliseconds wait, int& error) {
    // A missing archive is a success with `exists` false; the caller must look at both results.
    // False is returned only when there is something there that cannot be used.
    exists = archive.Open(ArchivePath(storePath), File::Mode::ReadWrite, wait);
    if (!exists) {
        if (archive.LastError() == ENOENT)
            return true;
        error = archive.LastError();
        return false;
    }
    if (!archive.IsRegular()) {
        archive.Close();
        error = EINVAL;
        return false;
    }
    // A second name (the kept copy of an archive that could not be read) must keep the old
    // content, so a file with more than one name is first given a copy of its own; its
    // content is the same before and after, so a crash here changes nothing.
    struct stat st {};
    // Changes are written in place, and a hard link shares the file's content, so without this
    // step they would show through under the other name too.
    if (::fstat(archive.Descriptor(), &st) == 0 && st.st_nlink > 1) {
        const std::string path = ArchivePath(storePath);
        std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
        // A short read is refused: a copy made of it would take the archive's name with its end
        // missing.
        if (archive.Read(bytes.data(), bytes.size()) != bytes.size()) {
            error = archive.LastError() != 0 ? archive.LastError() : EIO;
            return false;
        }
        const std::string temp = WriteTemporary(path, bytes, static_cast<int>(st.st_mode));
        FaultPoint();
        // The rename moves only this name to the new file; the other name goes on holding the old
        // one.
        if (temp.empty() || ::rename(temp.c_str(), path.c_str()) != 0) {
            error = errno != 0 ? errno : EIO;
            if (!temp.empty())
                ::unlink(temp.c_str());
            return false;
        }
        SyncFolderOf(path);
        // `archive` still refers to the old file, which now bears only its other names. It must be
        // opened again, or the change would be written into the kept copy.
        if (!archive.Open(path, File::Mode::ReadWrite, wait)) {
            error = archive.LastError();
            return false;
        }
    }
    return true;
}

// CreateNew refuses an archive that has appeared since the check, so its content is not
// overwritten unseen.
bool MakeArchive(File& archive, const std::string& storePath, int& error) {
    if (archive.Open(ArchivePath(storePath), File::Mode::CreateNew))
        return true;
    error = archive.LastError();
    return false;
}

// The whole of a held file, no more than its size.
std::optional<std::string> ReadAll(File& file, int& error) {
    // The seek matters for the store, which ReadStoreRecords has already read through the same
    // File before this is called.
    const auto size = file.Size();
    if (!size || !file.SeekTo(0)) {
        error = file.LastError() != 0 ? file.LastError() : EIO;
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(*size), '\0');
    // Fewer bytes than the size is a failure even when the file reports no error; EIO then stands
    // in, so that the caller does not get a zero error.
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        error = file.LastError() != 0 ? file.LastError() : EIO;
        return std::nullopt;
    }
    return bytes;
}

// The writes that turn `old` into `now`: everything from the first byte that differs.
PartChange ChangeFromTo(HistoryPart part, File& file, bool existed, std::string_view old,
                        std::string_view now) {
    // Turning "abcde" into "abXY" finds two equal bytes, writes "XY" at offset 2 and sets the new
    // size to 4. The file is thus touched only from the first edit on.
    std::size_t same = 0;
    const std::size_t common = std::min(old.size(), now.size());
    while (same < common && old[same] == now[same])
        ++same;
    PartChange change;
    change.part = part;
    change.file = &file;
    change.existed = existed;
    // When `now` is a beginning of `old`, there is nothing to write and only the smaller size
    // carries the change.
    if (same < now.size())
        change.writes.emplace_back(same, std::string(now.substr(same)));
    change.newSize = now.size();
    return change;
}

// What tells whether an archive is still the very file, with the very content, that an earlier
// append left: its identity, its size and both its times.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0, changed = 0;
};

std::optional<FileStamp> StampOf(const File& file) {
    struct stat st {};
    if (::fstat(file.Descriptor(), &st) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    // Seconds and nanoseconds join into one count of nanoseconds, so 2 s and 5 ns give 2000000005.
    // The widening to 64 bits comes before the multiplication.
    stamp.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

// A tail that is not `known` matches nothing. The change time is compared as well because a
// program can set the modification time back, while the system sets the change time itself.
bool Matches(const ArchiveTail& tail, const FileStamp& stamp) {
    return tail.known && tail.device == stamp.device && tail.inode == stamp.inode &&
           tail.size == stamp.size && tail.modified == stamp.modified &&
           tail.changed == stamp.changed;
}

// Where each entry of `listed` stands in `stored`: its slot, in order, or none when another
// copy deleted it. Stored is the listed entries with some taken out and others appended; equal
// records are matched in their order.
std::vector<std::optional<std::size_t>> Align(const std::vector<ResultRecord>& listed,
                                              const std::vector<ResultRecord>& stored) {
    std::vector<std::optional<std::size_t>> at(listed.size());
    // With nothing taken out, each entry stands at its own index, and the map below need not be
    // built.
    if (BeginsWith(stored, listed)) {
        for (std::size_t i = 0; i < listed.size(); ++i)
            at[i] = i;
        return at;
    }
    // Packs the encoded record into one integer to look it up by. The shift keeps the last eight
    // bytes, so keys are distinct for distinct records only while kSize is at most eight.
    const auto key = [](const ResultRecord& r) {
        std::array<std::uint8_t, ResultRecord::kSize> bytes;
        r.Encode(bytes.data());
        std::uint64_t k = 0;
        for (const std::uint8_t b : bytes)
            k = k << 8 | b;
        return k;
    };
    // Slots are added in rising order, so each list is sorted, as the lower_bound below requires.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> places;
    for (std::size_t j = 0; j < stored.size(); ++j)
        places[key(stored[j])].push_back(j);
    std::size_t next = 0; // the first stored slot not yet taken
    // Each entry takes the first equal record at or after `next`, which keeps the matches in order
    // and gives no slot twice. Listed A B A C against stored A A C yields 0, none, 1, 2: the
    // second A may not take slot 0 again, and B is gone.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const auto found = places.find(key(listed[i]));
        if (found == places.end())
            continue;
        const auto slot = std::lower_bound(found->second.begin(), found->second.end(), next);
        if (slot == found->second.end())
            continue;
        at[i] = *slot;
        next = *slot + 1;
    }
    return at;
}

// The caller's edits (what differs from `base`; everything when there is no base) put into
// `into`, at the slots `at` gives.
void ApplyEdits(std::vector<std::string>& into, const std::vector<std::string>& descriptions,
                const std::vector<std::string>& base,
                const std::vector<std::optional<std::size_t>>* at) {
    // An unedited text is left out, so what another copy wrote in that slot stays. A text cleared
    // by the caller differs from its base and is written as empty.
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        if (!base.empty() && i < base.size() && descriptions[i] == base[i])
            continue;
        // Without `at` the slot is the index itself, which is right only once the caller has
        // checked that the stored records begin with its list.
        std::optional<std::size_t> slot = i;
        if (at != nullptr)
            slot = i < at->size() ? (*at)[i] : std::nullopt;
        // The entry was deleted by another copy, so its text has nowhere to go and is dropped.
        if (!slot)
            continue;
        // Slots in between are filled with empty texts: an edit for slot 4 of a two-slot archive
        // makes it five long, with slots 2 and 3 empty.
        if (into.size() <= *slot)
            into.resize(*slot + 1);
        into[*slot] = descriptions[i];
    }
}

} // namespace

namespace {

// Opens the store as `open` says and reads its records; `lock` stays held for the archive.
bool ReadStoreLocked(File& lock, const std::string& name, StoreOpen open, StoreLoad& store) {
    if (!OpenStore(lock, name, open, &store.error)) {
        // Only for a read-only opening is a missing file reported as `missing`; otherwise `error`
        // alone tells of the failure.
        store.missing = open == StoreOpen::ReadOnly && store.error == ENOENT;
        return false;
    }
    store.opened = true;
    store.storePath = AbsolutePath(name);
    // True is returned even if the records could not be read whole, so the caller must look in
    // `store` for a read error.
    ReadStoreRecords(lock, store);
    return true;
}

} // namespace

HistoryScan ScanHistory(const std::string& name, StoreOpen open) {
    HistoryScan scan;
    // The lock lasts until the function returns, so records and archive bytes come from the same
    // state of the pair.
    File lock;
    if (ReadStoreLocked(lock, name, open, scan.store))
        scan.archive = ReadArchiveHeld(scan.store.storePath, scan.archiveBytes);
    return scan;
}

std::optional<DescriptionCursor> HistoryScan::Descriptions() const {
    if (archive.status != ArchiveLoad::Status::Loaded)
        return std::nullopt;
    // The cursor only views `archiveBytes`, so this object must outlive it and its bytes must stay
    // unchanged meanwhile.
    return DescriptionCursor::Open(archiveBytes);
}

HistoryLoad LoadHistory(const std::string& name, StoreOpen open, EmptyDescriptions empty) {
    HistoryLoad load;
    File lock;
    if (!ReadStoreLocked(lock, name, open, load.store))
        return load;
    // These empty texts stand only when no archive is loaded. A loaded archive replaces them all,
    // and its number of strings need not equal the number of records.
    if (empty == EmptyDescriptions::Filled)
        load.descriptions.assign(load.store.records.size(), std::string());
    load.archive = LoadDescriptionsHeld(load.store.storePath);
    // The texts are moved, not copied, so afterwards they are to be read from `load.descriptions`
    // and not from `load.archive`.
    if (load.archive.status == ArchiveLoad::Status::Loaded)
        load.descriptions = std::move(load.archive.descriptions);
    return load;
}

// `indexes` must be ascending and free of duplicates, because only the next one is compared: with
// 2 given twice, the second would never match and every later index would be passed over. Taking 1
// and 3 from a b c d e leaves a c e. Descriptions may be shorter than the records; indexes past
// their end have no effect there.
void RemoveEntries(std::vector<ResultRecord>& records, std::vector<std::string>& descriptions,
                   const std::vector<std::size_t>& indexes) {
    // One pass each, keeping what is not named: a selection of thousands stays linear.
    const auto keep = [&](auto& items) {
        std::size_t out = 0;
        std::size_t next = 0; // into indexes
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (next < indexes.size() && indexes[next] == i) {
                ++next;
                continue;
            }
            // Until the first removal both positions are the same, and moving a string onto itself
            // could lose its content.
            if (out != i)
                items[out] = std::move(items[i]);
            ++out;
        }
        items.resize(out);
    };
    keep(records);
    keep(descriptions);
}

Message DeleteOutcome::message() const {
    switch (status) {
    case Status::Deleted:
        return {};
    case Status::NoStore:
        return Message{IDS_CANT_OPEN_STORE, MessageKind::Error};
    case Status::ArchiveUnreadable:
        return Message{IDS_CANT_DELETE_ARCHIVE, MessageKind::Error};
    case Status::StoreChanged:
        return Message{IDS_CANT_DELETE_CHANGED, MessageKind::Error};
    case Status::CannotReplace:
        break;
    }
    return Message{IDS_CANT_DELETE, MessageKind::Error};
}

// Adds one record and, where there is a readable archive, one empty description for it. `tail` may
// be null; given, it carries the archive's shape from one call to the next, so that a run of
// appends need not read the archive each time.
AppendOutcome AppendEntry(const std::string& storePath, const ResultRecord& record,
                          ArchiveTail* tail) {
    AppendOutcome outcome;
    if (storePath.empty()) {
        outcome.status = AppendOutcome::Status::NoStore;
        return outcome;
    }
    File store;
    bool storeExisted = true;
    if (!OpenStoreForChange(store, storeExisted, storePath, kHistoryLockWait, false, outcome.error))
        return outcome;
    MadeStore made(storePath, storeExisted);
    File archive;
    bool archiveExists = false;
    if (!OpenArchiveForChange(archive, archiveExists, storePath, kHistoryLockWait, outcome.error))
        return outcome;

    const auto size = store.Size();
    if (!size) {
        outcome.error = EIO;
        return outcome;
    }
    // A torn fragment at the end is written over, so this and every later record stay
    // aligned; undoing the append puts the fragment back.
    const std::uint64_t end = *size - *size % ResultRecord::kSize;
    std::string recordBytes(ResultRecord::kSize, '\0');
    record.Encode(reinterpret_cast<std::uint8_t*>(recordBytes.data()));
    std::vector<PartChange> changes;
    changes.push_back(PartChange{
        HistoryPart::Store, &store, storeExisted, {{end, recordBytes}}, end + ResultRecord::kSize});

    // Set before the archive is looked at: an unreadable archive changes the status below, yet the
    // record itself is still written.
    outcome.status = AppendOutcome::Status::Appended;
    std::uint32_t newCount = 0;
    std::size_t countBytes = 0;
    if (archiveExists) {
        const std::optional<FileStamp> stamp = StampOf(archive);
        std::optional<ArchiveShape> shape;
        std::optional<std::string> bytes;
        // Only an exact match lets the remembered shape stand in for reading. The file's size then
        // serves as the end of the last string, since an append leaves nothing after it.
        if (tail != nullptr && stamp && Matches(*tail, *stamp)) {
            shape =
                ArchiveShape{tail->count, tail->countBytes, static_cast<std::size_t>(tail->size)};
        } else {
            bytes = ReadAll(archive, outcome.error);
            if (!bytes) {
                outcome.status = AppendOutcome::Status::CannotWrite;
                return outcome;
            }
            shape = MeasureDescriptions(*bytes);
        }
        if (!shape) {
            // Writing it now would replace descriptions that could not be read.
            outcome.status = AppendOutcome::Status::ArchiveUnreadable;
        } else {
            newCount = shape->count + 1;
            const std::string count = EncodeDescriptionCount(newCount);
            countBytes = count.size();
            PartChange change{HistoryPart::Archive, &archive, true, {}, 0};
            // With a count of the same length the strings stay where they are. For a 2-byte count
            // and an end at 40, bytes 0 and 1 are rewritten, the empty string takes one byte at 40
            // and the size becomes 41, which also cuts off ignored bytes after it.
            if (count.size() == shape->countBytes) {
                change.writes = {{0, count}, {shape->end, EncodeDescription("")}};
                change.newSize = shape->end + 1;
            } else {
                // The count's form grows at 65535 strings: once, the archive is written anew.
                if (!bytes)
                    bytes = ReadAll(archive, outcome.error);
                std::optional<std::vector<std::string>> all;
                if (bytes)
                    all = DecodeDescriptions(*bytes);
                if (!all) {
                    outcome.status = AppendOutcome::Status::CannotWrite;
                    return outcome;
                }
                all->emplace_back();
                const std::string encoded = EncodeDescriptions(*all);
                change.writes = {{0, encoded}};
                change.newSize = encoded.size();
            }
            changes.push_back(std::move(change));
        }
    }
    // Both parts go in one call, so that an interrupted append is undone in both and the slots
    // stay in step with the records.
    if (!ApplyUnderJournal(storePath, changes, &outcome.error)) {
        outcome.status = AppendOutcome::Status::CannotWrite;
        return outcome;
    }
    // Only a change that was made keeps a newly created store; each earlier return lets `made`
    // remove it.
    made.Keep();
    if (tail != nullptr) {
        // Cleared first, so that a missing stamp or an archive left unwritten makes the next
        // append read the file. The stamp is taken after the writing, which alters the size and
        // times.
        tail->known = false;
        if (changes.size() == 2)
            if (const auto after = StampOf(archive)) {
                tail->known = true;
                tail->device = after->device;
                tail->inode = after->inode;
                tail->size = after->size;
                tail->modified = after->modified;
                tail->changed = after->changed;
                tail->count = newCount;
                tail->countBytes = countBytes;
            }
    }
    return outcome;
}

DeleteOutcome DeleteEntries(const DeleteRequest& request) {
    using Status = DeleteOutcome::Status;
    if (request.storePath.empty())
        return Refused(Status::NoStore);
    if (!request.archiveReadable)
        return Refused(Status::ArchiveUnreadable);
    // Sorted and without duplicates, as RemoveEntries needs them; the caller may give them in the
    // order of selection.
    std::vector<std::size_t> indexes = request.indexes;
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    // An index past the list would take a description slot that no entry shows.
    indexes.erase(std::lower_bound(indexes.begin(), indexes.end(), request.records.size()),
                  indexes.end());
    // Nothing is left to delete: this counts as success, and neither file is opened.
    if (indexes.empty()) {
        DeleteOutcome unchanged;
        unchanged.status = Status::Deleted;
        unchanged.records = request.records;
        unchanged.descriptions = request.descriptions;
        return unchanged;
    }

    // The helpers below put their error number straight into this outcome, so it can be returned
    // as it stands at each failure.
    DeleteOutcome failed = Refused(Status::CannotReplace);
    File store;
    bool storeExisted = true;
    if (!OpenStoreForChange(store, storeExisted, request.storePath, request.lockWait, true,
                            failed.error))
        return failed.error == ENOENT ? Refused(Status::StoreChanged) : failed;
    StoreLoad stored;
    ReadStoreRecords(store, stored);
    if (stored.readError)
        return failed;
    // The indexes are positions in the caller's list. If the store no longer begins with that
    // list, they could name other records, so nothing is deleted.
    if (!BeginsWith(stored.records, request.records))
        return Refused(Status::StoreChanged);
    File archive;
    bool archiveExists = false;
    if (!OpenArchiveForChange(archive, archiveExists, request.storePath, request.lockWait,
                              failed.error))
        return failed;
    std::string oldArchive;
    std::vector<std::string> descriptions = request.descriptions;
    if (archiveExists) {
        const std::optional<std::string> bytes = ReadAll(archive, failed.error);
        if (!bytes)
            return failed;
        auto current = DecodeDescriptions(*bytes);
        if (!current)
            return Refused(Status::ArchiveUnreadable);
        oldArchive = *bytes;
        // The archive as it is now, with the caller's edits: slots another copy appended stay.
        descriptions = std::move(*current);
        ApplyEdits(descriptions, request.descriptions, request.base, nullptr);
    }

    // Records another copy appended after the listed ones stay, after the remaining ones.
    DeleteOutcome outcome;
    outcome.status = Status::Deleted;
    outcome.records = request.records;
    // `descriptions` holds all slots of the archive here, not only the caller's, so the texts of
    // records appended by others move up along with them.
    RemoveEntries(outcome.records, descriptions, indexes);
    std::vector<ResultRecord> kept = outcome.records;
    kept.insert(kept.end(),
                stored.records.begin() + static_cast<std::ptrdiff_t>(request.records.size()),
                stored.records.end());
    // The caller goes on with as many slots as it had, less those deleted.
    const std::size_t removedSlots = static_cast<std::size_t>(
        std::lower_bound(indexes.begin(), indexes.end(), request.descriptions.size()) -
        indexes.begin());
    outcome.descriptions.assign(
        descriptions.begin(),
        descriptions.begin() +
            static_cast<std::ptrdiff_t>(
                std::min(descriptions.size(), request.descriptions.size() - removedSlots)));

    std::string oldStore(static_cast<std::size_t>(store.Size().value_or(0)), '\0');
    {
        int error = 0;
        // The raw bytes are read again because the comparison needs the file as it is, including a
        // torn fragment that does not show among the records.
        const auto bytes = ReadAll(store, error);
        if (!bytes) {
            failed.error = error;
            return failed;
        }
        oldStore = *bytes;
    }
    std::vector<PartChange> changes;
    changes.push_back(ChangeFromTo(HistoryPart::Store, store, true, oldStore, EncodeStore(kept)));
    // While there is no archive and no text to keep, none is made.
    if (archiveExists || AnyText(descriptions)) {
        if (!archiveExists && !MakeArchive(archive, request.storePath, failed.error))
            return failed;
        changes.push_back(ChangeFromTo(HistoryPart::Archive, archive, archiveExists, oldArchive,
                                       EncodeDescriptions(descriptions)));
    }
    if (!ApplyUnderJournal(request.storePath, changes, &failed.error))
        return failed;
    return outcome;
}

// The reverse of RemoveEntries. `indexes` are ascending positions in the finished list, not in the
// shortened one: putting B and D back into A C E at 1 and 3 copies A, adds B, copies C, adds D,
// then takes E from the rest.
void InsertEntries(std::vector<ResultRecord>& records, std::vector<std::string>& descriptions,
                   const std::vector<std::size_t>& indexes,
                   const std::vector<ResultRecord>& restored,
                   const std::vector<std::optional<std::string>>& restoredDescriptions) {
    // One pass each from the back, as RemoveEntries took them out in one pass from the front.
    std::vector<ResultRecord> withRecords;
    withRecords.reserve(records.size() + restored.size());
    std::vector<std::string> withDescriptions;
    withDescriptions.reserve(descriptions.size() + restored.size());
    std::size_t from = 0, fromDescription = 0;
    for (std::size_t k = 0; k < indexes.size() && k < restored.size(); ++k) {
        while (withRecords.size() < indexes[k] && from < records.size())
            withRecords.push_back(std::move(records[from++]));
        // Descriptions are filled up separately, as there may be fewer of them. If they run out
        // before the position, the test below leaves the restored text out rather than put it in
        // another entry's slot.
        while (withDescriptions.size() < indexes[k] && fromDescription < descriptions.size())
            withDescriptions.push_back(std::move(descriptions[fromDescription++]));
        withRecords.push_back(restored[k]);
        // An entry that had a slot had one at its place: every entry before it had one too.
        if (k < restoredDescriptions.size() && restoredDescriptions[k] &&
            withDescriptions.size() == indexes[k])
            withDescriptions.push_back(*restoredDescriptions[k]);
    }
    while (from < records.size())
        withRecords.push_back(std::move(records[from++]));
    while (fromDescription < descriptions.size())
        withDescriptions.push_back(std::move(descriptions[fromDescription++]));
    records = std::move(withRecords);
    descriptions = std::move(withDescriptions);
}

Message RestoreOutcome::message() const {
    switch (status) {
    case Status::Restored:
        return {};
    case Status::NoStore:
        return Message{IDS_CANT_OPEN_STORE, MessageKind::Error};
    case Status::StoreChanged:
        return Message{IDS_CANT_UNDO_CHANGED, MessageKind::Error};
    // Both cases fall through to the general message; only a changed store has one of its own
    // here.
    case Status::ArchiveUnreadable:
    case Status::CannotReplace:
        break;
    }
    return Message{IDS_CANT_UNDO_DELETE, MessageKind::Error};
}

// Undoes a deletion by the same steps as DeleteEntries: lock, compare, merge the caller's edits,
// then write both parts under one journal. `request.records` is the list as it stands after the
// deletion, while `request.indexes` are places in the list to be made.
RestoreOutcome RestoreEntries(const RestoreRequest& request) {
    using Status = RestoreOutcome::Status;
    const auto refused = [](Status status, int error = 0) {
        RestoreOutcome outcome;
        outcome.status = status;
        outcome.error = error;
        return outcome;
    };
    if (request.storePath.empty())
        return refused(Status::NoStore);
    if (!request.archiveReadable)
        return refused(Status::ArchiveUnreadable);
    int error = 0;
    File store;
    bool storeExisted = true;
    if (!OpenStoreForChange(store, storeExisted, request.storePath, request.lockWait, true, error))
        return refused(error == ENOENT ? Status::StoreChanged : Status::CannotReplace, error);
    StoreLoad stored;
    ReadStoreRecords(store, stored);
    if (stored.readError)
        return refused(Status::CannotReplace, store.LastError());
    // Records appended since the deletion are allowed, as they come after the list; any other
    // difference would put the entries back in wrong places.
    if (!BeginsWith(stored.records, request.records))
        return refused(Status::StoreChanged);
    File archive;
    bool archiveExists = false;
    if (!OpenArchiveForChange(archive, archiveExists, request.storePath, request.lockWait, error))
        return refused(Status::CannotReplace, error);
    std::string oldArchive;
    std::vector<std::string> descriptions = request.descriptions;
    if (archiveExists) {
        const std::optional<std::string> bytes = ReadAll(archive, error);
        if (!bytes)
            return refused(Status::CannotReplace, error);
        auto current = DecodeDescriptions(*bytes);
        if (!current)
            return refused(Status::ArchiveUnreadable);
        oldArchive = *bytes;
        descriptions = std::move(*current);
        ApplyEdits(descriptions, request.descriptions, request.base, nullptr);
    }

    RestoreOutcome outcome;
    outcome.status = Status::Restored;
    outcome.records = request.records;
    // The slots the caller shows, and those beyond them that the archive holds, all shift.
    InsertEntries(outcome.records, descriptions, request.indexes, request.restored,
                  request.restoredDescriptions);
    std::vector<ResultRecord> kept = outcome.records;
    kept.insert(kept.end(),
                stored.records.begin() + static_cast<std::ptrdiff_t>(request.records.size()),
                stored.records.end());
    // Counts the restored texts that fall within the caller's slots, each one widening the range
    // for the next. With two slots and texts for 1, 3 and 9, the tests 1 <= 2 and 3 <= 3 hold but
    // 9 <= 4 does not, so the caller gets four slots.
    std::size_t putBack = 0;
    for (std::size_t k = 0; k < request.indexes.size(); ++k)
        if (k < request.restoredDescriptions.size() && request.restoredDescriptions[k] &&
            request.indexes[k] <= request.descriptions.size() + putBack)
            ++putBack;
    outcome.descriptions.assign(
        descriptions.begin(),
        descriptions.begin() + static_cast<std::ptrdiff_t>(std::min(
                                   descriptions.size(), request.descriptions.size() + putBack)));

    const std::optional<std::string> oldStore = ReadAll(store, error);
    if (!oldStore)
        return refused(Status::CannotReplace, error);
    std::vector<PartChange> changes;
    changes.push_back(ChangeFromTo(HistoryPart::Store, store, true, *oldStore, EncodeStore(kept)));
    if (archiveExists || AnyText(descriptions)) {
        if (!archiveExists && !MakeArchive(archive, request.storePath, error))
            return refused(Status::CannotReplace, error);
        changes.push_back(ChangeFromTo(HistoryPart::Archive, archive, archiveExists, oldArchive,
                                       EncodeDescriptions(descriptions)));
    }
    if (!ApplyUnderJournal(request.storePath, changes, &error))
        return refused(Status::CannotReplace, error);
    return outcome;
}

// Writes the archive alone; the store is opened to hold the lock and to learn which records it has
// now. `error` may be null and is set only when CannotWrite is returned.
ArchiveSave MergeDescriptions(const DescriptionsMerge& merge, int* error) {
    int failure = 0;
    // Takes `failure` by reference, so it reports the value at the moment of the return, after the
    // helper that failed has set it.
    const auto cannot = [&] {
        if (error != nullptr)
            *error = failure;
        return ArchiveSave::CannotWrite;
    };
    if (merge.storePath.empty())
        return ArchiveSave::NoStore;
    File store;
    bool storeExisted = true;
    // Stands in when the store is gone: the caller's records then align with themselves, and each
    // text keeps its own index.
    std::vector<ResultRecord> stored = merge.records;
    if (OpenStoreForChange(store, storeExisted, merge.storePath, merge.lockWait, true, failure)) {
        StoreLoad load;
        ReadStoreRecords(store, load);
        if (load.readError) {
            failure = store.LastError();
            return cannot();
        }
        // A missing store does not stop the saving of descriptions, whereas other failures to open
        // it do.
        stored = std::move(load.records);
    } else if (failure != ENOENT) {
        return cannot();
    }
    File archive;
    bool archiveExists = false;
    if (!OpenArchiveForChange(archive, archiveExists, merge.storePath, merge.lockWait, failure))
        return cannot();
    std::string oldArchive;
    std::vector<std::string> descriptions = merge.descriptions;
    if (archiveExists) {
        const std::optional<std::string> bytes = ReadAll(archive, failure);
        if (!bytes)
            return cannot();
        oldArchive = *bytes;
        // With `whole`, or when the present content cannot be decoded, `current` is empty and the
        // caller's descriptions replace the archive entirely. Otherwise only the edits go into
        // what is there now.
        if (auto current = merge.whole ? std::nullopt : DecodeDescriptions(*bytes)) {
            descriptions = std::move(*current);
            // Unlike deleting and restoring, this does not refuse a store from which entries were
            // taken out: each edit follows its record to its present slot.
            const auto at = Align(merge.records, stored);
            ApplyEdits(descriptions, merge.descriptions, merge.base, &at);
        }
    } else if (!MakeArchive(archive, merge.storePath, failure)) {
        return cannot();
    }
    std::vector<PartChange> changes;
    // The old bytes are empty for an archive just made, so the whole encoding is then one write at
    // offset 0.
    changes.push_back(ChangeFromTo(HistoryPart::Archive, archive, archiveExists, oldArchive,
                                   EncodeDescriptions(descriptions)));
    if (!ApplyUnderJournal(merge.storePath, changes, &failure))
        return cannot();
    return ArchiveSave::Written;
}

} // namespace tarvik
