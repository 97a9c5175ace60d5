/*
 * Forms the results history as CSV text in memory and puts it at a path in one replacement.
 * Records are first paired with their descriptions and local times as rows; the rows then go
 * through a header step and a line step that append to one growing string. Both steps must be
 * given the same weight, style and number of added columns, or the fields no longer stand under
 * their names. The style passes through by value and settles the separator and the decimal mark
 * together.
 */
#include "history/HistoryCsv.h"

#include "core/File.h"
#include "history/ResultsList.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace tarvik {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The float's shortest text that reads back as the same float: what is stored, no more.
std::string ShortestText(float value) {
    // to_chars pays no heed to the process locale, so the mark is a full stop here and
    // CsvStyle::Number alone turns it into a comma.
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? std::string(text, end) : std::string();
}

} // namespace

std::string CsvField(std::string_view text) {
    return CsvField(text, ',');
}

std::string CsvField(std::string_view text, char separator) {
    // find_first_of takes this as a C string, so the closing NUL is needed: without it the search
    // would read past the array.
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(special) == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // A quote inside is written twice, so a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string IsoLocalTime(std::uint32_t secondsSince1970) {
    const std::time_t moment = static_cast<std::time_t>(secondsSince1970);
    std::tm tm{};
    if (localtime_r(&moment, &tm) == nullptr)
        return {};
    const long offset = tm.tm_gmtoff;
    // The sign comes off before the division, so hours and remaining minutes are both positive: an
    // offset of -12600 seconds gives 210 minutes, written as -03:30.
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

std::string CsvStyle::Number(std::string number) const {
    // The result is written without quotes; that holds because a comma appears in a number only
    // when the separator is a semicolon.
    if (decimalComma)
        for (char& c : number)
            if (c == '.')
                c = ',';
    return number;
}

void AppendHistoryCsvHeader(std::string& out, std::optional<PelletWeight> weight, CsvStyle style,
                            const std::vector<std::string>& moreNames) {
    const char sep = style.Separator();
    out += style.Start();
    bool firstName = true;
    for (const char* name : {"index", "time", "speed_mps", "speed_fps", "description"}) {
        if (!firstName)
            out += sep;
        firstName = false;
        out += name;
    }
    // AppendHistoryCsvLine makes the same test, so these two columns must appear in both or in
    // neither.
    if (weight) {
        out += sep;
        out += "energy_j";
        out += sep;
        out += "energy_ftlbf";
    }
    for (const std::string& name : moreNames) {
        out += sep;
        out += CsvField(name, sep);
    }
    out += kLineEnd;
}

void AppendHistoryCsvLine(std::string& out, std::size_t index, const HistoryCsvRow& row,
                          std::optional<PelletWeight> weight, CsvStyle style,
                          const std::vector<std::string>& moreFields,
                          const std::vector<bool>& moreNumeric) {
    const char sep = style.Separator();
    const double speed = static_cast<double>(row.speed);
    out += std::to_string(index);
    out += sep;
    out += CsvField(row.time, sep);
    out += sep;
    out += style.Number(ShortestText(row.speed));
    out += sep;
    out += style.Number(FixedText(FeetPerSecond(speed), 3));
    out += sep;
    out += CsvField(row.description, sep);
    if (weight) {
        const double joules = Energy(weight->Grams(), speed);
        out += sep;
        out += style.Number(FixedText(joules, 3));
        out += sep;
        out += style.Number(FixedText(FootPounds(joules), 3));
    }
    // `moreNumeric`, not `moreFields`, sets how many columns are written: surplus fields are
    // dropped, and a missing one still gets its separator, so with three columns and one field the
    // line ends in two empty fields.
    for (std::size_t c = 0; c < moreNumeric.size(); ++c) {
        out += sep;
        if (c >= moreFields.size())
            continue;
        out += moreNumeric[c] ? style.Number(moreFields[c]) : CsvField(moreFields[c], sep);
    }
    out += kLineEnd;
}

std::string HistoryCsvTable(const std::vector<HistoryCsvRow>& rows,
                            std::optional<PelletWeight> weight, CsvStyle style,
                            const CsvColumns& more) {
    std::string out;
    AppendHistoryCsvHeader(out, weight, style, more.names);
    // Every added column is written, numeric or not, as the header names it.
    std::vector<bool> numeric(more.names.size(), false);
    for (std::size_t c = 0; c < numeric.size() && c < more.numeric.size(); ++c)
        numeric[c] = more.numeric[c];
    // A named empty vector lets the conditional below yield a reference either way; a temporary in
    // its place would copy each line's fields.
    static const std::vector<std::string> kNone;
    for (std::size_t i = 0; i < rows.size(); ++i)
        AppendHistoryCsvLine(out, i, rows[i], weight, style,
                             i < more.fields.size() ? more.fields[i] : kNone, numeric);
    return out;
}

std::string HistoryCsv(const std::vector<ResultRecord>& records,
                       const std::vector<std::string>& descriptions,
                       std::optional<PelletWeight> weight, CsvStyle style, const CsvColumns& more) {
    std::vector<HistoryCsvRow> rows;
    rows.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        HistoryCsvRow row{IsoLocalTime(records[i].time), records[i].speed, {}};
        // There may be fewer descriptions than records; a record without a slot keeps the empty
        // text.
        if (IsValidDescriptionIndex(static_cast<int>(i), descriptions.size()))
            row.description = descriptions[i];
        rows.push_back(std::move(row));
    }
    return HistoryCsvTable(rows, weight, style, more);
}

CsvExport ExportHistoryCsv(const std::string& path, const std::vector<ResultRecord>& records,
                           const std::vector<std::string>& descriptions,
                           std::optional<PelletWeight> weight, CsvStyle style,
                           const CsvColumns& more) {
    // The whole table is formed before the file is replaced, so memory use grows with the history.
    return ReplaceFileAtomically(path, HistoryCsv(records, descriptions, weight, style, more))
               ? CsvExport::Written
               : CsvExport::CannotWrite;
}

} // namespace tarvik
