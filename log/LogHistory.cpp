#include "log/LogHistory.h"

#include "res/StringTable.h"

#include <charconv>

namespace tarvik {
namespace {

// The double's shortest text that reads back as itself.
std::string ShortestText(double value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? std::string(text, end) : std::string();
}

} // namespace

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
        if (!precise.agrees)
            shot.warning = std::string(LoadString(IDS_PRECISE_NOTE));
    }
    shot.skew = conditions.skew;
    shot.skewError = conditions.skewError;
    shot.rate = conditions.rate;
    shot.bits = conditions.bits;
    shot.distance = conditions.distance;
    shot.noise = conditions.noise;
    shot.skip = conditions.skip;
    if (!conditions.waveFile.empty())
        shot.waveFile = conditions.waveFile;
    return shot;
}

ShotLog OpenLogBeside(const std::string& storePath, const std::vector<ResultRecord>& records,
                      std::int64_t now) {
    ShotLog log = ShotLog::Open(LogPathBeside(storePath), ShotLog::Mode::Write, now);
    if (log.IsOpen())
        log.AdoptEntries(records, now);
    return log;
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
    if (entry < rows.size() && rows[entry] && rows[entry]->precise)
        return static_cast<float>(*rows[entry]->precise);
    return std::nullopt;
}

EntryLog ReadEntryLog(ShotLog& log, const std::vector<ResultRecord>& records) {
    EntryLog out;
    out.rows.resize(records.size());
    if (!log.IsOpen())
        return out;
    const auto rows = log.Shots();
    const auto strings = log.Strings();
    if (!rows || !strings)
        return out;
    out.strings = *strings;
    const auto pairs = PairRows(records, *rows);
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i])
            out.rows[i] = (*rows)[*pairs[i]];
    for (const LogShot& row : *rows)
        if (row.imported)
            out.imported.push_back(row);
    return out;
}

std::vector<float> FigureSpeeds(const EntryLog& log, const std::vector<ResultRecord>& records,
                                const std::vector<std::size_t>& entries, Figure figure,
                                std::optional<std::int64_t> stringId) {
    std::vector<float> speeds;
    for (const std::size_t entry : entries) {
        if (stringId && (entry >= log.rows.size() || !log.rows[entry] ||
                         log.rows[entry]->stringId != *stringId))
            continue;
        if (const auto speed = log.SpeedOf(entry, records, figure))
            speeds.push_back(*speed);
    }
    if (stringId)
        for (const LogShot& shot : log.imported) {
            if (shot.stringId != *stringId)
                continue;
            if (figure == Figure::Threshold)
                speeds.push_back(shot.speed);
            else if (shot.precise)
                speeds.push_back(static_cast<float>(*shot.precise));
        }
    return speeds;
}

CsvColumns LogCsvColumns(const EntryLog& log, std::size_t records) {
    CsvColumns columns;
    columns.names = {"speed_precise_mps", "speed_precise_err_mps", "warning", "string"};
    columns.numeric = {true, true, false, false};
    columns.fields.resize(records);
    for (std::size_t i = 0; i < records && i < log.rows.size(); ++i) {
        if (!log.rows[i])
            continue;
        const LogShot& row = *log.rows[i];
        const LogString* string = log.StringOf(row.stringId);
        columns.fields[i] = {row.precise ? ShortestText(*row.precise) : "",
                             row.preciseError ? ShortestText(*row.preciseError) : "",
                             row.warning.value_or(""), string ? string->name : ""};
    }
    return columns;
}

} // namespace tarvik
