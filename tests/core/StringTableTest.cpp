#include "res/StringTable.h"
#include "core/Cp1251.h"
#include "core/Format.h"
#include "res/ComboLists.h"

#include <gtest/gtest.h>

#include <clocale>

namespace tarvik {
namespace {

TEST(StringTable, HoldsTheProgramsTextsByNumber) {
    EXPECT_EQ(LoadString(IDS_NO_MEMORY), "Not enought memory");
    EXPECT_EQ(LoadString(IDS_ABOUTBOX), "&About this program...");
    EXPECT_EQ(LoadString(32803), "");
    EXPECT_EQ(EncodeCp1251(FormatString(IDS_TITLE, "none")).bytes,
              "Tarvik\xAE: Bullets speed meter. v.0.95b. (none)");
    EXPECT_EQ(FormatString(IDS_INFO_LINE, 44100u, 16, 2, 10000ul),
              "PCM 44100 Hz 16 bit 2 channels (10000 ms)");
}

TEST(ComboLists, ModelNineteenCarriesTheCyrillicEm) {
    EXPECT_EQ(kModelItems.size(), 26u);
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
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    EXPECT_EQ(FormatString(IDS_ENTRY, "03.07.2000 12:03", 123.45), "03.07.2000 12:03 - 123.45");
    EXPECT_EQ(FormatText("%4.5f", 0.5), "0.50000");
    std::setlocale(LC_ALL, "C");
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
}

} // namespace
} // namespace tarvik
