// The shared reading of the devices' CSV: the marks and bytes their apps leave, quoting and
// separators, and numbers, units, dates and times by their shape.
#include "exchange/CsvText.h"

#include <gtest/gtest.h>

namespace tarvik::exchange {
namespace {

using namespace std::literals;

// The byte strings are cut into adjacent literals because a hex escape takes in every hex digit
// after it: "\xBF" directly followed by "a" would read as one escape. Marks go wherever they
// stand, here at the start of both lines and at the very end.
TEST(CleanText, DropsMarksAndNulBytesAndPlainsNoBreakSpaces) {
    EXPECT_EQ(CleanText("\xEF\xBB\xBF"
                        "a,b\n\xEF\xBB\xBF"
                        "c\n\xEF\xBB\xBF"),
              "a,b\nc\n");
    // The sv suffix keeps the literal's full length; passed as a plain C string it would end at
    // the first NUL and the rest would go untested.
    EXPECT_EQ(CleanText("1\0"
                        "2;3\0\n"sv),
              "12;3\n");
    // E2 80 AF is U+202F and C2 A0 is U+00A0; each becomes one ordinary space.
    EXPECT_EQ(CleanText("1:41\xE2\x80\xAFPM\xC2\xA0x"), "1:41 PM x");
    // The NULs have to go before the longer sequences are looked for: E2 00 80 AF is a no-break
    // space, and EF 00 BB BF a mark, only once the NUL between their bytes is gone.
    EXPECT_EQ(CleanText("1:41\xE2\0\x80\xAFPM\xEF\0\xBB\xBF"sv), "1:41 PM") << "split by NULs";
    // A space that forms only once the mark inside it is gone goes too, and nothing that
    // comes out changes when it is cleaned again (found by fuzzing the readers).
    const std::string nested = CleanText("a\xE2\xEF\xBB\xBF\x80\xAF"
                                         "b\xEF\xEF\xBB\xBF\xBB\xBF"
                                         "c");
    // Taking the inner mark out of E2 [EF BB BF] 80 AF leaves E2 80 AF, which becomes the space;
    // taking it out of EF [EF BB BF] BB BF leaves another mark, which goes as well.
    EXPECT_EQ(nested, "a bc");
    EXPECT_EQ(CleanText(nested), nested);
    // UTF-16 little-endian text of plain letters: its mark and its NUL bytes go.
    EXPECT_EQ(CleanText("\xFF\xFE"
                        "a\0,\0b\0"sv),
              "a,b");
}

TEST(ParseCsv, QuotesSpacesAndLines) {
    const CsvTable t = ParseCsv("a, \"b, c\" ,d\r\n\"say \"\"hi\"\"\",\"two\nlines\"\n\n x ,\n");
    EXPECT_EQ(t.separator, ',');
    // The blank line counts as a record, while the line end that closes the file does not start a
    // fifth.
    ASSERT_EQ(t.records.size(), 4u);
    EXPECT_EQ(t.records[0].fields, (std::vector<std::string>{"a", "b, c", "d"}));
    EXPECT_EQ(t.records[0].line, 1u);
    EXPECT_EQ(t.records[1].fields, (std::vector<std::string>{"say \"hi\"", "two\nlines"}));
    EXPECT_EQ(t.records[1].line, 2u);
    EXPECT_TRUE(t.records[2].Blank());
    EXPECT_EQ(t.records[2].line, 4u) << "a quoted line end counts as a line";
    EXPECT_EQ(t.records[3].fields, (std::vector<std::string>{"x", ""}));
    // The comma after x opens a second, empty field, so the record has two fields but only one
    // that is filled.
    EXPECT_EQ(t.records[3].Filled(), 1u);
    EXPECT_EQ(t.records[3].line, 5u);
    EXPECT_FALSE(t.openQuoteLine);
}

// A narrow no-break space split by a closing quote and line ends left out forms only once
// the field is put together; it is plained there as the file's cleaning plains the others.
TEST(ParseCsv, AMarkFormedInsideAQuotedFieldIsCleanedAsInTheFile) {
    // The pieces join across the closing quote: E2 with 80 AF gives U+202F, and C2 with A0 gives
    // U+00A0. Each becomes a plain space in its field.
    const CsvTable t = ParseCsv("\"Pe\xE2\"\r\r\x80\xAF"
                                "s,\"a\xC2\"\xA0"
                                "b\n");
    ASSERT_EQ(t.records.size(), 1u);
    EXPECT_EQ(t.records[0].fields, (std::vector<std::string>{"Pe s", "a b"}));
}

TEST(ParseCsv, SeparatorFromTheSepLineOrTheFirstLines) {
    const CsvTable named = ParseCsv("sep=;\na;1,5\n");
    EXPECT_EQ(named.separator, ';');
    ASSERT_EQ(named.records.size(), 1u);
    EXPECT_EQ(named.records[0].line, 2u);
    EXPECT_EQ(named.records[0].fields, (std::vector<std::string>{"a", "1,5"}));
    // The two commas here are decimal commas; the four semicolons outweigh them.
    EXPECT_EQ(ParseCsv("a;b;c\n1,5;2,5;3\n").separator, ';');
    EXPECT_EQ(ParseCsv("\"1;2;3;4\",x\n").separator, ',') << "quoted semicolons do not count";
}

TEST(ParseCsv, QuoteThatNeverCloses) {
    const CsvTable t = ParseCsv("a,b\nc,\"d\ne\n");
    ASSERT_TRUE(t.openQuoteLine);
    EXPECT_EQ(*t.openQuoteLine, 2u);
}

TEST(ParseNumber, DecimalPointOrCommaAndNothingElse) {
    // An empty {} stands for no value. A single comma is a decimal comma, so a number with both a
    // comma and a point is refused rather than read as grouped thousands. Forms that strtod would
    // take, such as 1e3 and nan, are refused too.
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"488.3", 488.3}, {"488,3", 488.3}, {" -4.2 ", -4.2}, {"0001", 1.0},   {"+7", 7.0},
        {"5.", 5.0},      {"", {}},         {"-", {}},        {"1,234.5", {}}, {"1e3", {}},
        {"12 fps", {}},   {"nan", {}},      {"1.2.3", {}},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseNumber(text), value) << text;
    // Leading zeros are padding and do not make the number octal, which would give 34.
    EXPECT_EQ(ParseCount("0042"), 42);
    EXPECT_FALSE(ParseCount("4.2"));
    // Ten digits are refused although this value is still below 2^31 - 1.
    EXPECT_FALSE(ParseCount("1234567890"));
}

TEST(Units, SpeedAndMassByTheirTokens) {
    EXPECT_EQ(FindSpeedUnit("SPEED (FPS)"), SpeedUnit::FeetPerSecond);
    // The unit is found by its token, so a translated column name does not matter.
    EXPECT_EQ(FindSpeedUnit("Tempo (MPS)"), SpeedUnit::MetresPerSecond);
    EXPECT_EQ(FindSpeedUnit("ft/s"), SpeedUnit::FeetPerSecond);
    EXPECT_EQ(FindSpeedUnit(" m/s "), SpeedUnit::MetresPerSecond);
    EXPECT_FALSE(FindSpeedUnit("KE (J)"));
    EXPECT_FALSE(FindSpeedUnit("speed"));
    EXPECT_EQ(FindMassUnit("PROJECTILE WEIGHT(GRAINS)"), MassUnit::Grains);
    EXPECT_EQ(FindMassUnit("grains (gr)"), MassUnit::Grains);
    EXPECT_EQ(FindMassUnit("grams (g)"), MassUnit::Grams);
    EXPECT_FALSE(FindMassUnit("SESSION NOTE"));
}

TEST(DateAndTime, TheFormsTheDevicesWrite) {
    struct Case {
        const char* text;
        std::optional<LocalDateTime> value;
    };
    // Slashes mean month first and dots mean day first: 12/30/2026 is December 30, 06.04.2024 is
    // April 6. A missing time is read as midnight and missing seconds as zero. The refused ones
    // include a February 29 outside a leap year, hour 24, and a time without a date.
    const std::vector<Case> cases{
        {"2023-11-19 19:56:41", LocalDateTime{2023, 11, 19, 19, 56, 41}},
        {"2023-11-19", LocalDateTime{2023, 11, 19, 0, 0, 0}},
        {"2023-11-19T07:05:00", LocalDateTime{2023, 11, 19, 7, 5, 0}},
        {"12/30/2026 09:58:11", LocalDateTime{2026, 12, 30, 9, 58, 11}},
        {"4/6/2024 1:41:26 PM", LocalDateTime{2024, 4, 6, 13, 41, 26}},
        {"06.04.2024 13:41", LocalDateTime{2024, 4, 6, 13, 41, 0}},
        {"April 6, 2024 at 1:36 PM", LocalDateTime{2024, 4, 6, 13, 36, 0}},
        {"December 31, 2024 at 12:05 AM", LocalDateTime{2024, 12, 31, 0, 5, 0}},
        {"6. April 2024 um 14:02", LocalDateTime{2024, 4, 6, 14, 2, 0}},
        {"3. M\xC3\xA4rz 2024 um 9:15", LocalDateTime{2024, 3, 3, 9, 15, 0}},
        {"2023-02-29", std::nullopt},
        {"13/30/2026", std::nullopt},
        {"2023-11-19 24:00:00", std::nullopt},
        {"1:36 PM", std::nullopt},
        {"April 2024", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDateTime(c.text), c.value) << c.text;
    // A time alone leaves year, month and day at zero. 12 AM becomes hour 0, and 1 PM becomes 13.
    EXPECT_EQ(ParseTimeOfDay("1:41:26 PM"), (LocalDateTime{0, 0, 0, 13, 41, 26}));
    EXPECT_EQ(ParseTimeOfDay("12:00:20 AM"), (LocalDateTime{0, 0, 0, 0, 0, 20}));
    EXPECT_EQ(ParseTimeOfDay("14:03:11"), (LocalDateTime{0, 0, 0, 14, 3, 11}));
    EXPECT_FALSE(ParseTimeOfDay("13:00 PM"));
    EXPECT_FALSE(ParseTimeOfDay("2024-01-01 10:00"));
    // The step carries through month and year and leaves the time of day as it was.
    EXPECT_EQ((LocalDateTime{2024, 12, 31, 23, 0, 0}).NextDay(),
              (LocalDateTime{2025, 1, 1, 23, 0, 0}));
    EXPECT_EQ((LocalDateTime{2024, 2, 28, 1, 0, 0}).NextDay(),
              (LocalDateTime{2024, 2, 29, 1, 0, 0}));
    EXPECT_EQ((LocalDateTime{2024, 4, 6, 13, 41, 26}).Text(), "2024-04-06T13:41:26");
    // With a zero date, only the time is written.
    EXPECT_EQ((LocalDateTime{0, 0, 0, 9, 5, 0}).Text(), "09:05:00");
}

} // namespace
} // namespace tarvik::exchange
