#include "exchange/ReaderShapes.h"

#include "exchange/Readers.h"

namespace tarvik::exchange {
namespace {

// The first filled records, at most `n`.
std::vector<const CsvRecord*> Head(const CsvTable& table, std::size_t n) {
    std::vector<const CsvRecord*> head;
    for (const CsvRecord& r : table.records) {
        if (head.size() == n)
            break;
        if (!r.Blank())
            head.push_back(&r);
    }
    return head;
}

bool IsNumber(const std::string& field) {
    return ParseNumber(field).has_value();
}

} // namespace

std::vector<const CsvRecord*> Filled(const CsvTable& table) {
    std::vector<const CsvRecord*> filled;
    for (const CsvRecord& r : table.records)
        if (!r.Blank())
            filled.push_back(&r);
    return filled;
}

bool IsXeroHeader(const CsvRecord& record) {
    return record.Field(0) == "#" && record.Filled() >= 6 &&
           FindSpeedUnit(record.Field(1)).has_value();
}

// Line 1 the name alone (blank for a string without one), then a header of at least six
// columns whose first is `#` and whose second names a speed unit.
bool IsXeroShape(const CsvTable& table) {
    const auto head = Head(table, 2);
    if (!head.empty() && IsXeroHeader(*head[0]))
        return true;
    return head.size() == 2 && head[0]->Filled() == 1 && IsXeroHeader(*head[1]);
}

bool IsLabRadarHeader(const CsvRecord& record) {
    const std::string& v = record.Field(1);
    return !record.Field(0).empty() && record.Filled() >= 4 && v.size() >= 2 &&
           (v[0] == 'V' || v[0] == 'v') && IsNumber(v.substr(1));
}

// The shot table's header; or, in a report cut before its table, a units line (a label and a
// speed unit) and after it a stats line (a label, a number and a speed unit).
bool IsLabRadarShape(const CsvTable& table) {
    bool units = false;
    for (const CsvRecord* r : Filled(table)) {
        if (IsLabRadarHeader(*r))
            return true;
        if (r->Filled() == 2 && FindSpeedUnit(r->Field(1)))
            units = true;
        else if (units && r->Filled() >= 3 && IsNumber(r->Field(1)) && FindSpeedUnit(r->Field(2)))
            return true;
    }
    return false;
}

bool IsSeriesLine(const CsvRecord& record) {
    return record.Filled() >= 4 && !IsNumber(record.Field(0)) && ParseCount(record.Field(1)) &&
           !IsNumber(record.Field(2)) && ParseCount(record.Field(3));
}

bool IsMagnetoSpeedV3Shape(const CsvTable& table) {
    for (const CsvRecord* r : Head(table, 3)) {
        if (IsSeriesLine(*r))
            return true;
        if (!r->Field(0).starts_with("----"))
            return false;
    }
    return false;
}

bool IsSyncedLine(const CsvRecord& record) {
    return record.Filled() == 2 && !IsNumber(record.Field(0)) &&
           ParseDateTime(record.Field(1)).has_value();
}

bool IsMagnetoSpeedXfrShape(const CsvTable& table) {
    const auto head = Head(table, 1);
    return head.size() == 1 && IsSyncedLine(*head[0]);
}

// A header of nine columns or more over rows with the shot's index in column 2, its speed in
// column 3 and its date and time in column 9.
bool IsProChronoListShape(const CsvTable& table) {
    const auto head = Head(table, 2);
    if (head.empty() || head[0]->Filled() < 9 || IsNumber(head[0]->Field(1)) ||
        IsNumber(head[0]->Field(2)))
        return false;
    if (head.size() == 1)
        return false;
    const CsvRecord& row = *head[1];
    return ParseCount(row.Field(1)) && IsNumber(row.Field(2)) &&
           ParseDateTime(row.Field(8)).has_value();
}

// "Shot 1", "Shot 2", ...: the words before the number are whatever the language has; the
// numbers count from 1. A first column of something else holds the strings' names.
std::optional<std::size_t> ShotColumnsStart(const CsvRecord& record) {
    auto numberOf = [](const std::string& field) -> std::optional<int> {
        const auto space = field.rfind(' ');
        if (space == std::string::npos || space == 0)
            return std::nullopt;
        return ParseCount(field.substr(space + 1));
    };
    const std::size_t filled = record.Filled();
    for (std::size_t start : {std::size_t{0}, std::size_t{1}}) {
        if (start >= filled)
            break;
        bool all = true;
        for (std::size_t c = start; c < filled && all; ++c)
            all = numberOf(record.Field(c)) == static_cast<int>(c - start + 1);
        if (all)
            return start;
    }
    return std::nullopt;
}

bool IsProChronoRowsShape(const CsvTable& table) {
    const auto head = Head(table, 1);
    return head.size() == 1 && ShotColumnsStart(*head[0]).has_value();
}

std::optional<ImportResult> OpenQuoteError(const CsvTable& table) {
    if (!table.openQuoteLine)
        return std::nullopt;
    return ImportResult::Failed(
        *table.openQuoteLine,
        TARVIK_TRANSLATE_NOOP("ImportReason",
                              "a quote opened here is never closed (is the file cut short?)"));
}

} // namespace tarvik::exchange

namespace tarvik {

using namespace exchange;

std::optional<ExchangeLayout> DetectLayout(std::string_view bytes) {
    const CsvTable table = ReadTable(bytes);
    if (IsXeroShape(table))
        return ExchangeLayout::XeroShotView;
    if (IsLabRadarShape(table))
        return ExchangeLayout::LabRadarReport;
    if (IsMagnetoSpeedV3Shape(table))
        return ExchangeLayout::MagnetoSpeedV3;
    if (IsMagnetoSpeedXfrShape(table))
        return ExchangeLayout::MagnetoSpeedXfr;
    if (IsProChronoListShape(table))
        return ExchangeLayout::ProChronoShotList;
    if (IsProChronoRowsShape(table))
        return ExchangeLayout::ProChronoStringRows;
    return std::nullopt;
}

ImportResult ImportChronographFile(std::string_view bytes) {
    const auto layout = DetectLayout(bytes);
    if (!layout)
        return ImportResult::Failed(
            1, TARVIK_TRANSLATE_NOOP("ImportReason",
                                     "not a file of a chronograph this program reads (Garmin "
                                     "Xero, LabRadar, MagnetoSpeed, ProChrono)"));
    switch (*layout) {
    case ExchangeLayout::XeroShotView:
        return ReadXeroShotView(bytes);
    case ExchangeLayout::LabRadarReport:
        return ReadLabRadarReport(bytes);
    case ExchangeLayout::MagnetoSpeedV3:
    case ExchangeLayout::MagnetoSpeedXfr:
        return ReadMagnetoSpeed(bytes);
    case ExchangeLayout::ProChronoShotList:
    case ExchangeLayout::ProChronoStringRows:
        return ReadProChrono(bytes);
    }
    return ImportResult::Failed(1, TARVIK_TRANSLATE_NOOP("ImportReason", "unknown layout"));
}

} // namespace tarvik
