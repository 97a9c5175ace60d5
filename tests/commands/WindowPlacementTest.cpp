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

} // namespace
} // namespace tarvik
