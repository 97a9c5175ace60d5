/*
 * Checks the results store, a flat file of eight-byte records, and the entry text shown for a
 * record. Tests append with AppendResult(), read back with LoadResultsStore() and compare raw
 * bytes, so both directions and the layout on disk are pinned. The path a load returns serves
 * later appends; it is empty when the store could not be opened, and an append to an empty path
 * fails. Other tests disturb the store with a torn tail, a holder, deletion, a size limit or
 * missing write access, and check what is left.
 */
#include "history/ResultsStore.h"

#include "core/File.h"
#include "tests/history/HistoryTestSupport.h"

#include <array>
#include <filesystem>
#include <unistd.h>

namespace tarvik {
namespace {

using testing::Bytes;
using testing::ReadBytes;
using testing::WriteBytes;
namespace fs = std::filesystem;

// 123.45 m/s taken at 2000-07-03 12:03:00 UTC.
constexpr ResultRecord kExample{962625780u, 123.45f};
// Both halves are little-endian: f4 80 60 39 is 0x396080F4 = 962625780 seconds, and 66 e6 f6 42 is
// 0x42F6E666, the float nearest to 123.45.
const std::string kExampleBytes = Bytes({0xf4, 0x80, 0x60, 0x39, 0x66, 0xe6, 0xf6, 0x42});

std::string Encoded(const ResultRecord& record) {
    std::array<std::uint8_t, ResultRecord::kSize> bytes{};
    record.Encode(bytes.data());
    return std::string(bytes.begin(), bytes.end());
}

TEST(ResultRecordTest, TheExampleRecordIsItsEightBytes) {
    EXPECT_EQ(Encoded(kExample), kExampleBytes);
    const auto decoded =
        ResultRecord::Decode(reinterpret_cast<const std::uint8_t*>(kExampleBytes.data()));
    EXPECT_EQ(decoded, kExample);
}

struct EntryCase {
    ResultRecord record;
    const char* tz;
    const char* entry;
};

class EntryTextTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTextTest, ShowsLocalTimeAndTwoDecimals) {
    testing::UseTimeZone(GetParam().tz);
    EXPECT_EQ(EntryText(GetParam().record), GetParam().entry);
    // The zone is process-wide and this suite has no HistoryFolderTest fixture to reset it.
    // EXPECT_EQ does not leave the test on a mismatch, so this line still runs.
    testing::UseTimeZone("UTC");
}

// A POSIX TZ offset is what must be added to local time to get UTC, so "<+03>-3" lies east of UTC
// despite its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryTextTest,
    ::testing::Values(EntryCase{kExample, "UTC", "03.07.2000 12:03 - 123.45"},
                      EntryCase{{962625780u, 7.5f}, "UTC", "03.07.2000 12:03 - 7.50"},
                      EntryCase{{962625780u, 5.0f}, "UTC", "03.07.2000 12:03 - 5.00"},
                      // 23:30 UTC is the next day three hours east of UTC.
                      EntryCase{{962667000u, 100.0f}, "<+03>-3", "04.07.2000 02:30 - 100.00"},
                      // Beyond the signed 32-bit range: unsigned seconds reach 2106.
                      EntryCase{{2147483648u, 250.0f}, "UTC", "19.01.2038 03:14 - 250.00"},
                      EntryCase{{0xFFFFFFFFu, 1.0f}, "UTC", "07.02.2106 06:28 - 1.00"},
                      EntryCase{{0u, 0.0f}, "UTC", "01.01.1970 00:00 - 0.00"}));

class ResultsStoreTest : public testing::HistoryFolderTest {
protected:
    std::string Store() const { return Path("tarvik.dat"); }
};

TEST_F(ResultsStoreTest, AppendedRecordsLoadBackInOrderWithTheSameEntries) {
    const std::vector<ResultRecord> records{
        kExample, {962625800u, 7.5f}, {2147483648u, 251.26f}, {0xFFFFFFFFu, 194.61f}};
    // The store starts as an existing empty file, so its 4 x 8 = 32 bytes come from the appends
    // alone.
    WriteBytes(Store(), "");
    for (const ResultRecord& r : records)
        ASSERT_TRUE(AppendResult(Store(), r));
    EXPECT_EQ(fs::file_size(Store()), 8u * records.size());
    EXPECT_EQ(ReadBytes(Store()).substr(0, 8), kExampleBytes);

    const StoreLoad load = LoadResultsStore(Store());
    ASSERT_TRUE(load.opened);
    EXPECT_EQ(load.storePath, Store());
    EXPECT_EQ(load.records, records);
    EXPECT_EQ(load.tornBytes, 0u);
    EXPECT_EQ(EntryText(load.records[3]), "07.02.2106 06:28 - 194.61");
}

TEST_F(ResultsStoreTest, AMissingStoreIsCreatedEmptyInTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    const StoreLoad load = LoadResultsStore("tarvik.dat");
    // The current folder is process-wide, so it is restored before an ASSERT can leave the test.
    fs::current_path(before);
    ASSERT_TRUE(load.opened);
    // The bare name must come back as a full path; otherwise an append made after the current
    // folder changed would go to another file.
    EXPECT_EQ(load.storePath, fs::canonical(Store()).string());
    EXPECT_TRUE(load.records.empty());
    ASSERT_TRUE(fs::exists(Store()));
    EXPECT_EQ(fs::file_size(Store()), 0u);
}

TEST_F(ResultsStoreTest, AStoreHeldByAnotherCopyIsNotOpenedNorChanged) {
    WriteBytes(Store(), kExampleBytes);
    File holder;
    ASSERT_TRUE(holder.Open(Store(), File::Mode::Read));

    const StoreLoad load = LoadResultsStore(Store());
    EXPECT_FALSE(load.opened);
    EXPECT_EQ(load.storePath, "");
    EXPECT_TRUE(load.records.empty());
    // The holder only reads, yet the append is refused just as the load is.
    EXPECT_FALSE(AppendResult(Store(), kExample));
    EXPECT_EQ(ReadBytes(Store()), kExampleBytes);
}

TEST_F(ResultsStoreTest, ATornTailIsNotShownAndTheNextAppendCutsIt) {
    const ResultRecord added{1000000000u, 99.5f};
    // One to seven bytes cover each possible fragment of an eight-byte record.
    for (std::size_t torn = 1; torn <= 7; ++torn) {
        SCOPED_TRACE(torn);
        WriteBytes(Store(), kExampleBytes + kExampleBytes + std::string(torn, '\x7f'));

        StoreLoad load = LoadResultsStore(Store());
        ASSERT_TRUE(load.opened);
        EXPECT_EQ(load.records.size(), 2u);
        EXPECT_EQ(load.tornBytes, torn);

        ASSERT_TRUE(AppendResult(Store(), added));
        // Two whole records and the new one: 16 + 8. If the fragment stayed, the new record would
        // start off the eight-byte grid and be misread.
        EXPECT_EQ(fs::file_size(Store()), 24u);
        load = LoadResultsStore(Store());
        EXPECT_EQ(load.tornBytes, 0u);
        EXPECT_EQ(load.records, (std::vector<ResultRecord>{kExample, kExample, added}));
    }
}

TEST_F(ResultsStoreTest, AStoreDeletedDuringTheRunIsCreatedByTheNextAppend) {
    const StoreLoad load = LoadResultsStore(Store());
    ASSERT_TRUE(load.opened);
    fs::remove(Store());
    // Only the file is gone; its folder still exists, so the append can create the store again
    // under the path the load returned.
    ASSERT_TRUE(AppendResult(load.storePath, kExample));
    EXPECT_EQ(ReadBytes(Store()), kExampleBytes);
}

TEST_F(ResultsStoreTest, AnAppendWithoutAStoreFails) {
    EXPECT_FALSE(AppendResult("", kExample));
    const std::string gone = Path("gone/tarvik.dat");
    // The load creates the store file but needs its folder. Once the folder is removed, the append
    // must fail without making it again.
    fs::create_directory(Path("gone"));
    ASSERT_TRUE(LoadResultsStore(gone).opened);
    fs::remove_all(Path("gone"));
    EXPECT_FALSE(AppendResult(gone, kExample));
    EXPECT_FALSE(fs::exists(Path("gone")));
}

TEST_F(ResultsStoreTest, AFailedWriteLeavesNoFragmentBehind) {
    WriteBytes(Store(), kExampleBytes + kExampleBytes);
    // Room for half a record: the write gets four bytes in, then fails.
    EXPECT_TRUE(testing::RunInChild({.fileSizeLimit = 20},
                                    [&] { return !AppendResult(Store(), kExample); }));
    // The file must be back at 16 bytes; left at 20, it would end in a torn record.
    EXPECT_EQ(ReadBytes(Store()), kExampleBytes + kExampleBytes);
}

TEST_F(ResultsStoreTest, AStoreWithoutWriteAccessRefusesTheAppend) {
    // Permission bits don't hold back root, so the check runs in a child as uid 65534, which first
    // needs access to the folder.
    OpenFolderToEveryone();
    WriteBytes(Store(), kExampleBytes);
    fs::permissions(Store(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(testing::RunInChild({.asNobody = true}, [&] {
        // Read access is enough to load the one record; only the append needs to write.
        return LoadResultsStore(Store()).records.size() == 1 && !AppendResult(Store(), kExample);
    }));
    EXPECT_EQ(ReadBytes(Store()), kExampleBytes);
}

} // namespace
} // namespace tarvik
