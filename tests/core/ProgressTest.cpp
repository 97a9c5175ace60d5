/*
 * Checks when ReportProgress and ScanProgress touch a display and what they write there. A fake
 * display records the bar, the status text and the number of status writes, and ReportProgress
 * compares the new percentage with the bar's position to decide whether there is anything to do.
 */
#include "core/Progress.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

struct FakeDisplay : ProgressDisplay {
    int position = 0;
    std::string status = "Step 3: you can save results ...";
    // Tells a repeated write of the same text from no write, which status alone cannot.
    int statusWrites = 0;
    int ProgressPosition() const override { return position; }
    void SetProgressPosition(int p) override { position = p; }
    void SetStatusText(std::string_view t) override {
        status = std::string(t);
        ++statusWrites;
    }
};

// Percentages outside 0 to 100 are ignored, and so is one equal to the bar's position, even when
// clearing is asked for.
TEST(ReportProgress, CallsThatChangeNothing) {
    struct Case {
        int bar;
        int pct;
        bool clear;
    } cases[] = {{0, 101, false}, {0, -1, true}, {37, 37, true}, {0, 0, true}, {0, 0, false}};
    for (const auto& c : cases) {
        FakeDisplay d;
        d.position = c.bar;
        ReportProgress(d, c.pct, c.clear);
        EXPECT_EQ(d.position, c.bar);
        EXPECT_EQ(d.statusWrites, 0);
        EXPECT_EQ(d.status, "Step 3: you can save results ...");
    }
}

TEST(ReportProgress, ClearingEmptiesTheLineAndMovesTheBar) {
    FakeDisplay d;
    d.position = 37;
    // 36 rather than 37, because an unchanged percentage would leave the text standing.
    ReportProgress(d, 36, true);
    EXPECT_EQ(d.status, "");
    EXPECT_EQ(d.position, 36);
}

TEST(ReportProgress, ShowsThePercentageText) {
    FakeDisplay d;
    ReportProgress(d, 5, false);
    EXPECT_EQ(d.status, "Analyzing wave (5% done)");
    EXPECT_EQ(d.position, 5);
    ReportProgress(d, 100, false);
    EXPECT_EQ(d.status, "Analyzing wave (100% done)");
}

TEST(ScanProgress, ReportsOnlyChangesAndCopesWithTinyWaves) {
    FakeDisplay d;
    ScanProgress big(d, 10000, 0);
    // The 2500 offsets end at 9996, which is 99% of 10000, and the first gives 0, which the bar
    // already shows.
    for (std::uint32_t off = 0; off < 10000; off += 4)
        big.Update(off);
    EXPECT_EQ(d.statusWrites, 99); // 1..99, never 0 again
    FakeDisplay small;
    ScanProgress tiny(small, 50, 0); // a step of 0 must not divide by zero
    EXPECT_EQ(tiny.Percentage(25), 50u);
    tiny.Update(25);
    EXPECT_EQ(small.position, 50);
}

} // namespace
} // namespace tarvik
