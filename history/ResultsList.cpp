#include "history/ResultsList.h"

#include "core/Format.h"
#include "res/StringTable.h"

#include <charconv>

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

bool IsValidDescriptionIndex(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace tarvik
