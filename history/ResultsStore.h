#pragma once
// The results store: a file of 8-byte records, oldest first, with no header. It is read once
// at start-up and only ever grows by one record per measurement. Showing entries and messages
// is the window's task, not this one's.
#include "history/ResultRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik {

struct StoreLoad {
    bool opened = false;   // false: show 32785 "Can't open tarvik.dat"
    std::string storePath; // full path of the opened store ("" when not opened)
    std::vector<ResultRecord> records;
    std::uint32_t tornBytes = 0; // a trailing fragment of 1..7 bytes, not shown as a record
    bool missing = false;        // StoreOpen::ReadOnly found no store at all
    bool readError = false;      // reading stopped early at an error of the system
    int error = 0;               // when not opened: the system's reason (errno)
};

class File;

enum class StoreOpen {
    Create,   // the window at start-up: an empty store is made where none is
    ReadOnly, // a reader that must not write: no store reads as an empty, unopened one
};

// Opens `name` (a bare name is looked up in the current folder), creating an empty store when
// none exists, exclusively for the one read. Reading stops at the first read error; the
// records read until then are kept. With StoreOpen::ReadOnly nothing is ever created; a
// missing store gives `opened` false and no records, `missing` true.
StoreLoad LoadResultsStore(const std::string& name, StoreOpen open = StoreOpen::Create);

// Opens the store at `name` for reading as `open` says, and undoes a change that a killed
// process left unfinished. Only a regular file counts as opened: a folder, a device or a FIFO
// under the store's name is refused (EISDIR, EINVAL in `error`). A link is followed for the
// records, but the history's other files stay beside the link: storePath is the link's path.
bool OpenStore(File& file, const std::string& name, StoreOpen open, int* error = nullptr);

// Reads the records of an open store from its current position to its end into `load`.
void ReadStoreRecords(File& file, StoreLoad& load);

// The store's bytes for `records`, in order.
std::string EncodeStore(const std::vector<ResultRecord>& records);

// Appends one record at the end of the store, creating the store anew when it was deleted.
// A torn fragment at the end is cut off first, so that this and every later record stay
// aligned. False when the store cannot be opened or written (an empty path included); a
// failed write leaves the store as it was.
bool AppendResult(const std::string& storePath, const ResultRecord& record);

} // namespace tarvik
