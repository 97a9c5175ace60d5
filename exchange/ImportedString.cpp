#include "exchange/ImportedString.h"

#include <cstdio>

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
    if (!HasDate() || month < 1 || month > 12)
        return next;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = month == 2 && leap ? 29 : kDays[month - 1];
    if (++next.day > days) {
        next.day = 1;
        if (++next.month > 12) {
            next.month = 1;
            ++next.year;
        }
    }
    return next;
}

std::string ImportError::Message() const {
    return "line " + std::to_string(line) + ": " + what;
}

ImportResult ImportResult::Failed(std::size_t line, std::string what) {
    ImportResult result;
    result.error = ImportError{line, std::move(what)};
    return result;
}

} // namespace tarvik
