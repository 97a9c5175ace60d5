// The history subcommand and analyze --record end to end, on stores and archives written into
// a temporary working folder.
#include "tests/cli/CliFixtures.h"

#include "core/Analysis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>

namespace tarvik::cli::test {
namespace {

// Builds one 8-byte entry of the store: the time as a 32-bit integer, then the bits of the float
// speed, both with the lowest byte first on any machine. Record(962625780, 1.5f) is F4 80 60 39
// for the time 0x396080F4, then 00 00 C0 3F for 0x3FC00000.
std::string Record(std::uint32_t time, float speed) {
    std::uint32_t bits = 0;
    // Copying the bytes gives the float's bit pattern; a cast would convert the value to a whole
    // number.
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
    // The braces make a string of these two characters; parentheses would mean a count and a fill
    // character. The high byte of the count is fixed at 0, so this serves for up to 255 strings.
    std::string bytes{static_cast<char>(strings.size()), '\0'};
    for (const std::string& s : strings)
        bytes += static_cast<char>(s.size()) + s;
    return bytes;
}

// Each test works on its own store and archive. The folder is declared first because both paths
// are built from it.
class HistoryCommands : public testing::Test {
protected:
    TempFolder folder;
    const std::string store = folder / "tarvik.dat";
    const std::string archive = folder / "tarvik.dat.desc";

    ToolRun Run(const std::vector<std::string>& args) { return RunTool(args, folder.Path()); }
    void PutShot() { WriteBytes(folder / "shot.wav", ShotWave()); }
};

TEST_F(HistoryCommands, RecordAppendsOneRecordPerMeasuredFileAsTheWindowDoes) {
    PutShot();
    WriteBytes(folder / "silent.wav", MakeWave(44100, 16, 10000));
    // The tool stamps each record with its own clock, so the test can only bracket the time by
    // reading the clock before and after the run.
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    const ToolRun run = Run({"analyze", "--record", "shot.wav", "silent.wav", "shot.wav"});
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_EQ(run.status, 1) << "the silent file failed";
    const std::string bytes = ReadBytes(store);
    // Three files were given but only two could be measured, and 2 * 8 bytes is 16: the silent one
    // stops neither the file after it nor leaves an empty record.
    ASSERT_EQ(bytes.size(), 16u);
    const float speed = MeasureSpeed(4410, 4542, 44100, 1000).speed;
    for (std::size_t at : {0u, 8u}) {
        std::uint32_t time = 0;
        // Puts the time together from its highest byte down. The cast to unsigned char keeps a
        // byte above 0x7F from being extended with sign bits.
        for (int i = 3; i >= 0; --i)
            time =
                (time << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        EXPECT_GE(time, before);
        EXPECT_LE(time, after);
        // Only the speed half is compared, bit for bit, so the stored float must be exactly what
        // MeasureSpeed returned. The time given to Record is cut off and does not matter.
        EXPECT_EQ(bytes.substr(at + 4, 4), Record(0, speed).substr(4)) << at;
    }
    EXPECT_FALSE(std::filesystem::exists(archive)) << "no archive is made where there was none";

    const ToolRun list = Run({"history"});
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find(" - 334.09\n"), std::string::npos) << list.out;
}

TEST_F(HistoryCommands, RecordAddsAnEmptyDescriptionToAnArchiveThatIsThere) {
    PutShot();
    WriteBytes(store, Record(962625780, 1.5f) + Record(962625781, 2.5f));
    WriteBytes(archive, Archive({"first", "second"}));
    const ToolRun run = Run({"analyze", "--record", "shot.wav"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(store).size(), 24u);
    // Descriptions belong to records by position. The third record therefore needs a third, empty
    // slot to keep the two lists the same length.
    EXPECT_EQ(ReadBytes(archive), Archive({"first", "second", ""}));
}

TEST_F(HistoryCommands, RecordNeverWritesOverAnArchiveItCannotRead) {
    PutShot();
    WriteBytes(store, Record(962625780, 1.5f));
    // The length 3 is passed because the text holds a zero byte, at which a plain literal would
    // end. The count promises five strings, and the first claims 3 bytes where only 2 follow.
    const std::string broken = std::string("\x05\x00\x03", 3) + "ab"; // cut in its first string
    WriteBytes(archive, broken);
    const ToolRun run = Run({"analyze", "--record", "shot.wav"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "warning: Can't read description's file. It is kept as a copy beside "
                       "tarvik.dat, and the descriptions start empty.\n");
    EXPECT_EQ(ReadBytes(archive), broken);
    EXPECT_EQ(ReadBytes(store).size(), 16u) << "the result is still stored";
}

TEST_F(HistoryCommands, RecordWarnsWhenTheStoreCannotBeOpened) {
    PutShot();
    // The path exists but cannot be opened as a file, which makes opening fail without relying on
    // permissions.
    ASSERT_EQ(::mkdir(store.c_str(), 0700), 0); // a folder where the store should be
    const ToolRun run = Run({"analyze", "--record", "shot.wav"});
    // The measurement itself worked and is printed, but the status is 1 because the result was not
    // stored.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Speed: 334.09 m/s\n"), std::string::npos) << "the result is shown";
    // Once when the store is opened as at start-up, once for the result it could not take.
    EXPECT_EQ(run.err, "warning: Can't open tarvik.dat\nwarning: Can't open tarvik.dat\n");
    const ToolRun list = Run({"history"});
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.err, "warning: Can't open tarvik.dat\n");
}

TEST_F(HistoryCommands, HistoryListsEntriesInLocalTimeWithTheirDescriptions) {
    // 123.45 m/s at 2000-07-03 12:03:00 UTC, then two more; the archive's Cyrillic text is
    // Windows-1251 on disk and UTF-8 on the terminal.
    WriteBytes(store,
               Record(962625780, 123.45f) + Record(962625840, 7.5f) + Record(962670600, 251.26f));
    // Two descriptions for three records: an empty one and a missing one both print a line without
    // the tab.
    WriteBytes(archive, Archive({"\xcc\xee\xff", ""}));
    const ToolRun run = RunTool({"history"}, folder.Path(), "UTC");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "03.07.2000 12:03 - 123.45\t\u041c\u043e\u044f\n"
                       "03.07.2000 12:04 - 7.50\n"
                       "04.07.2000 00:30 - 251.26\n");
    // In a POSIX TZ value the sign counts westward, so EAST-4 is four hours ahead of UTC and 00:30
    // becomes 04:30.
    const ToolRun east = RunTool({"history"}, folder.Path(), "EAST-4");
    EXPECT_NE(east.out.find("04.07.2000 04:30 - 251.26\n"), std::string::npos) << east.out;
}

TEST_F(HistoryCommands, RecordCutsATornTailSoThatLaterRecordsStayInStep) {
    PutShot();
    // One whole record and 3 bytes of another, 11 bytes in all. Appended as it stands, the next
    // record would begin at offset 11 and be read out of step. With the fragment cut, it begins at
    // 8 and the store ends at 16.
    WriteBytes(store, Record(962625780, 123.45f) + "\x01\x02\x03");
    EXPECT_EQ(Run({"history"}).out, "03.07.2000 12:03 - 123.45\n") << "the fragment is no entry";
    ASSERT_EQ(Run({"analyze", "--record", "shot.wav"}).status, 0);
    const std::string bytes = ReadBytes(store);
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 8), Record(962625780, 123.45f));
    EXPECT_NE(Run({"history"}).out.find(" - 334.09\n"), std::string::npos);
}

TEST_F(HistoryCommands, HistoryWithoutAStoreCreatesAnEmptyOne) {
    const ToolRun run = Run({"history"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    // Listing alone creates the store, and an empty store is a valid one: the status is 0 and
    // nothing is printed.
    EXPECT_TRUE(std::filesystem::exists(store));
    EXPECT_EQ(std::filesystem::file_size(store), 0u);
}

TEST_F(HistoryCommands, HistoryShowsNoDescriptionsFromAnUnreadableArchive) {
    WriteBytes(store, Record(962625780, 123.45f));
    // The only string claims 9 bytes and 3 follow. The records do not depend on the archive, so
    // the listing goes on without descriptions and the status stays 0.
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
    // The mean of 251.26 and 194.61 is 222.935 on paper, but the stored floats put it just below,
    // so it prints as 222.93.
    EXPECT_EQ(mean("0,2").out, "Mean speed [2]: 222.93 m/s\n");
    // An entry named twice counts once: the line says [2], and the mean is the same as for "0,2".
    EXPECT_EQ(mean("2,0,2").out, "Mean speed [2]: 222.93 m/s\n") << "a selection, in list order";
    EXPECT_EQ(mean("0,1,2").out, "Mean speed [3]: 181.96 m/s\n");
    // One entry selected: its description; an entry without a slot empties the line.
    EXPECT_EQ(mean("1").out, "middle\n");
    EXPECT_EQ(mean("2").out, "\n");
    // Entries count from 0, so 3 is the first number beyond a history of three. It is treated as a
    // usage error, and no mean of the remaining entry is printed.
    const ToolRun beyond = mean("0,3");
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.out, "");
    EXPECT_NE(beyond.err.find("no entry 3 (the history holds 3 entries"), std::string::npos);
}

} // namespace
} // namespace tarvik::cli::test
