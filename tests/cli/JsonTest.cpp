/*
 * Checks the tool's JSON text character by character. A table of inputs goes through JsonString,
 * which quotes and escapes one text, and JsonObject is filled by chained calls whose members Text
 * returns as one object in the order they were added.
 */
#include "cli/Json.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik::cli {
namespace {

struct EscapeCase {
    std::string text;
    std::string json;
};

class JsonEscaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscaping, QuotesAndEscapes) {
    EXPECT_EQ(JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonEscaping,
    testing::Values(EscapeCase{"", "\"\""}, EscapeCase{"334.09 m/s", "\"334.09 m/s\""},
                    EscapeCase{"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
                    EscapeCase{"a\tb\r\nc\b\f", "\"a\\tb\\r\\nc\\b\\f\""},
                    EscapeCase{std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
                    EscapeCase{std::string("nul\0!", 5), "\"nul\\u0000!\""},
                    // UTF-8 passes through: the plus-minus sign, Cyrillic Em, a 4-byte emoji.
                    EscapeCase{"\u00b1 \u041c \U0001F600", "\"\u00b1 \u041c \U0001F600\""},
                    // Bytes that are not UTF-8: a Windows-1251 Em, a cut sequence, an
                    // overlong slash, an encoded surrogate.
                    EscapeCase{"\xcc-", "\"\\ufffd-\""},
                    EscapeCase{"\xe2\x82", "\"\\ufffd\\ufffd\""},
                    EscapeCase{"\xc0\xaf", "\"\\ufffd\\ufffd\""},
                    EscapeCase{"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""}));

TEST(JsonObjectText, KeepsTheOrderOfMembers) {
    JsonObject json;
    json.AddString("file", "a \"b\".wav").AddInteger("noise", 62).AddInteger("skip", -1);
    EXPECT_EQ(json.Text(), R"({"file":"a \"b\".wav","noise":62,"skip":-1})");
    EXPECT_EQ(JsonObject().Text(), "{}");
}

TEST(JsonObjectText, NumbersReadBackExactlyAndNonFiniteOnesAreNull) {
    // Whole numbers are written without a fraction, and NaN becomes null because JSON has no form
    // for it.
    JsonObject json;
    json.AddNumber("mean", 222.93499755859375)
        .AddNumber("es", 4)
        .AddNumber("small", 0.1)
        .AddNumber("nan", std::nan(""))
        .AddNull("sd");
    EXPECT_EQ(json.Text(),
              R"({"mean":222.93499755859375,"es":4,"small":0.1,"nan":null,"sd":null})");
}

} // namespace
} // namespace tarvik::cli
