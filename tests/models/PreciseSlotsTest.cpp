/*
 * Checks that PreciseSlots, which lists only the slots that have a figure, still reads like a full
 * array of optionals. One test makes the same chain of changes on it and on a plain vector and
 * compares them after each step; the other builds a huge, nearly empty one. The steps share both
 * objects, so each starts from what the previous one left and their indexes depend on that order.
 */
#include "models/PreciseSlots.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tarvik::test {
namespace {

using Figures = std::vector<std::optional<float>>;

// Every change made on the sparse slots and on a plain array alike must leave the two equal,
// slot for slot: the history keeps the sparse form, the statistics and the undo read it.
TEST(PreciseSlots, FollowsAPlainArrayThroughEveryChange) {
    Figures plain = {{}, 1.5f, {}, {}, 2.5f, {}, -0.f, {}};
    PreciseSlots slots(plain);
    EXPECT_EQ(slots.size(), 8u);
    // The figures are 1.5, 2.5 and the negative zero: a zero counts as a figure, not as an empty
    // slot.
    EXPECT_EQ(slots.WithFigure().size(), 3u);
    EXPECT_EQ(slots, plain);

    struct Step {
        const char* name;
        void (*apply)(PreciseSlots&, Figures&);
    };
    const Step steps[] = {
        {"set an empty slot",
         [](PreciseSlots& s, Figures& p) {
             s.Set(2, 3.f);
             p[2] = 3.f;
         }},
        {"replace a figure",
         [](PreciseSlots& s, Figures& p) {
             s.Set(1, 4.f);
             p[1] = 4.f;
         }},
        {"clear a figure",
         [](PreciseSlots& s, Figures& p) {
             s.Set(4, std::nullopt);
             p[4] = std::nullopt;
         }},
        {"append none",
         [](PreciseSlots& s, Figures& p) {
             s.push_back(std::nullopt);
             p.emplace_back();
         }},
        {"append a figure",
         [](PreciseSlots& s, Figures& p) {
             s.push_back(9.f);
             p.push_back(9.f);
         }},
        {"remove around figures",
         [](PreciseSlots& s, Figures& p) {
             // The two appends made ten slots, so 8 and 9 are the last ones. The figures in 2 and
             // 9 go, while 4 moves from slot 1 to 0 and the negative zero from slot 6 to 3.
             s.Remove({0, 2, 3, 8, 9});
             p = {p[1], p[4], p[5], p[6], p[7]};
         }},
        {"set beyond the last changes nothing", [](PreciseSlots& s, Figures&) { s.Set(99, 1.f); }},
        {"grow",
         [](PreciseSlots& s, Figures& p) {
             s.resize(7);
             p.resize(7);
         }},
        {"shrink over a figure",
         [](PreciseSlots& s, Figures& p) {
             s.resize(2);
             p.resize(2);
         }},
        {"remove everything",
         [](PreciseSlots& s, Figures& p) {
             s.Remove({0, 1});
             p.clear();
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(slots, plain);
        EXPECT_EQ(slots.size(), plain.size());
        EXPECT_EQ(slots.ToVector(), plain);
        EXPECT_EQ(slots.back(), plain.empty() ? std::nullopt : plain.back());
        // Goes two past the end on purpose: reading beyond the last slot must give an empty
        // optional.
        for (std::size_t i = 0; i < plain.size() + 2; ++i)
            EXPECT_EQ(slots[i], i < plain.size() ? plain[i] : std::nullopt) << i;
    }
}

TEST(PreciseSlots, EmptySlotsHoldNothing) {
    const PreciseSlots slots(10'000'000, {{3, 250.5f}});
    EXPECT_EQ(slots.size(), 10'000'000u);
    EXPECT_EQ(slots.WithFigure().size(), 1u);
    EXPECT_EQ(slots[3], 250.5f);
    EXPECT_EQ(slots[4], std::nullopt);
    // The last slot is 9,999,999 and is empty; back() answers for that slot, not for the last
    // figure held.
    EXPECT_EQ(slots.back(), std::nullopt);
}

} // namespace
} // namespace tarvik::test
