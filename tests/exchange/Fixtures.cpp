/*
 * Holds sample chronograph files as string constants, byte for byte as a reader would receive
 * them. The macros supply the multi-byte characters, and adjacent literals are joined into one
 * text at compile time. Tests cut and replace exact pieces of these texts and expect fixed line
 * numbers, so a changed row, space or figure has to be followed through the tests. The summary
 * rows agree with the shots above them because a test recomputes them. Including the header first
 * matters: its extern declarations give these const strings external linkage.
 */
#include "tests/exchange/Fixtures.h"

namespace tarvik::fixtures {

using namespace std::string_literals;

// These are macros because only literals can be joined to their neighbours by the compiler; a
// constant could not be. Each being a literal of its own also ends its last hex escape.
#define BOM "\xEF\xBB\xBF"
// U+202F in UTF-8.
#define NNBSP "\xE2\x80\xAF"
// The Greek capital delta, U+0394, in UTF-8.
#define DELTA "\xCE\x94"
// The dot operator, U+22C5, in UTF-8. It is followed by FT/S, whose F is a hex digit and would be
// drawn into the escape if both stood in one literal.
#define DOT "\xE2\x8B\x85"

const std::string kXeroIos =
    BOM "\"Load 1, 55gr\"\n"
        "#, SPEED (FPS), " DELTA " AVG (FPS), KE (FT-LB), POWER FACTOR (KGR" DOT "FT/S), TIME, "
        "CLEAN BORE, COLD BORE, SHOT NOTES\n"
        "1, 2808.2, 13.9, , , 1:41:26" NNBSP "PM, , , \"\"\n"
        "2, 2790.1, -4.2, , , 1:42:03" NNBSP "PM, , , \"flyer?\"\n"
        "3, 2784.6, -9.7, , , 1:42:40" NNBSP "PM, , , \"\"\n"
        "-, , , , \n"
        "AVERAGE SPEED, 2794.3\n"
        "STD DEV, 10.1\n"
        "SPREAD, 23.6\n"
        "PROJECTILE WEIGHT(GRAINS), 55.0\n"
        "SESSION NOTE, \"windy, 10 mph\"\n"
        "DATE, \"April 6, 2024 at 1:36" NNBSP "PM\"\n"
        "All shots included in the calculations\n" BOM;

// The deviations are 0.3 and -0.3 around 250.1, which gives an SD over n of 0.3. There is no
// weight row, so the imported string must come out without a weight.
const std::string kXeroAndroid =
    "\"Night string\"\n" BOM "#,SPEED (MPS)," DELTA " AVG (MPS),KE (J),POWER FACTOR (KGR" DOT
    "FT/S),TIME,CLEAN BORE,COLD BORE,SHOT NOTES\n"
    "1,250.4,0.3,,,11:59:30 PM,,,\"\"\n"
    "2,249.8,-0.3,,,12:00:20 AM,,,\"\"\n"
    "-,,,,\n"
    "AVERAGE SPEED,250.1\n"
    "STD DEV,0.3\n"
    "SPREAD,0.6\n"
    "SESSION NOTE,\"\"\n"
    "DATE,\"December 31, 2024 at 11:58 PM\"\n"
    "All shots included in the calculations\n";

// The comma is both separator and decimal mark here, so each figure with decimals has to be
// quoted. STD DEV and the weight label stay in English among the translated labels.
const std::string kXeroGerman =
    "\"Diabolo 0,55 g\"\n"
    "#,Tempo (MPS)," DELTA " Durchschn. (MPS),KE (J),Leistungsfaktor (KGR" DOT
    "FT/S),Zeit,Sauberer Lauf,Kalter Lauf,Schussnotizen\n"
    "1,\"176,2\",\"0,4\",,,14:03:11,,,\"\"\n"
    "2,\"175,4\",\"-0,4\",,,14:03:45,,,\"\"\n"
    "-,,,,\n"
    "DURCHSCHNITTSGESCHWINDIGKEIT,\"175,8\"\n"
    "STD DEV,\"0,4\"\n"
    "STREUUNG,\"0,8\"\n"
    "PROJECTILE WEIGHT(GRAINS),\"8,4\"\n"
    "SITZUNGSNOTIZ,\"Luftgewehr\"\n"
    "DATUM,\"6. April 2024 um 14:02\"\n"
    "Alle Sch\xC3\xBCsse in die Berechnungen einbezogen\n";

// The dash row follows the column row directly, and the summary labels are present with nothing
// after the comma.
const std::string kXeroEmpty = "\"Empty\"\n"
                               "#,SPEED (FPS)," DELTA " AVG (FPS),KE (FT-LB),POWER FACTOR (KGR" DOT
                               "FT/S),TIME,CLEAN BORE,COLD BORE,SHOT NOTES\n"
                               "-,,,,\n"
                               "AVERAGE SPEED,\n"
                               "STD DEV,\n"
                               "SPREAD,\n"
                               "SESSION NOTE,\"\"\n"
                               "DATE,\"April 6, 2024 at 1:36 PM\"\n"
                               "All shots included in the calculations\n";

// The NUL bytes are written "\0" "..." so that no digit after one becomes part of it.
const std::string kLabRadarSemicolons =
    "sep=;\r\n"
    "Device ID;LBR-0013241;;\r\n"
    ";\r\n"
    "Series No;0042;;\r\n"
    "Total number of shots;0003;;\r\n"
    ";\r\n"
    "Units velocity;fps;;\r\n"
    "Units distances;yards;;\r\n"
    "Units kinetic energy;ft-lbs;;\r\n"
    "Units weight;grains (gr);;\r\n"
    ";\r\n"
    "Stats - Average;2874.90;fps;\r\n"
    "Stats - Highest;2890.10;fps;\r\n"
    "Stats - Lowest;2860.50;fps;\r\n"
    "Stats - Ext. Spread;29.60;fps;\r\n"
    "Stats - Std. Dev;14.82;fps;\r\n"
    ";\r\n"
    "Shot ID;V0;V10.00;V20.00;Ke0;Ke10.00;Ke20.00;PF10.00;Proj. Weight;Date;Time\r\n"
    "0001;2874.\0"
    "10;2860.00;2846.00;3302.1;3270.0;3238.0;514.8;180.00;2023-11-19;19:56:41;\r\n"
    "0002;2890.10;2876.00;2862.00;3338.9;3306.6;3274.4;517.7;180.00;2023-11-19;19:57:30;\0\r\n"
    "\0"
    "0003;2860.50;2846.40;2832.40;3270.8;3238.6;3206.8;512.4;180.00;2023-11-19;19:58:12;\r\n"s;

const std::string kLabRadarCommas = "Device ID,LBR-0000777,,\n"
                                    "Series No,0007,,\n"
                                    "Total number of shots,0002,,\n"
                                    "Units velocity,m/s,,\n"
                                    "Units distances,m,,\n"
                                    "Units kinetic energy,j,,\n"
                                    "Units weight,grams (g),,\n"
                                    "Stats - Average,251.05,m/s,\n"
                                    "Stats - Highest,251.30,m/s,\n"
                                    "Stats - Lowest,250.80,m/s,\n"
                                    "Stats - Ext. Spread,0.50,m/s,\n"
                                    "Stats - Std. Dev,0.35,m/s,\n"
                                    "Shot ID,V0,V50.00,Ke0,Ke50.00,PF50.00,Proj. Weight,Date,Time\n"
                                    "0001,250.80,240.10,17.3,15.9,0,0.55,2024-06-01,10:00:05,\n"
                                    "0002,251.30,240.50,17.4,15.9,0,0.55,2024-06-01,10:00:40,\n";

// Dash lines part the series. The word Series starts both a series' heading and its column row,
// and the second field tells them apart: a number or Shot. For series 1 the spread is 851 - 845 =
// 6. Series 2 has no figures of its own, and its unit differs from that of series 1.
const std::string kMagnetoSpeedV3 = "----,----,----,----\n"
                                    "Series,1,Shots:,3\n"
                                    "Min,845,Max,851\n"
                                    "Avg,848,S-D,3\n"
                                    "ES,6,,\n"
                                    "Notes,JSB 8.44\n"
                                    "Series,Shot,Speed,\n"
                                    "1,1,845,fps\n"
                                    "1,2,851,fps\n"
                                    "1,3,848,fps\n"
                                    ",,,\n"
                                    "----,----,----,----\n"
                                    "Series,2,Shots:,2\n"
                                    "Notes,\n"
                                    "Series,Shot,Speed,\n"
                                    "2,1,260.1,m/s\n"
                                    "2,2,259.5,m/s\n"
                                    "----,----,----,----\n"
                                    "Series,3,Shots:,0\n"
                                    "Notes,nothing fired\n"
                                    "----,----,----,----\n";

// There is no column row and no shot count; each row gives its number, speed and unit. The only
// time is that of the sync.
const std::string kMagnetoSpeedXfr = "Synced on:,2024-05-01 10:22:00\n"
                                     "1,845.2,fps\n"
                                     "2,850.9,fps\n";

// The strings are newest first, but the shots within each string run oldest first. No column names
// the speed's unit.
const std::string kProChronoList =
    "Shot List,Index,Velocity,Power Factor,Energy,Temperature,Weight,Notes,Date Time\n"
    "String 2,1,812.3,,,,,,12/30/2026 10:15:02\n"
    "String 2,2,815.0,,,,,,12/30/2026 10:15:40\n"
    "String 1,1,790.4,,,,,,12/30/2026 09:58:11\n"
    "String 1,2,792.2,,,,,,12/30/2026 09:58:50\n"
    "String 1,3,789.9,,,,,,12/30/2026 09:59:31\n";

// Each string takes two rows, speeds and then times, matched by column. The second string has two
// shots, and its trailing commas leave the third column empty.
const std::string kProChronoSheet = "Shot 1,Shot 2,Shot 3\n"
                                    "801.2,799.5,803.0\n"
                                    "6/1/2024 10:00:01,6/1/2024 10:00:30,6/1/2024 10:01:02\n"
                                    "795.5,797.1,\n"
                                    "6/1/2024 10:05:00,6/1/2024 10:05:33,\n";

} // namespace tarvik::fixtures
