/*
 * Checks the program's texts with and without a translator, the entries of the selection lists and
 * the formatting of numbers. LoadString and FormatString give what the user reads, in translation
 * if there is one, while SourceString stays English. The installed translator and the C locale
 * outlast a single test, so the tests that change them put them back at the end.
 */
#include "res/StringTable.h"
#include "core/Cp1251.h"
#include "core/Format.h"
#include "res/ComboLists.h"
#include "res/Translate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <fstream>
#include <string>
#include <vector>

namespace tarvik {
namespace {

TEST(StringTable, HoldsTheProgramsTextsByNumber) {
    EXPECT_EQ(LoadString(IDS_NO_MEMORY), "Not enought memory");
    EXPECT_EQ(LoadString(IDS_ABOUTBOX), "&About this program...");
    // A number without a text gives an empty string.
    EXPECT_EQ(LoadString(32803), "");
    EXPECT_EQ(EncodeCp1251(FormatString(IDS_TITLE, "none")).bytes,
              "Tarvik\xAE: Bullets speed meter. v.0.95b. (none)");
    EXPECT_EQ(FormatString(IDS_INFO_LINE, 44100u, 16, 2, 10000ul),
              "PCM 44100 Hz 16 bit 2 channels (10000 ms)");
}

// The table as the English interface showed it before it could be translated: id, a tab, the
// text with \n, \r, \t and \\ written out.
std::vector<std::pair<std::uint32_t, std::string>> EnglishOfOld() {
    std::ifstream in(TARVIK_STRING_TABLE_ENGLISH);
    std::vector<std::pair<std::uint32_t, std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Only the first tab separates; tabs within the text are written as \t.
        const std::size_t tab = line.find('\t');
        std::string text;
        for (std::size_t i = tab + 1; i < line.size(); ++i) {
            // A backslash that ends the line has nothing to escape and is kept.
            if (line[i] != '\\' || i + 1 == line.size()) {
                text += line[i];
                continue;
            }
            const char c = line[++i];
            // Skipping past the escaped character keeps pairs together: two backslashes and an n
            // give one backslash and an n, not a line break. A character with no special meaning
            // stands for itself.
            text += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
        }
        rows.emplace_back(static_cast<std::uint32_t>(std::stoul(line.substr(0, tab))), text);
    }
    return rows;
}

TEST(StringTable, WithoutATranslatorEveryTextIsTheEnglishOfOldByteForByte) {
    InstallTranslator({});
    const auto rows = EnglishOfOld();
    // If the file could not be opened there would be no rows, and the loop below would pass
    // without checking a text.
    ASSERT_EQ(rows.size(), 161u);
    for (const auto& [id, text] : rows) {
        EXPECT_EQ(LoadString(id), text) << id;
        EXPECT_EQ(SourceString(id), text) << id;
    }
}

TEST(StringTable, ATranslatorChangesWhatTheUserReadsButNeverAFileLayout) {
    // Records each source text the translator is asked for, so the end of the test can show that
    // the layouts of files never reached it.
    std::vector<std::string> asked;
    InstallTranslator([&](const char* context, const char* source) -> std::string {
        asked.emplace_back(source);
        EXPECT_STREQ(context, "StringTable");
        if (std::string(source) == "Not enought memory")
            return "\u041d\u0435\u0442 \u043f\u0430\u043c\u044f\u0442\u0438";
        // The translator sees the format before its arguments are filled in, so its answer must
        // keep %i and the doubled %%, which prints as one sign.
        if (std::string(source) == "Analyzing wave (%i%% done)")
            return "\u0410\u043d\u0430\u043b\u0438\u0437 (%i%%)";
        return {}; // no translation: the English stays
    });
    EXPECT_EQ(LoadString(IDS_NO_MEMORY), "\u041d\u0435\u0442 \u043f\u0430\u043c\u044f\u0442\u0438");
    EXPECT_EQ(SourceString(IDS_NO_MEMORY), "Not enought memory");
    EXPECT_EQ(FormatString(IDS_PROGRESS, 40), "\u0410\u043d\u0430\u043b\u0438\u0437 (40%)");
    EXPECT_EQ(LoadString(IDS_CANT_OPEN_WAVE), "Can't open wave file");
    EXPECT_EQ(TranslateText("StringTable", "Not enought memory"), LoadString(IDS_NO_MEMORY));
    for (const std::string& layout :
         {std::string(SourceString(IDS_EXPORT_HEAD)), std::string(SourceString(IDS_EXPORT_LINE)),
          std::string(SourceString(IDS_REPORT_HEAD)), std::string(SourceString(IDS_ENTRY))})
        EXPECT_EQ(std::count(asked.begin(), asked.end(), layout), 0) << layout;
    // The translator refers to the local asked, so it must be gone before this test returns.
    InstallTranslator({});
    EXPECT_EQ(LoadString(IDS_NO_MEMORY), "Not enought memory");
    EXPECT_EQ(TranslateText("Any", "Not enought memory"), "Not enought memory");
}

TEST(ComboLists, ModelNineteenCarriesTheCyrillicEm) {
    EXPECT_EQ(kModelItems.size(), 26u);
    // The Cyrillic letter takes a single byte, CC, in this code page; the space after it also ends
    // the hex escape in the literal.
    EXPECT_EQ(EncodeCp1251(kModelItems[19]).bytes, "Izh-46\xCC - 135 m/s");
    EXPECT_EQ(EncodeCp1251(kModelItems[21]).bytes, "A-101M - 150 m/s");
    EXPECT_EQ(kRateItems.front(), "48000");
    EXPECT_EQ(kRateItems.back(), "8000");
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

TEST(Format, NumbersKeepTheFullStopWhateverTheProcessLocale) {
    // Any installed locale with a decimal comma shows the fault; C.UTF-8 alone cannot.
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE", "ru_RU"}) {
        // setlocale returns null for a locale that is not installed and changes nothing, so the
        // first one available is used.
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    // These checks run even when no such locale was found, as the result must be the same in any
    // locale.
    EXPECT_EQ(FormatString(IDS_ENTRY, "03.07.2000 12:03", 123.45), "03.07.2000 12:03 - 123.45");
    EXPECT_EQ(FormatText("%4.5f", 0.5), "0.50000");
    // The locale applies to the whole process, and GTEST_SKIP returns from the test, so it is put
    // back before that.
    std::setlocale(LC_ALL, "C");
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
}

} // namespace
} // namespace tarvik
