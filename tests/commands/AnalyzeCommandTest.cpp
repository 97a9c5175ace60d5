/*
 * Runs OnAnalyze on a wave with two known impulses and checks what reaches the window, the shot
 * history and the store file. The test window keeps the latest value of each control and also a
 * log of calls in order, so the tests can check both the outcome and its sequence. A successful
 * run reads the panel, shows the results, adds a history entry and a record, and then enables
 * saving. The other tests break off that path at a refused setting, a failed measurement or a
 * store that can't be opened, and check how much has happened by then.
 */
#include "tests/commands/CommandsFixture.h"

#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik::test {
namespace {

class AnalyzeCommand : public CommandsTest {
protected:
    // The store path is set here directly. A test that needs a history without a store replaces it
    // with an empty path before it runs the command.
    void SetUp() override {
        // 44100 Hz, impulses at frames 4410 and 4542, Distance 1000: 334.09 m/s.
        LoadState(16, 44100, TwoImpulses(8820, 4410, 4542));
        ctx.history.SetStorePath(StorePath());
    }

    // Gives the position of the first matching line. A line that was not logged gives the log's
    // size, which is beyond each real position, so an EXPECT_LT with it on the left fails.
    std::size_t LogIndex(const std::string& line) const {
        return static_cast<std::size_t>(std::find(window.log.begin(), window.log.end(), line) -
                                        window.log.begin());
    }
};

TEST_F(AnalyzeCommand, SuccessShowsTheResultsAndRecordsThem) {
    OnAnalyze(ctx);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.texts[IDC_TIME1], "0.10000");
    EXPECT_EQ(window.texts[IDC_TIME2], "0.10299");
    EXPECT_EQ(window.texts[IDC_SPEED], "334.09 m/s");
    EXPECT_EQ(window.tooltips[IDC_SPEED], "334.09 \u00b1 5.06 m/s");
    EXPECT_EQ(window.texts[IDC_TERR], "0.000023");
    EXPECT_EQ(window.tooltips[IDC_TERR], "0.76 %");
    EXPECT_EQ(window.texts[IDC_SERR], "5.06");
    EXPECT_EQ(window.tooltips[IDC_SERR], "1.52 %");

    EXPECT_EQ(window.listEntries, std::vector<std::string>{"03.07.2000 12:03 - 334.09"});
    EXPECT_EQ(ctx.history.Descriptions(), std::vector<std::string>{""});
    const std::string record = ReadBytes(StorePath());
    // A run adds one record of eight bytes. This must be an ASSERT, since the contents mean
    // nothing if the length is wrong.
    ASSERT_EQ(record.size(), 8u);
    EXPECT_EQ(record.substr(0, 4), std::string("\xf4\x80\x60\x39", 4));

    // Model 1, "Izh-60 ~ 120 m/s": 278 %, the measured bar full, the reference shorter.
    EXPECT_EQ(window.texts[IDC_MODEL_NAME], "Izh-60 ~ 120 m/s");
    EXPECT_EQ(window.texts[IDC_METER], "278% -  334 m/s");
    EXPECT_TRUE(window.IsControlVisible(IDC_REFERENCE_BAR));
    EXPECT_TRUE(window.IsControlVisible(IDC_MEASURED_BAR));
    // Sizes are width and height. The faster value fills the 150 and the other is scaled to it:
    // 150 * 120 / 334.09 = 53.9, cut to 53.
    EXPECT_EQ(window.sizes[IDC_REFERENCE_BAR], std::make_pair(53, 13));
    EXPECT_EQ(window.sizes[IDC_MEASURED_BAR], std::make_pair(150, 13));
    EXPECT_EQ(window.tooltips[IDC_REFERENCE_BAR], "100%");
    EXPECT_EQ(window.tooltips[IDC_MEASURED_BAR], "278%");

    EXPECT_EQ(window.status, "Step 3: you can save results ...");
    EXPECT_EQ(window.progress, 0);
    EXPECT_TRUE(window.IsCommandEnabled(ID_SAVE_RESULTS, false));
    // The settings are read first; the bar goes to 0 before "Save results" is enabled.
    EXPECT_EQ(window.log.front(), "update 1");
    // The measurement has reached its full progress before the entry appears in the list.
    EXPECT_LT(LogIndex("progress 100"), LogIndex("list 03.07.2000 12:03 - 334.09"));
    EXPECT_LT(LogIndex("status Step 3: you can save results ..."), LogIndex("progress 0"));
    EXPECT_LT(LogIndex("progress 0"), LogIndex("command 32776 on"));
}

TEST_F(AnalyzeCommand, BarsKeepTheHeightTheReferenceBarHad) {
    // Only the height of 7 should survive the run. The width is set anew from the result, and the
    // measured bar takes over the same height.
    window.sizes[IDC_REFERENCE_BAR] = {150, 7};
    // Without a nominal speed there is nothing to compare with: the meter shows 0%, the reference
    // bar takes the full 150 and the measured bar shrinks to 0.
    window.panel.baseModel = 0; // "Izh-38S": no nominal speed
    OnAnalyze(ctx);
    EXPECT_EQ(window.texts[IDC_METER], "0% -  334 m/s");
    EXPECT_EQ(window.sizes[IDC_REFERENCE_BAR], std::make_pair(150, 7));
    EXPECT_EQ(window.sizes[IDC_MEASURED_BAR], std::make_pair(0, 7));
    EXPECT_EQ(window.tooltips[IDC_MEASURED_BAR], "0%");
}

TEST_F(AnalyzeCommand, TwiceAddsTwoEntriesAndTwoRecords) {
    OnAnalyze(ctx);
    // Moves the test's clock on by one minute, so the second entry reads 12:04 where the first
    // reads 12:03.
    clock += 60;
    OnAnalyze(ctx);
    EXPECT_EQ(window.listEntries,
              (std::vector<std::string>{"03.07.2000 12:03 - 334.09", "03.07.2000 12:04 - 334.09"}));
    EXPECT_EQ(ctx.history.Descriptions(), (std::vector<std::string>{"", ""}));
    const std::string store = ReadBytes(StorePath());
    ASSERT_EQ(store.size(), 16u);
    // The second half of a record does not depend on the clock: the same wave measured a minute
    // later stores the same four bytes.
    EXPECT_EQ(store.substr(4, 4), store.substr(12, 4));
}

// A store that can't be opened costs only the record on disk. The entry stays in the list and in
// the history, the results stay on display, and the warning is the last thing logged.
TEST_F(AnalyzeCommand, UnopenableStoreWarnsAfterTheEntryIsShown) {
    ctx.history.SetStorePath(""); // the store was not opened at start-up
    OnAnalyze(ctx);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0], (ShownBox{IDS_CANT_OPEN_STORE, MessageKind::Warning}));
    EXPECT_EQ(window.listEntries.size(), 1u);
    EXPECT_EQ(ctx.history.Descriptions().size(), 1u);
    EXPECT_EQ(window.log.back(), "box 32785");
    EXPECT_EQ(window.status, "Step 3: you can save results ...");
    EXPECT_EQ(window.texts[IDC_SPEED], "334.09 m/s");
}

// A failed measurement shows one box, clears the status and sets the bar to 0. Result texts,
// tooltips, list, history and store must stay as the run before left them.
TEST_F(AnalyzeCommand, FailuresLeaveThePreviousResults) {
    const struct {
        const char* what;
        // 35280 zero bytes are 8820 stereo frames of 16 bits, as long as the wave with impulses.
        // In the second case both impulses fall on frame 5000, so there is no time between them.
        std::string samples;
        ShownBox box;
    } cases[] = {
        {"no peak", std::string(35280, '\0'), {IDS_NO_PEAK, MessageKind::Warning}},
        {"equal peaks", TwoImpulses(8820, 5000, 5000), {IDS_PEAKS_EQUAL, MessageKind::Error}},
    };
    OnAnalyze(ctx); // a result on display
    // These are copies, taken before the failing runs, so the comparisons below are not made
    // against the live maps.
    const auto texts = window.texts;
    const auto tooltips = window.tooltips;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadState(16, 44100, c.samples);
        // Removes the box of the case before, so that the count of one belongs to this run.
        window.boxes.clear();
        OnAnalyze(ctx);
        ASSERT_EQ(window.boxes.size(), 1u);
        EXPECT_EQ(window.boxes[0], c.box);
        EXPECT_EQ(window.status, "");
        EXPECT_EQ(window.progress, 0);
        EXPECT_EQ(window.texts, texts);
        EXPECT_EQ(window.tooltips, tooltips);
        EXPECT_EQ(window.listEntries.size(), 1u);
        EXPECT_EQ(ctx.history.Descriptions().size(), 1u);
        EXPECT_EQ(ReadBytes(StorePath()).size(), 8u);
    }
}

// A value the panel refuses has been shown to the user; no result may come of it.
TEST_F(AnalyzeCommand, ARefusedValueStopsItBeforeAnythingIsMeasuredOrStored) {
    const struct {
        const char* what;
        // A pointer to the member lets one loop spoil a different field of the panel in each case.
        std::string PanelValues::*field;
        const char* text;
    } cases[] = {
        {"distance out of range", &PanelValues::distance, "50"},
        {"distance not a number", &PanelValues::distance, ""},
        {"noise out of range", &PanelValues::noise, "101"},
        {"time-out out of range", &PanelValues::timeOut, "70000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from valid settings, so that the one field changed next is the only
        // reason for the refusal.
        window.panel = ShowSettings(MeterSettings{});
        window.panel.*c.field = c.text;
        window.log.clear();
        OnAnalyze(ctx);
        // The attempt to read the panel is the only call the window sees. The checks after it hold
        // across the cases because a refused run leaves nothing behind.
        EXPECT_EQ(window.log, std::vector<std::string>{"update 1"});
        EXPECT_TRUE(window.texts.empty());
        EXPECT_TRUE(window.listEntries.empty());
        EXPECT_TRUE(ctx.history.Descriptions().empty());
        EXPECT_FALSE(FileExists(StorePath()));
        EXPECT_FALSE(window.IsCommandEnabled(ID_SAVE_RESULTS, false));
        EXPECT_EQ(window.status, "Step 1: press Load or Record ...");
    }
    // Corrected, the same wave measures.
    window.panel = ShowSettings(MeterSettings{});
    OnAnalyze(ctx);
    EXPECT_EQ(window.texts[IDC_SPEED], "334.09 m/s");
    EXPECT_EQ(ReadBytes(StorePath()).size(), 8u);
}

// The shot view learns of each run, measured or not, after its outcome is on display.
TEST_F(AnalyzeCommand, EachRunIsToldToItsListenerAfterItIsShown) {
    std::vector<AnalysisResult> told;
    // The listener writes to told, which is declared before it and therefore destroyed after it.
    const Subscription listener = ctx.wave.Notices().Subscribe([&](const WaveNotice& notice) {
        if (notice.kind != WaveNotice::Kind::Analysed)
            return;
        // The analysis must already be stored when the notice goes out, as the listener reads it
        // from there.
        const AnalysisResult& r = ctx.wave.LastAnalysis()->shot.threshold;
        told.push_back(r);
        // Checked inside the callback, because afterwards the order could no longer be seen. The
        // first run shows no box, so a box found here during the second run is its own.
        EXPECT_TRUE(r.message ? !window.boxes.empty() : window.status.starts_with("Step 3"));
    });
    OnAnalyze(ctx);
    LoadState(16, 44100, std::string(35280, '\0'));
    OnAnalyze(ctx);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_FALSE(told[0].message);
    // These are frame numbers, the same 4410 and 4542 that SetUp put into the wave.
    EXPECT_EQ(told[0].i1, 4410u);
    EXPECT_EQ(told[0].i2, 4542u);
    ASSERT_TRUE(told[1].message);
    EXPECT_EQ(told[1].message->id, IDS_NO_PEAK);
}

} // namespace
} // namespace tarvik::test
