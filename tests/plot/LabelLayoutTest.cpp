// The placing of a shot picture's texts without Qt: a label takes the nearest free place to
// its wishes, never one over a trace, a line or a label placed before it, and none at all
// rather than an overlapping one; the time axis' labels give way to one another; the legend
// wraps; the magnitude scale carries its signs.
#include "plot/LabelLayout.h"

#include <gtest/gtest.h>

#include <random>

namespace tarvik {
namespace {

// A trace that covers rows [top, bottom] in columns [from, to).
TraceCover Block(int from, int to, int top, int bottom) {
    TraceCover cover;
    for (int x = from; x < to; ++x)
        cover.Cover(x, bottom, top);
    return cover;
}

LabelRequest Request(int w, int h, std::vector<std::pair<int, int>> corners, PixelBox area,
                     int reach = 0) {
    LabelRequest r;
    r.reach = reach;
    r.width = w;
    r.height = h;
    r.corners = std::move(corners);
    r.area = area;
    return r;
}

const PixelBox kPlot{0, 0, 400, 200};

TEST(TraceCover, CoversTheRowsOfEachColumnItWasGiven) {
    TraceCover cover;
    cover.Cover(10, 50, 40);
    cover.Cover(8, 100, 100); // left of the first column: the cover grows to the left
    cover.Cover(10, 60, 60);
    EXPECT_TRUE(cover.Hits({10, 40, 1, 1}));
    EXPECT_TRUE(cover.Hits({10, 60, 1, 1}));
    EXPECT_FALSE(cover.Hits({10, 61, 5, 30})) << "column 10 ends at row 60";
    EXPECT_FALSE(cover.Hits({9, 0, 1, 200})) << "nothing drawn in column 9";
    EXPECT_TRUE(cover.Hits({0, 95, 9, 10})) << "column 8 at row 100";
    EXPECT_FALSE(cover.Hits({11, 0, 50, 200}));
}

struct PlaceCase {
    const char* name;
    std::vector<TraceCover> traces;
    std::vector<PixelBox> taken;
    std::optional<PixelBox> want;
    int reach = 0;
};

class PlaceOne : public ::testing::TestWithParam<PlaceCase> {};

// One label 40 x 10 that would go right of a mark at x = 200 (corner 204, 20), else left of it
// (corner 156, 20).
TEST_P(PlaceOne, TakesTheNearestFreePlace) {
    const PlaceCase& c = GetParam();
    const auto placed =
        PlaceLabels({Request(40, 10, {{204, 20}, {156, 20}}, kPlot, c.reach)}, c.traces, c.taken);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], c.want);
}

INSTANTIATE_TEST_SUITE_P(
    , PlaceOne,
    ::testing::Values(
        PlaceCase{"free", {}, {}, PixelBox{204, 20, 40, 10}},
        // The impulse rings right of the mark from top to bottom: the quiet side before it.
        PlaceCase{"ringingAfterTheMark", {Block(201, 400, 0, 199)}, {}, PixelBox{156, 20, 40, 10}},
        // Both sides covered down to row 34: the nearest free row below.
        PlaceCase{"bothSidesHigh", {Block(0, 400, 0, 34)}, {}, PixelBox{204, 35, 40, 10}},
        // A line taken across rows 25: the label goes above it (row 15) before it goes below
        // (row 26, further away).
        PlaceCase{"aLineAcross", {}, {PixelBox{0, 25, 400, 1}}, PixelBox{204, 15, 40, 10}},
        // Columns 140..259 covered from top to bottom: nothing in the mark's columns is free;
        // the nearest place across within the label's reach, none beyond it.
        PlaceCase{"aWideImpulse", {Block(140, 260, 0, 199)}, {}, std::nullopt},
        PlaceCase{"aWideImpulseOutOfReach", {Block(140, 260, 0, 199)}, {}, std::nullopt, 50},
        PlaceCase{
            "aWideImpulseInReach", {Block(140, 260, 0, 199)}, {}, PixelBox{260, 20, 40, 10}, 60},
        PlaceCase{"everythingCovered", {Block(0, 400, 0, 199)}, {}, std::nullopt, 400}),
    [](const auto& info) { return std::string(info.param.name); });

// Many labels that all want the same few places, over random traces: every label shown lies in
// its area, clear of the traces, of the taken lines and of every other label shown; a label is
// left out only when no place of its size is free anywhere in its area.
TEST(PlaceLabels, NoTwoShownLabelsOverlapAndNoneCoversATrace) {
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        std::vector<TraceCover> traces(2);
        const int mid = 100;
        for (int x = 0; x < 400; ++x) {
            const int amp = 3 + static_cast<int>(rng() % (x > 150 && x < 220 ? 90 : 20));
            traces[x % 2].Cover(x, mid - amp, mid + amp);
        }
        const std::vector<PixelBox> taken{{0, 110, 400, 1}, {0, 90, 400, 1}, {180, 0, 1, 200}};
        std::vector<LabelRequest> requests;
        for (int i = 0; i < 12; ++i)
            requests.push_back(Request(30 + static_cast<int>(rng() % 60), 14,
                                       {{184, 2 + 16 * (i % 3)}, {140, 18}}, kPlot, 400));
        const auto placed = PlaceLabels(requests, traces, taken);
        ASSERT_EQ(placed.size(), requests.size());
        std::vector<PixelBox> shown;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (!placed[i]) {
                // Not one free place of its size was left: checked by trying every one.
                for (int y = 0; y + 14 <= 200; ++y)
                    for (int x = 0; x + requests[i].width <= 400; ++x) {
                        const PixelBox box{x, y, requests[i].width, 14};
                        bool clear = true;
                        for (const auto& t : traces)
                            clear = clear && !t.Hits(box);
                        for (const auto& t : taken)
                            clear = clear && !t.Intersects(box);
                        for (std::size_t j = 0; j < i; ++j)
                            clear = clear && !(placed[j] && placed[j]->Intersects(box));
                        ASSERT_FALSE(clear) << "round " << round << " label " << i
                                            << " left out with a free place at " << x << "," << y;
                    }
                continue;
            }
            const PixelBox& b = *placed[i];
            EXPECT_TRUE(b.Inside(kPlot));
            for (const auto& t : traces)
                EXPECT_FALSE(t.Hits(b)) << "round " << round << " label " << i;
            for (const auto& t : taken)
                EXPECT_FALSE(t.Intersects(b)) << "round " << round << " label " << i;
            for (const PixelBox& other : shown)
                EXPECT_FALSE(other.Intersects(b)) << "round " << round << " label " << i;
            shown.push_back(b);
        }
        EXPECT_GE(shown.size(), 6u) << "the quiet top of the plot holds several";
    }
}

TEST(SpacedLabels, KeepsEachLabelClearOfTheKeptOnesAndOfTheUnit) {
    // Ticks 30 px apart with labels 40 px wide: every other one; the last would touch the unit.
    std::vector<PixelBox> boxes;
    for (int x = 0; x <= 300; x += 30)
        boxes.push_back({x - 20, 0, 40, 12});
    const std::vector<bool> keep = SpacedLabels(boxes, {PixelBox{305, 0, 16, 12}}, 4);
    const std::vector<bool> want{true, false, true, false, true, false,
                                 true, false, true, false, false};
    EXPECT_EQ(keep, want);
}

TEST(Legend, EntriesWrapIntoRowsThatFit) {
    const std::vector<int> widths{100, 150, 120, 300, 500};
    const auto places = LegendPlaces(widths, 10, 5, 400, 20, 16);
    const std::vector<std::pair<int, int>> want{{10, 5}, {126, 5}, {10, 25}, {10, 45}, {10, 65}};
    EXPECT_EQ(places, want) << "the 500 px entry takes a row of its own";
    EXPECT_EQ(LegendRows(widths, 400, 16), 4);
    EXPECT_EQ(LegendRows(widths, 2000, 16), 1);
    EXPECT_EQ(LegendRows({}, 400, 16), 0);
}

TEST(MagnitudeLabels, SignedValuesShortOfFullScale) {
    const std::vector<ScaleLabel> labels = MagnitudeLabels(32768, 100);
    std::vector<std::string> texts;
    for (const ScaleLabel& l : labels)
        texts.push_back(l.text);
    const std::vector<std::string> want{"0",           "+10000", "\u221210000", "+20000",
                                        "\u221220000", "+30000", "\u221230000"};
    EXPECT_EQ(texts, want);
    for (const ScaleLabel& l : labels) {
        if (l.value < 0) {
            EXPECT_EQ(l.text.rfind("\u2212", 0), 0u);
        }
    }
    const std::vector<ScaleLabel> eight = MagnitudeLabels(128, 100);
    ASSERT_EQ(eight.size(), 5u); // 0, +-50, +-100
    EXPECT_EQ(eight[3].text, "+100");
    EXPECT_EQ(eight[4].value, -100);
}

} // namespace
} // namespace tarvik
