#pragma once
// The descriptions archive beside the results store: one free-text description per list
// entry, in the byte layout of the older program's string array archive. It is read once at
// start-up and replaced whole at close. Matching descriptions to entries is the list's task.
#include "core/Message.h"
#include "history/ArchiveLayout.h" // EncodeDescriptions, DecodeDescriptions

#include <string>
#include <vector>

namespace tarvik {

// The archive of the store at `storePath`: the same path with ".desc" appended.
std::string ArchivePath(const std::string& storePath);

struct ArchiveLoad {
    enum class Status {
        Missing,    // no archive (or no store): silent, one empty description per record
        Loaded,     // descriptions holds the archive's strings
        Unreadable, // it exists but cannot be read: tell the user once (IDS_CANT_READ_DESC)
    };
    Status status = Status::Missing;
    std::vector<std::string> descriptions; // UTF-8; empty unless Loaded
    // Where the unreadable archive was kept before this returned; "" when no copy could be
    // made. The archive itself is never changed by reading.
    std::string keptCopy;
};

// Reads the archive of the store at `storePath` ("" means the store was not opened: Missing).
// An archive that exists but cannot be opened (held by another copy, no access) or decoded
// (truncated, absurd count or length) is Unreadable and is first kept under a free name
// beside it (".unreadable", ".unreadable-1", ...), so that the replacement at close loses
// nothing.
// What to tell the user of an unreadable archive: whether a copy of it was kept.
Message UnreadableArchiveMessage(const ArchiveLoad& load);

ArchiveLoad LoadDescriptions(const std::string& storePath);
// The same for a caller that already holds the store's lock (LoadHistory).
ArchiveLoad LoadDescriptionsHeld(const std::string& storePath);

// The archive's bytes for a caller that holds the store's lock and walks the descriptions
// itself (DescriptionCursor): Loaded when they were read whole and MeasureDescriptions accepts
// them, with `descriptions` left empty; otherwise Missing or Unreadable as LoadDescriptionsHeld
// gives them, a copy of an unreadable archive kept the same way.
ArchiveLoad ReadArchiveHeld(const std::string& storePath, std::string& bytes);

enum class ArchiveSave {
    Written,     // the archive now holds `descriptions`
    CannotWrite, // nothing changed on disk: ask question 32819
    NoStore,     // the store was not opened at start-up: nothing is written anywhere
};

// Replaces the archive whole, in place under the history's journal and the store's lock, so a
// crash or a full disk leaves the previous archive intact (MergeDescriptions with `whole`).
ArchiveSave SaveDescriptions(const std::string& storePath,
                             const std::vector<std::string>& descriptions);

} // namespace tarvik
