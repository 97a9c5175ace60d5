#pragma once
// Small files of each layout and variant, written by hand from the layouts' public
// descriptions: the figures are chosen so that their means, SDs and spreads can be worked out
// on paper (the comments beside each give them).
#include <string>

namespace tarvik::fixtures {

// Garmin Xero, iOS: a byte-order mark at the start and at the end, a space after every comma,
// U+202F before PM. Speeds 2808.2, 2790.1, 2784.6 ft/s: mean 2794.3, deviations 13.9, -4.2,
// -9.7, squares 304.94: SD over n 10.08 (over n - 1 it would be 12.35), spread 23.6.
extern const std::string kXeroIos;
// Android: the mark before line 2; metric. 250.4 and 249.8 m/s at 11:59:30 PM and 12:00:20 AM
// after a session dated December 31, 2024 at 11:58 PM: the second shot is on January 1.
extern const std::string kXeroAndroid;
// German: translated headers, quoted decimal commas, half-translated summary labels, 24-hour
// times and a German date. 176.2 and 175.4 m/s: mean 175.8, SD over n 0.4, spread 0.8.
extern const std::string kXeroGerman;
// A string without shots: the summary's figures are empty.
extern const std::string kXeroEmpty;

// LabRadar, `sep=;`, NUL bytes inside lines, two downrange columns. 2874.10, 2890.10, 2860.50
// ft/s: mean 2874.90, squares 439.04, SD over n - 1 14.82, spread 29.60.
extern const std::string kLabRadarSemicolons;
// Commas without a `sep=` line, one downrange column, m/s and grams. 250.80 and 251.30:
// mean 251.05, SD over n - 1 0.35, spread 0.50.
extern const std::string kLabRadarCommas;

// MagnetoSpeed V3: series 1 of 845, 851, 848 ft/s named by its notes; series 2 in m/s without
// notes; series 3 empty.
extern const std::string kMagnetoSpeedV3;
// The XFR app: one synced string of 845.2 and 850.9 ft/s.
extern const std::string kMagnetoSpeedXfr;

// ProChrono's shot list, newest string first: String 2 (812.3, 815.0), String 1 (790.4, 792.2,
// 789.9).
extern const std::string kProChronoList;
// ProChrono's sheet: 801.2, 799.5, 803.0, then 795.5, 797.1.
extern const std::string kProChronoSheet;

} // namespace tarvik::fixtures
