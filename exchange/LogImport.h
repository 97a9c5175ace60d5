#pragma once
// Another chronograph's file taken into the shot log, as the window and the tool both do it:
// read whole, each of its strings a string of the log marked with its device, the shots never
// in the store; a file already taken in is known again and not taken twice. And the log's
// strings given back in the form the writers take.
#include "exchange/ImportedString.h"
#include "history/HistoryCsv.h"
#include "log/ShotLog.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The largest file an import reads: chronographs' exports are a few kilobytes, and a larger
// file is not one of theirs.
inline constexpr std::size_t kLargestImport = std::size_t{64} << 20;

struct LoggedString {
    std::int64_t id = 0;
    std::string name;
    std::string source;
    std::size_t shots = 0;
};

struct LogImportOutcome {
    enum class Status {
        Imported,
        ImportedBefore, // the file's strings are in the log already: nothing added
        Malformed,      // the file cannot be read: nothing added
        LogFailed,      // the log refused: nothing added (see message)
    };
    Status status = Status::Imported;
    std::vector<LoggedString> strings; // those created
    std::string message;               // "line 7: ...", or the log's problem
    std::string shownMessage;          // the same in the interface's language
    std::int64_t earlierString = 0;    // ImportedBefore: the string the file became then
};

// Imports the file's `bytes` (its name for the log's note of it) at the moment `now`.
LogImportOutcome ImportIntoLog(ShotLog& log, std::string_view bytes, const std::string& fileName,
                               std::int64_t now);

// The string `id` of the log with its shots in row order, speeds and times as kept; none when
// there is no such string or the log cannot be read.
std::optional<ImportedString> StringFromLog(ShotLog& log, std::int64_t id);

enum class ExportLayout {
    Shotview, // Garmin Xero's English layout, one file a string
    Tarvik,   // our history CSV, the strings one after the other
};

struct StringsExport {
    enum class Status {
        Written,
        NoSuchString, // `missing` is not in the log (or the log cannot be read): nothing written
        CannotWrite,  // `path` could not be written; the files before it were
    };
    Status status = Status::Written;
    std::vector<std::string> written; // the files, in order
    std::int64_t missing = 0;
    std::string path;
};

// The strings `ids` of the log written to `out` in `layout` (several strings in the ShotView
// layout as numbered files beside it); each file replaced whole or left as it was.
StringsExport ExportStrings(ShotLog& log, const std::vector<std::int64_t>& ids, ExportLayout layout,
                            SpeedUnit unit, CsvStyle style, const std::string& out);

} // namespace tarvik
