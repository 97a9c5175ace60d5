#include "core/ModelComparison.h"

#include "core/Format.h"
#include "res/StringTable.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tarvik {
namespace {

constexpr int kFullBar = 150;

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimTrailingWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The part of the name holding the nominal speed: from the second-last space (inclusive) to
// the last one.
std::string_view NumberToken(std::string_view text) {
    const std::size_t last = text.rfind(' ');
    const std::string_view head =
        last == std::string_view::npos ? std::string_view{} : text.substr(0, last);
    const std::size_t before = head.rfind(' ');
    return before == std::string_view::npos ? head : head.substr(before);
}

std::size_t CountDigits(std::string_view s, std::size_t from) {
    std::size_t n = 0;
    while (from + n < s.size() && IsDigit(s[from + n]))
        ++n;
    return n;
}

// Length of the longest prefix of `s` that is a decimal number: sign, digits, point and
// fraction, exponent. 0 when there is none.
std::size_t DecimalPrefixLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t whole = CountDigits(s, i);
    i += whole;
    std::size_t fraction = 0;
    if (i < s.size() && s[i] == '.') {
        fraction = CountDigits(s, i + 1);
        if (whole + fraction > 0)
            i += 1 + fraction;
    }
    if (whole + fraction == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const std::size_t exponent = CountDigits(s, j);
        if (exponent > 0)
            i = j + exponent;
    }
    return i;
}

// Reads the leading decimal number as atof does, independent of the process locale.
double LeadingDecimal(std::string_view s) {
    while (!s.empty() && IsWhiteSpace(s.front()))
        s.remove_prefix(1);
    std::string_view number = s.substr(0, DecimalPrefixLength(s));
    if (number.empty())
        return 0;
    bool negative = false;
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity as strtod would; too small, zero. An exponent sign tells
        // them apart because the mantissa holds at least one non-zero digit here.
        const std::size_t e = number.find_first_of("eE");
        const bool tiny =
            e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

} // namespace

double NominalSpeed(std::string_view modelText) {
    return LeadingDecimal(NumberToken(TrimTrailingWhiteSpace(modelText)));
}

std::int32_t SpeedPercentage(float speed, double nominal) {
    if (nominal == 0)
        return 0;
    const double quotient = std::trunc(static_cast<double>(speed) * 100 / nominal);
    if (!(quotient >= std::numeric_limits<std::int32_t>::min() &&
          quotient <= std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(quotient);
}

BarLengths ComparisonBars(std::int32_t percentage) {
    // A negative percentage (a negative nominal, or a quotient beyond 32 bits) would ask for a
    // negative width; it draws an empty bar instead.
    if (percentage < 0)
        return {0, kFullBar};
    if (percentage <= 100)
        return {percentage * kFullBar / 100, kFullBar};
    return {kFullBar, kFullBar * 100 / percentage};
}

Comparison CompareWithBaseModel(float speed, std::string_view modelText) {
    Comparison c;
    c.modelText = std::string(modelText);
    c.nominal = NominalSpeed(modelText);
    c.percentage = SpeedPercentage(speed, c.nominal);
    const auto shown = static_cast<unsigned>(c.percentage);
    c.meterText = FormatString(IDS_METER, shown, static_cast<double>(speed));
    const BarLengths bars = ComparisonBars(c.percentage);
    c.measuredBar = bars.measured;
    c.referenceBar = bars.reference;
    c.measuredTip = FormatText("%u%%", shown);
    return c;
}

} // namespace tarvik
