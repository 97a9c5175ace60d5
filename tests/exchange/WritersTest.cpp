// The ShotView layout as written, its decimal-comma and byte-order-mark variants, the numbered
// files of several strings, our history CSV of imported strings, and the round trip: a string
// written as ShotView and read again keeps its speeds (to the layout's tenth), name, times,
// notes and weight.
#include "exchange/Writers.h"
#include "exchange/Readers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

// Two shots whose figures can be checked by head: the mean of 250 and 251 is 250.5, so the
// deviations are -0.5 and 0.5. The quotes in the name must come out doubled, and the comma in the
// second note must not split its cell. Weight and `when` stay unset, and the tests below rely on
// that.
ImportedString TwoShots() {
    ImportedString s;
    s.name = "Test \"A\"";
    s.shots = {{250.0, LocalDateTime{2024, 4, 6, 13, 41, 26}, ""},
               {251.0, LocalDateTime{2024, 4, 6, 13, 41, 59}, "second, late"}};
    return s;
}

TEST(ShotviewCsv, TheEnglishLayoutInMetresPerSecond) {
    // The SD is taken over n: the root of (0.25 + 0.25) / 2 is 0.5, where n - 1 would give 0.7.
    // Without a weight the KE and power factor cells stay empty, and with `when` unset the DATE
    // line has to come from the shots' own times. The heading is split before FT/S because a hex
    // escape swallows the hex digits that follow it, and F is one.
    const std::string expected =
        "\"Test \"\"A\"\"\"\r\n"
        "#,SPEED (MPS),\xCE\x94 AVG (MPS),KE (J),POWER FACTOR (KGR\xE2\x8B\x85"
        "FT/S),TIME,CLEAN BORE,COLD BORE,SHOT NOTES\r\n"
        "1,250.0,-0.5,,,1:41:26 PM,,,\"\"\r\n"
        "2,251.0,0.5,,,1:41:59 PM,,,\"second, late\"\r\n"
        "-,,,,\r\n"
        "AVERAGE SPEED,250.5\r\n"
        "STD DEV,0.5\r\n"
        "SPREAD,1.0\r\n"
        "SESSION NOTE,\"\"\r\n"
        "DATE,\"April 6, 2024 at 1:41 PM\"\r\n"
        "All shots included in the calculations\r\n";
    EXPECT_EQ(ShotviewCsv(TwoShots(), SpeedUnit::MetresPerSecond), expected);
}

TEST(ShotviewCsv, FeetPerSecondWithAWeightDecimalCommaAndMark) {
    ImportedString s = TwoShots();
    s.weight = PelletWeight{8.44, MassUnit::Grains};
    const std::string csv = ShotviewCsv(s, SpeedUnit::FeetPerSecond,
                                        CsvStyle{.decimalComma = true, .byteOrderMark = true});
    // Searching backwards from position 0 can match only at the very start, so the mark must be
    // the first bytes of the file.
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF\"Test", 0), 0u);
    EXPECT_NE(csv.find("#;SPEED (FPS);\xCE\x94 AVG (FPS);KE (FT-LB);"), std::string::npos);
    // 250 m/s is 820.21 ft/s; 0.5 * 8.44 gr * (250 m/s)^2 is 17.09 J, 12.61 ft-lb; the power
    // factor 8.44 * 820.21 / 1000 is 6.92.
    EXPECT_NE(csv.find("\r\n1;820,2;-1,6;12,6;6,9;1:41:26 PM;;;\"\"\r\n"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find("PROJECTILE WEIGHT(GRAINS);8,4\r\n"), std::string::npos);
    // This can be asked of the whole file only because the name and notes of TwoShots hold no full
    // stop. FiveShots, with 8.44 in its name, would fail here.
    EXPECT_EQ(csv.find('.'), std::string::npos) << "no decimal point anywhere";
}

TEST(NumberedPaths, OneFileForOneStringNumberedFilesForSeveral) {
    EXPECT_EQ(NumberedPaths("out/s.csv", 1), (std::vector<std::string>{"out/s.csv"}));
    EXPECT_EQ(NumberedPaths("out/s.csv", 2),
              (std::vector<std::string>{"out/s-1.csv", "out/s-2.csv"}));
    // The dot belongs to the folder, not to an extension, so the number goes at the end of the
    // path and not inside my.dir.
    EXPECT_EQ(NumberedPaths("my.dir/strings", 2),
              (std::vector<std::string>{"my.dir/strings-1", "my.dir/strings-2"}));
}

TEST(TarvikCsv, ImportedShotsInOurHistoryLayout) {
    ImportedString s = TwoShots();
    // A date of zeros stands for a shot with only a time of day, so its row shows 13:41:59 and no
    // date. The rows count from 0 here, where the ShotView rows count from 1.
    s.shots[1].time = LocalDateTime{0, 0, 0, 13, 41, 59};
    EXPECT_EQ(TarvikCsv({s}), "index,time,speed_mps,speed_fps,description\r\n"
                              "0,2024-04-06T13:41:26,250,820.210,\"Test \"\"A\"\"\"\r\n"
                              "1,13:41:59,251,823.491,\"Test \"\"A\"\": second, late\"\r\n");
    EXPECT_EQ(TarvikCsv({s}, CsvStyle{.decimalComma = true, .byteOrderMark = true}),
              "\xEF\xBB\xBFindex;time;speed_mps;speed_fps;description\r\n"
              "0;2024-04-06T13:41:26;250;820,210;\"Test \"\"A\"\"\"\r\n"
              "1;13:41:59;251;823,491;\"Test \"\"A\"\": second, late\"\r\n");
}

ImportedString FiveShots() {
    ImportedString s;
    s.name = "JSB Exact 8.44, 2nd string";
    // Split for the same reason as the heading above: the C after the degree sign is a hex digit.
    s.notes = "Temperature 21 \xC2\xB0"
              "C, \"calm\"";
    // One decimal on purpose: the layout writes the weight to a tenth, so 8.44 would come back as
    // 8.4 and miss the 1e-9 g allowed below.
    s.weight = PelletWeight{8.4, MassUnit::Grains};
    const double speeds[] = {171.234, 170.91, 172.05, 169.987, 171.5};
    // Across midnight, to be dated again on the way back.
    const LocalDateTime times[] = {{2024, 12, 31, 23, 58, 1},
                                   {2024, 12, 31, 23, 59, 12},
                                   {2025, 1, 1, 0, 0, 5},
                                   {2025, 1, 1, 0, 1, 30},
                                   {2025, 1, 1, 0, 2, 59}};
    for (int i = 0; i < 5; ++i)
        s.shots.push_back({speeds[i], times[i], i == 2 ? "flyer" : ""});
    // The same day as the first shot. The layout has one DATE line and gives the shots no day, so
    // 12:00:05 AM following 11:59:12 PM has to be read as 1 January.
    s.when = LocalDateTime{2024, 12, 31, 23, 57, 0};
    return s;
}

TEST(ShotviewRoundTrip, SpeedsNameTimesNotesAndWeightComeBack) {
    const ImportedString original = FiveShots();
    for (const SpeedUnit unit : {SpeedUnit::FeetPerSecond, SpeedUnit::MetresPerSecond}) {
        for (const CsvStyle style :
             {CsvStyle{}, CsvStyle{.decimalComma = true, .byteOrderMark = true}}) {
            const std::string csv = ShotviewCsv(original, unit, style);
            EXPECT_EQ(DetectLayout(csv), ExchangeLayout::XeroShotView);
            const ImportResult r = ImportChronographFile(csv);
            // The message is evaluated only when the check fails, so `error` is not dereferenced
            // after a good import.
            ASSERT_TRUE(r.Ok()) << r.error->Message() << "\n" << csv;
            ASSERT_EQ(r.strings.size(), 1u);
            const ImportedString& back = r.strings[0];
            EXPECT_EQ(back.name, original.name);
            EXPECT_EQ(back.notes, original.notes);
            EXPECT_EQ(back.fileUnit, unit);
            ASSERT_EQ(back.shots.size(), original.shots.size());
            // Rounding to a tenth moves a speed by at most 0.05 in the unit written, so both sides
            // are converted to that unit first. In metres 171.234 is written as 171.2, which is
            // 0.034 off.
            for (std::size_t i = 0; i < original.shots.size(); ++i) {
                // To the tenth the layout writes, in its unit.
                EXPECT_LE(std::abs(FromMetresPerSecond(back.shots[i].speed, unit) -
                                   FromMetresPerSecond(original.shots[i].speed, unit)),
                          0.05 + 1e-9)
                    << i;
                EXPECT_EQ(back.shots[i].time, original.shots[i].time) << i;
                EXPECT_EQ(back.shots[i].note, original.shots[i].note) << i;
            }
            ASSERT_TRUE(back.weight);
            EXPECT_NEAR(back.weight->Grams(), original.weight->Grams(), 1e-9);
            // The summary written is the figures of the speeds, SD over n.
            std::vector<float> speeds;
            for (const ImportedShot& shot : original.shots)
                speeds.push_back(static_cast<float>(shot.speed));
            // Five shots are enough to tell the two deviations apart: over n it is 0.685 m/s,
            // written 0.7, while over n - 1 it would be 0.766, written 0.8 and outside the
            // tolerance.
            const ShotStatistics stats = ComputeStatistics(speeds);
            EXPECT_NEAR(FromMetresPerSecond(*back.summary.sd, unit),
                        FromMetresPerSecond(stats.populationSd, unit), 0.05 + 1e-6);
        }
    }
}

// An empty string must still give a file that the reader recognises, with one string and no
// invented date. The second half clears the name too, so the title line has nothing to offer
// either.
TEST(ShotviewRoundTrip, AStringWithoutShotsTimesOrName) {
    ImportedString s;
    s.name = "nothing yet";
    const ImportResult r = ImportChronographFile(ShotviewCsv(s, SpeedUnit::FeetPerSecond));
    ASSERT_TRUE(r.Ok()) << r.error->Message();
    EXPECT_EQ(r.strings.at(0).name, "nothing yet");
    EXPECT_TRUE(r.strings.at(0).shots.empty());
    EXPECT_FALSE(r.strings.at(0).when);
    s.name.clear();
    const ImportResult unnamed = ImportChronographFile(ShotviewCsv(s, SpeedUnit::FeetPerSecond));
    ASSERT_TRUE(unnamed.Ok()) << unnamed.error->Message();
    EXPECT_EQ(unnamed.strings.at(0).name, "");
}

} // namespace
} // namespace tarvik
