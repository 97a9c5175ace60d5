#pragma once
// The shot log seen from the results history: a shot's row made from what the analysis found
// and the settings it ran with, the log opened beside a store (and the entries from before it
// adopted), each entry's row and string by pairing, the speeds of a figure over chosen entries
// or one string, and the history CSV's columns from the log. The window and the tool both go
// through these, so that neither has a copy of how rows and entries meet.
#include "core/PreciseTiming.h"
#include "history/HistoryCsv.h"
#include "history/ResultRecord.h"
#include "log/ShotLog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// What a shot ran with besides its wave's figures.
struct ShotConditions {
    std::uint32_t rate = 0, bits = 0; // of the wave
    std::uint32_t distance = 0, noise = 0, skip = 0;
    double skew = 0;
    std::optional<double> skewError;
    std::string waveFile; // the kept wave's file name; "" when none was kept
};

// The row of a store entry (time and stored speed) with its precise figure, when measured.
LogShot MakeLogShot(std::uint32_t time, float speed, const PreciseResult& precise,
                    const ShotConditions& conditions);

// Opens the log beside `storePath` for writing; the store's `records` from before the log
// join one string named by their dates. A problem (and a log moved aside) is in Problem().
ShotLog OpenLogBeside(const std::string& storePath, const std::vector<ResultRecord>& records,
                      std::int64_t now, ShotLog::Check check = ShotLog::Check::AtOpen);

enum class Figure { Threshold, Precise };

// The log's knowledge of the entries of a history: only the entries that have a row hold one,
// so a history of millions of entries and a small log (or none) costs the rows alone.
struct EntryLog {
    std::vector<std::pair<std::size_t, LogShot>> paired; // (entry, its row), entries ascending
    std::vector<LogString> strings;
    std::vector<LogShot> imported; // rows that belong to no store entry by design

    // The row of `entry`, or none.
    const LogShot* Row(std::size_t entry) const;
    const LogString* StringOf(std::int64_t id) const;
    // The entry's figure: the stored speed, or the precise one when it has one.
    std::optional<float> SpeedOf(std::size_t entry, const std::vector<ResultRecord>& records,
                                 Figure figure) const;
};

// Pairs the log's rows with `records`; an unopened log gives no rows.
EntryLog ReadEntryLog(ShotLog& log, const std::vector<ResultRecord>& records);

// The speeds of `figure` over `entries` (indexes in list order), only those of string
// `stringId` when given, then that string's imported shots; entries without the figure are
// left out.
std::vector<float> FigureSpeeds(const EntryLog& log, const std::vector<ResultRecord>& records,
                                const std::vector<std::size_t>& entries, Figure figure,
                                std::optional<std::int64_t> stringId);
// The same over every entry, in list order, without a list of them.
std::vector<float> FigureSpeeds(const EntryLog& log, const std::vector<ResultRecord>& records,
                                Figure figure, std::optional<std::int64_t> stringId);

// `speed_precise_mps`, `speed_precise_err_mps`, `warning`, `string` for each record; empty
// where the log knows nothing.
CsvColumns LogCsvColumns(const EntryLog& log, std::size_t records);
// The same columns' names, whether each holds numbers, and one entry's fields ("" for none),
// for a writer that forms the table line by line.
std::vector<std::string> LogCsvNames();
std::vector<bool> LogCsvNumeric();
std::vector<std::string> LogCsvFields(const EntryLog& log, std::size_t entry);

} // namespace tarvik
