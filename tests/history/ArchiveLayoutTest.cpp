/*
 * Pins the byte layout of the descriptions archive by comparing encoded arrays with exact bytes
 * and decoding them back. An archive is a little-endian count followed by the strings, each behind
 * its own length prefix; marker values lead to the longer forms. Further tests give the decoder
 * forms the encoder would not choose, and broken archives, which must yield no value and cause no
 * large allocation.
 */
#include "history/ArchiveLayout.h"

#include "tests/history/AllocationProbe.h"
#include "tests/history/HistoryTestSupport.h"

namespace tarvik {
namespace {

using testing::Bytes;
using Descriptions = std::vector<std::string>;

TEST(ArchiveLayoutTest, TheDocumentedArraysEncodeToTheirBytes) {
    EXPECT_EQ(EncodeDescriptions({}), Bytes({0x00, 0x00}));
    EXPECT_EQ(EncodeDescriptions({"", "", ""}), Bytes({0x03, 0x00, 0x00, 0x00, 0x00}));
    const std::string middle = "Izh-61, 120mm";
    const std::string bytes = EncodeDescriptions({"", middle, ""});
    // 0x0D is the 13 bytes of the middle text; 2 for the count and 1 + 14 + 1 for the strings make
    // 18.
    EXPECT_EQ(bytes, Bytes({0x03, 0x00, 0x00, 0x0D}) + middle + Bytes({0x00}));
    EXPECT_EQ(bytes.size(), 18u);
}

struct PrefixCase {
    std::size_t length;
    std::string prefix;
};

class LengthPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(LengthPrefixTest, TheShortestFormIsWrittenAndReadBack) {
    const std::string text(GetParam().length, 'a');
    const std::string bytes = EncodeDescriptions({text});
    EXPECT_EQ(bytes.substr(0, 2), Bytes({0x01, 0x00}));
    EXPECT_EQ(bytes.substr(2, GetParam().prefix.size()), GetParam().prefix);
    EXPECT_EQ(bytes.size(), 2 + GetParam().prefix.size() + GetParam().length);
    EXPECT_EQ(DecodeDescriptions(bytes), Descriptions{text});
}

// The lengths lie around each change of form. One byte serves up to 254, since 0xFF announces a
// 16-bit length. That serves up to 65533, because 0xFFFE in its place marks sixteen-bit text and
// 0xFFFF announces a 32-bit length. So 300 is FF 2C 01, and 70000, or 0x11170, is FF FF FF 70 11
// 01 00.
INSTANTIATE_TEST_SUITE_P(
    Lengths, LengthPrefixTest,
    ::testing::Values(PrefixCase{0, Bytes({0x00})}, PrefixCase{254, Bytes({0xFE})},
                      PrefixCase{255, Bytes({0xFF, 0xFF, 0x00})},
                      PrefixCase{300, Bytes({0xFF, 0x2C, 0x01})},
                      PrefixCase{65533, Bytes({0xFF, 0xFD, 0xFF})},
                      PrefixCase{65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
                      PrefixCase{70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})}));

// Longer forms than the values need, as other writers may produce them.
TEST(ArchiveLayoutTest, EveryLongerFormIsRead) {
    // In turn: a 16-bit length, a 32-bit length, a long count, both long, then sixteen-bit text
    // with its length in 16 and in 32 bits. That length counts 16-bit units, so a 3 stands before
    // six bytes.
    const std::vector<std::string> archives{
        Bytes({0x01, 0x00, 0xFF, 0x03, 0x00}) + "abc",
        Bytes({0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}) + "abc",
        Bytes({0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x03}) + "abc",
        Bytes({0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}) +
            "abc",
        Bytes({0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0x03, 0x00, 'a', 0, 'b', 0, 'c', 0}),
        Bytes({0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 'a', 0, 'b',
               0, 'c', 0}),
    };
    for (const std::string& archive : archives) {
        SCOPED_TRACE(::testing::PrintToString(archive));
        EXPECT_EQ(DecodeDescriptions(archive), Descriptions{"abc"});
    }
}

TEST(ArchiveLayoutTest, ACountOf65535OrMoreTakesTheLongForm) {
    // 0xFFFF marks the long count, so 65535 itself cannot be stored short. 65534 can, unlike a
    // text length of that size.
    const Descriptions many(65535, "");
    const std::string bytes = EncodeDescriptions(many);
    EXPECT_EQ(bytes.substr(0, 6), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(bytes.size(), 6u + 65535u);
    EXPECT_EQ(DecodeDescriptions(bytes), many);
    const Descriptions fewer(65534, "x");
    EXPECT_EQ(EncodeDescriptions(fewer).substr(0, 2), Bytes({0xFE, 0xFF}));
}

TEST(ArchiveLayoutTest, Windows1251TextIsStoredInEightBits) {
    // "Привет №1": Cyrillic and the numero sign all have Windows-1251 bytes.
    const std::string text = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x84\x96"
                             "1";
    const std::string bytes = EncodeDescriptions({text});
    EXPECT_EQ(bytes, Bytes({0x01, 0x00, 0x09, 0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2, ' ', 0xB9, '1'}));
    EXPECT_EQ(DecodeDescriptions(bytes), Descriptions{text});
}

TEST(ArchiveLayoutTest, OtherTextIsStoredInSixteenBitCharactersWithoutLoss) {
    // The literal is split because a hex escape takes in every hex digit that follows, and e is
    // one.
    const std::string text = "Gr\xC3\xBC\xC3\x9F"
                             "e \xF0\x9F\x8E\xAF"; // "Grüße" and a target
    const std::string bytes = EncodeDescriptions({"plain", text});
    // The 8 counts 16-bit units: six for the word and the space, two for the target's surrogate
    // pair D83C DFAF.
    const std::string wide = Bytes({0xFF, 0xFE, 0xFF, 0x08, 'G', 0, 'r',  0,    0xFC, 0,
                                    0xDF, 0,    'e',  0,    ' ', 0, 0x3C, 0xD8, 0xAF, 0xDF});
    EXPECT_EQ(bytes, Bytes({0x02, 0x00, 0x05}) + "plain" + wide);
    EXPECT_EQ(DecodeDescriptions(bytes), (Descriptions{"plain", text}));
}

TEST(ArchiveLayoutTest, SixteenBitTextOfCyrillicReadsAsTheSameText) {
    // Windows-1251 has this letter, so the encoder would use eight bits; the decoder must follow
    // the sixteen-bit mark all the same.
    const std::string bytes = Bytes({0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x02, 0x1C, 0x04, 0x31, 0x00});
    EXPECT_EQ(DecodeDescriptions(bytes), Descriptions{"\xD0\x9C"
                                                      "1"});
}

TEST(ArchiveLayoutTest, BytesAfterTheLastStringAreIgnored) {
    EXPECT_EQ(DecodeDescriptions(Bytes({0x01, 0x00, 0x01, 'a', 0x05, 'x', 'y'})),
              Descriptions{"a"});
}

TEST(ArchiveLayoutTest, BrokenArchivesAreRefusedWithoutReservingTheClaimedSize) {
    // Each string takes at least one length byte, so a count larger than the bytes left can be
    // refused before anything is reserved.
    const std::vector<std::string> broken{
        "",
        Bytes({0x01}),
        Bytes({0x02, 0x00, 0x00}),                               // ends before string 2
        Bytes({0x01, 0x00, 0x05, 'a', 'b'}),                     // text ends early
        Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}), // four billion strings
        Bytes({0xFF, 0xFF, 0x00, 0x00}),                         // long count cut short
        Bytes({0xFE, 0xFF, 0x00, 0x00, 0x00}),                   // 65534 strings, three bytes
        Bytes({0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), // 2 GiB of text
        Bytes({0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}),
        Bytes({0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'}), // half a character missing
        Bytes({0x01, 0x00, 0xFF, 0xFE}),                          // prefix cut short
    };
    for (const std::string& archive : broken) {
        SCOPED_TRACE(::testing::PrintToString(archive));
        // Created after the trace text, whose allocations are therefore not counted, and anew for
        // each archive, so that each starts from zero.
        testing::LargestAllocation largest;
        EXPECT_EQ(DecodeDescriptions(archive), std::nullopt);
        // The limit leaves room for small allocations but not for reserving 65534 strings or 2 GiB
        // of text.
        EXPECT_LT(largest.Bytes(), 256u);
    }
}

} // namespace
} // namespace tarvik
