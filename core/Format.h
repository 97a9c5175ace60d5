#pragma once
// printf-style formatting into std::string, for the string table's format texts and the
// C runtime codes the results are shown with.
#include <cstdint>
#include <ctime>
#include <string>

namespace tarvik {

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats a string-table text (by number) with printf arguments. The table's formats are not
// literals, so the compiler cannot check them: each caller passes what the text's codes take.
std::string FormatString(std::uint32_t id, ...);

// strftime of a moment in local time (the platform's time zone rules). An empty string when
// the moment cannot be converted.
std::string FormatLocalTime(std::int64_t secondsSince1970, const char* format);

} // namespace tarvik
