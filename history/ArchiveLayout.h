#pragma once
// The byte layout of the descriptions archive: an element count, then each string as a length
// prefix and its characters, little-endian, in the forms the older program's string array
// archive reads and writes. Pure: no files here.
#include <cstddef>
#include <cstdint>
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

// The descriptions of archive bytes one at a time, in order, for a reader that needs each only
// once (a listing of millions of entries keeps none of them).
class DescriptionCursor {
public:
    // None when the bytes end before a whole count.
    static std::optional<DescriptionCursor> Open(std::string_view bytes);

    std::uint32_t Count() const { return count_; }
    // Bytes not yet read.
    std::size_t Left() const { return bytes_.size() - at_; }
    // The next description into `out` (UTF-8); false after the last one, or when the bytes end
    // before it (check them with MeasureDescriptions first).
    bool Next(std::string& out);

private:
    DescriptionCursor(std::string_view bytes, std::size_t at, std::uint32_t count)
        : bytes_(bytes), at_(at), count_(count) {}
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::uint32_t count_ = 0;
    std::uint32_t read_ = 0;
};

// Where an archive's parts lie, without decoding its texts: what an append in place needs.
struct ArchiveShape {
    std::uint32_t count = 0;    // strings in the archive
    std::size_t countBytes = 0; // 2, or 6 in the long form
    std::size_t end = 0;        // just past the last string; bytes after it are ignored
};

// The shape of archive bytes that DecodeDescriptions accepts; none for any it refuses.
std::optional<ArchiveShape> MeasureDescriptions(std::string_view bytes);

// The count's bytes for `n` strings, in the form EncodeDescriptions writes.
std::string EncodeDescriptionCount(std::size_t n);

// The bytes of one description as EncodeDescriptions writes it inside an archive.
std::string EncodeDescription(std::string_view utf8);

} // namespace tarvik
