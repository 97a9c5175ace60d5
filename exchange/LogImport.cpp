/*
 * Moves strings of shots between chronograph files, the shot log and exported files. An import
 * parses all the bytes, looks for the file's identity in the log, builds the rows in memory and
 * hands them over in one call. An export goes the other way: the strings are rebuilt from the log,
 * the CSV writers turn them into bytes, and then the files are replaced one by one. Both report
 * through a status that tells which other fields of the outcome are filled.
 */
#include "exchange/LogImport.h"

#include "core/File.h"
#include "exchange/Readers.h"
#include "exchange/Writers.h"

namespace tarvik {
namespace {

// The identity of the file's `index`-th string (from 1): the log keeps one import a string.
std::string StringIdentity(const std::string& file, std::size_t index) {
    return file + "/" + std::to_string(index);
}

} // namespace

LogImportOutcome ImportIntoLog(ShotLog& log, std::string_view bytes, const std::string& fileName,
                               std::int64_t now) {
    LogImportOutcome outcome;
    const ImportResult read = ImportChronographFile(bytes);
    if (!read.Ok()) {
        outcome.status = LogImportOutcome::Status::Malformed;
        outcome.message = read.error->Message();
        outcome.shownMessage = read.error->ShownMessage();
        return outcome;
    }
    const std::string identity = FileIdentity(bytes);
    // A file's strings are added together, so finding the first is enough to know the whole file.
    // The identity comes from the bytes alone: a renamed copy is recognised, and a file with one
    // byte changed counts as new.
    if (const auto earlier = log.FindImport(StringIdentity(identity, 1))) {
        outcome.status = LogImportOutcome::Status::ImportedBefore;
        outcome.earlierString = earlier->stringId;
        return outcome;
    }
    // The file's strings go in together: a refusal half way leaves none of them.
    std::vector<ShotLog::ImportedStrings> strings;
    for (std::size_t i = 0; i < read.strings.size(); ++i) {
        const ImportedString& s = read.strings[i];
        LogString string;
        string.name = s.name;
        string.created = now;
        string.weight = s.weight;
        string.notes = s.notes;
        string.source = std::string(SourceName(s.source));
        // A shot with a time of day alone takes the session's date where the file has one.
        const std::optional<std::int64_t> sessionStart =
            s.when ? SecondsSince1970(*s.when) : std::nullopt;
        std::vector<LogShot> shots;
        for (const ImportedShot& shot : s.shots) {
            LogShot row;
            row.speed = static_cast<float>(shot.speed);
            std::optional<std::int64_t> moment;
            if (shot.time && shot.time->HasDate()) {
                moment = SecondsSince1970(*shot.time);
            } else if (shot.time && s.when && s.when->HasDate()) {
                // A session at 2024-04-06T13:41:26 and a shot at 13:42:05 give
                // 2024-04-06T13:42:05.
                LocalDateTime dated = *s.when;
                dated.hour = shot.time->hour;
                dated.minute = shot.time->minute;
                dated.second = shot.time->second;
                moment = SecondsSince1970(dated);
            } else {
                // A shot without a time takes the session's start; where the session has no date
                // either, there is no moment.
                moment = sessionStart;
            }
            // The row's time has 32 bits, so a moment before 1970 or past UINT32_MAX is left out
            // instead of wrapping round; the shot itself is still logged.
            if (moment && *moment >= 0 && *moment <= UINT32_MAX)
                row.time = static_cast<std::uint32_t>(*moment);
            shots.push_back(row);
        }
        strings.push_back({std::move(string),
                           std::move(shots),
                           {StringIdentity(identity, i + 1), fileName, 0, now}});
    }
    const auto ids = log.AddImportedStrings(strings);
    if (!ids) {
        outcome.status = LogImportOutcome::Status::LogFailed;
        outcome.message = log.Problem();
        outcome.shownMessage = outcome.message;
        return outcome;
    }
    // Ids are matched to strings by position. Names and shot counts come from `strings`, since the
    // loop's locals were moved into it.
    for (std::size_t i = 0; i < ids->size(); ++i)
        outcome.strings.push_back(
            {(*ids)[i], strings[i].string.name, strings[i].string.source, strings[i].shots.size()});
    return outcome;
}

// Source, layout, unit, session time and summary stay at their defaults, so a caller must not take
// them for what the log holds.
std::optional<ImportedString> StringFromLog(ShotLog& log, std::int64_t id) {
    const auto string = log.FindString(id);
    if (!string)
        return std::nullopt;
    const auto rows = log.Shots();
    if (!rows)
        return std::nullopt;
    ImportedString s;
    s.name = string->name;
    s.notes = string->notes;
    s.weight = string->weight;
    for (const LogShot& row : *rows) {
        if (row.stringId != id)
            continue;
        ImportedShot shot;
        shot.speed = static_cast<double>(row.speed);
        // Zero stands for no time kept; converting it would give the shot a date around the start
        // of 1970.
        if (row.time != 0)
            shot.time = LocalTimeOf(row.time);
        s.shots.push_back(std::move(shot));
    }
    return s;
}

StringsExport ExportStrings(ShotLog& log, const std::vector<std::int64_t>& ids, ExportLayout layout,
                            SpeedUnit unit, CsvStyle style, const std::string& out) {
    StringsExport result;
    std::vector<ImportedString> strings;
    for (std::int64_t id : ids) {
        // Every string is read before the first file is written, so one missing id leaves the disk
        // as it was.
        auto s = StringFromLog(log, id);
        if (!s) {
            result.status = StringsExport::Status::NoSuchString;
            result.missing = id;
            return result;
        }
        strings.push_back(std::move(*s));
    }
    std::vector<std::pair<std::string, std::string>> files;
    if (layout == ExportLayout::Tarvik) {
        files.emplace_back(out, TarvikCsv(strings, style));
    } else {
        const auto paths = NumberedPaths(out, strings.size());
        for (std::size_t i = 0; i < strings.size(); ++i)
            files.emplace_back(paths[i], ShotviewCsv(strings[i], unit, style));
    }
    // The first failure ends the loop; `written` then names the files already replaced, which are
    // not undone.
    for (const auto& [path, bytes] : files) {
        if (!ReplaceFileAtomically(path, bytes)) {
            result.status = StringsExport::Status::CannotWrite;
            result.path = path;
            return result;
        }
        result.written.push_back(path);
    }
    return result;
}

} // namespace tarvik
