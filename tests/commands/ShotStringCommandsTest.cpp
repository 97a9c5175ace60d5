// The shot-string commands on the recorder window: deleting asks once and keeps list, store and
// descriptions in step or changes nothing; the export writes the CSV or says why not; the
// selection helpers; the string the statistics are given; the pellet settings in their group.
#include "tests/commands/CommandsFixture.h"

#include "commands/ShotStringCommands.h"
#include "history/HistoryFiles.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvik::test {
namespace {

using Descriptions = std::vector<std::string>;

class ShotStringCommands : public CommandsTest {
protected:
    // A store of `speeds`, one a minute, with an archive naming each entry, loaded as at
    // start-up.
    void StartWith(std::initializer_list<float> speeds) {
        // The records and the archive are built in the same order, so entry i is described as
        // "shot i". `clock` stays where the last entry left it, so whatever a test adds afterwards
        // is later than all of these.
        std::vector<ResultRecord> records;
        Descriptions names;
        for (float speed : speeds) {
            records.push_back({static_cast<std::uint32_t>(clock), speed});
            names.push_back("shot " + std::to_string(names.size()));
            clock += 60;
        }
        // Both files must be on disk before LoadResultsStore, which takes records and descriptions
        // from them in one go.
        ASSERT_TRUE(WriteBytes(StorePath(), EncodeStore(records)));
        ASSERT_TRUE(WriteBytes(StorePath() + ".desc", EncodeDescriptions(names)));
        ctx.storeName = StorePath();
        LoadResultsStore(ctx);
        ASSERT_EQ(window.ListCount(), static_cast<int>(records.size()));
    }
    // Reads the file again instead of asking ctx.history, so a test sees what was really written
    // and not just what memory holds.
    std::vector<float> StoredSpeeds() const {
        std::vector<float> speeds;
        for (const ResultRecord& r : LoadHistory(StorePath(), StoreOpen::ReadOnly).store.records)
            speeds.push_back(r.speed);
        return speeds;
    }
};

TEST_F(ShotStringCommands, DeleteAsksOnceThenRemovesFromListStoreAndDescriptions) {
    StartWith({100.f, 200.f, 300.f, 400.f});
    // Indexes count from 0: entries 1 and 3 are 200 and 400, which leaves 100 and 300 with "shot
    // 0" and "shot 2". The two picks are not neighbours, so a delete that let the indexes shift
    // after the first removal would take the wrong entry.
    window.Select({1, 3});
    // The answer has to be queued first, because the question is asked and answered inside
    // OnDeleteEntries.
    window.boxAnswers = {BoxAnswer::Yes};
    OnDeleteEntries(ctx);
    EXPECT_EQ(window.boxes,
              (std::vector<ShownBox>{{IDS_DELETE_QUESTION, MessageKind::Information}}));
    EXPECT_EQ(window.boxTexts,
              (std::vector<std::string>{"Delete 2 of the 4 entries from the history?"}));
    EXPECT_EQ(window.listEntries.size(), 2u);
    // Row 1 used to be row 2. Comparing it with the text of the record now at index 1 shows that
    // list and history closed the gap alike.
    EXPECT_EQ(window.ListText(1), EntryText(ctx.history.Records()[1]));
    EXPECT_EQ(ctx.history.Descriptions(), (Descriptions{"shot 0", "shot 2"}));
    EXPECT_EQ(StoredSpeeds(), (std::vector<float>{100.f, 300.f}));
    EXPECT_EQ(LoadHistory(StorePath()).descriptions, (Descriptions{"shot 0", "shot 2"}));
    EXPECT_EQ(window.waitDepth, 0);
    EXPECT_EQ(window.status, "") << "nothing is selected any more";
}

TEST_F(ShotStringCommands, ANoOrNoSelectionDeletesNothing) {
    StartWith({100.f, 200.f});
    // The whole file is kept as bytes, so a store rewritten with other contents or in another
    // order would show too.
    const std::string before = ReadBytes(StorePath());
    OnDeleteEntries(ctx);
    EXPECT_TRUE(window.boxes.empty()) << "nothing selected: no question";
    window.Select({0});
    window.boxAnswers = {BoxAnswer::No};
    OnDeleteEntries(ctx);
    EXPECT_EQ(window.listEntries.size(), 2u);
    EXPECT_EQ(ReadBytes(StorePath()), before);
}

TEST_F(ShotStringCommands, ARefusedDeleteSaysWhyAndChangesNothing) {
    // `prepare` spoils one thing after a good start, and `message` is the reason the user must
    // then be given.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::uint32_t message;
    };
    const std::vector<Case> cases{
        {"the archive was unreadable at start-up", [&] { ctx.history.SetArchiveReadable(false); },
         IDS_CANT_DELETE_ARCHIVE},
        {"another copy rewrote the store",
         [&] {
             // One record that is not among the two loaded, so the file no longer matches what the
             // history holds in memory.
             ASSERT_TRUE(WriteBytes(StorePath(), EncodeStore({{1u, 1.f}})));
         },
         IDS_CANT_DELETE_CHANGED},
        {"the store was not opened at start-up", [&] { ctx.history.SetStorePath(""); },
         IDS_CANT_OPEN_STORE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left behind: the first one turns the archive flag off, and
        // the boxes in the window would otherwise add to the count of two expected below.
        ctx.history.Replace({}, {});
        ctx.history.SetArchiveReadable(true);
        window = RecorderWindow();
        StartWith({100.f, 200.f});
        c.prepare();
        // Taken after prepare(), since the second case rewrites the store itself. A copy made
        // earlier would differ from the file even when the delete leaves it alone.
        const std::string store = ReadBytes(StorePath());
        const std::string archive = ReadBytes(StorePath() + ".desc");
        window.Select({0});
        window.boxAnswers = {BoxAnswer::Yes};
        OnDeleteEntries(ctx);
        // The first box is the question and the second the refusal, so the reason comes only after
        // the user has said yes.
        ASSERT_EQ(window.boxes.size(), 2u);
        EXPECT_EQ(window.boxes[1], (ShownBox{c.message, MessageKind::Error}));
        EXPECT_EQ(window.listEntries.size(), 2u);
        EXPECT_EQ(ctx.history.Records().size(), 2u);
        EXPECT_EQ(ReadBytes(StorePath()), store);
        EXPECT_EQ(ReadBytes(StorePath() + ".desc"), archive);
    }
}

TEST_F(ShotStringCommands, AnArchiveUnreadableAtStartUpIsNeverRewrittenByADelete) {
    ASSERT_TRUE(WriteBytes(StorePath(), EncodeStore({{1u, 100.f}, {2u, 200.f}})));
    // By the layout the start-up tests use, this claims two strings, the first nine bytes long,
    // and then ends. The length 3 must be given, as the zero byte would otherwise end the string
    // after one character.
    const std::string broken("\x02\x00\x09", 3);
    ASSERT_TRUE(WriteBytes(StorePath() + ".desc", broken));
    ctx.storeName = StorePath();
    LoadResultsStore(ctx);
    // Here loading itself finds the archive unreadable; the table of refusals above sets the flag
    // by hand.
    EXPECT_FALSE(ctx.history.ArchiveReadable());
    window.Select({0});
    window.boxAnswers = {BoxAnswer::Yes};
    OnDeleteEntries(ctx);
    // Only the last box matters here, whatever start-up and the question showed before it.
    EXPECT_EQ(window.boxes.back(), (ShownBox{IDS_CANT_DELETE_ARCHIVE, MessageKind::Error}));
    EXPECT_EQ(ReadBytes(StorePath() + ".desc"), broken);
    EXPECT_EQ(StoredSpeeds().size(), 2u);
}

TEST_F(ShotStringCommands, ExportWritesTheCsvWithEnergiesForASetWeight) {
    StartWith({250.f});
    ctx.pellet = PelletWeight{0.547, MassUnit::Grams};
    window.ChooseFile(Path("string.csv"));
    OnExportHistory(ctx);
    ASSERT_EQ(window.fileRequests.size(), 1u);
    EXPECT_TRUE(window.fileRequests[0].save);
    EXPECT_EQ(window.fileRequests[0].defaultExt, "csv");
    EXPECT_EQ(window.fileRequests[0].kind, "ExportHistory") << "a folder of its own";
    // The energy is half the mass times the speed squared: 0.5 * 0.000547 kg * 250 * 250 = 17.094
    // J, or 12.608 ft-lbf. The speed in feet is 250 / 0.3048 = 820.210. Lines end in CR LF, the
    // last one too.
    EXPECT_EQ(ReadBytes(Path("string.csv")),
              "index,time,speed_mps,speed_fps,description,energy_j,energy_ftlbf\r\n"
              "0,2000-07-03T12:03:00+00:00,250,820.210,shot 0,17.094,12.608\r\n");
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.waitDepth, 0);
}

TEST_F(ShotStringCommands, AnExportThatCannotBeWrittenSaysSo) {
    StartWith({250.f});
    window.CancelDialog();
    OnExportHistory(ctx);
    EXPECT_TRUE(window.boxes.empty()) << "a cancelled dialog is no failure";
    // The folder does not exist, so the file cannot be created there. The cancelled dialog before
    // it left no box, so the one box expected below comes from this try.
    window.ChooseFile(Path("no-such-folder/string.csv"));
    OnExportHistory(ctx);
    EXPECT_EQ(window.boxes, (std::vector<ShownBox>{{IDS_CANT_EXPORT_HISTORY, MessageKind::Error}}));
}

TEST_F(ShotStringCommands, SelectTodayAndTheLastTen) {
    // Two shots the day before, three today (UTC): 2000-07-02 and 2000-07-03.
    clock = 962625780 - 86400;
    StartWith({1.f, 2.f});
    // 12:03 UTC on 3 July 2000; the two shots already loaded were made a day earlier, at 12:03 and
    // 12:04.
    clock = 962625780;
    for (float speed : {3.f, 4.f, 5.f}) {
        AddResultEntry(ctx, static_cast<std::uint32_t>(clock), speed);
        clock += 60;
    }
    // An hour after the first of today's shots, still on the same UTC day, so entries 2 to 4 count
    // as today and 0 and 1 do not.
    ctx.now = [] { return std::int64_t{962625780 + 3600}; };
    OnSelectToday(ctx);
    EXPECT_EQ(window.SelectedIndexes(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(window.current, 4);
    // Ten more make 15 entries, indexes 0 to 14, so the last ten start at 5 and leave out the
    // three picked as today's.
    for (int i = 0; i < 10; ++i)
        AddResultEntry(ctx, static_cast<std::uint32_t>(clock), 6.f + static_cast<float>(i));
    OnSelectLast(ctx);
    EXPECT_EQ(window.SelectedIndexes(), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // The first 15 characters are the label and the count of selected entries; the mean after them
    // is not compared.
    EXPECT_EQ(window.status.substr(0, 15), "Mean speed [10]") << "the status line follows";
}

TEST_F(ShotStringCommands, TheStatisticsTakeTheSelectionOfTwoOrMoreElseEveryEntry) {
    // Quarters and halves are exact in a float, so the speeds can be compared for equality.
    StartWith({100.25f, 200.5f, 300.75f});
    EXPECT_EQ(StatisticsSpeeds(ctx), (std::vector<float>{100.25f, 200.5f, 300.75f}));
    // One selected entry is treated like none: all three speeds are still returned.
    window.Select({2});
    EXPECT_EQ(StatisticsSpeeds(ctx), (std::vector<float>{100.25f, 200.5f, 300.75f}));
    window.Select({0, 2});
    EXPECT_EQ(StatisticsSpeeds(ctx), (std::vector<float>{100.25f, 300.75f}))
        << "the stored floats, in list order";
}

TEST_F(ShotStringCommands, PelletSettingsLiveInTheirOwnGroup) {
    ctx.pellet = PelletWeight{8.44, MassUnit::Grains};
    ctx.energyLimit = 16.27;
    WritePelletSettings(store, ctx);
    // The store holds whole numbers, so weight and limit go in as thousandths: 8.44 becomes 8440
    // and 16.27 becomes 16270. The unit is a number as well, 1 for grains.
    EXPECT_EQ(store.values["Pellet/Weight"], 8440);
    EXPECT_EQ(store.values["Pellet/Unit"], 1);
    EXPECT_EQ(store.values["Pellet/Limit"], 16270);
    MeterContext other{window};
    ReadPelletSettings(store, other);
    EXPECT_EQ(other.pellet, ctx.pellet);
    EXPECT_DOUBLE_EQ(*other.energyLimit, 16.27);
    // None stored: no weight, no limit; and the seven values at the top level are untouched.
    MapSettingsStore empty;
    // `other` still holds the weight and limit read above, so reading an empty store has to clear
    // them and not merely leave them alone.
    ReadPelletSettings(empty, other);
    EXPECT_FALSE(other.pellet);
    EXPECT_FALSE(other.energyLimit);
    // rfind with position 0 can match only at the start of the name, so this holds every written
    // key to the "Pellet/" prefix.
    for (const auto& [name, value] : store.values)
        EXPECT_EQ(name.rfind("Pellet/", 0), 0u) << name;
}

} // namespace
} // namespace tarvik::test
