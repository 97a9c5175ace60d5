#pragma once
// Strings written for other programs: the English layout of Garmin Xero's ShotView app, which
// the load-development and reloading tools read, and our own history CSV.
#include "exchange/ImportedString.h"
#include "history/HistoryCsv.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarvik {

// One string as ShotView writes it in English: its name, the header, one row a shot (number,
// speed and its difference from the mean to one decimal in `unit`, energy and power factor
// with a weight, the time of day), the `-` line and the summary (mean, SD over n as the app
// gives it, spread, the weight, the note, the date). With a decimal comma the fields are
// separated by `;`.
std::string ShotviewCsv(const ImportedString& s, SpeedUnit unit, CsvStyle style = {});

// Where `count` strings go when `path` is asked for: `path` itself for one string, else
// `stem-1.ext`, `stem-2.ext`, ... beside it (ShotView's layout holds one string a file).
std::vector<std::string> NumberedPaths(const std::string& path, std::size_t count);

// The strings' shots one after the other in our history CSV, each described by its string's
// name (and the shot's note after it); the weight columns when every string has the same
// weight. Times without a date are written as the time of day alone.
std::string TarvikCsv(const std::vector<ImportedString>& strings, CsvStyle style = {});

} // namespace tarvik
