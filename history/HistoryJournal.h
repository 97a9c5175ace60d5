#pragma once
// The undo journal of the results history. Every change to the store and the archive is made
// in place, and before its first byte reaches either file, the bytes it will overwrite and the
// sizes both files had are written to "tarvik.dat.journal" beside the store and flushed. The
// change is complete when the journal is removed. A journal that is still there when the
// history is next opened belongs to a change that did not finish (the process was killed, the
// machine stopped): the opener puts the old bytes and sizes back before it reads anything, so
// both files are again as they were before that change. A journal that was itself cut short
// was written before anything else was touched, and is only removed.
//
// Every function here is called with the store's lock held: the store's lock is the history's.
#include "core/File.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

enum class HistoryPart : std::uint8_t { Store = 0, Archive = 1 };

// The path of `part` of the history whose store is at `storePath`.
std::string PartPath(const std::string& storePath, HistoryPart part);

// The journal of the history whose store is at `storePath`.
std::string JournalPath(const std::string& storePath);

// One file's share of a change: what it will be once the change is made.
struct PartChange {
    HistoryPart part = HistoryPart::Store;
    File* file = nullptr; // open for reading and writing, held by the caller
    bool existed = true;  // false: made by this change, removed again when it is undone
    std::vector<std::pair<std::uint64_t, std::string>> writes; // (offset, new bytes)
    std::uint64_t newSize = 0;
};

// Makes the changes under the journal: journal written and flushed, the writes made, the
// files cut to their new sizes and flushed, the journal removed. False when anything failed;
// the files are then put back as they were (and when even that fails, the journal stays for
// the next opener). `error` gets the system's reason of the first failure.
bool ApplyUnderJournal(const std::string& storePath, std::vector<PartChange>& changes,
                       int* error = nullptr);

enum class Recovery {
    Clean,      // no journal
    RolledBack, // an unfinished change was undone
    Failed,     // a journal is there but could not be undone: nothing may be read or written
};

// Undoes an unfinished change, when there is one, and removes what interrupted runs left
// beside the history (temporaries and second names of replaced files). The caller holds the
// store's lock. With Failed, `error` gets the system's reason.
Recovery RecoverHistory(const std::string& storePath, int* error = nullptr);

} // namespace tarvik
