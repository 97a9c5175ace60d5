#include "wavefile/MappedWave.h"

#include "WaveFiles.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {
namespace {

using test::Chunk;
using test::ChunkHeader;
using test::Head;
using test::Pattern;
using Mapping = MappedWave::Mapping;

std::string ViewBytes(const WaveView& view) {
    return std::string(reinterpret_cast<const char*>(view.data), view.length);
}

struct MapCase {
    const char* name;
    std::string bytes; // the whole file
    Mapping mapping;
};

// Whatever the file, the map gives the load's outcome and shows the bytes the load reads.
TEST(MappedWave, GivesTheOutcomeAndTheSamplesOfALoad) {
    test::TempDir dir;
    Head fmt18;
    fmt18.fmtSize = 18;
    Head eight;
    eight.bits = 8;
    eight.blockAlign = 2;
    const std::string big = Pattern(1 << 20, 7);
    const MapCase cases[] = {
        {"canonical", Head{}.Bytes() + Chunk("data", Pattern(64)), Mapping::Mapped},
        {"8-bit", eight.Bytes() + Chunk("data", Pattern(33)), Mapping::Mapped},
        {"fmtSize 18", fmt18.Bytes() + std::string(2, '\0') + Chunk("data", Pattern(16)),
         Mapping::Mapped},
        {"chunks before the data, odd offset",
         Head{}.Bytes() + Chunk("LIST", "INFOabc") + Chunk("data", big), Mapping::Mapped},
        {"cut short", Head{}.Bytes() + ChunkHeader("data", 1000) + Pattern(16), Mapping::Mapped},
        {"data after the declared size", Head{}.Bytes() + Chunk("data", Pattern(8)) + "tail",
         Mapping::Mapped},
        {"no samples", Head{}.Bytes() + Chunk("data", ""), Mapping::NotMapped},
        {"mono",
         [] {
             Head h;
             h.channels = 1;
             return h.Bytes() + Chunk("data", Pattern(8));
         }(),
         Mapping::Refused},
        {"half a head", Head{}.Bytes().substr(0, 20), Mapping::Refused},
        {"no data chunk", Head{}.Bytes() + Chunk("LIST", "INFO"), Mapping::Refused},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("wave.wav", c.bytes);
        MeasurementState loaded;
        const LoadOutcome expected = LoadWave(path, loaded);
        MappedWave map;
        LoadOutcome outcome;
        ASSERT_EQ(map.Map(path, outcome), c.mapping);
        EXPECT_EQ(outcome.result, expected.result);
        EXPECT_EQ(outcome.message, expected.message);
        EXPECT_EQ(outcome.declaredSize, expected.declaredSize);
        EXPECT_EQ(outcome.infoLine, expected.infoLine);
        if (c.mapping != Mapping::Mapped)
            continue;
        EXPECT_EQ(map.Header(), loaded.header);
        EXPECT_EQ(ViewBytes(map.View()), test::Samples(loaded));
        EXPECT_TRUE(map.Intact());
    }
}

TEST(MappedWave, SpecialFilesAreRefusedAsTheLoadRefusesThem) {
    test::TempDir dir;
    const std::string fifo = dir.Path("fifo.wav");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, dir.Path(""), dir.Path("missing.wav")}) {
        SCOPED_TRACE(path);
        MeasurementState state;
        const LoadOutcome expected = LoadWave(path, state);
        MappedWave map;
        LoadOutcome outcome;
        EXPECT_EQ(map.Map(path, outcome), Mapping::Refused);
        EXPECT_EQ(outcome.message, expected.message);
        EXPECT_EQ(outcome.reason, expected.reason);
    }
}

// The pages of the file the process has read, from /proc/self/status.
std::size_t ResidentFileKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssFile:", 0) == 0)
            return std::stoul(line.substr(8));
    return 0;
}

std::uint64_t Sum(const WaveView& view) {
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < view.length; ++i)
        sum += view.data[i];
    return sum;
}

// A long map read whole, forwards, backwards and at random, shows the file's bytes, and the
// pages it keeps in the resident set stay within its window whatever the order.
TEST(MappedWave, ALongMapReadsTheFileInAnyOrderWithinItsWindow) {
    test::TempDir dir;
    const std::string samples = Pattern(MappedWave::kWindowBytes * 3 + 12345, 9);
    const std::string path = dir.Write("long.wav", Head{}.Bytes() + Chunk("data", samples));
    MappedWave map;
    LoadOutcome outcome;
    ASSERT_EQ(map.Map(path, outcome), Mapping::Mapped);
    const WaveView view = map.View();
    const std::size_t before = ResidentFileKiB();
    std::size_t most = before;
    std::uint64_t forwards = 0, backwards = 0;
    for (std::uint32_t i = 0; i < view.length; ++i) {
        forwards += view.data[i] * std::uint64_t{i % 7 + 1};
        if (i % (1 << 20) == 0)
            most = std::max(most, ResidentFileKiB());
    }
    for (std::uint32_t i = view.length; i-- > 0;) {
        backwards += view.data[i] * std::uint64_t{i % 7 + 1};
        if (i % (1 << 20) == 0)
            most = std::max(most, ResidentFileKiB());
    }
    std::uint64_t expected = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        expected += static_cast<std::uint8_t>(samples[i]) * std::uint64_t{i % 7 + 1};
    EXPECT_EQ(forwards, expected);
    EXPECT_EQ(backwards, expected);
    std::uint32_t at = 17;
    for (int i = 0; i < 2000; ++i) {
        at = static_cast<std::uint32_t>((std::uint64_t{at} * 48271 + 11) % view.length);
        ASSERT_EQ(view.data[at], static_cast<std::uint8_t>(samples[at])) << at;
    }
    EXPECT_EQ(std::memcmp(view.data, samples.data(), samples.size()), 0);
    EXPECT_TRUE(map.Intact());
    // Some slack for the test's own pages; the file read three times over stayed out.
    EXPECT_LT(most - before, MappedWave::kWindowBytes / 1024 + 4096);
}

// The file loses its second half while mapped: reading it all ends neither the scan nor the
// process; what vanished reads as zeros and the map says so. Another map stays intact. A long
// map, readable a stretch at a time, does the same.
TEST(MappedWave, AFileCutShortWhileMappedReadsAsZerosAndIsNoLongerIntact) {
    for (const std::size_t size : {std::size_t{1} << 20, MappedWave::kWindowBytes + (5 << 20)}) {
        SCOPED_TRACE(size);
        test::TempDir dir;
        const std::string samples = Pattern(size, 3);
        const std::string path = dir.Write("cut.wav", Head{}.Bytes() + Chunk("data", samples));
        const std::string other = dir.Write("other.wav", Head{}.Bytes() + Chunk("data", samples));
        MappedWave map, kept;
        LoadOutcome outcome;
        ASSERT_EQ(map.Map(path, outcome), Mapping::Mapped);
        ASSERT_EQ(kept.Map(other, outcome), Mapping::Mapped);
        const std::size_t cut = 300000; // inside a page
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(44 + cut)), 0);

        const WaveView view = map.View();
        const std::uint64_t sum = Sum(view);
        EXPECT_FALSE(map.Intact());
        EXPECT_EQ(view.data[view.length - 1], 0);
        // The page holding the cut was replaced whole: bytes before the cut on that page are lost
        // as well, which is why the caller reads the file again.
        EXPECT_EQ(ViewBytes(view).substr(0, cut - 4096), samples.substr(0, cut - 4096));
        EXPECT_GT(sum, 0u);
        EXPECT_TRUE(kept.Intact());
        EXPECT_EQ(ViewBytes(kept.View()), samples);
    }
}

// The handlers take only the faults of their maps: any other still ends the process.
TEST(MappedWaveDeathTest, AFaultElsewhereStillEndsTheProcess) {
    test::TempDir dir;
    const std::string path = dir.Write(
        "wave.wav", Head{}.Bytes() + Chunk("data", Pattern(MappedWave::kWindowBytes + 100000)));
    for (const int signal : {SIGBUS, SIGSEGV}) {
        SCOPED_TRACE(signal);
        EXPECT_DEATH(
            {
                MappedWave map;
                LoadOutcome outcome;
                map.Map(path, outcome);
                ::raise(signal);
            },
            "");
    }
    // A write into a readable stretch is a real fault too.
    EXPECT_DEATH(
        {
            MappedWave map;
            LoadOutcome outcome;
            map.Map(path, outcome);
            const WaveView view = map.View();
            volatile std::uint8_t first = view.data[0];
            const_cast<volatile std::uint8_t*>(view.data)[1] = first;
        },
        "");
}

} // namespace
} // namespace tarvik
