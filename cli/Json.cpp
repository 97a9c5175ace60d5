/*
 * Builds JSON text by appending to one string of members. The Add methods go through AddKey for
 * the comma and the quoted key, then append the value. JsonString walks its input by UTF-8
 * sequence, escaping single bytes where JSON needs it and replacing what is malformed. Keys are
 * not checked for duplicates.
 */
#include "cli/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tarvik::cli {
namespace {

// Already an escape, so it is appended as it is; passing it through AppendEscaped would double the
// backslash.
constexpr std::string_view kReplacement = "\\ufffd";

// Length of the well-formed UTF-8 sequence at the start of `s`, 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // The text must not be empty, which the loop in JsonString ensures.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte needs a narrower range: after E0 it starts at A0, as E0 80 80 would
        // be an overlong zero, and after ED it ends at 9F, as ED A0 80 would be the surrogate
        // D800.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off at the end of the text is refused before
    // its missing bytes are read.
    if (s.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

void AppendEscaped(std::string& out, char c) {
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
        char code[8];
        std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
        out += code;
        return;
    }
    out += c;
}

} // namespace

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    while (!utf8.empty()) {
        const std::size_t length = Utf8SequenceLength(utf8);
        if (length == 0) {
            out += kReplacement;
            // Only one byte is dropped, so a valid character after a stray lead byte survives: E2
            // 41 gives the replacement and then A.
            utf8.remove_prefix(1);
        } else if (length == 1) {
            AppendEscaped(out, utf8.front());
            utf8.remove_prefix(1);
        } else {
            out += utf8.substr(0, length);
            utf8.remove_prefix(length);
        }
    }
    out += '"';
    return out;
}

void JsonObject::AddKey(std::string_view key) {
    if (!members_.empty())
        members_ += ',';
    members_ += JsonString(key);
    members_ += ':';
}

JsonObject& JsonObject::AddString(std::string_view key, std::string_view value) {
    AddKey(key);
    members_ += JsonString(value);
    return *this;
}

JsonObject& JsonObject::AddInteger(std::string_view key, std::int64_t value) {
    AddKey(key);
    members_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::AddIntegers(std::string_view key, const std::vector<std::int64_t>& values) {
    AddKey(key);
    members_ += '[';
    // Piece by piece: GCC 12 at -O3 takes "," + string for an overlapping copy.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0)
            members_ += ',';
        members_ += std::to_string(values[i]);
    }
    members_ += ']';
    return *this;
}

JsonObject& JsonObject::AddNumber(std::string_view key, double value) {
    // Tested before the key is written, since AddNull writes the key itself. JSON has no form for
    // infinity or NaN.
    if (!std::isfinite(value))
        return AddNull(key);
    AddKey(key);
    char text[64];
    // Without a precision to_chars gives the shortest text that reads back the same, 0.1 as "0.1",
    // and ignores the locale, so the decimal sign stays a point.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    members_.append(text, ec == std::errc{} ? end : text);
    return *this;
}

JsonObject& JsonObject::AddBool(std::string_view key, bool value) {
    AddKey(key);
    members_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::AddNull(std::string_view key) {
    AddKey(key);
    members_ += "null";
    return *this;
}

} // namespace tarvik::cli
