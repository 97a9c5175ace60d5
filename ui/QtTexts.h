#pragma once
// The window's one way from the plain layers' UTF-8 texts to Qt's strings.

#include "res/StringTable.h"

#include <QString>

#include <cstdint>
#include <string_view>

namespace tarvik::qt_text {

// A string-table text, in the language the translator chose at start.
inline QString Text(std::uint32_t id) {
    const std::string_view text = LoadString(id);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace tarvik::qt_text
