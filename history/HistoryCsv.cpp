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
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? std::string(text, end) : std::string();
}

} // namespace

std::string CsvField(std::string_view text) {
    return CsvField(text, ',');
}

std::string CsvField(std::string_view text, char separator) {
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(special) == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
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
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

std::string CsvStyle::Number(std::string number) const {
    if (decimalComma)
        for (char& c : number)
            if (c == '.')
                c = ',';
    return number;
}

std::string HistoryCsvTable(const std::vector<HistoryCsvRow>& rows,
                            std::optional<PelletWeight> weight, CsvStyle style,
                            const CsvColumns& more) {
    const char sep = style.Separator();
    std::string out(style.Start());
    for (const char* name : {"index", "time", "speed_mps", "speed_fps", "description"}) {
        if (out.size() > style.Start().size())
            out += sep;
        out += name;
    }
    if (weight) {
        out += sep;
        out += "energy_j";
        out += sep;
        out += "energy_ftlbf";
    }
    for (const std::string& name : more.names) {
        out += sep;
        out += CsvField(name, sep);
    }
    out += kLineEnd;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double speed = static_cast<double>(rows[i].speed);
        out += std::to_string(i);
        out += sep;
        out += CsvField(rows[i].time, sep);
        out += sep;
        out += style.Number(ShortestText(rows[i].speed));
        out += sep;
        out += style.Number(FixedText(FeetPerSecond(speed), 3));
        out += sep;
        out += CsvField(rows[i].description, sep);
        if (weight) {
            const double joules = Energy(weight->Grams(), speed);
            out += sep;
            out += style.Number(FixedText(joules, 3));
            out += sep;
            out += style.Number(FixedText(FootPounds(joules), 3));
        }
        for (std::size_t c = 0; c < more.names.size(); ++c) {
            out += sep;
            if (i >= more.fields.size() || c >= more.fields[i].size())
                continue;
            const bool number = c < more.numeric.size() && more.numeric[c];
            out += number ? style.Number(more.fields[i][c]) : CsvField(more.fields[i][c], sep);
        }
        out += kLineEnd;
    }
    return out;
}

std::string HistoryCsv(const std::vector<ResultRecord>& records,
                       const std::vector<std::string>& descriptions,
                       std::optional<PelletWeight> weight, CsvStyle style, const CsvColumns& more) {
    std::vector<HistoryCsvRow> rows;
    rows.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        HistoryCsvRow row{IsoLocalTime(records[i].time), records[i].speed, {}};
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
    return ReplaceFileAtomically(path, HistoryCsv(records, descriptions, weight, style, more))
               ? CsvExport::Written
               : CsvExport::CannotWrite;
}

} // namespace tarvik
