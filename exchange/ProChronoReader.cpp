// ProChrono, always in ft/s. The shot list: a header, then one row a shot with the string's
// name in column 1, the shot's number in column 2 (1 starts a string), the speed in column 3
// and the date and time in column 9, the newest string first. The sheet: a header of `Shot 1,
// Shot 2,...` (the strings' names in a first column of their own when there is one), then for
// each string a row of speeds and a row of dates and times.
#include "exchange/ReaderShapes.h"
#include "exchange/Readers.h"

#include <algorithm>

namespace tarvik {

using namespace exchange;

namespace {

constexpr SpeedUnit kUnit = SpeedUnit::FeetPerSecond;

// Both layouts start their strings here, so that source and unit are set alike and only the layout
// differs.
ImportedString NewString(ExchangeLayout layout) {
    ImportedString s;
    s.source = SourceDevice::ProChrono;
    s.layout = layout;
    s.fileUnit = kUnit;
    return s;
}

// The shot numbers alone divide the list into strings. Numbers 1, 2, 3, 1, 2 give a string of
// three shots and one of two; 1, 2, 4 fails at the 4, because two shots are held and 3 is
// expected. The first filled row is taken as the header and skipped.
ImportResult ReadShotList(const CsvTable& table) {
    ImportResult result;
    const auto rows = Filled(table);
    // Counted from 0, so this is column 9.
    constexpr std::size_t kTimeColumn = 8;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const CsvRecord& r = *rows[i];
        const auto index = ParseCount(r.Field(1));
        if (!index)
            return ImportResult::Failed(
                r.line,
                TARVIK_TRANSLATE_NOOP("ImportReason",
                                      "expected a shot's number in column 2, found %s"),
                Quoted(r.Field(1)).c_str());
        if (*index == 1) {
            result.strings.push_back(NewString(ExchangeLayout::ProChronoShotList));
            // An unnamed string is numbered in file order, before the reversal below: of two
            // unnamed strings, "String 1" is the newer and ends up second.
            result.strings.back().name =
                r.Field(0).empty() ? "String " + std::to_string(result.strings.size()) : r.Field(0);
        } else if (result.strings.empty() ||
                   static_cast<std::size_t>(*index) != result.strings.back().shots.size() + 1) {
            return ImportResult::Failed(
                r.line,
                TARVIK_TRANSLATE_NOOP("ImportReason", "shot %d does not follow the shot before it"),
                *index);
        }
        ImportedShot shot;
        const auto speed = ParseSpeed(r.Field(2), kUnit);
        if (!speed)
            return ImportResult::Failed(
                r.line, TARVIK_TRANSLATE_NOOP("ImportReason", "the speed %s is not a speed"),
                Quoted(r.Field(2)).c_str());
        shot.speed = *speed;
        // A row that stops before the time column is an error, whereas a time field that is
        // present but empty only leaves the shot without a time.
        if (r.fields.size() <= kTimeColumn)
            return RowEndsEarly(r);
        if (!r.Field(kTimeColumn).empty()) {
            shot.time = ParseDateTime(r.Field(kTimeColumn));
            if (!shot.time)
                return ImportResult::Failed(
                    r.line,
                    TARVIK_TRANSLATE_NOOP("ImportReason",
                                          "the date and time %s are not a date and a time"),
                    Quoted(r.Field(kTimeColumn)).c_str());
        }
        result.strings.back().shots.push_back(std::move(shot));
    }
    // Oldest first, as they were shot.
    std::reverse(result.strings.begin(), result.strings.end());
    // This runs once the shots are complete, as a string's moment is the time of its first shot;
    // it stays empty when that shot has none.
    for (ImportedString& s : result.strings)
        if (!s.shots.empty())
            s.when = s.shots.front().time;
    return result;
}

// Takes the rows after the header in pairs, where the same column in both rows belongs to the same
// shot. Call it only for a table that passed IsProChronoRowsShape, since the first row and the
// start of its shot columns are used without a test.
ImportResult ReadSheet(const CsvTable& table) {
    ImportResult result;
    const auto rows = Filled(table);
    const std::size_t start = *ShotColumnsStart(*rows[0]);
    const std::size_t columns = rows[0]->Filled();
    // With a header and four rows, i is 1 and then 3. With five rows i also reaches 5, where no
    // row of times is left, and the file is refused.
    for (std::size_t i = 1; i < rows.size(); i += 2) {
        const CsvRecord& speeds = *rows[i];
        if (i + 1 == rows.size())
            return ImportResult::Failed(
                table.lines + 1,
                TARVIK_TRANSLATE_NOOP("ImportReason",
                                      "the speeds of line %zu have no line of times after "
                                      "them (is the file cut short?)"),
                speeds.line);
        const CsvRecord& times = *rows[i + 1];
        ImportedString s = NewString(ExchangeLayout::ProChronoStringRows);
        // A start above 0 means the sheet has a column of names. Without one, or with an empty
        // name, the string is numbered by its place in the sheet.
        s.name = start > 0 && !speeds.Field(0).empty()
                     ? speeds.Field(0)
                     : "String " + std::to_string(result.strings.size() + 1);
        const std::size_t filled = speeds.Filled();
        // A row may hold fewer speeds than the header has shots, as strings differ in length, but
        // not more.
        if (filled > columns)
            return ImportResult::Failed(
                speeds.line,
                TARVIK_TRANSLATE_NOOP("ImportReason", "more speeds than the header has shots"));
        // `filled` is the end of the columns read: with a start of 1 and 4 filled fields, columns
        // 1, 2 and 3 give three shots.
        for (std::size_t c = start; c < filled; ++c) {
            ImportedShot shot;
            const auto speed = ParseSpeed(speeds.Field(c), kUnit);
            if (!speed)
                return ImportResult::Failed(
                    speeds.line,
                    TARVIK_TRANSLATE_NOOP("ImportReason", "the speed %s is not a speed"),
                    Quoted(speeds.Field(c)).c_str());
            shot.speed = *speed;
            // An empty field leaves this shot without a time; text that is no date and time fails
            // the file, at the line of the times.
            if (!times.Field(c).empty()) {
                shot.time = ParseDateTime(times.Field(c));
                if (!shot.time)
                    return ImportResult::Failed(
                        times.line,
                        TARVIK_TRANSLATE_NOOP("ImportReason",
                                              "the date and time %s are not a date and a time"),
                        Quoted(times.Field(c)).c_str());
            }
            s.shots.push_back(std::move(shot));
        }
        // Times beyond the last speed would belong to no shot. Comparing with at least `start`
        // lets the times' row fill the name column even when the row before has no speeds.
        if (times.Filled() > std::max(filled, start))
            return ImportResult::Failed(
                times.line, TARVIK_TRANSLATE_NOOP("ImportReason",
                                                  "more times than the line before has speeds"));
        // A row with a name and no speeds gives a string without shots, so front() needs this
        // test.
        if (!s.shots.empty())
            s.when = s.shots.front().time;
        result.strings.push_back(std::move(s));
    }
    return result;
}

} // namespace

// The sheet's shape is tested before the list's, so a table that would pass both is read as a
// sheet. An unclosed quote is reported first, before either shape is tried.
ImportResult ReadProChrono(std::string_view bytes) {
    const CsvTable table = ReadTable(bytes);
    if (auto error = OpenQuoteError(table))
        return *error;
    if (IsProChronoRowsShape(table))
        return ReadSheet(table);
    if (IsProChronoListShape(table))
        return ReadShotList(table);
    return ImportResult::Failed(
        1, TARVIK_TRANSLATE_NOOP("ImportReason",
                                 "not a ProChrono file (a shot list of nine columns or a sheet "
                                 "of Shot 1,Shot 2,...)"));
}

} // namespace tarvik
