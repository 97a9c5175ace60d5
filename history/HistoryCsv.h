#pragma once
// The results history as a CSV table for spreadsheets and scripts: UTF-8, comma-separated,
// one header line, RFC 4180 quoting and CR LF line ends, decimal points whatever the process
// locale, the moment as ISO 8601 local time with its UTC offset. Choosing the file and
// showing the outcome are the caller's.
#include "history/ResultRecord.h"
#include "history/ShotStatistics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// One field, quoted when it holds a comma, a quote, CR or LF (quotes doubled inside).
std::string CsvField(std::string_view text);
// The same with another separator: quoted when it holds `separator`, a quote, CR or LF.
std::string CsvField(std::string_view text, char separator);

// For spreadsheets in locales that write decimal commas: `;` between the fields and `,` in the
// numbers. The byte-order mark makes the spreadsheets that otherwise guess a code page take the
// text as UTF-8.
struct CsvStyle {
    bool decimalComma = false;
    bool byteOrderMark = false;

    char Separator() const { return decimalComma ? ';' : ','; }
    // `number` (digits with a full stop) in this style.
    std::string Number(std::string number) const;
    // The mark when there is one, else "".
    std::string_view Start() const { return byteOrderMark ? "\xEF\xBB\xBF" : ""; }
};

// "2000-07-03T14:03:00+02:00" for the moment in local time; "" when it cannot be converted.
std::string IsoLocalTime(std::uint32_t secondsSince1970);

// Columns that another part adds after the table's own: their names, which of them hold
// numbers (written with a full stop, turned into the style's decimal mark here), and for each
// line its fields as texts (quoted here); a line without fields, or a field beyond the given
// ones, is empty.
struct CsvColumns {
    std::vector<std::string> names;
    std::vector<bool> numeric;
    std::vector<std::vector<std::string>> fields;
};

// The header `index,time,speed_mps,speed_fps,description` (with a weight also
// `energy_j,energy_ftlbf`, then the names of `more`), then one line per record in list order,
// each with the description of its slot (empty where the entry has none). The speed in m/s is
// the stored float's shortest exact text; ft/s and energies carry three decimals.
std::string HistoryCsv(const std::vector<ResultRecord>& records,
                       const std::vector<std::string>& descriptions,
                       std::optional<PelletWeight> weight = std::nullopt, CsvStyle style = {},
                       const CsvColumns& more = {});

// One line of the same table for shots that are not history entries (a string of the shot
// log, an imported string): its time as the text to write ("" for none), its speed in m/s and
// its description.
struct HistoryCsvRow {
    std::string time;
    float speed = 0;
    std::string description;
};
// The table's parts one at a time, for a writer that sends each line on as it is formed: the
// header with the names of `moreNames`, and line `index` appended to `out` with the given
// fields of the added columns (fewer than the names: the rest are empty).
void AppendHistoryCsvHeader(std::string& out, std::optional<PelletWeight> weight, CsvStyle style,
                            const std::vector<std::string>& moreNames);
void AppendHistoryCsvLine(std::string& out, std::size_t index, const HistoryCsvRow& row,
                          std::optional<PelletWeight> weight, CsvStyle style,
                          const std::vector<std::string>& moreFields,
                          const std::vector<bool>& moreNumeric);

std::string HistoryCsvTable(const std::vector<HistoryCsvRow>& rows,
                            std::optional<PelletWeight> weight = std::nullopt, CsvStyle style = {},
                            const CsvColumns& more = {});

enum class CsvExport {
    Written,
    CannotWrite, // not created, or not written whole (disk full): an earlier file stays as it was
};

// Replaces `path` whole with the table (temporary file, flushed, renamed).
CsvExport ExportHistoryCsv(const std::string& path, const std::vector<ResultRecord>& records,
                           const std::vector<std::string>& descriptions,
                           std::optional<PelletWeight> weight = std::nullopt, CsvStyle style = {},
                           const CsvColumns& more = {});

} // namespace tarvik
