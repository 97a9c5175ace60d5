/*
 * Drives the results list through selection changes, double clicks and OK, with entries added to a
 * history that keeps speeds and descriptions side by side. A selection change shows the current
 * entry's description in the status line, or the mean speed when several entries are selected. A
 * double click opens the description editor on the current entry, and OK stores its text and hides
 * it again. Tests set the selection in the fake window first and then call the handler, because
 * the handlers read the window's state rather than receive an index.
 */
#include "tests/commands/CommandsFixture.h"

#include "res/ControlIds.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

class ResultsListCommands : public CommandsTest {
protected:
    // Entries as the store would give them, each with its empty description.
    void AddEntries(std::initializer_list<float> speeds) {
        // The clock moves on by 60 after each entry, so no two entries share a time.
        for (float speed : speeds) {
            AddResultEntry(ctx, static_cast<std::uint32_t>(clock), speed);
            clock += 60;
        }
    }
    // Only fills the control, as typing would; nothing reaches the history until OnOK runs.
    void TypeDescription(const std::string& text) { window.texts[IDC_DESCRIPTION] = text; }
};

TEST_F(ResultsListCommands, DescribingAnEntryOfThreeWithoutArchive) {
    // The archive written at close takes its name from this path, with ".desc" added.
    ctx.history.SetStorePath(StorePath());
    AddEntries({100.f, 200.f, 300.f});
    window.Select({1});
    OnResultSelChange(ctx);
    EXPECT_EQ(window.status, "");

    OnResultDblClk(ctx);
    EXPECT_TRUE(window.IsControlVisible(IDC_DESCRIPTION));
    EXPECT_EQ(window.texts[IDC_DESCRIPTION], "");
    EXPECT_EQ(window.editorFocusCalls, 1);

    TypeDescription("Diana pellets");
    OnOK(ctx);
    EXPECT_FALSE(window.IsControlVisible(IDC_DESCRIPTION));
    EXPECT_EQ(ctx.history.Descriptions(), (std::vector<std::string>{"", "Diana pellets", ""}));
    EXPECT_EQ(window.status, "Diana pellets");

    // The next close writes it as string 1 of the archive.
    ASSERT_TRUE(OnClose(ctx, store));
    // The length 18 is given because the literal holds zero bytes: 4 before the text, 13 of text,
    // 1 after it. The literal is split after \x0d because the D of "Diana" is a hex digit and
    // would be read as part of the escape.
    EXPECT_EQ(ReadBytes(StorePath() + ".desc"), std::string("\x03\x00\x00\x0d"
                                                            "Diana pellets\x00",
                                                            18));
}

// 251.26 + 194.61 = 445.87, and half of it is 222.935, right on the rounding edge, so the expected
// 222.93 pins the side it lands on. With 10 added, 455.87 / 3 = 151.957 gives 151.96, which plain
// truncation would not.
TEST_F(ResultsListCommands, MeanOfTheSelectionIsTakenOverTheShownSpeeds) {
    AddEntries({251.26f, 194.61f, 10.f});
    window.Select({0, 1});
    OnResultSelChange(ctx);
    EXPECT_EQ(window.status, "Mean speed [2]: 222.93 m/s");
    window.Select({0, 1, 2});
    OnResultSelChange(ctx);
    EXPECT_EQ(window.status, "Mean speed [3]: 151.96 m/s");
}

TEST_F(ResultsListCommands, EnterWhileTheEditorIsHiddenDoesNothing) {
    AddEntries({100.f});
    window.Select({0});
    window.log.clear();
    OnOK(ctx);
    EXPECT_TRUE(window.log.empty());
    EXPECT_EQ(ctx.history.Descriptions(), std::vector<std::string>{""});
}

// The second double click proves that the editor is filled afresh from the history: it shows
// "second", not the abandoned text.
TEST_F(ResultsListCommands, SelectionChangeWhileEditingDropsTheText) {
    AddEntries({100.f, 200.f});
    ctx.history.SetDescription(1, "second");
    window.Select({0});
    OnResultDblClk(ctx);
    TypeDescription("typed, not kept");
    window.Select({1});
    OnResultSelChange(ctx);
    EXPECT_FALSE(window.IsControlVisible(IDC_DESCRIPTION));
    EXPECT_EQ(ctx.history.Descriptions(), (std::vector<std::string>{"", "second"}));
    EXPECT_EQ(window.status, "second");
    OnResultDblClk(ctx);
    EXPECT_EQ(window.texts[IDC_DESCRIPTION], "second");
}

// Entry 2 has no description at its index once the list is cut to one string. The double click
// then leaves the editor's old text in place, and OK drops the text instead of growing the list.
TEST_F(ResultsListCommands, EntryWithoutADescriptionSlot) {
    AddEntries({100.f, 200.f, 300.f});
    ctx.history.ReplaceDescriptions({"only one"}); // an archive shorter than the store
    window.Select({2});
    OnResultSelChange(ctx);
    EXPECT_EQ(window.status, "");

    TypeDescription("held from before");
    OnResultDblClk(ctx);
    EXPECT_TRUE(window.IsControlVisible(IDC_DESCRIPTION));
    EXPECT_EQ(window.texts[IDC_DESCRIPTION], "held from before");

    OnOK(ctx);
    EXPECT_FALSE(window.IsControlVisible(IDC_DESCRIPTION));
    EXPECT_EQ(ctx.history.Descriptions(), std::vector<std::string>{"only one"});
    EXPECT_EQ(window.status, "");
}

TEST_F(ResultsListCommands, NoCurrentEntryEmptiesTheStatus) {
    window.status = "Step 3: you can save results ...";
    OnResultSelChange(ctx);
    EXPECT_EQ(window.status, "");
}

} // namespace
} // namespace tarvik::test
