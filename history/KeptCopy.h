#pragma once
// Keeping a file that the program could not read beside it under a free name, so that a later
// replacement of the file cannot lose what it held. An existing file is never overwritten; an
// earlier copy that already holds the same content is named instead of making another.
#include <string>
#include <string_view>

namespace tarvik {

// The n-th name tried for the kept copy of `path`: path + ".unreadable" for 0, then
// path + ".unreadable-n".
std::string KeptCopyName(const std::string& path, unsigned n);

// Writes `bytes` (what was read from `path`) as a new file under the first free name. The
// copy appears whole or not at all. The name used, or "" when no copy could be made.
std::string KeepCopyOfBytes(const std::string& path, std::string_view bytes);

// Keeps a file that cannot be read right now (held by another opener, no access) under the
// first free name as a second link to the same content; replacing `path` later by renaming
// over it leaves the kept link with the old content. "" when no link could be made.
std::string KeepByLink(const std::string& path);

} // namespace tarvik
