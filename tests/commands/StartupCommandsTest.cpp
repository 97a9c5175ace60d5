/*
 * Runs InitializeMeter on prepared settings and files and checks what the window and the history
 * hold afterwards. Each test sets up the settings, the store or the ".desc" archive beside it
 * first, since start-up reads them during that one call. A missing store is created silently,
 * while an unreadable archive or store gives one warning and start-up goes on.
 */
#include "tests/commands/CommandsFixture.h"

#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik::test {
namespace {

const std::string kRecord("\xf4\x80\x60\x39\x66\xe6\xf6\x42", 8); // 03.07.2000 12:03, 123.45

class StartupCommands : public CommandsTest {};

TEST_F(StartupCommands, DisablesTheWaveCommandsAndShowsTheStoredSettings) {
    store.values = {{"Distance", 50}, {"BaseModel", 99}};
    InitializeMeter(ctx, store);
    for (int command : {ID_SAVE_WAVE, ID_EXPORT_WAVE, ID_SAVE_RESULTS, ID_ANALYZE})
        EXPECT_FALSE(window.IsCommandEnabled(command)) << command;
    // No entry at all means start-up never touched the load command, which is different from
    // having enabled it.
    EXPECT_EQ(window.commandEnabled.count(ID_LOAD_WAVE), 0u);
    EXPECT_FALSE(window.IsEnabled(IDC_CALIBRATE));
    EXPECT_EQ(window.title, "Tarvik\u00ae: Bullets speed meter. v.0.95b. (none)");
    EXPECT_EQ(ctx.state.settings.Distance, 50u);
    EXPECT_EQ(window.panel.distance, "50");
    EXPECT_EQ(window.panel.baseModel, -1); // out of the list: no selection
    // No store yet: an empty one is made without a word.
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(ctx.history.StorePath(), StorePath());
    EXPECT_TRUE(FileExists(StorePath()));
    EXPECT_TRUE(window.listEntries.empty());
}

TEST_F(StartupCommands, RecordsBecomeEntriesWithArchiveDescriptions) {
    // The store is bare records end to end, so two copies of kRecord make two entries.
    WriteBytes(StorePath(), kRecord + kRecord);
    WriteBytes(StorePath() + ".desc", std::string("\x01\x00\x03one", 6));
    InitializeMeter(ctx, store);
    EXPECT_EQ(window.listEntries,
              (std::vector<std::string>{"03.07.2000 12:03 - 123.45", "03.07.2000 12:03 - 123.45"}));
    // An archive shorter than the store is accepted as it is: one description for two records,
    // with no padding and no warning.
    EXPECT_EQ(ctx.history.Descriptions(), std::vector<std::string>{"one"});
}

TEST_F(StartupCommands, CorruptArchiveWarnsOnceAndIsKept) {
    const std::string corrupt("\x05\x00\x03on", 5); // five strings claimed, one cut short
    WriteBytes(StorePath(), kRecord + kRecord + kRecord);
    WriteBytes(StorePath() + ".desc", corrupt);
    InitializeMeter(ctx, store);
    EXPECT_EQ(window.boxes, (std::vector<ShownBox>{{IDS_CANT_READ_DESC, MessageKind::Warning}}));
    // Nothing is kept of the damaged archive, not even the string that was cut short; each of the
    // three records gets an empty description.
    EXPECT_EQ(ctx.history.Descriptions(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(window.listEntries.size(), 3u);
    EXPECT_EQ(ReadBytes(StorePath() + ".desc"), corrupt);
}

TEST_F(StartupCommands, UnopenableStoreWarnsAndLeavesTheHistoryEmpty) {
    std::filesystem::create_directory(StorePath()); // a folder cannot be read as the store
    // This archive is sound, so the empty descriptions below show that it is not used without its
    // store.
    WriteBytes(StorePath() + ".desc", std::string("\x01\x00\x03one", 6));
    InitializeMeter(ctx, store);
    EXPECT_EQ(window.boxes, (std::vector<ShownBox>{{IDS_CANT_OPEN_STORE, MessageKind::Warning}}));
    // An empty path marks the store as not opened; a later delete is refused with
    // IDS_CANT_OPEN_STORE because of it.
    EXPECT_EQ(ctx.history.StorePath(), "");
    EXPECT_TRUE(ctx.history.Descriptions().empty());
    EXPECT_TRUE(window.listEntries.empty());
}

} // namespace
} // namespace tarvik::test
