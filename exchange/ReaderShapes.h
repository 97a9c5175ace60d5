#pragma once
// The shapes by which the readers know their layouts, shared by the readers (each refuses a
// file not of its shape) and the choice among them.
#include "exchange/CsvText.h"

#include <optional>

namespace tarvik::exchange {

// The records that hold something, in file order.
std::vector<const CsvRecord*> Filled(const CsvTable& table);

bool IsXeroShape(const CsvTable& table);
bool IsLabRadarShape(const CsvTable& table);
bool IsMagnetoSpeedV3Shape(const CsvTable& table);
bool IsMagnetoSpeedXfrShape(const CsvTable& table);
bool IsProChronoListShape(const CsvTable& table);
bool IsProChronoRowsShape(const CsvTable& table);

// Garmin Xero's header: `#,SPEED (FPS),...`.
bool IsXeroHeader(const CsvRecord& record);
// LabRadar's shot table header: `Shot ID;V0;V10.00;...`.
bool IsLabRadarHeader(const CsvRecord& record);
// MagnetoSpeed's `Series,<n>,Shots:,<k>`.
bool IsSeriesLine(const CsvRecord& record);
// MagnetoSpeed XFR's `Synced on:,<date time>`.
bool IsSyncedLine(const CsvRecord& record);
// ProChrono's `Shot 1,Shot 2,...` header: the column the shots start in.
std::optional<std::size_t> ShotColumnsStart(const CsvRecord& record);

// The error of a quote that never closes, when the table has one.
std::optional<ImportResult> OpenQuoteError(const CsvTable& table);

} // namespace tarvik::exchange
