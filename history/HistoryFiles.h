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
#include <string>
#include <vector>

namespace tarvik {

struct HistoryLoad {
    StoreLoad store;
    ArchiveLoad archive; // its descriptions are moved into `descriptions`
    // One description per record unless the archive was loaded, then exactly its strings.
    std::vector<std::string> descriptions;
};

// Reads the store and then its archive while the store stays locked, so that a delete by
// another copy (which holds both while it replaces them) lands wholly before or after.
HistoryLoad LoadHistory(const std::string& name, StoreOpen open = StoreOpen::Create);

// `records` and `descriptions` without the entries at `indexes` (ascending, each once, below
// records.size()). A description goes with its entry when the entry has a slot; slots beyond
// the last entry stay, shifted with the rest, so every other entry keeps its description.
void RemoveEntries(std::vector<ResultRecord>& records, std::vector<std::string>& descriptions,
                   const std::vector<std::size_t>& indexes);

struct DeleteRequest {
    std::string storePath;             // "" when the store was not opened at start-up
    std::vector<ResultRecord> records; // the list as the caller shows it
    std::vector<std::string> descriptions;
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

    bool Deleted() const { return status == Status::Deleted; }
    Message message() const;
};

// Deletes the entries from the store and the archive, each replaced whole under the locks two
// copies use. The store may have grown behind the list (another copy appended); those records
// are kept. Any failure leaves both files exactly as they were. An archive is written only
// when one exists or a remaining description is not empty.
DeleteOutcome DeleteEntries(const DeleteRequest& request);

} // namespace tarvik
