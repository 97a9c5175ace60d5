#pragma once
// A string of shots as another chronograph's file gives it, read into our units: the speeds in
// m/s, each shot's time where the file has one, the file's notes and pellet weight, and the
// figures of the file's own summary so that they can be compared with ours.
#include "core/Format.h"
#include "history/ShotStatistics.h"
#include "res/Translate.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

enum class SourceDevice { GarminXero, LabRadar, MagnetoSpeed, ProChrono };

// "Garmin Xero", "LabRadar", "MagnetoSpeed", "ProChrono".
std::string_view SourceName(SourceDevice device);
// Whether a device's own figures give the SD over n (Garmin Xero) rather than over n - 1, by
// the name the shot log keeps as an imported string's source.
bool SourceGivesPopulationSd(std::string_view sourceName);

// The layouts the readers know; several devices write more than one.
enum class ExchangeLayout {
    XeroShotView,        // Garmin Xero C1, the ShotView app's CSV: one string a file
    LabRadarReport,      // LabRadar SR#### Report.csv: one series a file
    MagnetoSpeedV3,      // MagnetoSpeed V3: series after series, `----` between them
    MagnetoSpeedXfr,     // MagnetoSpeed's XFR app: `Synced on:` and `i,v,unit` rows
    ProChronoShotList,   // ProChrono's shot list: one shot a row, newest string first
    ProChronoStringRows, // ProChrono's `Shot 1,Shot 2,...` sheet: two rows a string
};

enum class SpeedUnit { MetresPerSecond, FeetPerSecond };

double ToMetresPerSecond(double speed, SpeedUnit unit);
double FromMetresPerSecond(double metresPerSecond, SpeedUnit unit);

// A local date and time as the file writes it, without a time zone (the devices give none).
// A time of day alone has no date (year 0).
struct LocalDateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;

    bool HasDate() const { return year != 0; }
    int SecondsOfDay() const { return hour * 3600 + minute * 60 + second; }
    // "2024-04-06T13:41:26", or "13:41:26" without a date.
    std::string Text() const;
    // The next calendar day, same time of day.
    LocalDateTime NextDay() const;
    bool operator==(const LocalDateTime&) const = default;
};

// The moment of a dated local time in the process's time zone; none without a date.
std::optional<std::int64_t> SecondsSince1970(const LocalDateTime& t);
// The local date and time of a moment.
LocalDateTime LocalTimeOf(std::int64_t secondsSince1970);

// What a file is known by when it comes again: a 64-bit FNV-1a hash of its bytes in hex.
std::string FileIdentity(std::string_view bytes);

struct ImportedShot {
    double speed = 0; // m/s
    std::optional<LocalDateTime> time;
    std::string note;
};

// The summary lines of the file, in m/s, each only where the file gives it.
struct FileSummary {
    enum class Sd { Population, Sample };
    std::optional<double> mean, sd, spread, min, max;
    Sd sdKind = Sd::Sample;
    bool operator==(const FileSummary&) const = default;
};

struct ImportedString {
    std::string name;
    SourceDevice source = SourceDevice::GarminXero;
    ExchangeLayout layout = ExchangeLayout::XeroShotView;
    SpeedUnit fileUnit = SpeedUnit::FeetPerSecond; // the unit the file wrote its speeds in
    std::vector<ImportedShot> shots;
    std::optional<LocalDateTime> when; // the session's date and time where the file has one
    std::string notes;
    std::optional<PelletWeight> weight;
    FileSummary summary;
};

// The context the readers' reasons are translated in.
inline constexpr const char* kImportReasonContext = "ImportReason";

// A file that cannot be read whole: the line (from 1) and what is wrong there, in English and
// in the interface's language (the English again where that is English).
struct ImportError {
    std::size_t line = 0;
    std::string what;
    std::string shownWhat;
    // "line 7: the speed \"abc\" is not a number"
    std::string Message() const;
    // The same in the interface's language, for the user to read.
    std::string ShownMessage() const;
};

// Either the file's strings or the one error; never part of a file.
struct ImportResult {
    std::vector<ImportedString> strings;
    std::optional<ImportError> error;

    bool Ok() const { return !error; }
    // `reason`: a printf format marked with TARVIK_TRANSLATE_NOOP("ImportReason", ...), and the
    // arguments its conversions take.
    template <typename... Args>
    static ImportResult Failed(std::size_t line, const char* reason, Args... args) {
        ImportResult result;
        if constexpr (sizeof...(Args) == 0)
            result.error = ImportError{line, reason, TranslateText(kImportReasonContext, reason)};
        else
            result.error = ImportError{
                line, FormatText(reason, args...),
                FormatText(TranslateText(kImportReasonContext, reason).c_str(), args...)};
        return result;
    }
};

} // namespace tarvik
