/*
 * Turns what chronograph files hold into our units and back: speeds, local times, a fingerprint of
 * the bytes and the wording of a read error. The readers convert speeds to m/s, and the log import
 * turns local times into seconds since 1970. Nothing is kept between calls, but the two time
 * conversions follow the process's time zone and the shown error follows the interface's language.
 */
#include "exchange/ImportedString.h"

#include <cstdio>
#include <ctime>

namespace tarvik {

std::string_view SourceName(SourceDevice device) {
    switch (device) {
    case SourceDevice::GarminXero:
        return "Garmin Xero";
    case SourceDevice::LabRadar:
        return "LabRadar";
    case SourceDevice::MagnetoSpeed:
        return "MagnetoSpeed";
    case SourceDevice::ProChrono:
        return "ProChrono";
    }
    return "";
}

// The log holds the source as text, so names are compared here; a changed spelling in SourceName
// would no longer match strings logged earlier.
bool SourceGivesPopulationSd(std::string_view sourceName) {
    return sourceName == SourceName(SourceDevice::GarminXero);
}

double ToMetresPerSecond(double speed, SpeedUnit unit) {
    return unit == SpeedUnit::FeetPerSecond ? speed * kMetresPerFoot : speed;
}

double FromMetresPerSecond(double metresPerSecond, SpeedUnit unit) {
    return unit == SpeedUnit::FeetPerSecond ? metresPerSecond / kMetresPerFoot : metresPerSecond;
}

std::string LocalDateTime::Text() const {
    char text[64];
    if (HasDate())
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                      minute, second);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

LocalDateTime LocalDateTime::NextDay() const {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    LocalDateTime next = *this;
    // An undated time or a month outside 1 to 12 comes back unchanged, which also keeps the index
    // into kDays in range.
    if (!HasDate() || month < 1 || month > 12)
        return next;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = month == 2 && leap ? 29 : kDays[month - 1];
    // 2023-02-28 becomes day 29 of 28 and rolls to 03-01, while 2024-02-28 stops at 02-29; 12-31
    // rolls the year too.
    if (++next.day > days) {
        next.day = 1;
        if (++next.month > 12) {
            next.month = 1;
            ++next.year;
        }
    }
    return next;
}

std::optional<std::int64_t> SecondsSince1970(const LocalDateTime& t) {
    if (!t.HasDate())
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // A negative flag lets mktime work out whether summer time holds on that date.
    tm.tm_isdst = -1;
    const std::time_t moment = std::mktime(&tm);
    // mktime reports failure as -1, so the last second before 1970 in UTC gives none as well.
    if (moment == static_cast<std::time_t>(-1))
        return std::nullopt;
    return static_cast<std::int64_t>(moment);
}

LocalDateTime LocalTimeOf(std::int64_t secondsSince1970) {
    const std::time_t moment = static_cast<std::time_t>(secondsSince1970);
    std::tm tm{};
    if (localtime_r(&moment, &tm) == nullptr)
        return {};
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                         tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

std::string FileIdentity(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        // FNV-1a takes the xor before the multiplication. The log keeps these identities, so a
        // changed step would make files taken in earlier look new.
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    char text[32];
    std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string ImportError::Message() const {
    return "line " + std::to_string(line) + ": " + what;
}

std::string ImportError::ShownMessage() const {
    return FormatText(TranslateText("ImportReason", "line %zu: %s").c_str(), line,
                      shownWhat.c_str());
}

} // namespace tarvik
