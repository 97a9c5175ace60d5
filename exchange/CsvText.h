#pragma once
// What every reader of the other devices' files shares: the bytes cleaned of what their apps
// leave in them (byte-order marks at the start, before line 2 or at the end; NUL bytes inside
// lines; narrow no-break spaces before PM), split into records with their line numbers and
// the separator the file uses, and the fields' numbers, units, dates and times by their shape
// rather than by any language's words.
#include "exchange/ImportedString.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::exchange {

struct CsvRecord {
    std::size_t line = 0; // where the record starts, from 1
    std::vector<std::string> fields;

    // "" past the last field.
    const std::string& Field(std::size_t i) const;
    // No field holds anything.
    bool Blank() const;
    // The count of fields up to the last one that holds something.
    std::size_t Filled() const;
};

struct CsvTable {
    char separator = ',';
    std::vector<CsvRecord> records;           // blank lines included, each with its line
    std::optional<std::size_t> openQuoteLine; // a quote opened on this line never closes
    std::size_t lines = 0;                    // lines in the file
};

// The bytes without byte-order marks and NUL bytes, no-break spaces made plain spaces.
std::string CleanText(std::string_view bytes);

// Reads cleaned text: `sep=X` on the first line names the separator (and is no record);
// otherwise `;` when the first lines hold more of it than commas outside quotes. Fields are
// trimmed of spaces around them, outside quotes; a quoted field may span lines.
CsvTable ParseCsv(std::string_view text);

// The table of a file's bytes: CleanText, then ParseCsv.
CsvTable ReadTable(std::string_view bytes);

// A decimal number with a full stop or a comma as its decimal mark ("488,3"), a sign allowed,
// nothing else; finite. None for anything else, the empty field included.
std::optional<double> ParseNumber(std::string_view text);
// Digits only (leading zeros allowed, "0001"), at most nine.
std::optional<int> ParseCount(std::string_view text);

// The unit of a speed: "fps", "ft/s", "mps", "m/s", upper or lower case, alone or in
// parentheses inside a header ("SPEED (FPS)", "Tempo (MPS)").
std::optional<SpeedUnit> FindSpeedUnit(std::string_view text);
// The unit of a mass in a label or a units line: "(GRAINS)", "grains (gr)", "(GRAMS)", "g".
std::optional<MassUnit> FindMassUnit(std::string_view text);

// "13:41:26", "1:41:26 PM", "1:41 pm": a time of day (no date).
std::optional<LocalDateTime> ParseTimeOfDay(std::string_view text);
// A date with an optional time: "2023-11-19", "2023-11-19 19:56:41", "4/6/2024 01:41:26 PM"
// (month first), "06.04.2024 13:41" (day first), "April 6, 2024 at 1:36 PM",
// "6. April 2024 um 13:36" (English and German month names, the words between ignored).
std::optional<LocalDateTime> ParseDateTime(std::string_view text);

// The speed of `text` in `unit` as m/s, when it is a number of a plausible speed (1 to 3000
// m/s: no pellet is slower, no bullet faster).
std::optional<double> ParseSpeed(std::string_view text, SpeedUnit unit);

// The error of a shot's row that ends before the columns its layout has:
// "the shot's row ends after 1 field (is the file cut short?)".
ImportResult RowEndsEarly(const CsvRecord& row);

// "a.b" of a field for a message, cut to a readable length.
std::string Quoted(std::string_view field);

} // namespace tarvik::exchange
