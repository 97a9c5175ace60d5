#include "history/ResultsList.h"

#include "core/Format.h"
#include "res/StringTable.h"

#include <charconv>
#include <ctime>

namespace tarvik {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// From the last space to the end, the space included; the whole text when there is none.
std::string_view FromLastSpace(std::string_view text) {
    const std::size_t space = text.rfind(' ');
    return space == std::string_view::npos ? text : text.substr(space);
}

// atof's reading without its dependence on the process locale: the entries are always
// written with a decimal point.
double ReadNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return 0.0;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0.0;
}

double EntryValue(std::string_view entryText) {
    return ReadNumber(FromLastSpace(TrimRight(entryText)));
}

} // namespace

float SpeedOfEntry(std::string_view entryText) {
    return static_cast<float>(EntryValue(entryText));
}

std::string MeanSpeedText(const std::vector<std::string>& entryTexts) {
    float sum = 0;
    for (const std::string& text : entryTexts)
        sum = static_cast<float>(static_cast<double>(sum) + EntryValue(text));
    const std::size_t count = entryTexts.size();
    const double mean = count == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(count);
    return FormatString(IDS_MEAN, static_cast<int>(count), mean);
}

namespace {

// Local midnight at the start of the day `dayOffset` days after the day of `tm`, in seconds
// since 1970; mktime takes summer time changes into account.
std::int64_t LocalMidnight(std::tm tm, int dayOffset) {
    tm.tm_mday += dayOffset;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

} // namespace

std::vector<int> EntriesOfTheDay(const std::vector<ResultRecord>& records, std::int64_t now) {
    std::vector<int> entries;
    const std::time_t moment = static_cast<std::time_t>(now);
    std::tm tm{};
    if (localtime_r(&moment, &tm) == nullptr)
        return entries;
    // One range of moments, so a long history is not converted entry by entry.
    const std::int64_t begin = LocalMidnight(tm, 0);
    const std::int64_t end = LocalMidnight(tm, 1);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].time >= begin && records[i].time < end)
            entries.push_back(static_cast<int>(i));
    return entries;
}

std::vector<int> LastEntries(std::size_t count, std::size_t n) {
    std::vector<int> entries;
    for (std::size_t i = count > n ? count - n : 0; i < count; ++i)
        entries.push_back(static_cast<int>(i));
    return entries;
}

bool IsValidDescriptionIndex(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace tarvik
