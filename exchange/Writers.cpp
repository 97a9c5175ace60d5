/*
 * Builds CSV text in memory for two layouts and works out the paths for saving several strings;
 * nothing here touches the disk. ShotviewCsv lays out a single string, so a caller with several
 * needs one path from NumberedPaths for each, while TarvikCsv flattens them all into one table.
 * Shot speeds stay in metres per second until a figure is formatted, and the CsvStyle passed in
 * governs separators and decimals.
 */
#include "exchange/Writers.h"

#include <array>
#include <cstdio>

namespace tarvik {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Always in quotes, as the app writes its texts.
std::string QuotedText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // A quote inside the text is doubled, so 5" group comes out as "5"" group".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string TimeOfDay(const LocalDateTime& t, bool seconds) {
    // Hours 0 and 12 both leave remainder 0 and must show as 12: 0:05 gives 12:05 AM, 12:05 gives
    // 12:05 PM and 13:05 gives 1:05 PM.
    const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char text[32];
    if (seconds)
        std::snprintf(text, sizeof text, "%d:%02d:%02d %s", hour, t.minute, t.second,
                      t.hour < 12 ? "AM" : "PM");
    else
        std::snprintf(text, sizeof text, "%d:%02d %s", hour, t.minute, t.hour < 12 ? "AM" : "PM");
    return text;
}

// "April 6, 2024 at 1:36 PM"
std::string SessionDate(const LocalDateTime& t) {
    static constexpr std::array<const char*, 12> kMonths{
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // An unset or impossible month gives empty text instead of an index outside the table.
    if (t.month < 1 || t.month > 12)
        return {};
    return std::string(kMonths[static_cast<std::size_t>(t.month - 1)]) + " " +
           std::to_string(t.day) + ", " + std::to_string(t.year) + " at " + TimeOfDay(t, false);
}

} // namespace

std::string ShotviewCsv(const ImportedString& s, SpeedUnit unit, CsvStyle style) {
    const bool feet = unit == SpeedUnit::FeetPerSecond;
    const std::string u = feet ? "FPS" : "MPS";
    const char sep = style.Separator();
    auto number = [&](double value) { return style.Number(FixedText(value, 1)); };
    auto line = [&](std::initializer_list<std::string> fields) {
        std::string out;
        for (const std::string& f : fields) {
            // The address test matters while the leading fields are empty: for {"", "a"} the text
            // is still empty at the second field, yet a separator is due.
            if (!out.empty() || &f != fields.begin())
                out += sep;
            out += f;
        }
        return out + std::string(kLineEnd);
    };

    std::vector<float> speeds;
    for (const ImportedShot& shot : s.shots)
        speeds.push_back(static_cast<float>(shot.speed));
    // The deviations and energies are indexed by shot below, so the speeds must keep the shots'
    // order and none may be left out.
    const ShotStatistics stats = ComputeStatistics(speeds, s.weight);

    std::string out(style.Start());
    out += QuotedText(s.name) + std::string(kLineEnd);
    // The power factor's literal is split because a hex escape takes every hex digit after it, and
    // the F of FT would be read as part of \x85.
    out +=
        line({"#", "SPEED (" + u + ")", "\xce\x94 AVG (" + u + ")", feet ? "KE (FT-LB)" : "KE (J)",
              "POWER FACTOR (KGR\xe2\x8b\x85"
              "FT/S)",
              "TIME", "CLEAN BORE", "COLD BORE", "SHOT NOTES"});
    for (std::size_t i = 0; i < s.shots.size(); ++i) {
        const ImportedShot& shot = s.shots[i];
        // Without a weight both stay empty but keep their columns, so the time is still in the
        // sixth, where ReadXeroShotView looks for it.
        std::string energy, power;
        if (s.weight) {
            const double joules = stats.energies[i];
            energy = number(feet ? FootPounds(joules) : joules);
            const double grains = s.weight->Grams() / kGramsPerGrain;
            // The power factor is worked in ft/s even when the speeds are written in m/s: 18
            // grains at 900 ft/s give 16.2.
            power = number(grains * FeetPerSecond(shot.speed) / 1000.0);
        }
        out += line({std::to_string(i + 1), number(FromMetresPerSecond(shot.speed, unit)),
                     number(FromMetresPerSecond(stats.deviations[i], unit)), energy, power,
                     shot.time ? TimeOfDay(*shot.time, true) : std::string(), "", "",
                     QuotedText(shot.note)});
    }
    // ReadXeroShotView ends the shots at this row and refuses a file without it. It then takes the
    // next three rows as mean, SD and spread by position, so their order must stay.
    out += line({"-", "", "", "", ""});
    auto figure = [&](double mps) {
        // A string without shots gets empty figures, but its three rows are still written because
        // the reader counts them.
        return stats.count > 0 ? number(FromMetresPerSecond(mps, unit)) : std::string();
    };
    out += line({"AVERAGE SPEED", figure(stats.mean)});
    out += line({"STD DEV", figure(stats.populationSd)});
    out += line({"SPREAD", figure(stats.es)});
    if (s.weight)
        out += line({"PROJECTILE WEIGHT(GRAINS)", number(s.weight->Grams() / kGramsPerGrain)});
    out += line({"SESSION NOTE", QuotedText(s.notes)});
    // The string's own date wins; failing that, the first shot whose time has a date supplies it.
    // With neither, the DATE row is left out.
    std::optional<LocalDateTime> when = s.when;
    for (std::size_t i = 0; !when && i < s.shots.size(); ++i)
        if (s.shots[i].time && s.shots[i].time->HasDate())
            when = s.shots[i].time;
    if (when && when->HasDate())
        out += line({"DATE", QuotedText(SessionDate(*when))});
    out += "All shots included in the calculations";
    out += kLineEnd;
    return out;
}

std::vector<std::string> NumberedPaths(const std::string& path, std::size_t count) {
    // A count of zero falls through to the loop and gives an empty list.
    if (count == 1)
        return {path};
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // The dot must lie in the file's name and not start it: out.d/run has no extension, nor has
    // out/.run. With two strings, out/run.csv gives out/run-1.csv and out/run-2.csv.
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string stem = hasExtension ? path.substr(0, dot) : path;
    const std::string extension = hasExtension ? path.substr(dot) : std::string();
    std::vector<std::string> paths;
    for (std::size_t i = 1; i <= count; ++i)
        paths.push_back(stem + "-" + std::to_string(i) + extension);
    return paths;
}

std::string TarvikCsv(const std::vector<ImportedString>& strings, CsvStyle style) {
    std::optional<PelletWeight> weight;
    // The table takes a single weight for all rows, so one string without a weight, or with
    // another one, drops it for the whole table. An empty list has none either.
    bool same = !strings.empty();
    for (const ImportedString& s : strings)
        same = same && s.weight && s.weight == strings.front().weight;
    if (same)
        weight = strings.front().weight;
    std::vector<HistoryCsvRow> rows;
    for (const ImportedString& s : strings)
        for (const ImportedShot& shot : s.shots)
            rows.push_back({shot.time ? shot.time->Text() : std::string(),
                            static_cast<float>(shot.speed),
                            shot.note.empty() ? s.name : s.name + ": " + shot.note});
    return HistoryCsvTable(rows, weight, style);
}

} // namespace tarvik
