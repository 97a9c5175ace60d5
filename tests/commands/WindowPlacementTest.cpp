// Window places: inside the available area, beside the main window where there is room and
// never over it where that can be helped, and a place from screens that are gone brought back.
#include "commands/WindowPlacement.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const PlaceRect kScreen{0, 0, 1600, 1000};

TEST(WindowPlacement, BesideTheMainWindowWhereThereIsRoom) {
    struct Case {
        const char* name;
        PlaceRect main, size, expected;
    };
    const Case cases[] = {
        {"right", {100, 100, 600, 500}, {0, 0, 400, 300}, {708, 100, 400, 300}},
        {"left: no room on the right",
         {900, 100, 600, 500},
         {0, 0, 400, 300},
         {492, 100, 400, 300}},
        {"below: no room either side",
         {300, 50, 1000, 500},
         {0, 0, 400, 300},
         {300, 558, 400, 300}},
        {"above", {300, 500, 1000, 480}, {0, 0, 400, 300}, {300, 192, 400, 300}},
        {"slides up to stay on the screen",
         {100, 600, 600, 300},
         {0, 0, 400, 600},
         {708, 400, 400, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBeside(c.size, c.main, kScreen), c.expected) << c.name;
}

TEST(WindowPlacement, NoRoomAnywhereCoversTheLeastOfTheMainWindow) {
    // At scale 2 the main window nearly fills the screen.
    const PlaceRect main{0, 0, 1500, 940};
    const PlaceRect placed = PlaceBeside({0, 0, 500, 400}, main, kScreen);
    EXPECT_EQ(placed.Right() <= kScreen.Right() && placed.Bottom() <= kScreen.Bottom(), true);
    EXPECT_EQ(OverlapArea(placed, main), 400LL * 340) << "the bottom right corner";
}

TEST(WindowPlacement, RememberedPlaceComesBackOntoTodaysScreens) {
    const std::vector<PlaceRect> two{kScreen, {1600, 0, 1280, 1024}};
    struct Case {
        const char* name;
        PlaceRect frame;
        std::vector<PlaceRect> areas;
        PlaceRect expected;
    };
    const Case cases[] = {
        {"wholly on the second screen stays", {2000, 100, 400, 300}, two, {2000, 100, 400, 300}},
        {"second screen gone", {2000, 100, 400, 300}, {kScreen}, {1200, 100, 400, 300}},
        {"off the top left", {-900, -500, 400, 300}, {kScreen}, {0, 0, 400, 300}},
        {"across two screens stays", {1400, 100, 400, 300}, two, {1400, 100, 400, 300}},
        {"below the bottom", {100, 900, 400, 300}, {kScreen}, {100, 700, 400, 300}},
        {"larger than the screen keeps its corner on it",
         {-50, -50, 2000, 1200},
         {kScreen},
         {0, 0, 2000, 1200}},
        {"no screens: unchanged", {-900, 0, 400, 300}, {}, {-900, 0, 400, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnScreens(c.frame, c.areas), c.expected) << c.name;
}

// The range display beside a main window that leaves no side with room for it (the scale-2
// desktop: 1600 x 1000 pixels are 800 x 500 of Qt's): made smaller to fit beside where it can,
// else over the main window's left part, never over its results column, and at the bottom
// rather than over the toolbar.
TEST(WindowPlacement, ClearOfTheResultsWhereNoSideHasRoom) {
    const PlaceRect size{0, 0, 536, 432}, minimum{0, 0, 256, 192};
    struct Case {
        const char* name;
        PlaceRect area, main, keep;
        PlaceRect expected;
    };
    const Case cases[] = {
        // A side with room at full size: as PlaceBeside.
        {"roomy", kScreen, {0, 0, 820, 560}, {560, 40, 250, 500}, {828, 0, 536, 432}},
        // Room to the right only for a smaller frame: made narrower, beside.
        {"narrowed beside",
         {0, 0, 1200, 700},
         {0, 0, 820, 560},
         {560, 40, 250, 500},
         {828, 0, 372, 432}},
        // Scale 2: the main window (664 x 360 with its frame) leaves 128 across and 132 down;
        // left of the results column there are 436.
        {"scale 2", {0, 0, 800, 500}, {0, 0, 664, 360}, {444, 24, 212, 330}, {0, 68, 436, 432}},
    };
    for (const Case& c : cases) {
        const PlaceRect placed = PlaceClearOf(size, minimum, c.main, c.keep, c.area);
        EXPECT_EQ(placed, c.expected) << c.name;
        EXPECT_EQ(OverlapArea(placed, c.keep), 0) << c.name;
        EXPECT_EQ(KeepInside(placed, c.area), placed) << c.name << ": inside the area";
        EXPECT_GE(placed.width, minimum.width) << c.name;
        EXPECT_GE(placed.height, minimum.height) << c.name;
    }
    // Nowhere clear of the results at even the smallest size: as PlaceBeside places it.
    const PlaceRect tiny{0, 0, 400, 300};
    const PlaceRect main{0, 0, 400, 300}, keep{100, 0, 200, 300};
    EXPECT_EQ(PlaceClearOf(size, minimum, main, keep, tiny), PlaceBeside(size, main, tiny));
}

} // namespace
} // namespace tarvik
