#pragma once
// Conversion between the program's text (UTF-8) and the Windows-1251 bytes that its files
// carry, so that files written by the program on Windows read the same here and back.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

struct Cp1251Result {
    std::string bytes;    // the encoded text; an unrepresentable character becomes '?'
    bool lossless = true; // false when some character has no Windows-1251 byte
    std::size_t firstBad = std::string_view::npos; // UTF-8 offset of the first such character
};

// UTF-8 text to Windows-1251 bytes. Characters outside the code page (and broken UTF-8) are
// reported in the result, never silently dropped.
Cp1251Result EncodeCp1251(std::string_view utf8);

// Windows-1251 bytes to UTF-8 text. Every byte has a meaning except 0x98, which becomes U+FFFD.
std::string DecodeCp1251(std::string_view bytes);

// UTF-16 code units (host order) to UTF-8 and back; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

} // namespace tarvik
