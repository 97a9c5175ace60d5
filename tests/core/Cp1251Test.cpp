#include "core/Cp1251.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(Cp1251, TheProgramsSignsMapToTheirBytes) {
    struct Case {
        const char* utf8;
        std::string bytes;
    } cases[] = {
        {"\u00ae", "\xAE"},           // registered sign of the title
        {"\u00b1", "\xB1"},           // plus-minus of the speed tooltip
        {"\u041c", "\xCC"},           // Cyrillic Em of model 19
        {"\u0410\u044f", "\xC0\xFF"}, // both ends of the Cyrillic block
        {"\u0451\u2116", "\xB8\xB9"}, {"\u20ac", "\x88"}, {"plain", "plain"},
    };
    for (const auto& c : cases) {
        const auto r = EncodeCp1251(c.utf8);
        EXPECT_TRUE(r.lossless) << c.utf8;
        EXPECT_EQ(r.bytes, c.bytes) << c.utf8;
        EXPECT_EQ(DecodeCp1251(c.bytes), c.utf8);
    }
}

TEST(Cp1251, EveryDefinedByteRoundTrips) {
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98)
            continue; // the one byte the code page leaves undefined
        const std::string byte(1, static_cast<char>(b));
        const auto r = EncodeCp1251(DecodeCp1251(byte));
        EXPECT_TRUE(r.lossless) << b;
        EXPECT_EQ(r.bytes, byte) << b;
    }
    // A text of every byte, the undefined one and 0 included, decodes as its bytes one by one.
    std::string all, oneByOne;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
        oneByOne += DecodeCp1251(std::string(1, static_cast<char>(b)));
    }
    EXPECT_EQ(DecodeCp1251(all + all), oneByOne + oneByOne);
    EXPECT_EQ(DecodeCp1251(std::string(1, '\x98')), "\uFFFD");
    EXPECT_EQ(DecodeCp1251(""), "");
}

TEST(Cp1251, UnrepresentableCharactersAreReportedNotDropped) {
    const auto r = EncodeCp1251("ab\u00e9c\u4e2d");
    EXPECT_FALSE(r.lossless);
    EXPECT_EQ(r.firstBad, 2u);
    EXPECT_EQ(r.bytes, "ab?c?");
    EXPECT_FALSE(EncodeCp1251("\xff\xfe").lossless); // broken UTF-8
}

TEST(Cp1251, Utf16RoundTripsIncludingSurrogatePairs) {
    const std::string text = "Izh-46\u041c \u00e9 \U0001F3AF";
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\uFFFDx");
}

} // namespace
} // namespace tarvik
