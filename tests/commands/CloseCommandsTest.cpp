/*
 * Checks the two ways out of the window, OnClose and OnCancel, against a history store with three
 * records. Both first save the descriptions to the archive file and, if that fails, ask whether to
 * leave anyway; a No stops there with the wave still loaded. OnClose then reads the panel and
 * writes the settings, while OnCancel skips that step. Both release the wave at the end.
 */
#include "tests/commands/CommandsFixture.h"

#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik::test {
namespace {

class CloseCommands : public CommandsTest {
protected:
    void SetUp() override {
        // Three records, no archive: three empty descriptions.
        std::string records;
        for (int i = 0; i < 3; ++i)
            records += std::string("\xf4\x80\x60\x39\x66\xe6\xf6\x42", 8);
        // The records must be on disk before InitializeMeter runs, as the history takes its three
        // entries from this file.
        WriteBytes(StorePath(), records);
        InitializeMeter(ctx, store);
        LoadState(16, 44100, std::string(400, '\0'));
        // Differs from the default distance, so a written 2500 proves that the panel was read at
        // closing.
        window.panel.distance = "2500";
        window.log.clear();
    }
    std::string ArchiveFile() const { return StorePath() + ".desc"; }
    // An archive that cannot be replaced: a folder stands where it would go.
    void BlockArchive() { std::filesystem::create_directory(ArchiveFile()); }
};

// Compared as a whole, so the order of the writes counts as well as their values.
const std::vector<std::pair<std::string, int>> kWritten{
    {"Distance", 2500}, {"Noise", 5},       {"Skip", 100},   {"Bits", 0},
    {"Rate", 0},        {"TimeOut", 30000}, {"BaseModel", 1}};

TEST_F(CloseCommands, CloseWritesArchiveThenSettingsThenReleasesTheWave) {
    EXPECT_TRUE(OnClose(ctx, store));
    // The archive is a two-byte count, low byte first, and then a length byte and the text for
    // each description. Three empty ones give 3, 0 and three zero lengths. The explicit size is
    // needed because the literal contains zero bytes.
    EXPECT_EQ(ReadBytes(ArchiveFile()), std::string("\x03\x00\x00\x00\x00", 5));
    EXPECT_EQ(window.log, std::vector<std::string>{"update 1"});
    EXPECT_EQ(store.writes, kWritten);
    EXPECT_FALSE(ctx.state.HasWave());
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(CloseCommands, UnwritableArchiveAsksAndYesClosesAnyway) {
    BlockArchive();
    window.boxAnswers.push_back(BoxAnswer::Yes);
    EXPECT_TRUE(OnClose(ctx, store));
    EXPECT_EQ(window.boxes,
              (std::vector<ShownBox>{{IDS_CANT_SAVE_DESC, MessageKind::Information}}));
    EXPECT_EQ(store.writes, kWritten);
    EXPECT_FALSE(ctx.state.HasWave());
}

TEST_F(CloseCommands, NoKeepsTheWindowWithNothingElseDone) {
    BlockArchive();
    window.boxAnswers.push_back(BoxAnswer::No);
    EXPECT_FALSE(OnClose(ctx, store));
    // The question is the only entry: the panel is not read until the archive is settled.
    EXPECT_EQ(window.log, std::vector<std::string>{"box 32819"});
    EXPECT_TRUE(store.writes.empty());
    EXPECT_TRUE(ctx.state.HasWave());
    EXPECT_EQ(ctx.state.DataLength(), 400u);
    EXPECT_EQ(ctx.history.Descriptions().size(), 3u);

    // A later close tries again.
    std::filesystem::remove(ArchiveFile());
    EXPECT_TRUE(OnClose(ctx, store));
    EXPECT_EQ(store.writes, kWritten);
}

// Escape keeps the descriptions typed in the run, as a close does, and leaves the settings
// as stored: the way out without keeping changed settings.
TEST_F(CloseCommands, EscapeWritesTheArchiveButNotTheSettingsAndReleasesTheWave) {
    ctx.history.SetDescription(0, "kept at Escape");
    EXPECT_TRUE(OnCancel(ctx));
    // The same layout with one text: 0x0e is 14, the length of "kept at Escape", so the file has 2
    // + 1 + 14 + 2 = 19 bytes.
    EXPECT_EQ(ReadBytes(ArchiveFile()), std::string("\x03\x00\x0ekept at Escape\x00\x00", 19));
    EXPECT_TRUE(store.writes.empty());
    EXPECT_TRUE(window.log.empty()); // the panel is not even read
    EXPECT_FALSE(ctx.state.HasWave());
}

TEST_F(CloseCommands, EscapeWithAnUnwritableArchiveAsksAsTheCloseDoes) {
    const struct {
        BoxAnswer answer;
        bool ends;
    } cases[] = {{BoxAnswer::No, false}, {BoxAnswer::Yes, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ends);
        // On the second pass the folder is already there; create_directory then just returns
        // false.
        BlockArchive();
        window.boxes.clear();
        window.boxAnswers.push_back(c.answer);
        EXPECT_EQ(OnCancel(ctx), c.ends);
        EXPECT_EQ(window.boxes,
                  (std::vector<ShownBox>{{IDS_CANT_SAVE_DESC, MessageKind::Information}}));
        EXPECT_TRUE(store.writes.empty());
        EXPECT_EQ(ctx.state.HasWave(), !c.ends);
        EXPECT_EQ(ctx.history.Descriptions().size(), 3u);
    }
}

TEST_F(CloseCommands, WithoutAStoreNothingIsAskedAndTheWindowCloses) {
    // Without a store path there is no archive to write, so nothing can fail and no question comes
    // up, but the settings are still saved.
    ctx.history.SetStorePath("");
    EXPECT_TRUE(OnClose(ctx, store));
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(store.writes, kWritten);
}

} // namespace
} // namespace tarvik::test
