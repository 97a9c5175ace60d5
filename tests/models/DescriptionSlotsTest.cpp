#include "models/DescriptionSlots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik::test {
namespace {

using Texts = std::vector<std::string>;

// Every change made on the sparse slots and on a plain array of strings alike must leave the
// two equal, slot for slot: the window shows, edits and deletes through the sparse form and
// the files are written from its plain copy. A copy made before a change keeps its texts.
TEST(DescriptionSlots, FollowsAPlainArrayThroughEveryChange) {
    Texts plain = {"", "a", "", "", "b", "", "c", ""};
    DescriptionSlots slots(plain);
    EXPECT_EQ(slots.size(), 8u);
    EXPECT_EQ(slots.TextCount(), 3u);
    EXPECT_EQ(slots, plain);
    EXPECT_EQ(slots.ToVector(), plain);

    struct Step {
        const char* name;
        void (*apply)(DescriptionSlots&, Texts&);
    };
    const Step steps[] = {
        {"set an empty slot",
         [](DescriptionSlots& s, Texts& p) {
             s.Set(2, "new");
             p[2] = "new";
         }},
        {"replace a text",
         [](DescriptionSlots& s, Texts& p) {
             s.Set(1, "A");
             p[1] = "A";
         }},
        {"clear a text",
         [](DescriptionSlots& s, Texts& p) {
             s.Set(4, "");
             p[4] = "";
         }},
        {"append empty",
         [](DescriptionSlots& s, Texts& p) {
             s.push_back("");
             p.emplace_back();
         }},
        {"append text",
         [](DescriptionSlots& s, Texts& p) {
             s.push_back("z");
             p.push_back("z");
         }},
        {"remove around texts",
         [](DescriptionSlots& s, Texts& p) {
             // Slots 0 (empty), 2 (a text), 3 (empty) and the last two (empty and text).
             s.Remove({0, 2, 3, 8, 9});
             p = {p[1], p[4], p[5], p[6], p[7]};
         }},
        {"set beyond the last changes nothing",
         [](DescriptionSlots& s, Texts&) { s.Set(99, "x"); }},
        {"remove everything",
         [](DescriptionSlots& s, Texts& p) {
             s.Remove({0, 1, 2, 3, 4});
             p.clear();
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A copy shares the texts until one of the two changes: the copy keeps what it had.
        const DescriptionSlots copy = slots;
        const Texts copied = plain;
        step.apply(slots, plain);
        EXPECT_EQ(copy, copied);
        EXPECT_EQ(copy.ToVector(), copied);
        EXPECT_EQ(slots == copy, plain == copied);
        EXPECT_EQ(slots.size(), plain.size());
        EXPECT_EQ(slots.ToVector(), plain);
        for (std::size_t i = 0; i < plain.size() + 2; ++i)
            EXPECT_EQ(slots[i], i < plain.size() ? plain[i] : std::string()) << i;
    }
}

// Slots without text take no memory, and an index out of range reads as empty.
TEST(DescriptionSlots, EmptySlotsHoldNothing) {
    const DescriptionSlots slots(10'000'000);
    EXPECT_EQ(slots.size(), 10'000'000u);
    EXPECT_EQ(slots.TextCount(), 0u);
    EXPECT_EQ(slots[9'999'999], "");
    EXPECT_EQ(slots[10'000'000], "");
    EXPECT_FALSE(slots == Texts(3));
    EXPECT_TRUE(DescriptionSlots(3) == Texts(3));
    EXPECT_FALSE(DescriptionSlots(3) == (Texts{"", "x", ""}));
}

} // namespace
} // namespace tarvik::test
