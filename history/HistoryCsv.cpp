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
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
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

std::string HistoryCsv(const std::vector<ResultRecord>& records,
                       const std::vector<std::string>& descriptions,
                       std::optional<PelletWeight> weight) {
    std::string out = "index,time,speed_mps,speed_fps,description";
    if (weight)
        out += ",energy_j,energy_ftlbf";
    out += kLineEnd;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const double speed = static_cast<double>(records[i].speed);
        out += std::to_string(i);
        out += ',';
        out += IsoLocalTime(records[i].time);
        out += ',';
        out += ShortestText(records[i].speed);
        out += ',';
        out += FixedText(FeetPerSecond(speed), 3);
        out += ',';
        if (IsValidDescriptionIndex(static_cast<int>(i), descriptions.size()))
            out += CsvField(descriptions[i]);
        if (weight) {
            const double joules = Energy(weight->Grams(), speed);
            out += ',';
            out += FixedText(joules, 3);
            out += ',';
            out += FixedText(FootPounds(joules), 3);
        }
        out += kLineEnd;
    }
    return out;
}

CsvExport ExportHistoryCsv(const std::string& path, const std::vector<ResultRecord>& records,
                           const std::vector<std::string>& descriptions,
                           std::optional<PelletWeight> weight) {
    return ReplaceFileAtomically(path, HistoryCsv(records, descriptions, weight))
               ? CsvExport::Written
               : CsvExport::CannotWrite;
}

} // namespace tarvik
