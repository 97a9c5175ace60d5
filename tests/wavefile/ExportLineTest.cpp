#include "wavefile/ExportLine.h"

#include "res/StringTable.h"
#include "wavefile/FrameWalk.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tarvik {
namespace {

std::string Printf(double time, std::uint32_t x1, std::uint32_t x2) {
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, LoadString(IDS_EXPORT_LINE).data(), time,
                                static_cast<unsigned>(x1), static_cast<unsigned>(x2));
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string Formatted(double time, std::uint32_t x1, std::uint32_t x2) {
    char buf[kMaxExportLine];
    return std::string(buf, FormatExportLine(buf, time, x1, x2));
}

// Any difference in rounding (halfway cases included) shows up against the C runtime.
TEST(ExportLine, GivesPrintfsDigits) {
    int mismatches = 0;
    auto check = [&](std::uint32_t offset, std::uint32_t rate, std::uint32_t x1, std::uint32_t x2) {
        const double t = FrameTime(offset, rate);
        if (Formatted(t, x1, x2) != Printf(t, x1, x2) && ++mismatches <= 5)
            ADD_FAILURE() << offset << " / " << rate << ": " << Formatted(t, x1, x2) << " vs "
                          << Printf(t, x1, x2);
    };
    // Every frame of the usual rates' first seconds; a rate of 64 bytes per second makes
    // exact halfway cases such as 1/64 = 0.015625.
    for (std::uint32_t rate : {176400u, 192000u, 96000u, 88200u, 16000u, 64u, 1u})
        for (std::uint32_t offset = 0; offset < 200000; offset += 2)
            check(offset, rate, offset & 0xFF, 32768);
    std::mt19937 random(12345);
    for (int i = 0; i < 300000; ++i)
        check(random(), random() % 400000 + 1, random(), random());
    for (std::uint32_t offset : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu})
        for (std::uint32_t rate : {1u, 3u, 7u, 0xFFFFFFFFu})
            check(offset, rate, 0xFFFFFFFF, 0);
    EXPECT_EQ(mismatches, 0);
}

// The time as the export formed it before, with libstdc++'s to_chars, which rounds like printf
// and is quick enough to compare millions of lines against.
bool SameAsToChars(double time) {
    char expected[64];
    char* const expectedEnd =
        std::to_chars(expected, expected + sizeof expected, time, std::chars_format::fixed, 5).ptr;
    char line[kMaxExportLine];
    const char* const lineEnd = FormatExportLine(line, time, 0, 0);
    const auto length = static_cast<std::size_t>(expectedEnd - expected);
    return static_cast<std::size_t>(lineEnd - line) == length + 6 &&
           std::memcmp(line, expected, length) == 0;
}

TEST(ExportLine, EveryOffsetOfTheCommonRatesRoundsAsBefore) {
    int mismatches = 0;
    auto check = [&](std::uint32_t offset, std::uint32_t rate) {
        const double t = FrameTime(offset, rate);
        if (!SameAsToChars(t) && ++mismatches <= 5)
            ADD_FAILURE() << offset << " / " << rate << ": " << Formatted(t, 0, 0);
    };
    // Every byte offset, not only frame starts: odd headers declare any rate.
    for (std::uint32_t rate : {16000u, 22050u, 32000u, 44100u, 48000u, 64000u, 88200u, 96000u,
                               176400u, 192000u, 384000u, 7u, 1u})
        for (std::uint32_t offset = 0; offset < 2000000; ++offset)
            check(offset, rate);
    std::mt19937 random(777);
    for (int i = 0; i < 1000000; ++i) {
        const std::uint32_t rate = i % 2 ? 176400u : static_cast<std::uint32_t>(random()) | 1u;
        check(static_cast<std::uint32_t>(random()), rate);
    }
    for (std::uint32_t rate : {1u, 2u, 3u, 48000u, 384000u, 0x80000000u, 0xFFFFFFFFu})
        for (std::uint32_t offset = 0xFFFFFFFFu; offset > 0xFFFFFFFFu - 5000; --offset)
            check(offset, rate);
    EXPECT_EQ(mismatches, 0);
}

// Any double the line can be given, not only quotients of two 32-bit numbers: each binade from
// the smallest subnormal up to 2^34, ties of five decimals, and the edges where the quick path
// hands over to to_chars.
TEST(ExportLine, AnyTimeHasPrintfsDigits) {
    int mismatches = 0;
    auto check = [&](double t) {
        if (Formatted(t, 0, 0) != Printf(t, 0, 0) && ++mismatches <= 5)
            ADD_FAILURE() << std::bit_cast<std::uint64_t>(t) << ": " << Formatted(t, 0, 0);
    };
    std::mt19937_64 random(99);
    const std::uint64_t below2to34 = std::bit_cast<std::uint64_t>(17179869184.0);
    for (int i = 0; i < 200000; ++i)
        check(std::bit_cast<double>(random() % below2to34));
    for (std::uint64_t k = 0; k < 20000; ++k)
        check((2 * static_cast<double>(k) + 1) / 64 / 100000 * 32); // x.xxxxx5 exactly
    const double edges[] = {0.0,
                            -0.0,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(),
                            0.000005,
                            0.000015,
                            0.5,
                            1.0 / 3,
                            9999999999.999995,
                            1099511627775.99999, // just below 2^40, the last on the quick path
                            1099511627776.0,
                            4503599627370495.5}; // 2^52 - 1/2, the last with a fraction
    for (const double t : edges)
        check(t);
    EXPECT_EQ(mismatches, 0);
}

TEST(ExportLine, NoTimeScaleShowsZero) {
    EXPECT_EQ(FrameTime(176400, 0), 0.0);
    EXPECT_EQ(Formatted(FrameTime(176400, 0), 1, 2), "0.00000\t1\t2\r\n");
}

TEST(FrameWalk, VisitsEveryFrameStartBelowTheLength) {
    struct Case {
        std::uint32_t length;
        std::uint32_t frameSize;
        std::vector<std::uint32_t> starts;
    } cases[] = {
        {10, 4, {0, 4, 8}},
        {8, 4, {0, 4}},
        {0, 4, {}},
        {10, 0, {}}, // under 4 bits per sample: no frames, and no endless loop
        // The step past the last frame would wrap a 32-bit position back to 0.
        {0xFFFFFFFF, 0x80000000, {0, 0x80000000}},
        {0xFFFFFFFF, 0xFFFFFFFF, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<std::uint32_t> starts;
        EXPECT_TRUE(ForEachFrame(c.length, c.frameSize, [&](std::uint32_t s) {
            starts.push_back(s);
            return starts.size() < 100;
        }));
        EXPECT_EQ(starts, c.starts);
    }
}

TEST(FrameWalk, AVisitCanStopTheWalk) {
    int visits = 0;
    EXPECT_FALSE(ForEachFrame(100, 2, [&](std::uint32_t) { return ++visits < 3; }));
    EXPECT_EQ(visits, 3);
}

} // namespace
} // namespace tarvik
