#include "wavefile/ExportLine.h"

#include "res/StringTable.h"
#include "wavefile/FrameWalk.h"

#include <gtest/gtest.h>

#include <cstdio>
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
