#include "history/ResultRecord.h"

#include "core/ByteOrder.h"
#include "core/Format.h"
#include "res/StringTable.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

namespace tarvik {
namespace {

// Room for the longest entry formed by hand: 16 characters of date and time, " - ", and a
// float's largest value in fixed notation (39 digits, sign, point and two decimals).
constexpr std::size_t kMaxEntry = 80;

// The entry through strftime and the string table's format, for what the quick path leaves
// out: speeds that are not finite (printf pads them to " nan" and " inf") and years that do
// not have four digits.
std::string PrintfEntryText(const ResultRecord& record) {
    const std::string when = FormatLocalTime(record.time, "%d.%m.%Y %H:%M");
    return FormatString(IDS_ENTRY, when.c_str(), static_cast<double>(record.speed));
}

constexpr std::int64_t kSecondsPerDay = 86400;

// The fields of "dd.mm.yyyy HH:MM" in a moment's local time.
struct LocalFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

LocalFields FieldsOf(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

// Floor division, for local seconds just before 1970 west of UTC.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

// The proleptic Gregorian date and the time of day of seconds counted from 1970-01-01 00:00
// in local time (H. Hinnant's days-to-civil).
LocalFields FieldsOfLocalSeconds(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const std::int64_t inDay = seconds - days * kSecondsPerDay;
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    LocalFields f;
    f.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    f.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    f.year = static_cast<int>(yoe + era * 400 + (f.month <= 2 ? 1 : 0));
    f.hour = static_cast<int>(inDay / 3600);
    f.minute = static_cast<int>(inDay % 3600 / 60);
    return f;
}

// The zone localtime_r works in, as far as tzset leaves a trace: a change of zone (tzset after
// a new TZ, or the window toolkit re-reading the system zone) changes these.
class ZoneMark {
public:
    static ZoneMark Current() {
        ZoneMark mark;
        mark.Take();
        return mark;
    }
    // Compared in place, without copying the names: this runs once per entry.
    bool IsCurrent() const {
        return offset_ == timezone && daylight_ == daylight && names_[0] == tzname[0] &&
               names_[1] == tzname[1];
    }

private:
    void Take() {
        names_[0] = tzname[0];
        names_[1] = tzname[1];
        offset_ = timezone;
        daylight_ = daylight;
    }

    std::string names_[2];
    long offset_ = 0;
    int daylight_ = 0;
};

// localtime_r costs 50 to 500 ns a call in glibc (the most in zones whose current rules come
// from the zone's rule string), more than the rest of an entry. Entries mostly come in time
// order, many a day, so the UTC offset is kept per UTC day: the day is probed at its first and
// last second, and where both have the same offset (no transition inside: the zone database
// has no two transitions within a day, the closest are six days apart) the local time is the
// moment plus that offset. A day with a transition goes to localtime_r moment by moment.
class LocalTimeByDay {
public:
    bool Convert(std::int64_t moment, LocalFields& out) {
        const std::int64_t day = FloorDiv(moment, kSecondsPerDay);
        if (day != day_ || !zone_.IsCurrent())
            Probe(day);
        if (steady_) {
            out = FieldsOfLocalSeconds(moment + offset_);
            return true;
        }
        std::tm local{};
        const std::time_t t = static_cast<std::time_t>(moment);
        if (localtime_r(&t, &local) == nullptr)
            return false;
        out = FieldsOf(local);
        return true;
    }

private:
    void Probe(std::int64_t day) {
        day_ = day;
        const std::time_t first = static_cast<std::time_t>(day * kSecondsPerDay);
        const std::time_t last = first + kSecondsPerDay - 1;
        std::tm a{}, b{};
        steady_ = localtime_r(&first, &a) != nullptr && localtime_r(&last, &b) != nullptr &&
                  a.tm_gmtoff == b.tm_gmtoff;
        offset_ = a.tm_gmtoff;
        // Taken after the conversions: the first localtime_r of the program reads the zone.
        zone_ = ZoneMark::Current();
    }

    std::int64_t day_ = INT64_MIN;
    bool steady_ = false;
    long offset_ = 0;
    ZoneMark zone_;
};

char* TwoDigits(char* p, int value) {
    *p++ = static_cast<char>('0' + value / 10);
    *p++ = static_cast<char>('0' + value % 10);
    return p;
}

char* FourDigits(char* p, int value) {
    p = TwoDigits(p, value / 100);
    return TwoDigits(p, value % 100);
}

// "dd.mm.yyyy HH:MM" of a local time whose year has four digits.
char* WriteLocalTime(char* p, const LocalFields& local) {
    p = TwoDigits(p, local.day);
    *p++ = '.';
    p = TwoDigits(p, local.month);
    *p++ = '.';
    p = FourDigits(p, local.year);
    *p++ = ' ';
    p = TwoDigits(p, local.hour);
    *p++ = ':';
    return TwoDigits(p, local.minute);
}

// Hundredths of |speed| rounded as printf rounds, to nearest with ties to even on the exact
// binary value. A float times 100 is exact in double (24 + 7 significant bits), so the split
// into whole part and fraction is exact too. False beyond 10^18 hundredths.
bool RoundedHundredths(float speed, std::uint64_t& out) {
    const double x = std::fabs(static_cast<double>(speed)) * 100.0;
    if (!(x < 1e18))
        return false;
    const double whole = std::floor(x);
    const double fraction = x - whole;
    out = static_cast<std::uint64_t>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && out % 2 == 1))
        ++out;
    return true;
}

// The speed as "%4.2f" prints a finite value; the width never pads, since "0.00" already has
// four characters. libstdc++'s to_chars with a precision costs some 70 ns, so the usual
// speeds are printed from their integer hundredths.
char* WriteSpeed(char* p, char* end, float speed) {
    std::uint64_t hundredths = 0;
    if (!RoundedHundredths(speed, hundredths))
        return std::to_chars(p, end, static_cast<double>(speed), std::chars_format::fixed, 2).ptr;
    if (std::signbit(speed)) // printf keeps the sign of -0 and of what rounds to -0.00
        *p++ = '-';
    p = std::to_chars(p, end, hundredths / 100).ptr;
    *p++ = '.';
    return TwoDigits(p, static_cast<int>(hundredths % 100));
}

} // namespace

ResultRecord ResultRecord::Decode(const std::uint8_t* bytes) {
    ResultRecord record;
    record.time = ReadU32LE(bytes);
    record.speed = ReadF32LE(bytes + 4);
    return record;
}

void ResultRecord::Encode(std::uint8_t* out) const {
    WriteU32LE(out, time);
    WriteF32LE(out + 4, speed);
}

// Formed by hand: a million entries at start-up spent most of their time in strftime,
// printf's multi-precision %f and localtime_r.
void AppendEntryText(std::string& out, const ResultRecord& record) {
    if (!std::isfinite(record.speed)) {
        out += PrintfEntryText(record);
        return;
    }
    char text[kMaxEntry];
    char* p = text;
    thread_local LocalTimeByDay localTime;
    LocalFields local;
    if (localTime.Convert(record.time, local)) {
        // Unsigned 32-bit seconds span 1969 (west of UTC) to 2106, but a zone could be odd.
        if (local.year < 1000 || local.year > 9999) {
            out += PrintfEntryText(record);
            return;
        }
        p = WriteLocalTime(p, local);
    }
    for (const char c : {' ', '-', ' '})
        *p++ = c;
    p = WriteSpeed(p, text + kMaxEntry, record.speed);
    out.append(text, p);
}

std::string EntryText(const ResultRecord& record) {
    std::string text;
    AppendEntryText(text, record);
    return text;
}

} // namespace tarvik
