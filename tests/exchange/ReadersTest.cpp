// Each reader on the hand-written files of its layout and variants, value by value; the
// figures of an imported Xero or LabRadar string against the file's own summary in the SD the
// file uses; the choice of reader by shape; and the malformed files, each refused whole with
// its line.
#include "exchange/Readers.h"
#include "tests/exchange/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

using namespace fixtures;
using namespace std::literals;

// Metres in a foot, exact by definition, so it also turns ft/s into m/s.
constexpr double kFoot = 0.3048;

LocalDateTime At(int y, int mo, int d, int h, int mi, int s) {
    return LocalDateTime{y, mo, d, h, mi, s};
}

// The one string of a file read without an error (a copy: the result is often a temporary).
ImportedString Only(const ImportResult& r) {
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one. The text after << is built only on failure, so the error is not dereferenced
    // when there is none.
    EXPECT_TRUE(r.Ok()) << r.error->Message();
    EXPECT_EQ(r.strings.size(), 1u);
    // A file without strings gives an empty string here, so index 0 is not read from an empty
    // list.
    return r.strings.empty() ? ImportedString{} : r.strings[0];
}

// Takes the speeds as the file writes them and compares in m/s, converting each by the string's
// own unit. The ASSERT on the count keeps the loop inside the shots, but it leaves only this
// helper, not the test that called it.
void ExpectSpeeds(const ImportedString& s, const std::vector<double>& inFileUnit) {
    ASSERT_EQ(s.shots.size(), inFileUnit.size()) << s.name;
    // The tolerance is far finer than a float's step at these speeds, about 0.00006 m/s near 850,
    // so a speed that had passed through a float would be noticed.
    for (std::size_t i = 0; i < inFileUnit.size(); ++i)
        EXPECT_NEAR(s.shots[i].speed, ToMetresPerSecond(inFileUnit[i], s.fileUnit), 1e-9)
            << s.name << " shot " << i + 1;
}

TEST(XeroReader, IosFileWithMarksAtBothEndsAndSpacesAfterCommas) {
    const ImportResult r = ReadXeroShotView(kXeroIos);
    const ImportedString s = Only(r);
    EXPECT_EQ(s.name, "Load 1, 55gr");
    EXPECT_EQ(s.source, SourceDevice::GarminXero);
    EXPECT_EQ(s.fileUnit, SpeedUnit::FeetPerSecond);
    ExpectSpeeds(s, {2808.2, 2790.1, 2784.6});
    EXPECT_NEAR(s.shots[0].speed, 855.93936, 1e-6) << "2808.2 ft/s in m/s";
    // The times are optional, so they are checked before they are dereferenced below.
    ASSERT_TRUE(s.shots[0].time && s.shots[1].time && s.shots[2].time);
    // The day comes from the DATE row and the time from the shot's row: 1:41:26 PM gives 13:41:26
    // on April 6.
    EXPECT_EQ(*s.shots[0].time, At(2024, 4, 6, 13, 41, 26));
    EXPECT_EQ(*s.shots[1].time, At(2024, 4, 6, 13, 42, 3));
    EXPECT_EQ(*s.shots[2].time, At(2024, 4, 6, 13, 42, 40));
    EXPECT_EQ(s.shots[1].note, "flyer?");
    EXPECT_EQ(s.shots[0].note, "");
    EXPECT_EQ(s.notes, "windy, 10 mph");
    ASSERT_TRUE(s.when);
    EXPECT_EQ(*s.when, At(2024, 4, 6, 13, 36, 0));
    ASSERT_TRUE(s.weight);
    EXPECT_EQ(*s.weight, (PelletWeight{55.0, MassUnit::Grains}));
    // The squares sum to 304.94; divided by 3 and rooted that is 10.08, which the file writes as
    // 10.1.
    EXPECT_EQ(s.summary.sdKind, FileSummary::Sd::Population);
    EXPECT_NEAR(*s.summary.mean, 2794.3 * kFoot, 1e-9);
    // This is the figure written in the file, not one worked out from the shots: 10.08 would miss
    // the tolerance.
    EXPECT_NEAR(*s.summary.sd, 10.1 * kFoot, 1e-9);
    EXPECT_NEAR(*s.summary.spread, 23.6 * kFoot, 1e-9);
    // The layout has no row for the slowest or fastest shot, so these stay empty instead of being
    // filled from the shots.
    EXPECT_FALSE(s.summary.min);
}

TEST(XeroReader, AndroidFileWithTheMarkBeforeLineTwoAcrossMidnight) {
    const ImportedString s = Only(ReadXeroShotView(kXeroAndroid));
    EXPECT_EQ(s.name, "Night string");
    EXPECT_EQ(s.fileUnit, SpeedUnit::MetresPerSecond);
    ExpectSpeeds(s, {250.4, 249.8});
    EXPECT_EQ(*s.shots[0].time, At(2024, 12, 31, 23, 59, 30));
    // The session is dated 11:58 PM on December 31. A time of 0:00:20 after a shot at 23:59:30 has
    // run past midnight, so the date moves on, here into a new year.
    EXPECT_EQ(*s.shots[1].time, At(2025, 1, 1, 0, 0, 20));
    EXPECT_FALSE(s.weight);
    EXPECT_EQ(s.notes, "");
}

TEST(XeroReader, GermanFileWithTranslatedHeadersAndDecimalCommas) {
    const ImportedString s = Only(ReadXeroShotView(kXeroGerman));
    // The quoted name stays text as it is. Its 0,55 g is not taken as the weight, which comes from
    // the weight row as 8.4 grains.
    EXPECT_EQ(s.name, "Diabolo 0,55 g");
    // The column is called Tempo, so the unit can only come from the MPS in brackets.
    EXPECT_EQ(s.fileUnit, SpeedUnit::MetresPerSecond);
    ExpectSpeeds(s, {176.2, 175.4});
    EXPECT_EQ(*s.shots[0].time, At(2024, 4, 6, 14, 3, 11));
    EXPECT_EQ(*s.shots[1].time, At(2024, 4, 6, 14, 3, 45));
    EXPECT_NEAR(*s.summary.mean, 175.8, 1e-9);
    EXPECT_NEAR(*s.summary.sd, 0.4, 1e-9);
    EXPECT_NEAR(*s.summary.spread, 0.8, 1e-9);
    EXPECT_EQ(*s.weight, (PelletWeight{8.4, MassUnit::Grains}));
    // The note is found although its label is translated.
    EXPECT_EQ(s.notes, "Luftgewehr");
}

TEST(XeroReader, EmptyStringHasNoShotsAndNoFigures) {
    // A session without shots is a valid file and not an error.
    const ImportedString s = Only(ReadXeroShotView(kXeroEmpty));
    EXPECT_EQ(s.name, "Empty");
    EXPECT_TRUE(s.shots.empty());
    EXPECT_FALSE(s.summary.mean || s.summary.sd || s.summary.spread);
}

// Our figures from the imported speeds, in the file's unit and to the file's decimals, are the
// file's own: Xero's SD over n, LabRadar's over n - 1.
TEST(ImportedFigures, EqualTheFilesSummaryInTheSdTheFileUses) {
    struct Case {
        const char* name;
        // A reference is enough, since the fixtures outlive the loop.
        const std::string& file;
        // Xero writes one decimal, so its figures may be off by 0.05; LabRadar writes two, so
        // 0.005.
        double halfDigit; // half the last decimal the file writes
    };
    // kXeroEmpty cannot be among these, because its summary has no figures to dereference.
    for (const Case& c :
         {Case{"xero ios", kXeroIos, 0.05}, Case{"xero android", kXeroAndroid, 0.05},
          Case{"xero german", kXeroGerman, 0.05}, Case{"labradar ;", kLabRadarSemicolons, 0.005},
          Case{"labradar ,", kLabRadarCommas, 0.005}}) {
        const ImportResult r = ImportChronographFile(c.file);
        ASSERT_TRUE(r.Ok()) << c.name;
        const ImportedString& s = r.strings.at(0);
        std::vector<float> speeds;
        // The speeds are narrowed to float because the statistics are computed from floats.
        for (const ImportedShot& shot : s.shots)
            speeds.push_back(static_cast<float>(shot.speed));
        const ShotStatistics ours = ComputeStatistics(speeds);
        auto inFile = [&](double mps) { return FromMetresPerSecond(mps, s.fileUnit); };
        // Near 850 m/s a float may be off by about 0.00003 m/s, or 0.0001 ft/s. The LabRadar SD
        // shows how little room there is: the square root of 439.04 / 2 is 14.816 against a
        // written 14.82.
        const double tolerance = c.halfDigit + 1e-4; // the floats' own rounding on top
        // The SD over n - 1 is optional and is dereferenced without a check, so a case that uses
        // it needs at least two shots.
        const double sd =
            s.summary.sdKind == FileSummary::Sd::Population ? ours.populationSd : *ours.sd;
        EXPECT_NEAR(inFile(ours.mean), inFile(*s.summary.mean), tolerance) << c.name;
        EXPECT_NEAR(inFile(sd), inFile(*s.summary.sd), tolerance) << c.name;
        EXPECT_NEAR(inFile(ours.es), inFile(*s.summary.spread), tolerance) << c.name;
        // LabRadar files give a highest and a lowest speed, Xero files give neither; where the
        // lowest is present the highest is read along with it.
        if (s.summary.min) {
            EXPECT_NEAR(inFile(ours.min), inFile(*s.summary.min), tolerance) << c.name;
            EXPECT_NEAR(inFile(ours.max), inFile(*s.summary.max), tolerance) << c.name;
        }
    }
    // The other SD would not match: the Xero's figure is over n.
    const ImportedString ios = Only(ImportChronographFile(kXeroIos));
    std::vector<float> speeds;
    for (const ImportedShot& shot : ios.shots)
        speeds.push_back(static_cast<float>(shot.speed));
    // Over n - 1 the SD is the square root of 304.94 / 2, or 12.35, which is 2.25 away from the
    // file's 10.1. This shows that the tolerance above can tell the two kinds apart.
    EXPECT_GT(std::abs(*ComputeStatistics(speeds).sd / kFoot - 10.1), 2.0);
}

TEST(LabRadarReader, SemicolonsNulBytesAndTwoDownrangeColumns) {
    const ImportedString s = Only(ReadLabRadarReport(kLabRadarSemicolons));
    // The name is SR and the series number as written, with its leading zeros.
    EXPECT_EQ(s.name, "SR0042");
    EXPECT_EQ(s.source, SourceDevice::LabRadar);
    EXPECT_EQ(s.fileUnit, SpeedUnit::FeetPerSecond);
    // The first speed has a NUL between 2874. and 10, so this holds only if the NULs are dropped
    // before the number is read. The downrange columns do not add shots or speeds.
    ExpectSpeeds(s, {2874.10, 2890.10, 2860.50});
    // Each row has its own date and time, so no session date is needed.
    EXPECT_EQ(*s.shots[0].time, At(2023, 11, 19, 19, 56, 41));
    EXPECT_EQ(*s.shots[1].time, At(2023, 11, 19, 19, 57, 30));
    EXPECT_EQ(*s.shots[2].time, At(2023, 11, 19, 19, 58, 12));
    EXPECT_EQ(*s.weight, (PelletWeight{180.0, MassUnit::Grains}));
    EXPECT_EQ(s.summary.sdKind, FileSummary::Sd::Sample);
    EXPECT_NEAR(*s.summary.mean, 2874.90 * kFoot, 1e-9);
    EXPECT_NEAR(*s.summary.max, 2890.10 * kFoot, 1e-9);
    EXPECT_NEAR(*s.summary.min, 2860.50 * kFoot, 1e-9);
    EXPECT_NEAR(*s.summary.spread, 29.60 * kFoot, 1e-9);
    EXPECT_NEAR(*s.summary.sd, 14.82 * kFoot, 1e-9);
}

TEST(LabRadarReader, CommasOneDownrangeColumnMetresAndGrams) {
    const ImportedString s = Only(ReadLabRadarReport(kLabRadarCommas));
    EXPECT_EQ(s.name, "SR0007");
    EXPECT_EQ(s.fileUnit, SpeedUnit::MetresPerSecond);
    ExpectSpeeds(s, {250.80, 251.30});
    EXPECT_EQ(*s.shots[1].time, At(2024, 6, 1, 10, 0, 40));
    // The number comes from the shots' weight column and its unit from the "Units weight" row.
    EXPECT_EQ(*s.weight, (PelletWeight{0.55, MassUnit::Grams}));
    EXPECT_NEAR(*s.summary.sd, 0.35, 1e-9);
}

TEST(MagnetoSpeedReader, V3SeriesNamedByTheirNotesOrNumbers) {
    const ImportResult r = ReadMagnetoSpeed(kMagnetoSpeedV3);
    ASSERT_TRUE(r.Ok()) << r.error->Message();
    ASSERT_EQ(r.strings.size(), 3u);
    const ImportedString& first = r.strings[0];
    // The notes serve as the name and are kept as notes too.
    EXPECT_EQ(first.name, "JSB 8.44");
    EXPECT_EQ(first.notes, "JSB 8.44");
    EXPECT_EQ(first.source, SourceDevice::MagnetoSpeed);
    EXPECT_EQ(first.layout, ExchangeLayout::MagnetoSpeedV3);
    ExpectSpeeds(first, {845, 851, 848});
    // The V3 rows hold a series, a shot number, a speed and a unit, but no time.
    EXPECT_FALSE(first.shots[0].time);
    EXPECT_NEAR(*first.summary.min, 845 * kFoot, 1e-9);
    EXPECT_NEAR(*first.summary.max, 851 * kFoot, 1e-9);
    EXPECT_NEAR(*first.summary.mean, 848 * kFoot, 1e-9);
    EXPECT_NEAR(*first.summary.spread, 6 * kFoot, 1e-9);
    EXPECT_FALSE(first.summary.sd) << "which SD the V3 writes is not known";
    const ImportedString& second = r.strings[1];
    // Without notes the name is made from the series number.
    EXPECT_EQ(second.name, "Series 2");
    // The unit is kept for each string, since one file may mix them: series 1 is in ft/s.
    EXPECT_EQ(second.fileUnit, SpeedUnit::MetresPerSecond);
    ExpectSpeeds(second, {260.1, 259.5});
    EXPECT_EQ(r.strings[2].name, "nothing fired");
    // A series that announces no shots is still returned, so the strings match the series in the
    // file.
    EXPECT_TRUE(r.strings[2].shots.empty());
}

TEST(MagnetoSpeedReader, XfrSyncedString) {
    const ImportedString s = Only(ReadMagnetoSpeed(kMagnetoSpeedXfr));
    // The name is the first line's label without its colon, followed by the time as written.
    EXPECT_EQ(s.name, "Synced on 2024-05-01 10:22:00");
    EXPECT_EQ(s.layout, ExchangeLayout::MagnetoSpeedXfr);
    // The sync time dates the string as a whole.
    EXPECT_EQ(*s.when, At(2024, 5, 1, 10, 22, 0));
    ExpectSpeeds(s, {845.2, 850.9});
}

TEST(ProChronoReader, ShotListNewestFirstBecomesOldestFirst) {
    const ImportResult r = ReadProChrono(kProChronoList);
    ASSERT_TRUE(r.Ok()) << r.error->Message();
    ASSERT_EQ(r.strings.size(), 2u);
    // The strings are turned round, but the shots inside each keep the file's order, as the times
    // checked below confirm.
    EXPECT_EQ(r.strings[0].name, "String 1");
    ExpectSpeeds(r.strings[0], {790.4, 792.2, 789.9});
    EXPECT_EQ(*r.strings[0].shots[2].time, At(2026, 12, 30, 9, 59, 31));
    EXPECT_EQ(r.strings[1].name, "String 2");
    ExpectSpeeds(r.strings[1], {812.3, 815.0});
    EXPECT_EQ(*r.strings[1].shots[0].time, At(2026, 12, 30, 10, 15, 2));
    // The list does not state a unit, and its speeds are taken as feet per second.
    EXPECT_EQ(r.strings[1].fileUnit, SpeedUnit::FeetPerSecond);
}

TEST(ProChronoReader, SheetOfTwoRowsAString) {
    const ImportResult r = ReadProChrono(kProChronoSheet);
    ASSERT_TRUE(r.Ok()) << r.error->Message();
    ASSERT_EQ(r.strings.size(), 2u);
    // The sheet gives no names, so the strings are numbered in the order of their row pairs.
    EXPECT_EQ(r.strings[0].name, "String 1");
    ExpectSpeeds(r.strings[0], {801.2, 799.5, 803.0});
    EXPECT_EQ(*r.strings[0].shots[1].time, At(2024, 6, 1, 10, 0, 30));
    EXPECT_EQ(r.strings[1].name, "String 2");
    // The empty third column adds no shot.
    ExpectSpeeds(r.strings[1], {795.5, 797.1});
    // A time belongs to the speed in the same column of the row above it.
    EXPECT_EQ(*r.strings[1].shots[1].time, At(2024, 6, 1, 10, 5, 33));
}

TEST(DetectLayout, EachFileByItsShape) {
    // Pointers let the table refer to the fixtures without copying them.
    const std::vector<std::pair<const std::string*, ExchangeLayout>> cases{
        {&kXeroIos, ExchangeLayout::XeroShotView},
        {&kXeroAndroid, ExchangeLayout::XeroShotView},
        {&kXeroGerman, ExchangeLayout::XeroShotView},
        {&kXeroEmpty, ExchangeLayout::XeroShotView},
        {&kLabRadarSemicolons, ExchangeLayout::LabRadarReport},
        {&kLabRadarCommas, ExchangeLayout::LabRadarReport},
        {&kMagnetoSpeedV3, ExchangeLayout::MagnetoSpeedV3},
        {&kMagnetoSpeedXfr, ExchangeLayout::MagnetoSpeedXfr},
        {&kProChronoList, ExchangeLayout::ProChronoShotList},
        {&kProChronoSheet, ExchangeLayout::ProChronoStringRows},
    };
    for (const auto& [file, layout] : cases) {
        EXPECT_EQ(DetectLayout(*file), layout) << file->substr(0, 40);
        const ImportResult r = ImportChronographFile(*file);
        ASSERT_TRUE(r.Ok()) << file->substr(0, 40) << ": " << r.error->Message();
        // Every string must carry the layout that detection gave, so the reader chosen for the
        // file and the one that marked its strings agree.
        for (const ImportedString& s : r.strings)
            EXPECT_EQ(s.layout, layout);
    }
    for (const std::string file :
         {"", "index,time,speed_mps,speed_fps,description\r\n0,,250,820.2,\r\n", "hello\n"}) {
        EXPECT_FALSE(DetectLayout(file));
        const ImportResult r = ImportChronographFile(file);
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.error->line, 1u);
        EXPECT_TRUE(r.strings.empty());
    }
}

// `text` up to `before`.
std::string Cut(const std::string& text, std::string_view before) {
    // The cut is at the first place `before` occurs. If it does not occur, find returns npos and
    // the whole text comes back, so a case would then test an unbroken file.
    return text.substr(0, text.find(before));
}

std::string Replace(std::string text, std::string_view what, std::string_view with) {
    // Only the first occurrence is replaced, and `what` must occur in the text: with npos as the
    // position, replace throws std::out_of_range. The text is taken by value, so the shared
    // fixture stays as it is.
    text.replace(text.find(what), what.size(), with);
    return text;
}

// Each broken file is refused whole, with the line where it breaks.
TEST(MalformedFiles, RefusedWholeWithTheirLine) {
    struct Case {
        const char* name;
        std::string file;
        // The line expected in the error, counted from 1 in the broken text and not in the fixture
        // it was made from.
        std::size_t line;
        const char* words; // a part of the message
    };
    const std::vector<Case> cases{
        {"xero cut inside a row", Cut(kXeroIos, "-4.2, , , 1:42"), 4, "cut short"},
        {"xero cut before its summary", Cut(kXeroIos, "-, , , ,"), 6, "cut short"},
        {"xero cut inside a quote", Cut(kXeroIos, "?\"\n3"), 4, "never closed"},
        {"xero cut inside the summary", Cut(kXeroIos, "SPREAD"), 9, "cut short"},
        {"xero speed of letters", Replace(kXeroAndroid, "249.8", "fast"), 4, "\"fast\""},
        {"xero zero speed", Replace(kXeroAndroid, "249.8", "0.0"), 4, "not a speed"},
        {"xero bad time", Replace(kXeroAndroid, "12:00:20 AM", "25:00:20"), 4, "time"},
        {"xero row without number", Replace(kXeroAndroid, "2,249.8", "x,249.8"), 4, "\"x\""},
        {"labradar one shot short",
         Cut(kLabRadarSemicolons, "\0"
                                  "0003;"sv),
         20, "announces 3"},
        {"labradar cut inside a row", Cut(kLabRadarSemicolons, "46.40;"), 21, "cut short"},
        {"labradar cut before its table", Cut(kLabRadarSemicolons, "Shot ID"), 18, "no shot"},
        {"labradar no velocity unit", Replace(kLabRadarCommas, "Units velocity,m/s", "x,y"), 13,
         "velocity unit"},
        {"labradar bad date", Replace(kLabRadarCommas, "2024-06-01,10:00:40", "soon,later"), 15,
         "date"},
        {"magnetospeed series cut short", Cut(kMagnetoSpeedV3, "1,3,848"), 9, "announces 3"},
        {"magnetospeed row without unit", Replace(kMagnetoSpeedV3, "851,fps", "851,"), 9, "unit"},
        {"magnetospeed stray line", Replace(kMagnetoSpeedV3, "Series,2,", "Serie,x,"), 13,
         "series"},
        {"xfr row of words", Replace(kMagnetoSpeedXfr, "2,850.9", "two,850.9"), 3, "\"two\""},
        {"prochrono list shot missing",
         Replace(kProChronoList, "String 1,2,792.2,,,,,,12/30/2026 09:58:50\n", ""), 5, "shot 3"},
        {"prochrono list cut inside a row", Cut(kProChronoList, ",,,12/30/2026 09:59:31"), 6,
         "cut short"},
        {"prochrono sheet without times", Cut(kProChronoSheet, "6/1/2024 10:05:00"), 5,
         "cut short"},
        {"prochrono sheet bad speed", Replace(kProChronoSheet, "797.1", "797.1.2"), 4,
         "not a speed"},
    };
    for (const Case& c : cases) {
        const ImportResult r = ImportChronographFile(c.file);
        // This has to be an ASSERT, since the lines below dereference the error.
        ASSERT_FALSE(r.Ok()) << c.name;
        // Rows read before the break must not come through, even where whole strings came before
        // it.
        EXPECT_TRUE(r.strings.empty()) << c.name;
        EXPECT_EQ(r.error->line, c.line) << c.name << ": " << r.error->Message();
        EXPECT_NE(r.error->Message().find(c.words), std::string::npos)
            << c.name << ": " << r.error->Message();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with its line number.
        EXPECT_EQ(r.error->Message().rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
    }
}

// A reader given another device's file says so on line 1 instead of reading it as its own.
TEST(Readers, RefuseAnotherDevicesFile) {
    EXPECT_EQ(ReadXeroShotView(kLabRadarCommas).error->line, 1u);
    EXPECT_EQ(ReadMagnetoSpeed(kXeroIos).error->line, 1u);
    EXPECT_EQ(ReadProChrono(kMagnetoSpeedXfr).error->line, 1u);
    // Only the refusal is checked for this pair, not the line it names.
    EXPECT_FALSE(ReadLabRadarReport(kProChronoSheet).Ok());
}

} // namespace
} // namespace tarvik
