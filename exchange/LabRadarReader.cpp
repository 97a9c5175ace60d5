// LabRadar's SR####/SR#### Report.csv: `sep=;` on the first line (else commas), NUL bytes
// inside the lines, a head of `label;value` lines (device, series number, shot count, the
// units), the `Stats` lines (mean, highest, lowest, spread, SD over n - 1, each with its
// unit), then the shot table: the shot's number, the speed at the muzzle and at each downrange
// distance, energies, power factors, the projectile's weight, the date and the time. The number
// of downrange columns varies; the last three columns are always weight, date and time.
#include "exchange/ReaderShapes.h"
#include "exchange/Readers.h"

namespace tarvik {

using namespace exchange;

ImportResult ReadLabRadarReport(std::string_view bytes) {
    const CsvTable table = ReadTable(bytes);
    if (auto error = OpenQuoteError(table))
        return *error;
    const auto rows = Filled(table);
    std::size_t h = 0;
    while (h < rows.size() && !IsLabRadarHeader(*rows[h]))
        ++h;
    if (h == rows.size())
        return ImportResult::Failed(
            table.lines + 1,
            TARVIK_TRANSLATE_NOOP("ImportReason",
                                  "no shot table (a line such as Shot ID;V0;...) in a "
                                  "LabRadar report (is it cut short?)"));
    ImportedString s;
    s.source = SourceDevice::LabRadar;
    s.layout = ExchangeLayout::LabRadarReport;
    s.summary.sdKind = FileSummary::Sd::Sample;

    // The head: the series number and the shot count are its first two numeric values, the
    // velocity unit the first unit of a speed, the stats the lines of a number and a speed unit.
    std::vector<std::string> counts;
    std::optional<SpeedUnit> unit;
    MassUnit massUnit = MassUnit::Grains;
    struct Figure {
        double value;
        SpeedUnit unit;
    };
    std::vector<Figure> stats;
    for (std::size_t i = 0; i < h; ++i) {
        const CsvRecord& r = *rows[i];
        const std::string& value = r.Field(1);
        if (r.Filled() == 2 && ParseCount(value)) {
            counts.push_back(value);
        } else if (r.Filled() == 2 && FindSpeedUnit(value)) {
            if (!unit)
                unit = FindSpeedUnit(value);
        } else if (r.Filled() == 2 && FindMassUnit(value)) {
            massUnit = *FindMassUnit(value);
        } else if (r.Filled() >= 3 && FindSpeedUnit(r.Field(2))) {
            const auto number = ParseNumber(value);
            if (!number)
                return ImportResult::Failed(
                    r.line, TARVIK_TRANSLATE_NOOP("ImportReason", "the figure %s is not a number"),
                    Quoted(value).c_str());
            stats.push_back({*number, *FindSpeedUnit(r.Field(2))});
        }
    }
    const CsvRecord& header = *rows[h];
    if (!unit)
        return ImportResult::Failed(header.line,
                                    TARVIK_TRANSLATE_NOOP("ImportReason",
                                                          "no velocity unit (a line such as Units "
                                                          "velocity;fps) before the shot table"));
    s.fileUnit = *unit;
    s.name = counts.empty() ? "LabRadar" : "SR" + counts[0];
    // -1: the report announces no count. A plain int, since GCC 12 at -O3 takes an optional
    // read under its own test for one that may be uninitialised.
    const int total = counts.size() > 1 ? ParseCount(counts[1]).value_or(-1) : -1;

    const std::size_t columns = header.Filled();
    const bool dated = columns >= 5;
    const std::size_t weightColumn = columns - 3, dateColumn = columns - 2,
                      timeColumn = columns - 1;
    std::size_t lastLine = header.line;
    for (std::size_t i = h + 1; i < rows.size(); ++i) {
        const CsvRecord& r = *rows[i];
        lastLine = r.line;
        if (!ParseCount(r.Field(0)))
            return ImportResult::Failed(
                r.line, TARVIK_TRANSLATE_NOOP("ImportReason", "expected a shot's number, found %s"),
                Quoted(r.Field(0)).c_str());
        if (r.fields.size() < columns)
            return ImportResult::Failed(
                r.line,
                TARVIK_TRANSLATE_NOOP("ImportReason",
                                      "the shot's row has %zu of the header's %zu fields (is "
                                      "the file cut short?)"),
                r.fields.size(), columns);
        ImportedShot shot;
        const auto speed = ParseSpeed(r.Field(1), *unit);
        if (!speed)
            return ImportResult::Failed(
                r.line, TARVIK_TRANSLATE_NOOP("ImportReason", "the speed %s is not a speed"),
                Quoted(r.Field(1)).c_str());
        shot.speed = *speed;
        if (dated) {
            const std::string& date = r.Field(dateColumn);
            const std::string& time = r.Field(timeColumn);
            if (!date.empty() || !time.empty()) {
                shot.time = ParseDateTime(date + " " + time);
                if (!shot.time)
                    return ImportResult::Failed(
                        r.line,
                        TARVIK_TRANSLATE_NOOP("ImportReason",
                                              "the date and time %s are not a date and a time"),
                        Quoted(date + " " + time).c_str());
            }
            const auto weight = ParseNumber(r.Field(weightColumn));
            if (!s.weight && weight && *weight > 0)
                s.weight = PelletWeight{*weight, massUnit};
        }
        s.shots.push_back(std::move(shot));
    }
    if (total >= 0 && static_cast<std::size_t>(total) != s.shots.size())
        return ImportResult::Failed(
            lastLine,
            TARVIK_TRANSLATE_NOOP("ImportReason",
                                  "the report announces %d shots and holds %zu (is it cut short?)"),
            total, s.shots.size());
    std::optional<double>* slots[] = {&s.summary.mean, &s.summary.max, &s.summary.min,
                                      &s.summary.spread, &s.summary.sd};
    for (std::size_t i = 0; i < stats.size() && i < 5; ++i)
        *slots[i] = ToMetresPerSecond(stats[i].value, stats[i].unit);
    if (!s.shots.empty() && s.shots.front().time)
        s.when = s.shots.front().time;
    ImportResult result;
    result.strings.push_back(std::move(s));
    return result;
}

} // namespace tarvik
