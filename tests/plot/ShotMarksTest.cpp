// The marks of a picture come from the analysis' own threshold and start, and a dragged
// threshold turns back into the noise level that gives it.
#include "plot/ShotMarks.h"

#include "core/Format.h"
#include "res/StringTable.h"
#include "res/Translate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace tarvik {
namespace {

WaveHeader Header(std::uint32_t rate, std::uint16_t bits) {
    WaveHeader h;
    h.nChannels = 2;
    h.wBitsPerSample = bits;
    h.nSamplesPerSec = rate;
    h.nAvgBytesPerSec = rate * 2 * bits / 8;
    return h;
}

struct SkipCase {
    std::uint32_t rate;
    std::uint16_t bits;
    std::uint32_t skip;
    std::uint32_t frames; // the frames before the first one scanned
};

TEST(ShotMarks, SkippedFramesAreThoseBeforeTheScansStart) {
    for (const SkipCase& c : {SkipCase{44100, 16, 100, 4410}, SkipCase{11025, 16, 100, 1102},
                              SkipCase{48000, 8, 1000, 48000}, SkipCase{8000, 8, 0, 0}}) {
        const ShotMarks m = MarksFor(Header(c.rate, c.bits), 5, c.skip);
        EXPECT_EQ(m.skipFrames, c.frames) << c.rate << " Hz " << c.skip << " ms";
        EXPECT_EQ(m.skipFrames, ScanStart(Header(c.rate, c.bits), c.skip) / (c.bits / 4));
        EXPECT_EQ(m.eightBit, c.bits == 8);
    }
    EXPECT_EQ(MarksFor(Header(44100, 3), 5, 100).skipFrames, 0u); // frame size 0
}

TEST(ShotMarks, ThresholdIsTheAnalysisThreshold) {
    EXPECT_EQ(MarksFor(Header(44100, 16), 5, 100).threshold, 1638);
    EXPECT_EQ(MarksFor(Header(44100, 8), 5, 100).threshold, 6);
    EXPECT_EQ(MarksFor(Header(44100, 8), 100, 100).threshold, 127);
}

// Dragging the line to any noise level's threshold gives back that level, on both depths; a
// drag beyond full scale stops at the panel's 100 %, one below the centre counts as above.
TEST(ShotMarks, ADraggedThresholdGivesTheNoiseLevelOfThatLine) {
    for (bool eight : {false, true})
        for (std::uint32_t n = 0; n <= 100; ++n) {
            const double t = DetectionThreshold(n, eight);
            ASSERT_EQ(NoiseForMagnitude(t, eight), n) << n << (eight ? " 8-bit" : " 16-bit");
            ASSERT_EQ(NoiseForMagnitude(-t, eight), n);
        }
    EXPECT_EQ(NoiseForMagnitude(1e9, false), 100u);
    EXPECT_EQ(NoiseForMagnitude(40000, false), 100u);
    EXPECT_EQ(NoiseForMagnitude(0.4, true), 0u);
}

TEST(ShotMarks, AMeasurementMarksBothFramesAndTheInterval) {
    const AnalysisResult r = MeasureSpeed(4410, 4542, 44100, 1000);
    ShotMarks m = MarksFor(Header(44100, 16), 5, 100);
    AddMeasurement(m, r);
    ASSERT_EQ(m.frames.size(), 2u);
    EXPECT_EQ(m.frames[0].channel, 0);
    EXPECT_EQ(m.frames[0].frame, 4410);
    EXPECT_EQ(m.frames[0].label, "0.10000 s");
    EXPECT_EQ(m.frames[1].channel, 1);
    EXPECT_EQ(m.frames[1].frame, 4542);
    EXPECT_EQ(m.frames[1].label, "0.10299 s");
    ASSERT_TRUE(m.interval);
    EXPECT_EQ(m.interval->label, "Flight time 2.993 ms, 334.09 m/s");
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

// The estimate's moments where the card recorded them: channel 1's mark does not move with the
// skew taken off the figure, only the speed in its label does; no marks without an estimate.
TEST(ShotMarks, ThePreciseEstimateIsMarkedWhereTheImpulsesWereRecorded) {
    DelayEstimate e;
    e.found = true;
    e.delay = 132.4;
    e.error = 0.1;
    e.onset0 = 4400.5;
    for (double skew : {0.0, 0.75, -1.5}) {
        const PreciseResult p = PreciseSpeed(e, skew, 44100, 1000, AnalysisResult{});
        ShotMarks marks;
        AddPreciseEstimate(marks, p, skew);
        ASSERT_EQ(marks.frames.size(), 2u);
        EXPECT_EQ(marks.frames[0].channel, 0);
        EXPECT_DOUBLE_EQ(marks.frames[0].frame, 4400.5);
        EXPECT_EQ(marks.frames[1].channel, 1);
        EXPECT_DOUBLE_EQ(marks.frames[1].frame, 4400.5 + 132.4) << skew;
        EXPECT_EQ(marks.frames[1].label, p.speedText);
        for (const FrameMark& m : marks.frames)
            EXPECT_EQ(m.kind, FrameMark::Kind::Estimate);
    }
    ShotMarks none;
    AddPreciseEstimate(none, PreciseResult{}, 0);
    EXPECT_TRUE(none.frames.empty());
}

// Why the figure is in doubt labels channel 0's mark, beside the speed on channel 1's; a clean
// shot leaves it blank.
TEST(ShotMarks, TheDoubtLabelsChannel0sEstimate) {
    DelayEstimate e;
    e.found = true;
    e.delay = -132.4;
    e.error = 0.1;
    e.onset0 = 4400.5;
    e.echo = true;
    const PreciseResult doubted = PreciseSpeed(e, 0, 44100, 1000, AnalysisResult{});
    ShotMarks marks;
    AddPreciseEstimate(marks, doubted, 0);
    ASSERT_EQ(marks.frames.size(), 2u);
    std::string expected =
        FormatString(IDS_PRECISE_IN_DOUBT, std::string(LoadString(IDS_PRECISE_WARN_ECHO)).c_str());
    expected += ", ";
    expected += LoadString(IDS_PRECISE_REVERSED);
    EXPECT_EQ(marks.frames[0].label, expected);
    EXPECT_EQ(marks.frames[1].label, doubted.speedText);
    e.delay = 132.4;
    e.echo = false;
    ShotMarks clean;
    AddPreciseEstimate(clean, PreciseSpeed(e, 0, 44100, 1000, AnalysisResult{}), 0);
    EXPECT_EQ(clean.frames[0].label, "");
}

// Marks found with one threshold and skip are stale under others, and fresh again when the
// settings come back; a note of a failed run likewise. Nothing found is never stale.
TEST(ShotMarks, WhatWasFoundIsStaleUnderOtherSettings) {
    const WaveHeader h = Header(44100, 16);
    ShotMarks m = MarksFor(h, 5, 100);
    EXPECT_FALSE(m.Stale());
    ChangeSettings(m, h, 20, 100);
    EXPECT_FALSE(m.Stale()) << "nothing found yet";
    m = MarksFor(h, 5, 100);
    AddMeasurement(m, MeasureSpeed(4410, 4542, 44100, 1000));
    ChangeSettings(m, h, 20, 100);
    EXPECT_TRUE(m.Stale());
    EXPECT_EQ(m.threshold, DetectionThreshold(20, false));
    EXPECT_EQ(m.frames.size(), 2u) << "the marks stay, greyed";
    ASSERT_TRUE(m.interval);
    ChangeSettings(m, h, 5, 0);
    EXPECT_TRUE(m.Stale()) << "a changed skip too";
    EXPECT_EQ(m.skipFrames, 0u);
    ChangeSettings(m, h, 5, 100);
    EXPECT_FALSE(m.Stale());

    ShotMarks failed = MarksFor(h, 50, 100);
    AddNote(failed, "Can't found peak in wave channel");
    ChangeSettings(failed, h, 12, 100);
    EXPECT_TRUE(failed.Stale());
    EXPECT_EQ(failed.note, "Can't found peak in wave channel");
}

TEST(ShotMarks, TheCaptionTellsWhatIsKnownInOneLine) {
    const char* zone = std::getenv("TZ");
    const std::string before = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    CaptionFacts f;
    f.time = 1798637112; // 2026-12-30 13:25:12 UTC
    f.shot = 12;
    f.distanceMm = 1000;
    f.speedText = "334.09 m/s";
    f.preciseText = "334.10 \u00b1 0.05 m/s";
    EXPECT_EQ(ShotCaption(f), "30.12.2026 13:25:12 \u00b7 shot 12 \u00b7 1000 mm \u00b7 334.09 m/s "
                              "\u00b7 precise 334.10 \u00b1 0.05 m/s");
    f.shot.reset();
    f.preciseText.clear();
    f.fileTitle = "shot";
    EXPECT_EQ(ShotCaption(f), "30.12.2026 13:25:12 \u00b7 shot \u00b7 1000 mm \u00b7 334.09 m/s");
    EXPECT_EQ(ShotCaption(CaptionFacts{}), "");
    if (zone)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The analysis' texts end in m/s as files keep them; the shot view shows them with the unit of
// the interface's language. A stand-in translator gives the unit only.
TEST(ShotMarks, TheShotViewShowsTheSpeedsInTheUnitOfTheLanguage) {
    InstallTranslator([](const char* context, const char* source) -> std::string {
        return std::string(context) == "StringTable" && std::string(source) == "m/s"
                   ? "\u043c/\u0441"
                   : std::string();
    });
    const AnalysisResult r = MeasureSpeed(4410, 4542, 44100, 1000);
    ShotMarks m = MarksFor(Header(44100, 16), 5, 100);
    AddMeasurement(m, r);
    DelayEstimate e;
    e.found = true;
    e.delay = 132.4;
    e.error = 0.1;
    const PreciseResult p = PreciseSpeed(e, 0, 44100, 1000, r);
    AddPreciseEstimate(m, p, 0);
    CaptionFacts f;
    f.speedText = r.speedText;
    f.preciseText = p.speedText;
    const std::string caption = ShotCaption(f);
    InstallTranslator({});

    EXPECT_EQ(r.speedText, "334.09 m/s");
    ASSERT_TRUE(m.interval);
    EXPECT_EQ(m.interval->label, "Flight time 2.993 ms, 334.09 \u043c/\u0441");
    ASSERT_EQ(m.frames.size(), 4u);
    EXPECT_EQ(m.frames[3].label, p.speedText.substr(0, p.speedText.size() - 3) + "\u043c/\u0441");
    EXPECT_EQ(caption, "334.09 \u043c/\u0441 \u00b7 precise " +
                           p.speedText.substr(0, p.speedText.size() - 3) + "\u043c/\u0441");
    EXPECT_EQ(caption.find("m/s"), std::string::npos) << caption;
}

} // namespace
} // namespace tarvik
