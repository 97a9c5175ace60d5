// The history as CSV: the fields and quoting, local times with their offset, numbers whatever
// the locale, and a round trip through Python's csv module, which is what spreadsheets and
// scripts will read it with.
#include "history/HistoryCsv.h"

#include "core/File.h"
#include "tests/history/HistoryTestSupport.h"

#include <clocale>
#include <cstdio>
#include <sstream>

namespace tarvik {
namespace {

using testing::ChildLimits;
using testing::ReadBytes;
using testing::RunInChild;
using testing::WriteBytes;

// Commas, quotes, CR and LF each force quoting, and a quote inside is doubled: say "hi" becomes
// "say ""hi""". Spaces, an empty text and non-ASCII letters leave a field bare.
TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain text", "plain text"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"\u041c\u043e\u044f", "\u041c\u043e\u044f"},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(text), field) << text;
}

// POSIX zone strings count hours west of UTC, the opposite sign to ISO 8601: "<-05>5" is UTC minus
// five, so 12:03 UTC reads 07:03 with -05:00. The last case is the largest unsigned 32-bit time,
// which a signed 32-bit value could not hold.
TEST(IsoLocalTime, CarriesTheLocalOffset) {
    struct Case {
        const char* tz;
        std::uint32_t time;
        const char* iso;
    };
    // 2000-07-03 12:03:00 UTC; a zone west of UTC; half-hour offsets; summer time in Berlin.
    for (const Case& c : {Case{"UTC", 962625780u, "2000-07-03T12:03:00+00:00"},
                          Case{"<-05>5", 962625780u, "2000-07-03T07:03:00-05:00"},
                          Case{"<+0530>-5:30", 962625780u, "2000-07-03T17:33:00+05:30"},
                          Case{"Europe/Berlin", 962625780u, "2000-07-03T14:03:00+02:00"},
                          Case{"Europe/Berlin", 946728000u, "2000-01-01T13:00:00+01:00"},
                          Case{"UTC", 0xFFFFFFFFu, "2106-02-07T06:28:15+00:00"}}) {
        testing::UseTimeZone(c.tz);
        EXPECT_EQ(IsoLocalTime(c.time), c.iso) << c.tz;
    }
    // The zone belongs to the whole process, so it goes back to UTC for the tests that follow.
    testing::UseTimeZone("UTC");
}

// The third record is 44820 seconds after the first, 12 h 27 min, which carries 12:03 past
// midnight to 00:30 the next day.
const std::vector<ResultRecord> kRecords{
    {962625780u, 123.45f}, {962625840u, 7.5f}, {962670600u, 251.26f}};

TEST(HistoryCsv, HeaderAndOneLinePerEntryWithTheDescriptionOfItsSlot) {
    testing::UseTimeZone("UTC");
    // The archive is one shorter than the store: the last entry has no description.
    const std::string csv = HistoryCsv(kRecords, {"first, with comma", ""});
    // Metric speeds keep just the digits they need, while feet per second have three decimals:
    // 123.45 / 0.3048 is 405.0197, written 405.020. An empty description and an absent one look
    // alike, a bare comma before the CR LF.
    EXPECT_EQ(csv, "index,time,speed_mps,speed_fps,description\r\n"
                   "0,2000-07-03T12:03:00+00:00,123.45,405.020,\"first, with comma\"\r\n"
                   "1,2000-07-03T12:04:00+00:00,7.5,24.606,\r\n"
                   "2,2000-07-04T00:30:00+00:00,251.26,824.344,\r\n");
}

TEST(HistoryCsv, WithAWeightTwoEnergyColumnsFollow) {
    testing::UseTimeZone("UTC");
    // Joules are half the mass in kilograms times the speed squared: 0.000547 / 2 * 62500 =
    // 17.09375. The energy columns come after the description, so the positions of the first five
    // do not change.
    const std::string csv =
        HistoryCsv({{962625780u, 250.0f}}, {"x"}, PelletWeight{0.547, MassUnit::Grams});
    // 17.09375 J is 12.6077 ft·lbf.
    EXPECT_EQ(csv, "index,time,speed_mps,speed_fps,description,energy_j,energy_ftlbf\r\n"
                   "0,2000-07-03T12:03:00+00:00,250,820.210,x,17.094,12.608\r\n");
}

// For spreadsheets of comma locales: `;` between fields, commas in the numbers, a field with a
// semicolon quoted (one with a comma no longer needs it), and the UTF-8 mark in front. 0.547 g
// at 250.5 m/s is 17.1622 J, 12.6582 ft·lbf.
TEST(HistoryCsv, DecimalCommaAndByteOrderMark) {
    testing::UseTimeZone("UTC");
    const std::string csv = HistoryCsv({{962625780u, 250.5f}, {962625840u, 7.5f}}, {"a;b", "c,d"},
                                       PelletWeight{0.547, MassUnit::Grams},
                                       CsvStyle{.decimalComma = true, .byteOrderMark = true});
    EXPECT_EQ(csv,
              "\xEF\xBB\xBFindex;time;speed_mps;speed_fps;description;energy_j;energy_ftlbf\r\n"
              "0;2000-07-03T12:03:00+00:00;250,5;821,850;\"a;b\";17,162;12,658\r\n"
              "1;2000-07-03T12:04:00+00:00;7,5;24,606;c,d;0,015;0,011\r\n");
    EXPECT_EQ(HistoryCsv(kRecords, {}, std::nullopt, CsvStyle{}), HistoryCsv(kRecords, {}));
}

TEST(HistoryCsv, NumbersKeepTheFullStopWhateverTheLocale) {
    testing::UseTimeZone("UTC");
    // setlocale changes the whole process, so the table is made first in the C locale and then in
    // the first comma locale found. The locale is set back before the skip and the comparison, so
    // neither can leave it changed.
    const std::string inC = HistoryCsv(kRecords, {}, PelletWeight{8.44, MassUnit::Grains});
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    const std::string inOther = HistoryCsv(kRecords, {}, PelletWeight{8.44, MassUnit::Grains});
    std::setlocale(LC_ALL, "C");
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(inOther, inC);
}

// Each field of each row as the hex of its UTF-8 bytes, space-separated, one row per line:
// both sides of the round trip written the same way.
std::string HexRows(const std::vector<std::vector<std::string>>& rows) {
    std::ostringstream out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The x makes an empty field visible: a row of an empty field and "a" reads "x x61".
            out << (i ? " " : "") << "x";
            // Unsigned, because a negative char would be widened with its sign and %02x would give
            // eight digits for a byte above 0x7F.
            for (unsigned char c : row[i]) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", c);
                out << hex;
            }
        }
        out << '\n';
    }
    return out.str();
}

// Reads the file with Python's csv module and returns its rows in the form HexRows writes.
// newline="" stops Python from translating line ends, so a CR LF inside a quoted field arrives
// intact. A nonzero exit fails the test but still returns what was read; if no pipe opens, the
// result is empty.
std::string PythonReads(const std::string& path) {
    const std::string command =
        "python3 -c 'import csv,sys\n"
        "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\") as f:\n"
        "    for row in csv.reader(f):\n"
        "        print(\" \".join(\"x\" + v.encode(\"utf-8\").hex() for v in row))' " +
        path;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << "python3 could not read the table";
    return out;
}

class CsvRoundTrip : public testing::HistoryFolderTest {};

TEST_F(CsvRoundTrip, PythonsCsvModuleReadsBackEveryDescription) {
    testing::UseTimeZone("UTC");
    const std::vector<std::string> descriptions{
        "comma, inside",
        "a \"quoted\" word",
        "two\nlines and\r\na CR LF",
        "\u041c\u043e\u044f \u043f\u043d\u0435\u0432\u043c\u0430\u0442\u0438\u043a\u0430",
        "",
        "\"\"",
    };
    std::vector<ResultRecord> records;
    // One record more than descriptions, so the last row has no slot. Speeds run from 100.25 to
    // 106.25, exact in binary with two decimals, so %.2f below gives their shortest digits too.
    for (std::uint32_t i = 0; i < descriptions.size() + 1; ++i)
        records.push_back({962625780u + 60 * i, 100.25f + static_cast<float>(i)});
    const std::string path = Path("history.csv");
    ASSERT_EQ(ExportHistoryCsv(path, records, descriptions, PelletWeight{8.44, MassUnit::Grains}),
              CsvExport::Written);

    std::vector<std::vector<std::string>> expected{
        {"index", "time", "speed_mps", "speed_fps", "description", "energy_j", "energy_ftlbf"}};
    // The expected numbers come from the library's own functions, so this test is about fields and
    // quoting; the literal tables above check the arithmetic.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const double speed = records[i].speed;
        const double joules = Energy(8.44 * kGramsPerGrain, speed);
        char mps[32];
        std::snprintf(mps, sizeof mps, "%.2f", speed);
        expected.push_back({std::to_string(i), IsoLocalTime(records[i].time), mps,
                            FixedText(FeetPerSecond(speed), 3),
                            i < descriptions.size() ? descriptions[i] : "", FixedText(joules, 3),
                            FixedText(FootPounds(joules), 3)});
    }
    EXPECT_EQ(PythonReads(path), HexRows(expected));
}

TEST_F(CsvRoundTrip, AFailedExportLeavesAnEarlierFileAsItWas) {
    const std::string path = Path("history.csv");
    ASSERT_TRUE(WriteBytes(path, "earlier table"));
    // The header line alone is longer than the child's 20 bytes, so the export cannot finish, and
    // the file already there has to survive it.
    const bool refused = RunInChild(ChildLimits{false, 20}, [&] {
        return ExportHistoryCsv(path, kRecords, {}) == CsvExport::CannotWrite;
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadBytes(path), "earlier table");
    EXPECT_EQ(testing::FolderNames(dir_), std::vector<std::string>{"history.csv"})
        << "no temporary is left behind";
    EXPECT_EQ(ExportHistoryCsv(Path("gone/history.csv"), kRecords, {}), CsvExport::CannotWrite);
}

} // namespace
} // namespace tarvik
