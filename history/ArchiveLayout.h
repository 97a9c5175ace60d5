#pragma once
// The byte layout of the descriptions archive: an element count, then each string as a length
// prefix and its characters, little-endian, in the forms the older program's string array
// archive reads and writes. Pure: no files here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The archive's bytes for `descriptions` (UTF-8). A text that Windows-1251 represents is
// stored in 8-bit characters, in the shortest prefix form; any other in the layout's 16-bit
// character form, so that no typed character is lost.
std::string EncodeDescriptions(const std::vector<std::string>& descriptions);

// The descriptions (UTF-8) that archive bytes hold: 8-bit texts read as Windows-1251, 16-bit
// ones as UTF-16LE. None when the bytes end before the last string or a count or length
// claims more than the bytes hold. Bytes after the last string are ignored.
std::optional<std::vector<std::string>> DecodeDescriptions(std::string_view bytes);

} // namespace tarvik
