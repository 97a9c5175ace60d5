// MagnetoSpeed. The V3 writes series after series, `----` between them: `Series,<n>,Shots:,<k>`,
// lines of figures (min and max, mean and SD, spread), `Notes,<text>`, a header, then one row a
// shot with the series, the shot's number, the speed and its unit. The XFR app writes
// `Synced on:,<date time>` and then `i,v,unit` rows. A series whose notes are empty is named
// after its number.
#include "exchange/ReaderShapes.h"
#include "exchange/Readers.h"

namespace tarvik {

using namespace exchange;

namespace {

// Only the first four dashes are compared, so a longer rule separates series too.
bool IsSeparatorLine(const CsvRecord& r) {
    return r.Field(0).starts_with("----");
}

// Walks the filled rows with one index: the outer loop stands on a separator or on a series' first
// line, the inner loop consumes that series' rows up to the next separator or the end. Any failure
// returns at once and drops the series already read.
ImportResult ReadV3(const CsvTable& table) {
    ImportResult result;
    const auto rows = Filled(table);
    std::size_t i = 0;
    while (i < rows.size()) {
        // Separators are skipped one at a time, so a leading, trailing or doubled one makes no
        // empty series.
        if (IsSeparatorLine(*rows[i])) {
            ++i;
            continue;
        }
        const CsvRecord& head = *rows[i];
        if (!IsSeriesLine(head))
            return ImportResult::Failed(
                head.line,
                TARVIK_TRANSLATE_NOOP("ImportReason",
                                      "expected a series' first line (Series,<n>,Shots:,<k>), "
                                      "found %s"),
                Quoted(head.Field(0)).c_str());
        ImportedString s;
        s.source = SourceDevice::MagnetoSpeed;
        s.layout = ExchangeLayout::MagnetoSpeedV3;
        const std::string number = head.Field(1);
        // The count is dereferenced without a test, so IsSeriesLine must accept only lines whose
        // fourth field is a count.
        const int announced = *ParseCount(head.Field(3));
        // The figure lines in their order: min, max, mean, SD, spread. Which SD the V3 gives is
        // not told, so it is left out of the summary.
        std::vector<double> figures;
        bool noted = false;
        std::size_t last = head.line;
        for (++i; i < rows.size() && !IsSeparatorLine(*rows[i]); ++i) {
            const CsvRecord& r = *rows[i];
            last = r.line;
            // The order of these tests matters. A shot's row also has a number in its second
            // field, so it must be recognised by its leading count before the figure lines are
            // looked for.
            if (ParseCount(r.Field(0))) {
                const auto speedUnit = FindSpeedUnit(r.Field(3));
                if (!ParseCount(r.Field(1)) || !speedUnit)
                    return ImportResult::Failed(
                        r.line, TARVIK_TRANSLATE_NOOP(
                                    "ImportReason",
                                    "a shot's row needs its series, number, speed and unit"));
                const auto speed = ParseSpeed(r.Field(2), *speedUnit);
                if (!speed)
                    return ImportResult::Failed(
                        r.line,
                        TARVIK_TRANSLATE_NOOP("ImportReason", "the speed %s is not a speed"),
                        Quoted(r.Field(2)).c_str());
                // Each speed is parsed with its own row's unit; the string's unit is that of the
                // last shot read.
                s.fileUnit = *speedUnit;
                s.shots.push_back(ImportedShot{*speed, std::nullopt, {}});
            } else if (ParseNumber(r.Field(1))) {
                // A line of two figures adds both and the spread's line adds one, so a full head
                // gives 2 + 2 + 1 = 5 figures in file order.
                figures.push_back(*ParseNumber(r.Field(1)));
                if (const auto second = ParseNumber(r.Field(3)))
                    figures.push_back(*second);
            } else if (r.Filled() <= 2 && !noted) {
                // The first line of at most two filled fields that is neither a shot nor a figure
                // is the notes. `noted` is set even when the text is empty, so a later short line
                // can't take its place.
                s.notes = r.Field(1);
                noted = true;
            }
            // Anything else is a header of words.
        }
        // A series that announces 5 shots and holds 4 fails the whole file, reported at the last
        // line read for that series.
        if (static_cast<std::size_t>(announced) != s.shots.size())
            return ImportResult::Failed(
                last,
                TARVIK_TRANSLATE_NOOP(
                    "ImportReason",
                    "series %s announces %d shots and holds %zu (is the file cut short?)"),
                number.c_str(), announced, s.shots.size());
        s.name = s.notes.empty() ? "Series " + number : s.notes;
        // The figures are known by position alone, so the summary is filled only when all five are
        // there; index 3 is the SD. The conversion waits until here because the unit comes from
        // the shots' rows, which follow the figures.
        if (figures.size() == 5) {
            s.summary.min = ToMetresPerSecond(figures[0], s.fileUnit);
            s.summary.max = ToMetresPerSecond(figures[1], s.fileUnit);
            s.summary.mean = ToMetresPerSecond(figures[2], s.fileUnit);
            s.summary.spread = ToMetresPerSecond(figures[4], s.fileUnit);
        }
        result.strings.push_back(std::move(s));
    }
    return result;
}

// Each synced line opens a new string, and the rows after it go to the string opened last.
ImportResult ReadXfr(const CsvTable& table) {
    ImportResult result;
    for (const CsvRecord* r : Filled(table)) {
        if (IsSyncedLine(*r)) {
            ImportedString s;
            s.source = SourceDevice::MagnetoSpeed;
            s.layout = ExchangeLayout::MagnetoSpeedXfr;
            // A date that doesn't parse is no error here: `when` stays empty and the text still
            // shows in the name.
            s.when = ParseDateTime(r->Field(1));
            std::string label = r->Field(0);
            if (label.ends_with(':'))
                label.pop_back();
            // `Synced on:` with 2024-04-06 13:41 gives the name "Synced on 2024-04-06 13:41".
            s.name = label + " " + r->Field(1);
            result.strings.push_back(std::move(s));
            continue;
        }
        // A row before the first synced line has no string to go to; this test also keeps the
        // back() calls below off an empty vector.
        if (result.strings.empty())
            return ImportResult::Failed(
                r->line,
                TARVIK_TRANSLATE_NOOP("ImportReason", "expected the line Synced on:,<date time>"));
        const auto speedUnit = FindSpeedUnit(r->Field(2));
        if (!ParseCount(r->Field(0)) || !speedUnit)
            return ImportResult::Failed(
                r->line,
                TARVIK_TRANSLATE_NOOP(
                    "ImportReason",
                    "a shot's row needs its number, speed and unit (i,v,unit), found %s"),
                Quoted(r->Field(0)).c_str());
        const auto speed = ParseSpeed(r->Field(1), *speedUnit);
        if (!speed)
            return ImportResult::Failed(
                r->line, TARVIK_TRANSLATE_NOOP("ImportReason", "the speed %s is not a speed"),
                Quoted(r->Field(1)).c_str());
        result.strings.back().fileUnit = *speedUnit;
        result.strings.back().shots.push_back(ImportedShot{*speed, std::nullopt, {}});
    }
    return result;
}

} // namespace

// An unclosed quote is refused before the shape is judged. ReadV3 and ReadXfr rely on the shape
// tests made here, V3 first.
ImportResult ReadMagnetoSpeed(std::string_view bytes) {
    const CsvTable table = ReadTable(bytes);
    if (auto error = OpenQuoteError(table))
        return *error;
    if (IsMagnetoSpeedV3Shape(table))
        return ReadV3(table);
    if (IsMagnetoSpeedXfrShape(table))
        return ReadXfr(table);
    return ImportResult::Failed(
        1, TARVIK_TRANSLATE_NOOP("ImportReason",
                                 "not a MagnetoSpeed file (Series,<n>,Shots:,<k> or Synced "
                                 "on:,<date time> first)"));
}

} // namespace tarvik
