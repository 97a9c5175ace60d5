// What the range display is given: which string it describes, where listening stands, which
// precise figure belongs to the last shot, and the texts in either unit with the pellet's
// energy; the unit kept in its own group.
#include "tests/commands/CommandsFixture.h"

#include "commands/RangeFigures.h"
#include "listen/ShotDetector.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

class RangeFigures : public CommandsTest {
protected:
    // Entries as the list holds them, none with a precise figure.
    void Entries(std::initializer_list<float> speeds) {
        for (float speed : speeds)
            ctx.history.Append({static_cast<std::uint32_t>(clock), speed});
    }
    // The entries after the others were deleted.
    void KeepFirst(std::size_t count) {
        const std::vector<ResultRecord>& all = ctx.history.Records();
        ctx.history.Replace(std::vector<ResultRecord>(all.begin(), all.begin() + count), {});
    }
    // The last entry measured in this run with this precise figure.
    void LastPrecise(double speed, double error, bool agrees = true) {
        ShotMeasurement shot;
        shot.precise.measured = true;
        shot.precise.speed = speed;
        shot.precise.speedError = error;
        shot.precise.agrees = agrees;
        ctx.wave.Analysed(shot, 0, 0);
        ctx.history.SetPreciseSpeed(ctx.history.Size() - 1, static_cast<float>(speed));
    }
};

TEST_F(RangeFigures, TheStringIsTheListeningsShotsOnceAnyWasHeardElseTheStatisticsString) {
    Entries({100.f, 200.f, 300.f, 400.f});
    EXPECT_EQ(RangeString(ctx), (std::vector<float>{100.f, 200.f, 300.f, 400.f}));
    window.Select({0, 2});
    EXPECT_EQ(RangeString(ctx), (std::vector<float>{100.f, 300.f})) << "as the statistics";
    ctx.listenCounts.measured = 2;
    EXPECT_EQ(RangeString(ctx), (std::vector<float>{300.f, 400.f}));
    ctx.listenCounts.measured = 9; // more heard than the list now holds (deleted)
    EXPECT_EQ(RangeString(ctx).size(), 4u);
}

TEST_F(RangeFigures, StateFollowsListeningsLastShot) {
    struct Case {
        bool listening;
        std::uint32_t lastShot, missText;
        RangeState state;
        std::string text;
    };
    const Case cases[] = {
        {false, 3, 0, RangeState::Idle, "Not listening"},
        {true, 0, 0, RangeState::Armed, "Armed: fire"},
        {true, 3, 0, RangeState::ShotTaken, "Shot 3 taken, armed"},
        {true, 4, IDS_MISS_ONE_CHANNEL, RangeState::Miss, "Shot 4 missed: one channel"},
        {true, 5, IDS_MISS_OVERRUN, RangeState::Miss, "Shot 5 missed: overrun"},
    };
    for (const Case& c : cases) {
        ctx.listenCounts.lastShot = c.lastShot;
        ctx.listenCounts.lastMissText = c.missText;
        const RangeReading reading = ReadRange(ctx, c.listening);
        EXPECT_EQ(reading.state, c.state) << c.text;
        EXPECT_EQ(FormRangeTexts(reading, SpeedUnit::MetresPerSecond).state, c.text);
    }
}

TEST_F(RangeFigures, PreciseFigureOnlyWhileItBelongsToTheLastEntry) {
    EXPECT_EQ(FormRangeTexts(ReadRange(ctx, false), SpeedUnit::MetresPerSecond).speed,
              "no shot yet");
    Entries({250.f, 251.5f});
    LastPrecise(251.42, 0.31);
    RangeTexts texts = FormRangeTexts(ReadRange(ctx, false), SpeedUnit::MetresPerSecond);
    EXPECT_EQ(texts.speed, "251.50");
    EXPECT_EQ(texts.precise, "precise 251.42 \u00b1 0.31 m/s");
    EXPECT_EQ(texts.warning, "");
    // The last entry deleted: the figure kept belongs to no entry shown.
    KeepFirst(ctx.history.Size() - 1);
    texts = FormRangeTexts(ReadRange(ctx, false), SpeedUnit::MetresPerSecond);
    EXPECT_EQ(texts.speed, "250.00");
    EXPECT_EQ(texts.precise, "");
    // A disagreeing figure carries the precise line's warning.
    Entries({240.f});
    LastPrecise(236.0, 0.5, false);
    texts = FormRangeTexts(ReadRange(ctx, false), SpeedUnit::MetresPerSecond);
    EXPECT_EQ(texts.warning, std::string(LoadString(IDS_PRECISE_NOTE)));
}

TEST_F(RangeFigures, FiguresAndEnergyInTheChosenUnit) {
    Entries({240.f, 250.f, 260.f});
    LastPrecise(260.0, 0.5);
    ctx.pellet = PelletWeight{0.547, MassUnit::Grams};
    struct Case {
        SpeedUnit unit;
        std::string speed, unit_, precise, energy, mean, sd, es;
    };
    const Case cases[] = {
        {SpeedUnit::MetresPerSecond, "260.00", "m/s", "precise 260.00 \u00b1 0.50 m/s",
         "Energy 18.49 J", "250.00", "10.00", "20.00"},
        {SpeedUnit::FeetPerSecond, "853.0", "ft/s", "precise 853.02 \u00b1 1.64 ft/s",
         "Energy 13.64 ft\u00b7lbf", "820.2", "32.8", "65.6"},
    };
    for (const Case& c : cases) {
        const RangeTexts texts = FormRangeTexts(ReadRange(ctx, false), c.unit);
        EXPECT_EQ(texts.speed, c.speed);
        EXPECT_EQ(texts.unit, c.unit_);
        EXPECT_EQ(texts.precise, c.precise);
        EXPECT_EQ(texts.energy, c.energy);
        ASSERT_EQ(texts.figures.size(), 4u);
        EXPECT_EQ(texts.figures[0], (std::pair<std::string, std::string>{"Shots", "3"}));
        EXPECT_EQ(texts.figures[1].second, c.mean);
        EXPECT_EQ(texts.figures[2].second, c.sd);
        EXPECT_EQ(texts.figures[3].second, c.es);
    }
    // One shot has no SD; no pellet, no energy.
    KeepFirst(1);
    ctx.pellet.reset();
    const RangeTexts one = FormRangeTexts(ReadRange(ctx, false), SpeedUnit::MetresPerSecond);
    EXPECT_EQ(one.figures[2].second, "");
    EXPECT_EQ(one.energy, "");
}

TEST_F(RangeFigures, UnitKeptInItsOwnGroup) {
    EXPECT_EQ(ReadSpeedUnit(store), SpeedUnit::MetresPerSecond);
    WriteSpeedUnit(store, SpeedUnit::FeetPerSecond);
    EXPECT_EQ(store.values["RangeDisplay/Unit"], 1);
    EXPECT_EQ(ReadSpeedUnit(store), SpeedUnit::FeetPerSecond);
    store.values["RangeDisplay/Unit"] = 7;
    EXPECT_EQ(ReadSpeedUnit(store), SpeedUnit::MetresPerSecond);
}

} // namespace
} // namespace tarvik::test
