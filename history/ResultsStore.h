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
};

// Opens `name` (a bare name is looked up in the current folder), creating an empty store when
// none exists, exclusively for the one read. Reading stops at the first read error; the
// records read until then are kept.
StoreLoad LoadResultsStore(const std::string& name);

// Appends one record at the end of the store, creating the store anew when it was deleted.
// A torn fragment at the end is cut off first, so that this and every later record stay
// aligned. False when the store cannot be opened or written (an empty path included); a
// failed write leaves the store as it was.
bool AppendResult(const std::string& storePath, const ResultRecord& record);

} // namespace tarvik
