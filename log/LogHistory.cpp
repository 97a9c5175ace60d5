/*
 * Turns analysis results into log rows and reads them back for the history's statistics and CSV.
 * On the way in, MakeLogShot builds a row, and opening the log adopts the store's older entries.
 * On the way out, ReadEntryLog pairs rows with records once into an EntryLog, and the speed and
 * CSV functions work from that snapshot without touching the database. Entry numbers are positions
 * in the record list, so the same unchanged list must go to ReadEntryLog and to the later calls.
 */
#include "log/LogHistory.h"

#include "res/StringTable.h"

#include <algorithm>
#include <charconv>

namespace tarvik {
namespace {

// The double's shortest text that reads back as itself.
std::string ShortestText(double value) {
    // to_chars writes no terminating zero, so the string is built up to the returned end. The
    // shortest form of a double takes at most 24 characters, for example -2.2250738585072014e-308,
    // so 64 suffice.
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? std::string(text, end) : std::string();
}

} // namespace

// PairRows later matches a row to its store entry by time and the exact bits of speed. Both must
// therefore be the values the store keeps, not rounded or recomputed ones.
LogShot MakeLogShot(std::uint32_t time, float speed, const PreciseResult& precise,
                    const ShotConditions& conditions) {
    LogShot shot;
    shot.time = time;
    shot.speed = speed;
    if (precise.measured) {
        shot.precise = precise.speed;
        shot.preciseError = precise.speedError;
        shot.delay = precise.delay;
        shot.agrees = precise.agrees;
        shot.reversed = precise.delay < 0;
        // In English whatever language runs: the log and the CSV it feeds are files, read
        // again in another language and by other tools.
        if (!precise.agrees)
            shot.warning = std::string(SourceString(IDS_PRECISE_NOTE));
    }
    shot.skew = conditions.skew;
    shot.skewError = conditions.skewError;
    shot.rate = conditions.rate;
    shot.bits = conditions.bits;
    shot.distance = conditions.distance;
    shot.noise = conditions.noise;
    shot.skip = conditions.skip;
    // Left unset when no wave was kept, so that the database column is NULL rather than an empty
    // name.
    if (!conditions.waveFile.empty())
        shot.waveFile = conditions.waveFile;
    return shot;
}

ShotLog OpenLogBeside(const std::string& storePath, const std::vector<ResultRecord>& records,
                      std::int64_t now, ShotLog::Check check) {
    ShotLog log = ShotLog::Open(LogPathBeside(storePath), ShotLog::Mode::Write, now, check);
    // Adopting writes only while the log has no rows of its own. It may first wait for a pending
    // page check, and a damaged log is then replaced, or closed if that fails, so callers must
    // test IsOpen on the returned log.
    if (log.IsOpen())
        log.AdoptEntries(records, now);
    return log;
}

const LogShot* EntryLog::Row(std::size_t entry) const {
    // The binary search relies on paired ascending by entry. With entries 2, 5 and 9, asking for 6
    // lands on 9, which differs, so there is no row. The pointer is good only while paired stays
    // unchanged.
    const auto at = std::lower_bound(
        paired.begin(), paired.end(), entry,
        [](const std::pair<std::size_t, LogShot>& p, std::size_t e) { return p.first < e; });
    return at != paired.end() && at->first == entry ? &at->second : nullptr;
}

const LogString* EntryLog::StringOf(std::int64_t id) const {
    for (const LogString& s : strings)
        if (s.id == id)
            return &s;
    return nullptr;
}

std::optional<float> EntryLog::SpeedOf(std::size_t entry, const std::vector<ResultRecord>& records,
                                       Figure figure) const {
    if (entry >= records.size())
        return std::nullopt;
    if (figure == Figure::Threshold)
        return records[entry].speed;
    // No falling back to the stored speed here, so that a list of precise speeds never mixes the
    // two figures.
    if (const LogShot* row = Row(entry); row != nullptr && row->precise)
        return static_cast<float>(*row->precise);
    return std::nullopt;
}

EntryLog ReadEntryLog(ShotLog& log, const std::vector<ResultRecord>& records) {
    EntryLog out;
    if (!log.IsOpen())
        return out;
    auto rows = log.Shots();
    const auto strings = log.Strings();
    if (!rows || !strings)
        return out;
    out.strings = *strings;
    if (!rows->empty()) {
        const auto pairs = PairRows(records, *rows);
        // Walking the entries upwards gives paired the order that Row searches by.
        for (std::size_t i = 0; i < pairs.size(); ++i)
            if (pairs[i])
                out.paired.emplace_back(i, (*rows)[*pairs[i]]);
    }
    // Moving is possible because PairRows passes over imported rows, so none of these was copied
    // above. A row that is not imported and matches no record lands in neither list.
    for (LogShot& row : *rows)
        if (row.imported)
            out.imported.push_back(std::move(row));
    return out;
}

namespace {

void AddFigureSpeed(std::vector<float>& speeds, const EntryLog& log,
                    const std::vector<ResultRecord>& records, std::size_t entry, Figure figure,
                    std::optional<std::int64_t> stringId) {
    // With a string chosen, an entry without a row is left out even for the threshold figure, as
    // nothing tells which string it belongs to.
    if (stringId) {
        const LogShot* row = log.Row(entry);
        if (row == nullptr || row->stringId != *stringId)
            return;
    }
    if (const auto speed = log.SpeedOf(entry, records, figure))
        speeds.push_back(*speed);
}

void AddImportedSpeeds(std::vector<float>& speeds, const EntryLog& log, Figure figure,
                       std::optional<std::int64_t> stringId) {
    // Imported shots count only for their own string; speeds over the whole history come from its
    // entries alone.
    if (!stringId)
        return;
    for (const LogShot& shot : log.imported) {
        if (shot.stringId != *stringId)
            continue;
        if (figure == Figure::Threshold)
            speeds.push_back(shot.speed);
        else if (shot.precise)
            speeds.push_back(static_cast<float>(*shot.precise));
    }
}

} // namespace

std::vector<float> FigureSpeeds(const EntryLog& log, const std::vector<ResultRecord>& records,
                                const std::vector<std::size_t>& entries, Figure figure,
                                std::optional<std::int64_t> stringId) {
    std::vector<float> speeds;
    for (const std::size_t entry : entries)
        AddFigureSpeed(speeds, log, records, entry, figure, stringId);
    AddImportedSpeeds(speeds, log, figure, stringId);
    return speeds;
}

std::vector<float> FigureSpeeds(const EntryLog& log, const std::vector<ResultRecord>& records,
                                Figure figure, std::optional<std::int64_t> stringId) {
    std::vector<float> speeds;
    // Sized for the common case of every entry counting, so that no larger copy is ever made.
    if (!stringId && (figure == Figure::Threshold || log.paired.size() == records.size()))
        speeds.reserve(records.size());
    for (std::size_t entry = 0; entry < records.size(); ++entry)
        AddFigureSpeed(speeds, log, records, entry, figure, stringId);
    AddImportedSpeeds(speeds, log, figure, stringId);
    return speeds;
}

std::vector<std::string> LogCsvNames() {
    return {"speed_precise_mps", "speed_precise_err_mps", "warning", "string"};
}

std::vector<bool> LogCsvNumeric() {
    return {true, true, false, false};
}

// An entry without a row gives an empty vector, not four empty fields. Otherwise the order must
// match LogCsvNames and LogCsvNumeric, position by position.
std::vector<std::string> LogCsvFields(const EntryLog& log, std::size_t entry) {
    const LogShot* row = log.Row(entry);
    if (row == nullptr)
        return {};
    const LogString* string = log.StringOf(row->stringId);
    return {row->precise ? ShortestText(*row->precise) : "",
            row->preciseError ? ShortestText(*row->preciseError) : "", row->warning.value_or(""),
            string ? string->name : ""};
}

CsvColumns LogCsvColumns(const EntryLog& log, std::size_t records) {
    CsvColumns columns;
    columns.names = LogCsvNames();
    columns.numeric = LogCsvNumeric();
    // Each record gets a slot, so fields line up with records by index; slots without a row stay
    // empty vectors.
    columns.fields.resize(records);
    for (const auto& [entry, row] : log.paired)
        if (entry < records)
            columns.fields[entry] = LogCsvFields(log, entry);
    return columns;
}

} // namespace tarvik
