// Garmin Xero C1, as the ShotView app exports a string: the name on line 1; a header whose
// first column is `#`; one row a shot (index, speed, its difference from the mean, energy,
// power factor, time of day, clean bore, cold bore, note); a row of `-`; then the summary:
// mean, SD (over n), spread, the projectile's weight when it was given, the session's note and
// date. The apps translate the labels, and some only half, so the summary is read by its
// order and its units, never by its words.
#include "exchange/ReaderShapes.h"
#include "exchange/Readers.h"

namespace tarvik {

using namespace exchange;

namespace {

constexpr std::size_t kSpeedColumn = 1;
constexpr std::size_t kTimeColumn = 5;
constexpr std::size_t kNoteColumn = 8;

} // namespace

ImportResult ReadXeroShotView(std::string_view bytes) {
    const CsvTable table = ReadTable(bytes);
    if (auto error = OpenQuoteError(table))
        return *error;
    if (!IsXeroShape(table))
        return ImportResult::Failed(
            1, TARVIK_TRANSLATE_NOOP("ImportReason",
                                     "not a Garmin Xero ShotView file (a name, then a header "
                                     "starting with # and naming FPS or MPS)"));
    const auto rows = Filled(table);
    ImportedString s;
    s.source = SourceDevice::GarminXero;
    s.layout = ExchangeLayout::XeroShotView;
    const std::size_t header = IsXeroHeader(*rows[0]) ? 0 : 1;
    if (header == 1)
        s.name = rows[0]->Field(0);
    s.fileUnit = *FindSpeedUnit(rows[header]->Field(kSpeedColumn));
    s.summary.sdKind = FileSummary::Sd::Population;

    std::size_t i = header + 1;
    bool ended = false;
    for (; i < rows.size(); ++i) {
        const CsvRecord& r = *rows[i];
        if (r.Field(0) == "-") {
            ended = true;
            ++i;
            break;
        }
        if (!ParseCount(r.Field(0)))
            return ImportResult::Failed(
                r.line,
                TARVIK_TRANSLATE_NOOP("ImportReason",
                                      "expected a shot's number or the \"-\" line, found %s"),
                Quoted(r.Field(0)).c_str());
        if (r.fields.size() <= kTimeColumn)
            return RowEndsEarly(r);
        ImportedShot shot;
        const auto speed = ParseSpeed(r.Field(kSpeedColumn), s.fileUnit);
        if (!speed)
            return ImportResult::Failed(
                r.line, TARVIK_TRANSLATE_NOOP("ImportReason", "the speed %s is not a speed"),
                Quoted(r.Field(kSpeedColumn)).c_str());
        shot.speed = *speed;
        if (!r.Field(kTimeColumn).empty()) {
            shot.time = ParseTimeOfDay(r.Field(kTimeColumn));
            if (!shot.time)
                return ImportResult::Failed(
                    r.line,
                    TARVIK_TRANSLATE_NOOP("ImportReason", "the time %s is not a time of day"),
                    Quoted(r.Field(kTimeColumn)).c_str());
        }
        shot.note = r.Field(kNoteColumn);
        s.shots.push_back(std::move(shot));
    }
    if (!ended)
        return ImportResult::Failed(
            table.lines + 1,
            TARVIK_TRANSLATE_NOOP("ImportReason", "the file ends before the \"-\" line and its "
                                                  "summary (is it cut short?)"));

    std::size_t figures = 0;
    bool noted = false;
    for (; i < rows.size(); ++i) {
        const CsvRecord& r = *rows[i];
        if (r.fields.size() < 2)
            continue; // "All shots included in the calculations"
        const std::string& value = r.Field(1);
        const auto number = ParseNumber(value);
        if (figures < 3) {
            if (!number && !value.empty())
                return ImportResult::Failed(
                    r.line,
                    TARVIK_TRANSLATE_NOOP("ImportReason",
                                          "the summary's figure %s is not a number"),
                    Quoted(value).c_str());
            std::optional<double>* slots[] = {&s.summary.mean, &s.summary.sd, &s.summary.spread};
            if (number)
                *slots[figures] = ToMetresPerSecond(*number, s.fileUnit);
            ++figures;
        } else if (const auto mass = FindMassUnit(r.Field(0)); mass && number) {
            if (*number > 0)
                s.weight = PelletWeight{*number, *mass};
        } else if (const auto when = ParseDateTime(value)) {
            s.when = when;
        } else if (!noted) {
            s.notes = value;
            noted = true;
        }
    }
    if (figures < 3)
        return ImportResult::Failed(
            table.lines + 1,
            TARVIK_TRANSLATE_NOOP("ImportReason", "the summary ends before its mean, SD and "
                                                  "spread (is the file cut short?)"));

    // The shots carry a time of day; the session's date dates them, the day after for a time
    // more than half a day before the session's (a string across midnight). A time a little
    // before it stays on its day, whichever moment of the session the date names.
    if (s.when) {
        const int start = s.when->hour * 3600 + s.when->minute * 60;
        for (ImportedShot& shot : s.shots) {
            if (!shot.time)
                continue;
            LocalDateTime dated = *s.when;
            dated.hour = shot.time->hour;
            dated.minute = shot.time->minute;
            dated.second = shot.time->second;
            shot.time = shot.time->SecondsOfDay() + 12 * 3600 < start ? dated.NextDay() : dated;
        }
    }
    ImportResult result;
    result.strings.push_back(std::move(s));
    return result;
}

} // namespace tarvik
