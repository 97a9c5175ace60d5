// The history subcommand and analyze --record end to end, on stores and archives written into
// a temporary working folder.
#include "tests/cli/CliFixtures.h"

#include "core/Analysis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

namespace tarvik::cli::test {
namespace {

// Builds one 8-byte store entry: the time, then the bits of the float, both with the low byte
// first whatever the host's order. Record(1, 1.0f) gives 01 00 00 00 00 00 80 3f.
std::string Record(std::uint32_t time, float speed) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &speed, 4);
    std::string bytes(8, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((time >> (8 * i)) & 0xFF);
        bytes[static_cast<std::size_t>(4 + i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// An archive of short 8-bit strings: 16-bit count, then each string with its 1-byte length.
std::string Archive(const std::vector<std::string>& strings) {
    // The braces make a string of two characters, the low and high byte of the count; parentheses
    // would mean a repeated character. With the high byte fixed at zero this holds up to 255
    // strings of up to 255 bytes. Archive({"one"}) is 01 00 03 and the three letters.
    std::string bytes{static_cast<char>(strings.size()), '\0'};
    for (const std::string& s : strings)
        bytes += static_cast<char>(s.size()) + s;
    return bytes;
}

class HistoryCommands : public testing::Test {
protected:
    // Must stay the first member, since the two paths below are built from it during construction.
    TempFolder folder;
    const std::string store = folder / "tarvik.dat";
    const std::string archive = folder / "tarvik.dat.desc";

    // No time zone is passed here, and tests that compare whole lines from this helper expect UTC
    // times. A test about another zone calls RunTool itself.
    ToolRun Run(const std::vector<std::string>& args) { return RunTool(args, folder.Path()); }
    void PutShot() { WriteBytes(folder / "shot.wav", ShotWave()); }
};

TEST_F(HistoryCommands, RecordAppendsOneRecordPerMeasuredFileAsTheWindowDoes) {
    PutShot();
    WriteBytes(folder / "silent.wav", MakeWave(44100, 16, 10000));
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    // The silent file stands between two good ones, so the test also shows that a failure neither
    // stops the run nor leaves an entry: two records of 8 bytes, not three.
    const ToolRun run = Run({"analyze", "--record", "shot.wav", "silent.wav", "shot.wav"});
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_EQ(run.status, 1) << "the silent file failed";
    const std::string bytes = ReadBytes(store);
    ASSERT_EQ(bytes.size(), 16u);
    // The impulses are 132 frames apart, so 1000 mm takes 132 / 44100 s, which is 334.09 m/s. The
    // store is compared with the unrounded float, bit for bit.
    const float speed = MeasureSpeed(4410, 4542, 44100, 1000).speed;
    // Puts each record's time together from its highest byte down. It is only bounded by the two
    // clock readings, because the second may change during the run.
    for (std::size_t at : {0u, 8u}) {
        std::uint32_t time = 0;
        for (int i = 3; i >= 0; --i)
            time =
                (time << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        EXPECT_GE(time, before);
        EXPECT_LE(time, after);
        EXPECT_EQ(bytes.substr(at + 4, 4), Record(0, speed).substr(4)) << at;
    }
    EXPECT_FALSE(std::filesystem::exists(archive)) << "no archive is made where there was none";

    const ToolRun list = Run({"history"});
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find(" - 334.09\n"), std::string::npos) << list.out;
}

// The store grows to three records, so the archive must grow to three slots. An empty slot still
// takes its length byte and raises the count, which keeps descriptions and entries paired by
// position.
TEST_F(HistoryCommands, RecordAddsAnEmptyDescriptionToAnArchiveThatIsThere) {
    PutShot();
    WriteBytes(store, Record(962625780, 1.5f) + Record(962625781, 2.5f));
    WriteBytes(archive, Archive({"first", "second"}));
    const ToolRun run = Run({"analyze", "--record", "shot.wav"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(store).size(), 24u);
    EXPECT_EQ(ReadBytes(archive), Archive({"first", "second", ""}));
}

TEST_F(HistoryCommands, RecordNeverWritesOverAnArchiveItCannotRead) {
    PutShot();
    WriteBytes(store, Record(962625780, 1.5f));
    // Announces five strings and a first one of three bytes, but holds only two. The explicit
    // length keeps the zero byte in the literal, and "ab" stands apart because those letters would
    // otherwise be read as part of the hex escape.
    const std::string broken = std::string("\x05\x00\x03", 3) + "ab"; // cut in its first string
    WriteBytes(archive, broken);
    const ToolRun run = Run({"analyze", "--record", "shot.wav"});
    // An unreadable archive is only a warning when recording: the speed is stored and the status
    // stays 0, while the archive keeps its bytes.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "warning: Can't read description's file. It is kept as a copy beside "
                       "tarvik.dat, and the descriptions start empty.\n");
    EXPECT_EQ(ReadBytes(archive), broken);
    EXPECT_EQ(ReadBytes(store).size(), 16u) << "the result is still stored";
}

TEST_F(HistoryCommands, RecordWarnsWhenTheStoreCannotBeOpened) {
    PutShot();
    // A folder of that name makes opening fail whatever the user's permissions, which a file with
    // its mode bits cleared would not do for root.
    ASSERT_EQ(::mkdir(store.c_str(), 0700), 0); // a folder where the store should be
    const ToolRun run = Run({"analyze", "--record", "shot.wav"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Speed: 334.09 m/s\n"), std::string::npos) << "the result is shown";
    // Once when the store is opened as at start-up, with the system's reason, once for the
    // result it could not take.
    EXPECT_EQ(run.err, "warning: Can't open tarvik.dat\ntarvik.dat: Is a directory\n"
                       "warning: Can't open tarvik.dat\n");
    const ToolRun list = Run({"history"});
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.err, "warning: Can't open tarvik.dat\n");
}

TEST_F(HistoryCommands, AHugeRangeIsCheckedAgainstTheEntriesBeforeItIsExpanded) {
    // Two entries against a range of 2^31 indexes: expanding it first would cost gigabytes before
    // the error could be given.
    const std::string bytes = Record(1700000000u, 300.0f) + Record(1700000001u, 301.0f);
    WriteBytes(store, bytes);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"stats", "--select", "0-2147483647"},
          std::vector<std::string>{"history", "--delete", "1,0-2147483647"}}) {
        SCOPED_TRACE(args[0]);
        const ToolRun run = Run(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("there is no entry 2147483647 (the history holds 2 entries"),
                  std::string::npos)
            << run.err;
    }
    // The delete list began with the valid entry 1, so an unchanged store shows that the whole
    // list is checked before anything is removed.
    EXPECT_EQ(ReadBytes(store), bytes);
    // Entry 1 is named by both ranges but counts once, so n is 2 and not 3.
    const ToolRun both = Run({"stats", "--select", "0-1,1-1", "--json"});
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_NE(both.out.find("\"n\":2"), std::string::npos) << both.out;
}

TEST_F(HistoryCommands, SpecialFilesAreRefusedAsStoresAndWavesWithoutWaiting) {
    PutShot();
    // Opening a FIFO to read normally blocks until someone opens it to write. Nobody does here, so
    // a tool that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    // A FIFO as the wave: refused at once, named, with the reason beside the message.
    const ToolRun fifoWave = Run({"info", "pipe.wav"});
    EXPECT_EQ(fifoWave.status, 1);
    EXPECT_NE(fifoWave.err.find("pipe.wav: not a regular file\n"), std::string::npos)
        << fifoWave.err;
    // A store that is a FIFO or a link to an endless device: refused, nothing read or made.
    for (const char* special : {"fifo", "/dev/zero"}) {
        SCOPED_TRACE(special);
        // Making the FIFO or the link fails if the name is taken, so the one from the round before
        // goes first. Removing a link leaves its target alone.
        std::filesystem::remove(store);
        // The gtest macro is built to be a single statement, so the else below belongs to this if
        // even without braces.
        if (std::string(special) == "fifo")
            ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink(special, store);
        const ToolRun record = Run({"analyze", "--record", "shot.wav"});
        EXPECT_EQ(record.status, 1);
        EXPECT_NE(record.err.find("warning: Can't open tarvik.dat\n"), std::string::npos);
        EXPECT_EQ(Run({"history"}).status, 1);
        EXPECT_FALSE(std::filesystem::exists(archive));
    }
}

TEST_F(HistoryCommands, ALinkedStoreKeepsItsDescriptionsBesideTheLink) {
    PutShot();
    // The store's real file lives in a second folder with an archive of its own. The two archives
    // hold different texts, so a mix-up between them would show.
    TempFolder elsewhere;
    const std::string target = elsewhere / "tarvik.dat";
    WriteBytes(target, Record(1700000000u, 300.0f));
    WriteBytes(elsewhere / "tarvik.dat.desc", Archive({"the target's"}));
    std::filesystem::create_symlink(target, store);
    WriteBytes(archive, Archive({"beside the link"}));
    ASSERT_EQ(Run({"analyze", "--record", "shot.wav"}).status, 0);
    // Writing a new file and renaming it over the store would turn the link into a plain file and
    // leave the target at its old 8 bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(store)) << "the link is written through, not replaced";
    EXPECT_EQ(ReadBytes(target).size(), 16u);
    EXPECT_EQ(ReadBytes(archive), Archive({"beside the link", ""}));
    EXPECT_EQ(ReadBytes(elsewhere / "tarvik.dat.desc"), Archive({"the target's"}));
}

TEST_F(HistoryCommands, HistoryListsEntriesInLocalTimeWithTheirDescriptions) {
    // 123.45 m/s at 2000-07-03 12:03:00 UTC, then two more; the archive's Cyrillic text is
    // Windows-1251 on disk and UTF-8 on the terminal.
    WriteBytes(store,
               Record(962625780, 123.45f) + Record(962625840, 7.5f) + Record(962670600, 251.26f));
    // Two slots for three entries: the second entry has an empty description and the third has
    // none at all, and both lines end after the speed, without a tab.
    WriteBytes(archive, Archive({"\xcc\xee\xff", ""}));
    const ToolRun run = RunTool({"history"}, folder.Path(), "UTC");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "03.07.2000 12:03 - 123.45\t\u041c\u043e\u044f\n"
                       "03.07.2000 12:04 - 7.50\n"
                       "04.07.2000 00:30 - 251.26\n");
    // In a POSIX zone string the sign counts westwards, so EAST-4 is four hours ahead of UTC and
    // 00:30 becomes 04:30.
    const ToolRun east = RunTool({"history"}, folder.Path(), "EAST-4");
    EXPECT_NE(east.out.find("04.07.2000 04:30 - 251.26\n"), std::string::npos) << east.out;
}

TEST_F(HistoryCommands, RecordCutsATornTailSoThatLaterRecordsStayInStep) {
    PutShot();
    // One whole record and three stray bytes. A record appended behind them would start at byte
    // 11, and readers stepping by 8 would misread it and those after it; cutting the tail first
    // gives exactly 16 bytes.
    WriteBytes(store, Record(962625780, 123.45f) + "\x01\x02\x03");
    EXPECT_EQ(Run({"history"}).out, "03.07.2000 12:03 - 123.45\n") << "the fragment is no entry";
    ASSERT_EQ(Run({"analyze", "--record", "shot.wav"}).status, 0);
    const std::string bytes = ReadBytes(store);
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 8), Record(962625780, 123.45f));
    EXPECT_NE(Run({"history"}).out.find(" - 334.09\n"), std::string::npos);
}

TEST_F(HistoryCommands, ReadingTheHistoryWhereThereIsNoneCreatesNothing) {
    // Reading must not write: no store appears, whichever way the history is read.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"history"}, {"history", "--csv"}, {"stats"}}) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.status, 0) << args.back();
        EXPECT_EQ(run.err, "");
        EXPECT_FALSE(std::filesystem::exists(store)) << args.back();
    }
    EXPECT_EQ(Run({"history"}).out, "");
    EXPECT_EQ(Run({"stats"}).out, "Shots: 0\n");
    // Even the command that changes the store must not create one: with no entries, index 0 is
    // already out of range, which is a usage error.
    const ToolRun remove = Run({"history", "--delete", "0"});
    EXPECT_EQ(remove.status, 2);
    EXPECT_NE(remove.err.find("no entry 0 (the history holds 0 entries"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST_F(HistoryCommands, HistoryShowsNoDescriptionsFromAnUnreadableArchive) {
    WriteBytes(store, Record(962625780, 123.45f));
    // One string of nine bytes is announced and three follow. The list is still shown with status
    // 0, and the cut text is not used as a description.
    WriteBytes(archive, std::string("\x01\x00\x09", 3) + "cut");
    const ToolRun run = Run({"history"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "03.07.2000 12:03 - 123.45\n");
    EXPECT_NE(run.err.find("warning: Can't read description's file."), std::string::npos);
}

TEST_F(HistoryCommands, MeanShowsTheListsStatusLineForTheSelection) {
    WriteBytes(store,
               Record(962625780, 251.26f) + Record(962625840, 100.0f) + Record(962625900, 194.61f));
    WriteBytes(archive, Archive({"", "middle"}));
    const auto mean = [&](const std::string& indexes) {
        return Run({"history", "--mean", indexes});
    };
    // (251.26 + 194.61) / 2 is 222.935 on paper, but the stored floats average just below that,
    // hence 222.93.
    EXPECT_EQ(mean("0,2").out, "Mean speed [2]: 222.93 m/s\n");
    // If the repeated 2 were counted twice the mean would be 213.49 over three entries.
    EXPECT_EQ(mean("2,0,2").out, "Mean speed [2]: 222.93 m/s\n") << "a selection, in list order";
    EXPECT_EQ(mean("0,1,2").out, "Mean speed [3]: 181.96 m/s\n");
    // One entry selected: its description; an entry without a slot empties the line.
    EXPECT_EQ(mean("1").out, "middle\n");
    // The archive has only two slots, so entry 2 has no description and just the line end is
    // printed.
    EXPECT_EQ(mean("2").out, "\n");
    const ToolRun beyond = mean("0,3");
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.out, "");
    EXPECT_NE(beyond.err.find("no entry 3 (the history holds 3 entries"), std::string::npos);
}

// Five shots around 171 m/s: squares of the differences 1+1+0+4+4 = 10, so the sample SD is
// sqrt(10 / 4) = 1.5811; with 0.547 g the energies are 0.0002735 v^2.
class StatsCommand : public HistoryCommands {
protected:
    // The tests select by position: 0 to 4 are 170, 172, 171, 169 and 173 m/s. The slowest is
    // neither first nor last, so the extremes have to be searched for. No archive is written.
    void SetUp() override {
        std::string bytes;
        const float speeds[] = {170.0f, 172.0f, 171.0f, 169.0f, 173.0f};
        for (std::uint32_t i = 0; i < 5; ++i)
            bytes += Record(962625780 + 60 * i, speeds[i]);
        WriteBytes(store, bytes);
    }
};

TEST_F(StatsCommand, TextHasOneLabelledLinePerFigure) {
    // The mean energy averages the squares: (171^2 + 2) x 0.0002735 = 8.00 J. The fastest shot
    // gives 173^2 x 0.0002735 = 8.19 J.
    const ToolRun run = Run({"stats", "--weight", "0.547g"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Shots: 5\n"
                       "Mean: 171.00 m/s  561.02 ft/s\n"
                       "SD (sample): 1.58 m/s  5.19 ft/s\n"
                       "Extreme spread: 4.00 m/s  13.12 ft/s\n"
                       "Min: 169.00 m/s  554.46 ft/s\n"
                       "Max: 173.00 m/s  567.59 ft/s\n"
                       "Mean energy: 8.00 J  5.90 ft\u00b7lbf\n"
                       "Max energy: 8.19 J  6.04 ft\u00b7lbf\n");
    // With one shot the sample SD would divide by zero, so its label stands without a value, while
    // the spread is a real 0.00. Without a weight the energy lines are left out.
    const ToolRun one = Run({"stats", "--select", "2"});
    EXPECT_EQ(one.out, "Shots: 1\n"
                       "Mean: 171.00 m/s  561.02 ft/s\n"
                       "SD (sample):\n"
                       "Extreme spread: 0.00 m/s  0.00 ft/s\n"
                       "Min: 171.00 m/s  561.02 ft/s\n"
                       "Max: 171.00 m/s  561.02 ft/s\n");
}

TEST_F(StatsCommand, JsonIsOneObjectOfNumbers) {
    const ToolRun run = Run({"stats", "--select", "0-1,3", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    // 170, 172, 169: mean 170.333..., squares 1/9 + 25/9 + 16/9 = 42/9 over 2, SD sqrt(7/3).
    // 173 m/s with 8.44 gr (0.5469028 g): 0.5 x 0.0005469028 x 173^2 = 8.1841 J.
    EXPECT_EQ(run.out, "{\"n\":3,\"mean\":170.33333333333334,\"sd\":1.5275252316519465,"
                       "\"es\":3,\"min\":169,\"max\":172,\"meanFps\":558.8363954505687,"
                       "\"sdFps\":5.011565720642869,\"esFps\":9.84251968503937}\n");
    // JSON has a null for the SD that one shot cannot give, so the key stays. The energy keys
    // appear only when a weight is passed, as the object above shows.
    const ToolRun one = Run({"stats", "--select", "4", "--json", "--weight", "8.44gr"});
    EXPECT_EQ(one.out, "{\"n\":1,\"mean\":173,\"sd\":null,\"es\":0,\"min\":173,\"max\":173,"
                       "\"meanFps\":567.5853018372703,\"sdFps\":null,\"esFps\":0,"
                       "\"energyMean\":8.184126956585798,\"energyMax\":8.184126956585798,"
                       "\"energyMeanFtLbf\":6.036302268197225,"
                       "\"energyMaxFtLbf\":6.036302268197225}\n");
}

TEST_F(StatsCommand, AnIndexOutsideTheListIsAUsageErrorNamingTheRange) {
    // Entries 3 and 4 exist and 5 does not. The whole selection is refused, with nothing on
    // standard output, rather than cut down to the valid part.
    const ToolRun run = Run({"stats", "--select", "3-5"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tarvik-cli: stats --select: there is no entry 5 (the history holds 5 "
                       "entries, numbered from 0)\n");
}

TEST_F(HistoryCommands, CsvWritesTheTableOnStandardOutput) {
    WriteBytes(store, Record(962625780, 250.0f) + Record(962625840, 7.5f));
    // The comma forces quotes around the field and the quotes inside it are doubled. The second
    // entry has no slot, so its field is empty.
    WriteBytes(archive, Archive({"a, \"b\""}));
    const ToolRun run = Run({"history", "--csv", "--weight", "0.547g"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The shot log's four columns come last, empty without a log.
    EXPECT_EQ(run.out, "index,time,speed_mps,speed_fps,description,energy_j,energy_ftlbf,"
                       "speed_precise_mps,speed_precise_err_mps,warning,string\r\n"
                       "0,2000-07-03T12:03:00+00:00,250,820.210,\"a, \"\"b\"\"\",17.094,12.608,"
                       ",,,\r\n"
                       "1,2000-07-03T12:04:00+00:00,7.5,24.606,,0.015,0.011,,,,\r\n");
    // Writes to /dev/full fail as on a full disk. Output is often buffered, so the error may only
    // show when it is flushed, and the tool has to check for it before choosing its status. The
    // shell is used for the redirection.
    const std::string toFull =
        "cd '" + folder.Path() + "' && '" + ToolPath() + "' history --csv >/dev/full 2>/dev/null";
    const int full = std::system(toFull.c_str());
    ASSERT_TRUE(WIFEXITED(full));
    EXPECT_EQ(WEXITSTATUS(full), 1) << "a table that could not be written is a failure";
}

TEST_F(HistoryCommands, DeleteRemovesEntriesAndTheirDescriptionsAsTheWindowDoes) {
    WriteBytes(store, Record(962625780, 1.5f) + Record(962625840, 2.5f) + Record(962625900, 3.5f) +
                          Record(962625960, 4.5f));
    WriteBytes(archive, Archive({"one", "two", "three"}));
    // The indexes refer to the list as it was before the command. Removing 0 first and then
    // counting again would take the wrong entries; here only entry 1 remains. Entry 3 has no slot
    // in the archive, which must not stop the deletion.
    const ToolRun run = Run({"history", "--delete", "0,2-3"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(store), Record(962625840, 2.5f));
    EXPECT_EQ(ReadBytes(archive), Archive({"two"}));
    // Entry 1 was valid before the deletion and is not now, because what is left is numbered from
    // 0 again.
    const ToolRun beyond = Run({"history", "--delete", "1"});
    EXPECT_EQ(beyond.status, 2);
    EXPECT_NE(beyond.err.find("no entry 1 (the history holds 1 entry, numbered"),
              std::string::npos);
    EXPECT_EQ(ReadBytes(store), Record(962625840, 2.5f));
}

TEST_F(HistoryCommands, DeleteRefusesToWriteOverAnArchiveItCannotRead) {
    WriteBytes(store, Record(962625780, 1.5f) + Record(962625840, 2.5f));
    const std::string broken = std::string("\x02\x00\x09", 3) + "cut";
    WriteBytes(archive, broken);
    // Recording goes on past an unreadable archive, but deleting must not: removing a record
    // without its slot would pair later descriptions with the wrong entries. Both files therefore
    // stay as they were.
    const ToolRun run = Run({"history", "--delete", "0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("error: Can't delete: the descriptions file could not be read"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(store).size(), 16u) << "nothing deleted";
    EXPECT_EQ(ReadBytes(archive), broken);
}

} // namespace
} // namespace tarvik::cli::test
