/*
 * Encodes a list of descriptions as a count followed by length-prefixed strings, and reads it
 * back. A string is stored in Windows-1251 when that loses nothing, otherwise as UTF-16 behind a
 * mark; multi-byte numbers are little-endian. DescriptionCursor reads one string at a time and
 * DecodeDescriptions uses it to gather them all, while MeasureDescriptions walks only the prefixes
 * to find where the list ends. Reads that run short are reported as nullopt or false, not as a
 * shortened list.
 */
#include "history/ArchiveLayout.h"

#include "core/ByteOrder.h"
#include "core/Cp1251.h"

#include <cstdint>

namespace tarvik {
namespace {

// Escape values of the prefixes: a wider form follows, or 16-bit characters follow.
constexpr std::uint8_t kByteEscape = 0xFF;
constexpr std::uint16_t kWordEscape = 0xFFFF;
constexpr std::uint16_t kWideMark = 0xFFFE;

void AppendCount(std::string& out, std::size_t n) {
    // The wide mark means nothing in a count, so 65534 still takes two bytes; 65535 is the first
    // to need the long form, FF FF then FF FF 00 00.
    if (n < kWordEscape) {
        AppendU16LE(out, static_cast<std::uint16_t>(n));
        return;
    }
    AppendU16LE(out, kWordEscape);
    AppendU32LE(out, static_cast<std::uint32_t>(n));
}

// The shortest form; 0xFFFE is never written as a 16-bit length since it marks wide text.
void AppendLength(std::string& out, std::size_t length) {
    // A length of 254 is the byte FE, 255 becomes FF FF 00, and 65534 needs FF FF FF FE FF 00 00.
    if (length < kByteEscape) {
        AppendU8(out, static_cast<std::uint8_t>(length));
        return;
    }
    AppendU8(out, kByteEscape);
    if (length < kWideMark) {
        AppendU16LE(out, static_cast<std::uint16_t>(length));
        return;
    }
    AppendU16LE(out, kWordEscape);
    AppendU32LE(out, static_cast<std::uint32_t>(length));
}

// The mark comes first and a complete length prefix after it, so two units give FF FE FF 02 and
// then four bytes. The length counts 16-bit units, and a character outside the basic plane counts
// as two.
void AppendWide(std::string& out, std::string_view utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    AppendU8(out, kByteEscape);
    AppendU16LE(out, kWideMark);
    AppendLength(out, units.size());
    for (const char16_t unit : units)
        AppendU16LE(out, static_cast<std::uint16_t>(unit));
}

void AppendDescription(std::string& out, std::string_view utf8) {
    const Cp1251Result narrow = EncodeCp1251(utf8);
    // One character without a Windows-1251 code turns the whole string wide; the two forms are not
    // mixed within a string.
    if (!narrow.lossless) {
        AppendWide(out, utf8);
        return;
    }
    AppendLength(out, narrow.bytes.size());
    out += narrow.bytes;
}

// Walks the archive's bytes; every read checks what is left first, so a count or length that
// claims more than the file holds fails before anything is reserved for it.
class ArchiveReader {
public:
    explicit ArchiveReader(std::string_view bytes, std::size_t at = 0) : bytes_(bytes), pos_(at) {}

    // The subtraction is unsigned and relies on the position not passing the end. Take keeps to
    // that, and a starting offset must as well.
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    std::size_t Position() const { return pos_; }

    // The size is compared in 64 bits before it is narrowed. A refused read leaves the position
    // where it was.
    const std::uint8_t* Take(std::uint64_t n) {
        if (n > Remaining())
            return nullptr;
        const auto* p = reinterpret_cast<const std::uint8_t*>(bytes_.data() + pos_);
        pos_ += static_cast<std::size_t>(n);
        return p;
    }
    std::optional<std::uint8_t> U8() {
        const std::uint8_t* p = Take(1);
        return p ? std::optional<std::uint8_t>(*p) : std::nullopt;
    }
    std::optional<std::uint16_t> U16() {
        const std::uint8_t* p = Take(2);
        return p ? std::optional<std::uint16_t>(ReadU16LE(p)) : std::nullopt;
    }
    std::optional<std::uint32_t> U32() {
        const std::uint8_t* p = Take(4);
        return p ? std::optional<std::uint32_t>(ReadU32LE(p)) : std::nullopt;
    }

private:
    // A view, so the bytes must outlive the reader and the pointers Take gives out.
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// The form is read from the bytes, so a longer form than the value needs is accepted.
std::optional<std::uint32_t> ReadCount(ArchiveReader& in) {
    const auto word = in.U16();
    // Returns both a failed read, which is an empty optional, and a plain 16-bit count.
    if (!word || *word != kWordEscape)
        return word;
    return in.U32();
}

struct StringHead {
    std::uint32_t length = 0; // in characters
    bool wide = false;        // 16-bit characters
};

// After the wide mark a complete prefix follows; a 16-bit 0xFFFE there is the length 65534,
// as the older program's reader takes it.
std::optional<StringHead> ReadStringHead(ArchiveReader& in) {
    StringHead head;
    auto byte = in.U8();
    if (!byte)
        return std::nullopt;
    if (*byte != kByteEscape) {
        head.length = *byte;
        return head;
    }
    auto word = in.U16();
    if (!word)
        return std::nullopt;
    // Only the first word can be the mark. FF FE FF FF 00 01 reads as escape, mark, a second
    // escape and the length 256 in 16-bit units.
    if (*word == kWideMark) {
        head.wide = true;
        byte = in.U8();
        if (!byte)
            return std::nullopt;
        if (*byte != kByteEscape) {
            head.length = *byte;
            return head;
        }
        word = in.U16();
        if (!word)
            return std::nullopt;
    }
    // Narrow and wide strings meet here, with the word after their last byte escape still to be
    // judged.
    if (*word != kWordEscape) {
        head.length = *word;
        return head;
    }
    const auto dword = in.U32();
    if (!dword)
        return std::nullopt;
    head.length = *dword;
    return head;
}

std::string WideToUtf8(const std::uint8_t* p, std::uint32_t length) {
    // The caller has already taken two bytes for each unit, so the size reserved is backed by real
    // data.
    std::u16string units(length, u'\0');
    for (std::uint32_t i = 0; i < length; ++i)
        units[i] = static_cast<char16_t>(ReadU16LE(p + 2 * static_cast<std::size_t>(i)));
    return Utf16ToUtf8(units);
}

std::optional<std::string> ReadDescription(ArchiveReader& in) {
    const auto head = ReadStringHead(in);
    if (!head)
        return std::nullopt;
    // Doubled in 64 bits: a wide length of 0x80000000 would wrap to 0 in 32 bits and pass the
    // check in Take.
    const std::uint64_t size = static_cast<std::uint64_t>(head->length) * (head->wide ? 2 : 1);
    const std::uint8_t* p = in.Take(size);
    if (!p)
        return std::nullopt;
    if (head->wide)
        return WideToUtf8(p, head->length);
    return DecodeCp1251(std::string_view(reinterpret_cast<const char*>(p), head->length));
}

} // namespace

std::string EncodeDescriptions(const std::vector<std::string>& descriptions) {
    std::string out;
    AppendCount(out, descriptions.size());
    for (const std::string& d : descriptions)
        AppendDescription(out, d);
    return out;
}

// Only the count is read and it is not weighed against the bytes left; a broken string shows up
// when Next reaches it.
std::optional<DescriptionCursor> DescriptionCursor::Open(std::string_view bytes) {
    ArchiveReader in(bytes);
    const auto count = ReadCount(in);
    if (!count)
        return std::nullopt;
    return DescriptionCursor(bytes, in.Position(), *count);
}

// False means either that all the strings have been given or that the next one is broken. In the
// second case out and the cursor's place stay unchanged, so another call fails the same way.
bool DescriptionCursor::Next(std::string& out) {
    if (read_ >= count_)
        return false;
    ArchiveReader in(bytes_, at_);
    auto d = ReadDescription(in);
    if (!d)
        return false;
    out = std::move(*d);
    at_ = in.Position();
    ++read_;
    return true;
}

std::optional<std::vector<std::string>> DecodeDescriptions(std::string_view bytes) {
    auto cursor = DescriptionCursor::Open(bytes);
    // Every string takes at least its one-byte prefix.
    if (!cursor || cursor->Count() > cursor->Left())
        return std::nullopt;
    // Sized in one go, which the check above makes bearable: a ten-byte file claiming four billion
    // strings has already been refused. Bytes after the last string are not looked at.
    std::vector<std::string> descriptions(cursor->Count());
    for (std::string& d : descriptions)
        if (!cursor->Next(d))
            return std::nullopt;
    return descriptions;
}

std::optional<ArchiveShape> MeasureDescriptions(std::string_view bytes) {
    ArchiveReader in(bytes);
    const auto count = ReadCount(in);
    if (!count || *count > in.Remaining())
        return std::nullopt;
    ArchiveShape shape;
    shape.count = *count;
    // Two bytes for a plain count, six for an escaped one.
    shape.countBytes = bytes.size() - in.Remaining();
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto head = ReadStringHead(in);
        if (!head || !in.Take(static_cast<std::uint64_t>(head->length) * (head->wide ? 2 : 1)))
            return std::nullopt;
    }
    // The offset just past the last string; for an empty list it equals countBytes.
    shape.end = bytes.size() - in.Remaining();
    return shape;
}

// This count followed by EncodeDescription for each string gives the same bytes as
// EncodeDescriptions, so a list can be put together piece by piece.
std::string EncodeDescriptionCount(std::size_t n) {
    std::string out;
    AppendCount(out, n);
    return out;
}

std::string EncodeDescription(std::string_view utf8) {
    std::string out;
    AppendDescription(out, utf8);
    return out;
}

} // namespace tarvik
