#pragma once
// The readers of the other chronographs' files, one per device, and the choice among them by
// the file's shape. Each takes the file's bytes as they are (byte-order marks, NUL bytes,
// either separator) and gives either all of the file's strings or one error naming its line;
// never a part of a file. Each recognises its layout by where the numbers, units and dates
// stand, not by the words of the headers, which the apps translate.
#include "exchange/ImportedString.h"

#include <optional>
#include <string_view>

namespace tarvik {

// Garmin Xero C1, the ShotView app's CSV (iOS, Android, translated headers, decimal commas).
ImportResult ReadXeroShotView(std::string_view bytes);
// LabRadar's SR#### Report.csv, either separator, with any number of downrange columns.
ImportResult ReadLabRadarReport(std::string_view bytes);
// MagnetoSpeed: the V3 layout of series between `----` lines, or the XFR app's synced strings.
ImportResult ReadMagnetoSpeed(std::string_view bytes);
// ProChrono: the shot list (one shot a row) or the sheet of `Shot 1,Shot 2,...` (two rows a
// string). Always ft/s.
ImportResult ReadProChrono(std::string_view bytes);

// The layout of a file by its shape; none when no reader knows it.
std::optional<ExchangeLayout> DetectLayout(std::string_view bytes);

// The file read by the reader of its layout; an error on line 1 when no reader knows it.
ImportResult ImportChronographFile(std::string_view bytes);

} // namespace tarvik
