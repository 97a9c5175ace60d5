#pragma once
// The results store and its descriptions archive taken together: read as one consistent pair,
// and entries deleted from both at once. Each file alone is the store's or the archive's
// business; what this adds is that another running copy of the program never sees one of the
// two changed and the other not.
#include "core/File.h" // kHistoryLockWait
#include "core/Message.h"
#include "history/DescriptionsArchive.h"
#include "history/ResultsStore.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

struct HistoryLoad {
    StoreLoad store;
    ArchiveLoad archive; // its descriptions are moved into `descriptions`
    // One description per record unless the archive was loaded, then exactly its strings
    // (none at all with EmptyDescriptions::Left).
    std::vector<std::string> descriptions;
};

// Without a loaded archive: an empty description per record, or none for a caller that keeps
// the empty ones its own way (32 bytes a record it would throw away, 320 MB at 10^7 records).
enum class EmptyDescriptions { Filled, Left };

// Reads the store and then its archive while the store stays locked, so that a change by
// another copy (which holds the store's lock for its whole course) lands wholly before or
// after. A change that a killed process left unfinished is undone first (HistoryJournal.h).
HistoryLoad LoadHistory(const std::string& name, StoreOpen open = StoreOpen::Create,
                        EmptyDescriptions empty = EmptyDescriptions::Filled);

// The history for one pass in list order, as a listing reads it: the records, and the
// archive's bytes with the descriptions left encoded, so that no slot is held that is empty and
// none decoded that is not used. Read under the store's lock as LoadHistory reads.
struct HistoryScan {
    StoreLoad store;
    ArchiveLoad archive; // Loaded: the descriptions are in archiveBytes, its own list is empty
    std::string archiveBytes;

    // The archive's descriptions in slot order; none unless it was loaded.
    std::optional<DescriptionCursor> Descriptions() const;
};
HistoryScan ScanHistory(const std::string& name, StoreOpen open = StoreOpen::Create);

// What AppendEntry last wrote to the archive, so that the next append of the same process
// need not read the archive again to find its end. Any change by another copy is seen in the
// file's identity, size or times, and the archive is then read again.
struct ArchiveTail {
    bool known = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0, changed = 0; // nanoseconds
    std::uint32_t count = 0;
    std::size_t countBytes = 0;
};

struct AppendOutcome {
    enum class Status {
        Appended,          // the record, and its empty description where an archive is
        ArchiveUnreadable, // the record only: the archive cannot be decoded and stays as it is
        NoStore,           // the store was not opened at start-up: nothing written
        CannotWrite,       // nothing written: held by another copy, no room, no access
    };
    Status status = Status::CannotWrite;
    int error = 0; // the system's reason with CannotWrite
    bool Stored() const {
        return status == Status::Appended || status == Status::ArchiveUnreadable;
    }
    explicit operator bool() const { return Stored(); }
};

// Appends one result to the history as every writer does (the window's Analyze, listening,
// the tool): the record at the store's end and, when an archive exists, one empty description
// at the archive's end, both under the store's lock and the journal, so that both are written
// or neither. The archive is changed in place (its count and one byte) and the store grows by
// one record, so an append costs the same for ten entries and for a million; with `tail`
// kept between appends the archive is not even read again. A store that was deleted is made
// anew; an archive is never made by an append.
AppendOutcome AppendEntry(const std::string& storePath, const ResultRecord& record,
                          ArchiveTail* tail = nullptr);

// The descriptions of a run merged into the archive as it is now (the window's close). Only
// the descriptions that differ from `base` (what the run read or last wrote) are the run's
// edits; each goes to the slot of its record in the store as it is now, so appends and
// deletes that another copy made meanwhile stay. An edit of an entry another copy deleted is
// dropped. With no archive, or one that cannot be decoded, `descriptions` is written as it is.
struct DescriptionsMerge {
    std::string storePath;             // "" when the store was not opened: NoStore
    std::vector<ResultRecord> records; // the run's list
    std::vector<std::string> base;
    std::vector<std::string> descriptions;
    std::chrono::milliseconds lockWait = kHistoryLockWait;
    bool whole = false; // true: `descriptions` replace the archive, nothing merged
};
ArchiveSave MergeDescriptions(const DescriptionsMerge& merge, int* error = nullptr);

// `records` and `descriptions` without the entries at `indexes` (ascending, each once, below
// records.size()). A description goes with its entry when the entry has a slot; slots beyond
// the last entry stay, shifted with the rest, so every other entry keeps its description.
void RemoveEntries(std::vector<ResultRecord>& records, std::vector<std::string>& descriptions,
                   const std::vector<std::size_t>& indexes);

struct DeleteRequest {
    std::string storePath;             // "" when the store was not opened at start-up
    std::vector<ResultRecord> records; // the list as the caller shows it
    std::vector<std::string> descriptions;
    // The descriptions as read or last written; only those that differ are the caller's
    // edits, written with the delete. Empty: every one of `descriptions` counts as an edit.
    std::vector<std::string> base;
    bool archiveReadable = true;      // false when the archive was unreadable at start-up
    std::vector<std::size_t> indexes; // entries to delete, in any order
    std::chrono::milliseconds lockWait = kHistoryLockWait;
};

struct DeleteOutcome {
    enum class Status {
        Deleted,
        NoStore,           // the store was not opened at start-up (IDS_CANT_OPEN_STORE)
        ArchiveUnreadable, // deleting would rewrite an archive that could not be read
        StoreChanged,      // the store no longer begins with the listed entries
        CannotReplace,     // held by another copy, no room, no access: nothing changed
    };
    Status status = Status::CannotReplace;
    // After a delete: the list and descriptions the caller now shows.
    std::vector<ResultRecord> records;
    std::vector<std::string> descriptions;
    int error = 0; // the system's reason with CannotReplace

    bool Deleted() const { return status == Status::Deleted; }
    Message message() const;
};

// Deletes the entries from the store and the archive under the store's lock and the journal.
// The store may have grown behind the list (another copy appended); those records and their
// descriptions are kept, read from the archive as it is now. Any failure leaves both files
// exactly as they were. An archive is written only when one exists or a remaining description
// is not empty. The delete is complete on disk when this returns Deleted: whatever else keeps
// rows per entry (the shot log) follows after that.
DeleteOutcome DeleteEntries(const DeleteRequest& request);

// `records` and `descriptions` with entries put back: `restored[k]` becomes entry `indexes[k]`
// (ascending, as numbered once all are back), its description `restoredDescriptions[k]` where
// it had a slot. The inverse of RemoveEntries.
void InsertEntries(std::vector<ResultRecord>& records, std::vector<std::string>& descriptions,
                   const std::vector<std::size_t>& indexes,
                   const std::vector<ResultRecord>& restored,
                   const std::vector<std::optional<std::string>>& restoredDescriptions);

// Entries a delete of this run took, put back where they were (the undo of a delete).
struct RestoreRequest {
    std::string storePath;             // "" when the store was not opened at start-up
    std::vector<ResultRecord> records; // the list as the caller shows it now
    std::vector<std::string> descriptions;
    std::vector<std::string> base; // as in DeleteRequest: only what differs is an edit
    bool archiveReadable = true;
    std::vector<std::size_t> indexes; // as InsertEntries takes them
    std::vector<ResultRecord> restored;
    std::vector<std::optional<std::string>> restoredDescriptions;
    std::chrono::milliseconds lockWait = kHistoryLockWait;
};

struct RestoreOutcome {
    enum class Status {
        Restored,
        NoStore,           // the store was not opened at start-up
        ArchiveUnreadable, // the archive can no longer be decoded: left as it is
        StoreChanged,      // the store no longer begins with the listed entries
        CannotReplace,     // held by another copy, no room, no access: nothing changed
    };
    Status status = Status::CannotReplace;
    // After a restore: the list and descriptions the caller now shows.
    std::vector<ResultRecord> records;
    std::vector<std::string> descriptions;
    int error = 0;

    bool Restored() const { return status == Status::Restored; }
    Message message() const;
};

// Puts the entries back into the store and the archive under the store's lock and the
// journal, as DeleteEntries takes them out: records another copy appended meanwhile stay at the
// end, the caller's edits are written with it, and any failure leaves both files as they were.
// Right after the delete it undoes, both files are again byte for byte what they were before it.
RestoreOutcome RestoreEntries(const RestoreRequest& request);

} // namespace tarvik
