// The precise figure in the window's commands: its line after an analysis (with the skew in
// use, and the mark when it disagrees with the threshold figure), cleared by a new wave; the
// skew read at start-up, measured by the calibration steps and stored when kept.
#include "tests/commands/CommandsFixture.h"

#include "commands/ShotStringCommands.h"
#include "commands/SkewCalibration.h"
#include "core/Format.h"
#include "history/ResultsStore.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <cmath>
#include <numbers>

namespace tarvik::test {
namespace {

constexpr std::uint32_t kRate = 48000;

// 16-bit stereo samples: a 4 kHz impulse decaying over 0.4 ms, on channel 0 at `arrival` and
// on channel 1 `delay` frames later (any fraction); optionally one loud sample on channel 0
// at frame 6000, before the shot.
std::string RingingShot(double arrival, double delay, int spike = 0) {
    const std::uint32_t frames = 24000;
    std::string samples(std::size_t{frames} * 4, '\0');
    auto put = [&](std::uint32_t frame, int channel, int value) {
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        samples[std::size_t{frame} * 4 + 2 * channel] = static_cast<char>(v & 0xff);
        samples[std::size_t{frame} * 4 + 2 * channel + 1] = static_cast<char>(v >> 8);
    };
    for (int c = 0; c < 2; ++c) {
        const double at = arrival + (c == 0 ? 0 : delay);
        for (auto f = static_cast<std::uint32_t>(std::ceil(at)); f < at + 240; ++f) {
            const double t = (f - at) / kRate;
            put(f, c,
                static_cast<int>(std::lround((c == 0 ? 20000 : 14000) * std::exp(-t / 0.4e-3) *
                                             std::sin(2 * std::numbers::pi * 4000 * t))));
        }
    }
    if (spike != 0)
        put(6000, 0, spike);
    return samples;
}

class PreciseCommands : public CommandsTest {
protected:
    void Analyze(const std::string& samples) {
        LoadState(16, kRate, samples);
        window.settings = &ctx.state.settings;
        window.panel = ShowSettings(ctx.state.settings);
        OnAnalyze(ctx);
    }
};

// 144.4 frames at 48 kHz over 1 m: 332.41 m/s where the threshold figure says 333.33; with a
// skew of 0.4 samples in use, 48000 / 144 = 333.33.
TEST_F(PreciseCommands, AnalyzeShowsThePreciseLineWithTheSkewInUse) {
    struct Case {
        double skew;
        const char* speed;
    } cases[] = {{0, "332.41 \u00b1 "}, {0.4, "333.33 \u00b1 "}, {-0.6, "331.03 \u00b1 "}};
    for (const auto& c : cases) {
        ctx.skew = c.skew;
        Analyze(RingingShot(9600.3, 144.4));
        SCOPED_TRACE(c.skew);
        EXPECT_EQ(window.texts[IDC_SPEED], "333.33 m/s"); // the threshold figure, as ever
        const std::string& line = window.texts[IDC_PRECISE];
        EXPECT_EQ(line.rfind(c.speed, 0), 0u) << line;
        EXPECT_EQ(line.find("\u2260"), std::string::npos) << line;
        EXPECT_EQ(window.texts[IDC_PRECISE_NOTE], "");
        EXPECT_NE(window.tooltips[IDC_PRECISE].find(FormatText("%.3f samples", c.skew)),
                  std::string::npos)
            << window.tooltips[IDC_PRECISE];
    }
}

// A lone loud sample before the shot sets the threshold figure off early; the precise line
// carries the mark and the note says why.
TEST_F(PreciseCommands, AnEarlyTriggerIsMarked) {
    Analyze(RingingShot(9600.3, 144.4, 5000));
    EXPECT_EQ(window.texts[IDC_TIME1], "0.12500"); // frame 6000: the lone sample
    const std::string& line = window.texts[IDC_PRECISE];
    EXPECT_EQ(line.rfind("332.41 \u00b1 ", 0), 0u) << line;
    EXPECT_NE(line.find("\u2260"), std::string::npos) << line;
    EXPECT_EQ(window.texts[IDC_PRECISE_NOTE], LoadString(IDS_PRECISE_NOTE));
    EXPECT_NE(window.tooltips[IDC_PRECISE].find(LoadString(IDS_PRECISE_EARLY)), std::string::npos);
}

// A failed analysis leaves the line of the last measurement, as it leaves the threshold
// figure's; a new wave clears both.
TEST_F(PreciseCommands, AFailedAnalysisKeepsTheLineAndANewWaveClearsIt) {
    Analyze(RingingShot(9600.3, 144.4));
    const std::string shown = window.texts[IDC_PRECISE];
    ASSERT_FALSE(shown.empty());
    window.boxAnswers.push_back(BoxAnswer::Ok);
    Analyze(std::string(24000 * 4, '\0'));
    EXPECT_EQ(window.texts[IDC_PRECISE], shown);

    WriteBytes(Path("next.wav"), StereoWave(kRate, 16, RingingShot(9600.3, 100)));
    window.ChooseFile(Path("next.wav"));
    OnLoadWave(ctx);
    EXPECT_EQ(window.texts[IDC_PRECISE], "");
    EXPECT_EQ(window.texts[IDC_PRECISE_NOTE], "");
    EXPECT_EQ(window.tooltips[IDC_PRECISE], "");
}

TEST_F(PreciseCommands, TheSkewIsReadAtStartAndStoredWhenKept) {
    store.doubles["Timing/Skew"] = 0.75;
    InitializeMeter(ctx, store);
    EXPECT_EQ(ctx.skew, 0.75);
    KeepSkew(ctx, store, -1.25);
    EXPECT_EQ(ctx.skew, -1.25);
    EXPECT_EQ(store.doubles["Timing/Skew"], -1.25);
    // The seven values stay where they were, and the skew is none of them.
    for (const auto& [name, value] : store.writes)
        EXPECT_NE(name, "Timing/Skew");

    MapSettingsStore fresh;
    EXPECT_EQ(ReadStoredSkew(fresh), 0.0);
    fresh.doubles["Timing/Skew"] = NAN;
    EXPECT_EQ(ReadStoredSkew(fresh), 0.0);
}

// A measured skew keeps its error beside it under Timing/, the error joins the figure's, and
// the line below the figure says what skew is in use; "Set the skew to 0" forgets it. A skew
// stored without an error (by an earlier version) counts as measured exactly.
TEST_F(PreciseCommands, TheSkewsErrorIsStoredUsedAndShown) {
    InitializeMeter(ctx, store);
    EXPECT_FALSE(ctx.skewMeasured);
    EXPECT_EQ(window.texts[IDC_PRECISE_SKEW], LoadString(IDS_PRECISE_NO_SKEW));
    Analyze(RingingShot(9600.3, 144.4));
    const std::string exact = window.texts[IDC_PRECISE];

    KeepSkew(ctx, store, SkewSetting{0.4, 2.0, true, -1.25});
    EXPECT_EQ(store.doubles["Timing/Skew"], 0.4);
    EXPECT_EQ(store.doubles["Timing/SkewError"], 2.0);
    EXPECT_EQ(store.doubles["Timing/SkewOnsetOffset"], -1.25);
    EXPECT_EQ(FigureSkew(ctx).onsetOffset, -1.25);
    EXPECT_EQ(window.texts[IDC_PRECISE_SKEW], "Skew 0.400 \u00b1 2.000");
    Analyze(RingingShot(9600.3, 144.4));
    // 333.33 m/s with two samples of 144 in the error: +/- 4.6 m/s or more.
    const std::string& line = window.texts[IDC_PRECISE];
    EXPECT_EQ(line.rfind("333.33 \u00b1 4.", 0), 0u) << line;
    EXPECT_EQ(window.texts[IDC_PRECISE_WARNING],
              FormatString(IDS_PRECISE_IN_DOUBT,
                           std::string(LoadString(IDS_PRECISE_WARN_SKEW_ERROR)).c_str()));
    EXPECT_EQ(window.texts[IDC_PRECISE_NOTE], "");

    InitializeMeter(ctx, store); // the next run reads both back
    EXPECT_TRUE(ctx.skewMeasured);
    EXPECT_EQ(ctx.skewError, 2.0);
    EXPECT_EQ(ctx.skewOnsetOffset, -1.25);

    KeepSkew(ctx, store, SkewSetting{});
    EXPECT_FALSE(ctx.skewMeasured);
    EXPECT_LT(store.doubles["Timing/SkewError"], 0);
    EXPECT_TRUE(std::isnan(store.doubles["Timing/SkewOnsetOffset"]));
    EXPECT_TRUE(std::isnan(FigureSkew(ctx).onsetOffset));
    EXPECT_EQ(window.texts[IDC_PRECISE_SKEW], LoadString(IDS_PRECISE_NO_SKEW));
    Analyze(RingingShot(9600.3, 144.4));
    EXPECT_EQ(window.texts[IDC_PRECISE], exact);
    EXPECT_EQ(window.texts[IDC_PRECISE_WARNING], "");

    MapSettingsStore older;
    older.doubles["Timing/Skew"] = 0.75;
    const SkewSetting read = ReadStoredSkewSetting(older);
    EXPECT_TRUE(read.measured);
    EXPECT_EQ(read.frames, 0.75);
    EXPECT_EQ(read.error, 0.0);
}

// A shot that reached the 2nd sensor first is measured all the same; the line below the figure
// says so, and the note of disagreement keeps its one text.
TEST_F(PreciseCommands, AShotFromTheOtherSideIsNotedBelowTheFigure) {
    Analyze(RingingShot(9600.3 + 144.4, -144.4));
    const std::string& line = window.texts[IDC_PRECISE];
    EXPECT_EQ(line.rfind("332.41 \u00b1 ", 0), 0u) << line;
    EXPECT_EQ(window.texts[IDC_PRECISE_WARNING], LoadString(IDS_PRECISE_REVERSED));
    EXPECT_EQ(window.texts[IDC_PRECISE_NOTE], "");
    window.ChooseFile(Path("none.wav"));
    WriteBytes(Path("none.wav"), StereoWave(kRate, 16, RingingShot(9600.3, 100)));
    OnLoadWave(ctx);
    EXPECT_EQ(window.texts[IDC_PRECISE_WARNING], "");
}

// A loaded wave that listening would call a miss keeps its figures, and the line below the
// precise figure says why.
TEST_F(PreciseCommands, AnalyzeNotesWhatListeningWouldCallAMiss) {
    ctx.listenSettings.maxSpeed = 300;
    Analyze(RingingShot(9600.3, 144.4));
    EXPECT_EQ(window.texts[IDC_SPEED], "333.33 m/s");
    EXPECT_EQ(window.texts[IDC_PRECISE].rfind("332.41 \u00b1 ", 0), 0u);
    EXPECT_EQ(window.texts[IDC_PRECISE_WARNING], FormatString(IDS_IMPLAUSIBLE_FAST, 333.33, 300u));
    EXPECT_EQ(ctx.history.Records().size(), 1u) << "stored as ever";

    ctx.listenSettings.maxSpeed = 500;
    ctx.listenSettings.expectedDirectionOnly = true;
    Analyze(RingingShot(9600.3 + 144.4, -144.4));
    EXPECT_EQ(window.texts[IDC_PRECISE_WARNING], LoadString(IDS_PRECISE_REVERSED)) << "once";
    Analyze(RingingShot(9600.3, 144.4));
    EXPECT_EQ(window.texts[IDC_PRECISE_WARNING], "");
}

// The steps of either way: one wave with one signal on both inputs, or a shot and its swapped
// twin; a wave without an impulse is refused and takes nothing.
TEST_F(PreciseCommands, CalibrationStepsGiveTheSkew) {
    SkewCalibration calibration;
    LoadState(16, kRate, RingingShot(9600.3, 0.6));
    EXPECT_FALSE(calibration.WantsSwapped());
    ASSERT_TRUE(calibration.TakeFirst(ctx.state.View(), 100));
    ASSERT_TRUE(calibration.Found());
    EXPECT_NEAR(calibration.Found()->skew, 0.6, 0.02);
    EXPECT_EQ(calibration.FoundText().rfind("Skew found: 0.6", 0), 0u) << calibration.FoundText();

    calibration.SetMethod(SkewCalibration::Method::SwappedPair);
    EXPECT_FALSE(calibration.Found()); // a new way starts over
    EXPECT_FALSE(calibration.TakeSwapped(ctx.state.View(), 100));
    LoadState(16, kRate, RingingShot(9600.3, 120.6 + 0.6));
    ASSERT_TRUE(calibration.TakeFirst(ctx.state.View(), 100));
    EXPECT_TRUE(calibration.WantsSwapped());
    EXPECT_FALSE(calibration.Found());
    LoadState(16, kRate, std::string(24000 * 4, '\0'));
    EXPECT_FALSE(calibration.TakeSwapped(ctx.state.View(), 100));
    EXPECT_FALSE(calibration.Found());
    LoadState(16, kRate, RingingShot(9600.3 + 120.6, -120.6 + 0.6));
    ASSERT_TRUE(calibration.TakeSwapped(ctx.state.View(), 100));
    ASSERT_TRUE(calibration.Found());
    EXPECT_NEAR(calibration.Found()->skew, 0.6, 0.02);
    EXPECT_FALSE(calibration.SwappedText().empty());
}

// A swapped series takes shots one way, then swapped ones, and gives the series rule's skew
// from them; a shot one way after swapped ones starts over, a wave without an impulse adds
// nothing, and choosing another way forgets the series.
TEST_F(PreciseCommands, ASwappedSeriesTakesEachSideInTurn) {
    SkewCalibration calibration;
    calibration.SetMethod(SkewCalibration::Method::SwappedSeries);
    std::vector<DelayEstimate> oneWay, swapped;
    EXPECT_FALSE(calibration.WantsSwapped());
    for (double flight : {120.0, 120.6, 119.5}) {
        LoadState(16, kRate, RingingShot(9600.3, flight + 0.6));
        ASSERT_TRUE(calibration.TakeFirst(ctx.state.View(), 100));
        oneWay.push_back(EstimateDelay(ctx.state.View(), 100));
    }
    EXPECT_TRUE(calibration.WantsSwapped());
    EXPECT_FALSE(calibration.Found());
    LoadState(16, kRate, std::string(24000 * 4, '\0'));
    EXPECT_FALSE(calibration.TakeSwapped(ctx.state.View(), 100));
    for (double flight : {120.3, 119.8}) {
        LoadState(16, kRate, RingingShot(9600.3 + flight, -flight + 0.6));
        ASSERT_TRUE(calibration.TakeSwapped(ctx.state.View(), 100));
        swapped.push_back(EstimateDelay(ctx.state.View(), 100));
    }
    EXPECT_EQ(calibration.SeriesShots(), 3u);
    EXPECT_EQ(calibration.SwappedShots(), 2u);
    ASSERT_TRUE(calibration.Found());
    const SkewEstimate rule = SkewFromSwappedSeries(oneWay, swapped);
    EXPECT_EQ(calibration.Found()->skew, rule.skew);
    EXPECT_EQ(calibration.Found()->error, rule.error);
    EXPECT_NEAR(rule.skew, 0.6, 0.3);
    EXPECT_EQ(calibration.FoundText(),
              FormatString(IDS_SKEW_FOUND, rule.skew, rule.error) + " from 3 + 2 shots");
    EXPECT_EQ(calibration.SwappedText().rfind("2 shots, the last: ", 0), 0u)
        << calibration.SwappedText();

    LoadState(16, kRate, RingingShot(9600.3, 120.6));
    ASSERT_TRUE(calibration.TakeFirst(ctx.state.View(), 100));
    EXPECT_EQ(calibration.SeriesShots(), 1u) << "a new series";
    EXPECT_EQ(calibration.SwappedShots(), 0u);
    calibration.SetMethod(SkewCalibration::Method::SwappedPair);
    calibration.SetMethod(SkewCalibration::Method::SwappedSeries);
    EXPECT_EQ(calibration.SeriesShots(), 0u);
}

// The store holds only the threshold figure, so each entry measured in this run keeps its
// precise speed beside its record: none for the entry read from the store, and a delete keeps
// every remaining pair together.
TEST_F(PreciseCommands, EachEntryOfThisRunKeepsItsPreciseSpeedThroughADelete) {
    ASSERT_TRUE(WriteBytes(StorePath(), EncodeStore({{962625780u, 150.f}})));
    ctx.storeName = StorePath();
    LoadResultsStore(ctx);
    Analyze(RingingShot(9600.3, 144.4)); // 48000 / 144.4 = 332.41 m/s
    Analyze(RingingShot(9600.3, 160.4)); // 299.25 m/s
    ASSERT_EQ(ctx.history.Records().size(), 3u);
    ASSERT_EQ(ctx.history.PreciseSpeeds().size(), 3u);
    const float second = ctx.history.Records()[2].speed;

    window.Select({0, 1, 2});
    const std::vector<std::optional<float>> precise = StatisticsPreciseSpeeds(ctx);
    ASSERT_EQ(precise.size(), 3u);
    EXPECT_FALSE(precise[0]) << "read from the store";
    ASSERT_TRUE(precise[1] && precise[2]);
    EXPECT_NEAR(*precise[1], 332.41, 0.01);
    EXPECT_NEAR(*precise[2], 299.25, 0.01);
    EXPECT_NE(*precise[2], second) << "not the threshold figure again";
    window.Select({0, 2});
    EXPECT_EQ(StatisticsPreciseSpeeds(ctx), (std::vector<std::optional<float>>{{}, precise[2]}));

    window.Select({1});
    window.boxAnswers = {BoxAnswer::Yes};
    OnDeleteEntries(ctx);
    ASSERT_EQ(ctx.history.Records().size(), 2u);
    EXPECT_EQ(ctx.history.Records()[1].speed, second);
    EXPECT_EQ(ctx.history.PreciseSpeeds(), (std::vector<std::optional<float>>{{}, precise[2]}));
    EXPECT_EQ(StatisticsSpeeds(ctx), (std::vector<float>{150.f, second}));
    EXPECT_EQ(StatisticsPreciseSpeeds(ctx), ctx.history.PreciseSpeeds());
}

} // namespace
} // namespace tarvik::test
