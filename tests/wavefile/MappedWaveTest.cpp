#include "wavefile/MappedWave.h"

#include "WaveFiles.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <csignal>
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
        {"fmtSize 18", fmt18.Bytes() + std::string(2, '\0') + Chunk("data", Pattern(16)), Mapping::Mapped},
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

// The file loses its second half while mapped: reading it all ends neither the scan nor the
// process; what vanished reads as zeros and the map says so. Another map stays intact.
TEST(MappedWave, AFileCutShortWhileMappedReadsAsZerosAndIsNoLongerIntact) {
    test::TempDir dir;
    const std::string samples = Pattern(1 << 20, 3);
    const std::string path = dir.Write("cut.wav", Head{}.Bytes() + Chunk("data", samples));
    const std::string other = dir.Write("other.wav", Head{}.Bytes() + Chunk("data", samples));
    MappedWave map, kept;
    LoadOutcome outcome;
    ASSERT_EQ(map.Map(path, outcome), Mapping::Mapped);
    ASSERT_EQ(kept.Map(other, outcome), Mapping::Mapped);
    const std::size_t cut = 300000; // inside a page
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(44 + cut)), 0);

    const WaveView view = map.View();
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < view.length; ++i)
        sum += view.data[i];
    EXPECT_FALSE(map.Intact());
    EXPECT_EQ(view.data[view.length - 1], 0);
    // The page holding the cut was replaced whole: bytes before the cut on that page are lost
    // as well, which is why the caller reads the file again.
    EXPECT_EQ(ViewBytes(view).substr(0, cut - 4096), samples.substr(0, cut - 4096));
    EXPECT_GT(sum, 0u);
    EXPECT_TRUE(kept.Intact());
    EXPECT_EQ(ViewBytes(kept.View()), samples);
}

TEST(MappedWaveDeathTest, ABusErrorElsewhereStillEndsTheProcess) {
    test::TempDir dir;
    const std::string path = dir.Write("wave.wav", Head{}.Bytes() + Chunk("data", Pattern(100000)));
    EXPECT_DEATH(
        {
            MappedWave map;
            LoadOutcome outcome;
            map.Map(path, outcome);
            ::raise(SIGBUS);
        },
        "");
}

} // namespace
} // namespace tarvik
