/*
 * Turns the bytes of a CSV file into records of text fields and reads single fields as numbers,
 * units, times and dates. `ReadTable` cleans the bytes before splitting them, since the splitter
 * expects text without marks and NUL bytes. The field parsers work on their own, independent of
 * the table, and return nothing when a text does not fit. Times and dates go through a common
 * token list: the time is cut out of it first, and the date is then judged by the width and order
 * of the numbers left.
 */
#include "exchange/CsvText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tarvik::exchange {
namespace {

// `Field` returns a reference, so an index past the end needs a string that outlives the call.
const std::string kEmpty;

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Carriage returns go too: records are split at '\n' alone, so the '\r' of a CRLF line end arrives
// at the end of the last field.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (IsSpace(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Changes ASCII letters only and ignores the locale; the bytes of UTF-8 characters pass through
// untouched.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The separator of the first lines: more semicolons than commas outside quotes.
char GuessSeparator(std::string_view text) {
    // Counting both characters copes with decimal commas: `1;488,3;2,5;x` has three semicolons
    // against two commas and yields ';'. A tie yields ','. A doubled quote flips `quoted` twice
    // and so leaves it as it was, and line ends inside quotes do not count towards the 20 lines.
    std::size_t commas = 0, semicolons = 0, lines = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size() && lines < 20; ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (c == '\n')
            ++lines;
    }
    return semicolons > commas ? ';' : ',';
}

// What is inside the last parentheses of `text`, or the whole text without them.
std::string UnitText(std::string_view text) {
    // Searching from the end picks the last pair when a header has several: "Speed (avg) (MPS)"
    // gives "mps".
    const auto open = text.rfind('(');
    const auto close = text.rfind(')');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open)
        return Lower(Trim(text.substr(open + 1, close - open - 1)));
    return Lower(Trim(text));
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` indexes the table and must be 1 to 12.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool ValidDate(int year, int month, int day) {
    // The month is tested before `DaysInMonth` is called; the short circuit keeps a bad month away
    // from its table.
    return year >= 1900 && year <= 2200 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

// A number keeps its digits as written beside its value, because later steps go by width: "04" has
// the value 4 but two digits, and a year is recognised by having four.
struct Token {
    enum Kind { Number, Word, Mark } kind;
    std::string text; // a word in lower case
    int value = 0;    // a number's value
};

std::vector<Token> Tokens(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsSpace(c)) {
            ++i;
        } else if (IsDigit(c)) {
            std::size_t j = i;
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            Token t{Token::Number, std::string(text.substr(i, j - i)), 0};
            // A longer run of digits makes the whole text unreadable: both callers refuse an empty
            // list. The limit also keeps the value within an int, so the conversion below cannot
            // overflow.
            if (t.text.size() > 6)
                return {};
            std::from_chars(t.text.data(), t.text.data() + t.text.size(), t.value);
            tokens.push_back(std::move(t));
            i = j;
        } else if (c == ':' || c == '/' || c == '-' || c == '.' || c == ',') {
            tokens.push_back({Token::Mark, std::string(1, c), 0});
            ++i;
        } else {
            // A full stop ends a word only when a digit follows. "p.m." therefore stays one word,
            // while "nov.2023" becomes "nov", "." and 2023. The first character is known to be no
            // space, digit or mark, so each pass moves on by at least one.
            std::size_t j = i;
            while (j < text.size() && !IsSpace(text[j]) && !IsDigit(text[j]) && text[j] != ':' &&
                   text[j] != '/' && text[j] != '-' && text[j] != ',' &&
                   !(text[j] == '.' && j + 1 < text.size() && !IsSpace(text[j + 1]) &&
                     IsDigit(text[j + 1])))
                ++j;
            tokens.push_back({Token::Word, Lower(text.substr(i, j - i)), 0});
            i = j;
        }
    }
    return tokens;
}

// "am"/"a.m." as 0, "pm"/"p.m." as 12, else none.
std::optional<int> Meridiem(const std::string& word) {
    std::string letters;
    for (char c : word)
        if (c != '.')
            letters += c;
    if (letters == "am")
        return 0;
    if (letters == "pm")
        return 12;
    return std::nullopt;
}

// The month of an English or German month name (or its first three letters).
std::optional<int> MonthOfName(const std::string& word) {
    static constexpr std::array<std::string_view, 12> kEnglish{
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    static constexpr std::array<std::string_view, 12> kGerman{
        "jan", "feb", "m\xc3\xa4r", "apr", "mai", "jun", "jul", "aug", "sep", "okt", "nov", "dez"};
    std::string w = word;
    // Abbreviations may carry a full stop, as in "nov.".
    while (!w.empty() && w.back() == '.')
        w.pop_back();
    if (w.size() < 3)
        return std::nullopt;
    // Compares only the start of the word, so "nov" and "november" both give 11. The German March
    // is four bytes long in UTF-8, which is why each name's own size is used.
    for (std::size_t m = 0; m < 12; ++m)
        for (std::string_view name : {kEnglish[m], kGerman[m]})
            if (w.compare(0, name.size(), name) == 0)
                return static_cast<int>(m) + 1;
    return std::nullopt;
}

// Takes the first `h:mm[:ss] [am|pm]` out of the tokens; false when there is none or it is no
// valid time.
bool TakeTime(std::vector<Token>& tokens, LocalDateTime& out, bool& found) {
    found = false;
    // Written as `i + 2 < size` because `size - 2` would wrap around for a list of fewer than two
    // tokens.
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Number || tokens[i + 1].text != ":" ||
            tokens[i + 2].kind != Token::Number)
            continue;
        if (tokens[i].text.size() > 2 || tokens[i + 2].text.size() != 2)
            return false;
        std::size_t end = i + 3;
        int second = 0;
        // Seconds are taken only when a number follows the second colon; otherwise the colon stays
        // in the list as a leftover.
        if (end + 1 < tokens.size() && tokens[end].text == ":" &&
            tokens[end + 1].kind == Token::Number) {
            if (tokens[end + 1].text.size() != 2)
                return false;
            second = tokens[end + 1].value;
            end += 2;
        }
        int hour = tokens[i].value;
        const int minute = tokens[i + 2].value;
        if (end < tokens.size() && tokens[end].kind == Token::Word) {
            // Another word after the time, such as "uhr", is not consumed. `ParseDateTime` skips
            // it later, `ParseTimeOfDay` refuses the text because of it.
            if (const auto add = Meridiem(tokens[end].text)) {
                if (hour < 1 || hour > 12)
                    return false;
                // The remainder turns 12 into 0 before the half day is added: 12 am is 0, 12 pm is
                // 12 and 1 pm is 13.
                hour = hour % 12 + *add;
                ++end;
            }
        }
        if (hour > 23 || minute > 59 || second > 59)
            return false;
        out.hour = hour;
        out.minute = minute;
        out.second = second;
        // Removes the time so that its numbers are not taken for parts of the date: "4/6/2024
        // 01:41:26 PM" keeps just the five tokens of "4/6/2024".
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                     tokens.begin() + static_cast<std::ptrdiff_t>(end));
        found = true;
        return true;
    }
    // Finding no time is not a failure here: `found` stays false, which `ParseDateTime` accepts as
    // a bare date and `ParseTimeOfDay` refuses.
    return true;
}

} // namespace

const std::string& CsvRecord::Field(std::size_t i) const {
    return i < fields.size() ? fields[i] : kEmpty;
}

// A blank line is stored as one empty field, so testing for an empty `fields` would not recognise
// it.
bool CsvRecord::Blank() const {
    return Filled() == 0;
}

std::size_t CsvRecord::Filled() const {
    // Only empty fields at the end are left out; those in between count, so {"a", "", "b", "", ""}
    // gives 3.
    std::size_t n = fields.size();
    while (n > 0 && fields[n - 1].empty())
        --n;
    return n;
}

namespace {

// Every mark is taken off the end of what is kept as each byte comes, so a mark that only
// forms once another is gone (a byte-order mark or a NUL inside a no-break space) goes as
// well, and what comes out holds none: cleaning it again changes nothing.
std::string WithoutMarks(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    auto endsWith = [&out](std::string_view mark) { return std::string_view(out).ends_with(mark); };
    for (const char c : raw) {
        if (c == '\0')
            continue;
        out += c;
        // Looks at the end of the output, not of the input: for EF BB 00 BF the NUL is skipped,
        // the output then ends in EF BB BF and the mark is removed.
        if (endsWith("\xEF\xBB\xBF")) {
            out.resize(out.size() - 3);
        } else if (endsWith("\xE2\x80\xAF")) { // narrow no-break space
            out.resize(out.size() - 3);
            out += ' ';
        } else if (endsWith("\xC2\xA0")) { // no-break space
            out.resize(out.size() - 2);
            out += ' ';
        }
    }
    return out;
}

} // namespace

std::string CleanText(std::string_view raw) {
    // Drops a UTF-16 byte-order mark. For ASCII text in that encoding the rest follows from the
    // removal of NUL bytes: FF FE 41 00 comes out as "A".
    if (raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF"))
        raw.remove_prefix(2);
    return WithoutMarks(raw);
}

CsvTable ParseCsv(std::string_view text) {
    CsvTable table;
    std::size_t line = 1;
    // The size test comes first because `text[4]` is read here. A bare "sep=" with no character
    // after it names nothing and is treated as an ordinary first record.
    if (text.size() >= 5 && Lower(text.substr(0, 4)) == "sep=" && text[4] != '\r' &&
        text[4] != '\n') {
        table.separator = text[4];
        const auto end = text.find('\n');
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = 2;
    } else {
        table.separator = GuessSeparator(text);
    }
    const char sep = table.separator;

    CsvRecord record{line, {}};
    std::string field;
    // `inQuotes` means the next character is inside quotes, `quoted` that the current field had an
    // opening quote, `closed` that its closing quote has passed, and `pending` that the current
    // record has begun although no line end has finished it.
    bool inQuotes = false, quoted = false, closed = false, pending = false;
    std::size_t quoteLine = 0;
    auto finishField = [&] {
        // A quoted field is put together from pieces (doubled quotes, text after the closing
        // one, line ends left out), which can form a mark the file's cleaning never saw: it is
        // cleaned again, so that no field holds one and a name written out reads back the same.
        record.fields.push_back(quoted ? WithoutMarks(field) : std::string(Trim(field)));
        field.clear();
        quoted = closed = false;
    };
    auto finishRecord = [&] {
        finishField();
        table.records.push_back(std::move(record));
        // Runs before the caller advances `line`, so the next record starts at `line + 1`.
        record = CsvRecord{line + 1, {}};
        pending = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // A doubled quote stands for one quote character and does not close the field:
                // `"a""b"` reads as a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    inQuotes = false;
                    closed = true;
                }
            } else {
                // A line end inside quotes belongs to the field. It advances the count for later
                // records, while this record keeps the line it started on.
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == '\n') {
            // Finishes a record even when nothing came before the line end, which is how blank
            // lines get into the table.
            finishRecord();
            ++line;
            continue;
        }
        pending = true;
        if (c == sep) {
            // A quote opens a field only if nothing but blanks precedes it, and those blanks are
            // dropped. In `5" pipe` the quote comes after text and is kept as a character.
            finishField();
        } else if (c == '"' && !quoted && Trim(field).empty()) {
            field.clear();
            inQuotes = quoted = true;
            quoteLine = line;
        } else if (closed) {
            // Blanks outside the quotes are left out, so `"a" b` becomes "ab".
            if (!IsSpace(c) && c != '\r')
                field += c; // text after a closing quote: kept, as spreadsheets do
        } else {
            field += c;
        }
    }
    if (inQuotes)
        table.openQuoteLine = quoteLine;
    // Saves a last line that has no line end. After a final '\n' all of these are false, so no
    // extra empty record is added.
    if (pending || inQuotes || !field.empty() || !record.fields.empty())
        finishRecord();
    table.lines = table.records.empty() ? 0 : table.records.back().line;
    // An unclosed quote swallows everything to the end of the text, so the last record's starting
    // line falls short; the running count includes the line ends inside the quote.
    if (inQuotes)
        table.lines = line;
    return table;
}

CsvTable ReadTable(std::string_view bytes) {
    return ParseCsv(CleanText(bytes));
}

std::optional<double> ParseNumber(std::string_view text) {
    text = Trim(text);
    // The number is rebuilt in the form `std::from_chars` takes: no plus sign and a full stop as
    // the mark, so "+488,3" becomes "488.3". A mark is always the decimal one and a second is
    // refused: "1,234" is 1.234, and "1,234.5" is nothing.
    std::string number;
    std::size_t i = 0, digits = 0;
    bool mark = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            number += c;
            ++digits;
        } else if ((c == '.' || c == ',') && !mark) {
            number += '.';
            mark = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses texts without a digit, such as "-" or a lone ".", and those with more than 30
    // digits.
    if (digits == 0 || digits > 30)
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::fixed);
    if (ec != std::errc{} || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseCount(std::string_view text) {
    text = Trim(text);
    // Nine digits reach 999,999,999 at most, which fits an int, so the result of the conversion
    // below needs no check.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), IsDigit))
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<SpeedUnit> FindSpeedUnit(std::string_view text) {
    // The whole unit must match, not a part of it, so a header with other words beside the unit
    // needs parentheses around the unit.
    const std::string unit = UnitText(text);
    if (unit == "fps" || unit == "ft/s" || unit == "f/s" || unit == "ft/sec")
        return SpeedUnit::FeetPerSecond;
    if (unit == "mps" || unit == "m/s" || unit == "m/sec")
        return SpeedUnit::MetresPerSecond;
    return std::nullopt;
}

std::optional<MassUnit> FindMassUnit(std::string_view text) {
    const std::string unit = UnitText(text);
    if (unit == "grains" || unit == "grain" || unit == "gr" || unit == "gn")
        return MassUnit::Grains;
    if (unit == "grams" || unit == "gram" || unit == "g")
        return MassUnit::Grams;
    return std::nullopt;
}

std::optional<LocalDateTime> ParseTimeOfDay(std::string_view text) {
    std::vector<Token> tokens = Tokens(text);
    LocalDateTime time;
    bool found = false;
    // Anything left over means the text was more than a time: "2024-04-06 13:41" still holds its
    // date's tokens and is refused.
    if (tokens.empty() || !TakeTime(tokens, time, found) || !found || !tokens.empty())
        return std::nullopt;
    return time;
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    std::vector<Token> tokens = Tokens(text);
    LocalDateTime out;
    bool hasTime = false;
    if (tokens.empty() || !TakeTime(tokens, out, hasTime))
        return std::nullopt;
    // Points into `tokens`, which must not change from here on; the time has already been erased.
    std::vector<const Token*> numbers;
    std::optional<int> namedMonth;
    char mark = 0;
    for (const Token& t : tokens) {
        if (t.kind == Token::Number) {
            numbers.push_back(&t);
        } else if (t.kind == Token::Word) {
            // Words that name no month, such as "at" and "um", are passed over, but a second month
            // name makes the date ambiguous and ends the attempt.
            if (const auto m = MonthOfName(t.text)) {
                if (namedMonth)
                    return std::nullopt;
                namedMonth = m;
            }
        } else if (mark == 0 && t.text != ",") {
            mark = t.text[0];
        }
    }
    if (namedMonth) {
        if (numbers.size() != 2)
            return std::nullopt;
        // With the month named, the number with four digits is the year, whichever side it is on:
        // "April 6, 2024" gives day 6 and year 2024.
        const bool yearFirst = numbers[0]->text.size() == 4;
        out.year = (yearFirst ? numbers[0] : numbers[1])->value;
        out.day = (yearFirst ? numbers[1] : numbers[0])->value;
        out.month = *namedMonth;
        // A year of two digits is refused, not completed: "6 April 24" gives nothing.
        if ((yearFirst ? numbers[0] : numbers[1])->text.size() != 4)
            return std::nullopt;
    } else {
        if (numbers.size() != 3)
            return std::nullopt;
        const Token& a = *numbers[0];
        const Token& b = *numbers[1];
        const Token& c = *numbers[2];
        // A leading year means year, month, day. With the year last, a slash means month first, so
        // "4/6/2024" is 6 April, and other marks mean day first, so "06.04.2024" is the same day.
        // The order is never swapped to make a date fit: "13/4/2024" has month 13 and fails the
        // check below.
        if (a.text.size() == 4) {
            out.year = a.value, out.month = b.value, out.day = c.value;
        } else if (c.text.size() == 4 && mark == '/') {
            out.year = c.value, out.month = a.value, out.day = b.value;
        } else if (c.text.size() == 4) {
            out.year = c.value, out.month = b.value, out.day = a.value;
        } else {
            return std::nullopt;
        }
    }
    if (!ValidDate(out.year, out.month, out.day))
        return std::nullopt;
    return out;
}

std::optional<double> ParseSpeed(std::string_view text, SpeedUnit unit) {
    const auto value = ParseNumber(text);
    if (!value)
        return std::nullopt;
    // The limits apply after conversion and so mean the same for either unit: 3200 feet per second
    // is about 975 m/s and passes, 3200 m/s does not.
    const double mps = ToMetresPerSecond(*value, unit);
    if (!(mps >= 1 && mps <= 3000))
        return std::nullopt;
    return mps;
}

ImportResult RowEndsEarly(const CsvRecord& row) {
    // One field gets its own message, since the general one is worded in the plural.
    if (row.fields.size() == 1)
        return ImportResult::Failed(
            row.line, TARVIK_TRANSLATE_NOOP("ImportReason", "the shot's row ends after 1 field "
                                                            "(is the file cut short?)"));
    return ImportResult::Failed(
        row.line,
        TARVIK_TRANSLATE_NOOP("ImportReason",
                              "the shot's row ends after %zu fields (is the file cut short?)"),
        row.fields.size());
}

std::string Quoted(std::string_view field) {
    // Counted in bytes, without the quotes and dots; these add up to five more, which the
    // reservation below allows for.
    constexpr std::size_t kLongest = 40;
    const bool cut = field.size() > kLongest;
    // Appended piece by piece: GCC 12 at -O3 takes "\"" + string for an overlapping copy.
    std::string text;
    text.reserve(kLongest + 5);
    text += '"';
    text += field.substr(0, kLongest);
    if (cut)
        text += "...";
    text += '"';
    return text;
}

} // namespace tarvik::exchange
