#pragma once
// The text report of the current result: a heading stamped with the moment of saving and the
// seven result fields as the window shows them. Choosing the file and showing the outcome are
// the window's.
#include <cstdint>
#include <string>

namespace tarvik {

// The texts of the seven result controls as the window shows them (UTF-8).
struct ReportFields {
    std::string time1; // impulse on channel 1, seconds
    std::string time2; // impulse on channel 2, seconds
    std::string terr;  // time error
    std::string serr;  // speed error
    std::string speed; // speed with its unit
    std::string meter; // comparison with the model's nominal speed
    std::string model; // the chosen model's name
};

// The report's 13 CR LF lines as Windows-1251 bytes, stamped with `now` (seconds since 1970)
// in local time with the C library's month abbreviations ("03 Jul 2000 14:05") whatever the
// process locale.
std::string ReportText(const ReportFields& fields, std::int64_t now);

enum class ReportResult {
    CannotCreate, // refused (in use, no access, not a regular file): nothing written
    WriteFailed,  // not completely written (disk full): the file there before is left as it was
    Written,
};

// Writes the report into `path`, replacing the file there whole (WholeFileWriter).
ReportResult WriteReport(const std::string& path, const ReportFields& fields, std::int64_t now);

} // namespace tarvik
