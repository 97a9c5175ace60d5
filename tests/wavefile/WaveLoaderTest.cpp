/*
 * Writes WAV files, good and broken, into a temporary folder, loads them with LoadWave and checks
 * both the returned outcome and the state passed in. The fixture starts from a known previous
 * wave, which shows whether a load left the state alone. A full load and a short read replace
 * header and samples, a refusal changes nothing, and a failed allocation leaves the new header
 * without samples. File sizes add up from a 36-byte head, 8 bytes for each chunk header and the
 * chunk's own bytes.
 */
#include "wavefile/WaveLoader.h"

#include "WaveFiles.h"
#include "core/File.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tarvik {
namespace {

using test::CanonicalWave;
using test::Chunk;
using test::ChunkHeader;
using test::Head;
using test::Pattern;
using Result = LoadOutcome::Result;

// The wave every test starts from, so that a refusal can be seen to leave it alone.
class WaveLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { SetPreviousWave(); }

    // The head differs from a default Head, so a header replaced by mistake shows. Kept apart from
    // SetUp because the sox test calls it again inside its loop.
    void SetPreviousWave() {
        Head previous;
        previous.rate = 8000;
        previous.avgBytes = 32000;
        test::SetWave(state_, previous, "previous wave");
        state_.fileTitle = "previous";
        state_.markPos = {7, 9};
    }

    // Builds the same head as SetPreviousWave by hand, so the two must be changed together.
    void ExpectPreviousWaveKept() const {
        Head previous;
        previous.rate = 8000;
        previous.avgBytes = 32000;
        EXPECT_EQ(state_.header, previous.Decoded());
        EXPECT_EQ(test::Samples(state_), "previous wave");
        EXPECT_EQ(state_.fileTitle, "previous");
        EXPECT_EQ(state_.markPos, (std::array<std::uint32_t, 2>{7, 9}));
    }

    static Head EightBit() {
        Head h;
        h.rate = 22050;
        h.avgBytes = 44100;
        h.blockAlign = 2;
        h.bits = 8;
        return h;
    }

    test::TempDir dir_;
    MeasurementState state_;
};

struct RefusedCase {
    const char* name;
    std::string bytes;
    std::uint32_t message;
};

// Where the file stops decides the message: 35 bytes are one short of the head and give
// IDS_CANT_READ_HEAD, while a whole head with nothing behind it fails as IDS_INVALID_TYPE for want
// of a data chunk. The cases share one state, so each check also covers the refusals before it.
TEST_F(WaveLoaderTest, RefusedFilesGiveTheirMessageAndKeepThePreviousWave) {
    const std::string data = Chunk("data", Pattern(16));
    // The bytes of a default head after `change`. The cases add a valid data chunk behind it,
    // which leaves the change as the one reason to refuse.
    auto head = [](auto change) {
        Head h;
        change(h);
        return h.Bytes();
    };
    const RefusedCase cases[] = {
        {"empty file", "", IDS_CANT_READ_HEAD},
        {"35-byte head", Head{}.Bytes().substr(0, 35), IDS_CANT_READ_HEAD},
        {"RIFX", head([](Head& h) { h.riff = "RIFX"; }) + data, IDS_INVALID_TYPE},
        {"AVI form", head([](Head& h) { h.wave = "AVI "; }) + data, IDS_INVALID_TYPE},
        {"JUNK before fmt", head([](Head& h) { h.fmt = "JUNK"; }) + data, IDS_INVALID_TYPE},
        {"float", head([](Head& h) { h.format = 3; }) + data, IDS_INVALID_TYPE},
        {"extensible", head([](Head& h) { h.format = 0xFFFE; }) + data, IDS_INVALID_TYPE},
        {"mono", head([](Head& h) { h.channels = 1; }) + data, IDS_NEED_STEREO},
        {"six channels", head([](Head& h) { h.channels = 6; }) + data, IDS_NEED_STEREO},
        // The format is checked before the channels.
        {"mono float", head([](Head& h) { h.format = 3, h.channels = 1; }) + data,
         IDS_INVALID_TYPE},
        {"no chunk after fmt", Head{}.Bytes(), IDS_INVALID_TYPE},
        {"half a chunk header", Head{}.Bytes() + "data", IDS_INVALID_TYPE},
        {"only other chunks", Head{}.Bytes() + Chunk("LIST", "INFO") + Chunk("fact", "1234"),
         IDS_INVALID_TYPE},
        // An odd chunk written with its pad byte: the walk reads the next header one byte
        // early ("\0dat") and never finds the data.
        {"odd chunk with pad", Head{}.Bytes() + Chunk("LIST", "abc") + '\0' + data,
         IDS_INVALID_TYPE},
        {"chunk size beyond the end", Head{}.Bytes() + ChunkHeader("LIST", 1000) + "INFO" + data,
         IDS_INVALID_TYPE},
        {"fmtSize beyond the end", head([](Head& h) { h.fmtSize = 0xFFFFFFF0; }) + data,
         IDS_INVALID_TYPE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadOutcome out = LoadWave(dir_.Write("refused.wav", c.bytes), state_);
        EXPECT_EQ(out.result, Result::Refused);
        EXPECT_EQ(out.message, (Message{c.message, MessageKind::Error}));
        EXPECT_EQ(out.infoLine, "");
        ExpectPreviousWaveKept();
    }
}

struct LoadedCase {
    const char* name;
    Head head;
    std::string bytes;      // the whole file
    std::string samples;    // what the buffer must hold afterwards
    std::uint32_t declared; // the data chunk's size
    const char* infoLine;
};

// The chunk walk starts at 20 + fmtSize: byte 36 for a size of 16 and byte 38 for 18, which is why
// those files carry two extra bytes after the head. Durations are rounded down, so 16 bytes at
// 176400 a second show as 0 ms, and so does a head with 0 bytes per second. An odd bit depth is no
// ground for refusal: 2 bits load like 16.
TEST_F(WaveLoaderTest, AcceptedFilesReplaceHeaderAndSamples) {
    const std::string s16 = Pattern(16);
    Head fmt18;
    fmt18.fmtSize = 18;
    Head noRate;
    noRate.avgBytes = 0;
    Head twoBits;
    twoBits.bits = 2;
    const LoadedCase cases[] = {
        {"8-bit", EightBit(), CanonicalWave(EightBit(), Pattern(441)), Pattern(441), 441,
         "PCM 22050 Hz 8 bit 2 channels (10 ms)"},
        {"fmtSize 18", fmt18, fmt18.Bytes() + std::string(2, '\0') + Chunk("data", s16), s16, 16,
         "PCM 44100 Hz 16 bit 2 channels (0 ms)"},
        {"fact and LIST before data", fmt18,
         fmt18.Bytes() + std::string(2, '\0') + Chunk("fact", std::string("\x10\0\0\0", 4)) +
             Chunk("LIST", "INFOISFT") + Chunk("data", s16),
         s16, 16, "PCM 44100 Hz 16 bit 2 channels (0 ms)"},
        // Skipped by exactly its size: an odd chunk without a pad byte is followed directly.
        {"odd chunk without pad", Head{},
         Head{}.Bytes() + Chunk("JUNK", "abc") + Chunk("data", s16), s16, 16,
         "PCM 44100 Hz 16 bit 2 channels (0 ms)"},
        {"trailing LIST never read", Head{},
         CanonicalWave(Head{}, s16) + ChunkHeader("LIST", 0xFFFFFFFF), s16, 16,
         "PCM 44100 Hz 16 bit 2 channels (0 ms)"},
        {"empty data", Head{}, CanonicalWave(Head{}, ""), "", 0,
         "PCM 44100 Hz 16 bit 2 channels (0 ms)"},
        {"no bytes per second", noRate, CanonicalWave(noRate, s16), s16, 16,
         "PCM 44100 Hz 16 bit 2 channels (0 ms)"},
        {"two bits per sample", twoBits, CanonicalWave(twoBits, s16), s16, 16,
         "PCM 44100 Hz 2 bit 2 channels (0 ms)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadOutcome out = LoadWave(dir_.Write("loaded.wav", c.bytes), state_);
        EXPECT_EQ(out.result, Result::Loaded);
        EXPECT_EQ(out.message, std::nullopt);
        EXPECT_EQ(out.declaredSize, c.declared);
        EXPECT_EQ(out.infoLine, c.infoLine);
        EXPECT_EQ(state_.header, c.head.Decoded());
        // Holds for the empty data chunk too: a loaded wave without samples is still a wave.
        EXPECT_TRUE(state_.HasWave());
        EXPECT_EQ(test::Samples(state_), c.samples);
        EXPECT_EQ(state_.fileTitle, "previous"); // the caller names the wave
    }
}

TEST_F(WaveLoaderTest, ACanonicalTenSecondFileShowsItsFormat) {
    const std::string samples = Pattern(1764000);
    const LoadOutcome out =
        LoadWave(dir_.Write("ten.wav", test::CanonicalWave(Head{}, samples)), state_);
    EXPECT_EQ(out.result, Result::Loaded);
    EXPECT_EQ(out.infoLine, "PCM 44100 Hz 16 bit 2 channels (10000 ms)");
    EXPECT_EQ(state_.DataLength(), 1764000u);
    EXPECT_EQ(test::Samples(state_), samples);
}

TEST_F(WaveLoaderTest, AFormatChunkShorterThan16MovesBackIntoTheHead) {
    // With fmtSize 14 the walk starts at byte 34, so the "data" header overlaps the head's
    // last field, which then holds "da".
    Head h;
    // 20 + 14 = 34, so the file keeps 34 bytes of the head and the data header follows at once.
    // The loader still decodes 36 bytes as the head, the last two from the chunk.
    h.fmtSize = 14;
    const std::string file = h.Bytes().substr(0, 34) + Chunk("data", Pattern(8));
    const LoadOutcome out = LoadWave(dir_.Write("short-fmt.wav", file), state_);
    EXPECT_EQ(out.result, Result::Loaded);
    // 'd' is 0x64 and 'a' is 0x61, read low byte first: 0x6164, or 24932 bits per sample, and the
    // file still loads.
    EXPECT_EQ(state_.header.wBitsPerSample, 'd' | ('a' << 8));
    EXPECT_EQ(test::Samples(state_), Pattern(8));
}

// Unlike a refusal, a short read replaces the previous wave with the new header and the 40 bytes
// present. The duration comes from the header of the data chunk: 176400 * 1000 / 176400 = 1000 ms.
TEST_F(WaveLoaderTest, AFileEndingInsideTheDataLoadsWhatItHoldsWithAWarning) {
    const std::string file = Head{}.Bytes() + ChunkHeader("data", 176400) + Pattern(40);
    const LoadOutcome out = LoadWave(dir_.Write("cut.wav", file), state_);
    EXPECT_EQ(out.result, Result::ShortRead);
    EXPECT_EQ(out.message, (Message{IDS_CANT_LOAD_WAVE, MessageKind::Warning}));
    EXPECT_EQ(out.declaredSize, 176400u);
    EXPECT_EQ(out.infoLine, "PCM 44100 Hz 16 bit 2 channels (1000 ms)"); // the declared size
    EXPECT_EQ(state_.header, Head{}.Decoded());
    EXPECT_EQ(test::Samples(state_), Pattern(40));
}

TEST_F(WaveLoaderTest, ADeclaredSizeBeyondTheFileCostsNoMoreMemoryThanTheFileHolds) {
    // 60 bytes that claim 4 GiB of samples.
    const std::string file = Head{}.Bytes() + ChunkHeader("data", 0xFFFFFFFF) + Pattern(16);
    ASSERT_EQ(file.size(), 60u);
    const LoadOutcome out = LoadWave(dir_.Write("liar.wav", file), state_);
    EXPECT_EQ(out.result, Result::ShortRead);
    EXPECT_EQ(out.message, (Message{IDS_CANT_LOAD_WAVE, MessageKind::Warning}));
    // A bound and not an equality, since the buffer may be larger than the 16 bytes it holds.
    EXPECT_LE(state_.Capacity(), 4096u);
    EXPECT_EQ(test::Samples(state_), Pattern(16));
    // 0xFFFFFFFF * 1000 / 176400 = 24347887 ms, formed in 64 bits.
    EXPECT_EQ(out.infoLine, "PCM 44100 Hz 16 bit 2 channels (24347887 ms)");
}

// 176399 * 1000 / 176400 lies just under 1000 and is cut to 999. In the last case 4294967295 *
// 1000 equals 1000 * 2^32 - 1000, whose low 32 bits are 2^32 - 1000 = 4294966296.
TEST(InfoLine, DurationIsFormedIn64BitsAndShownIn32) {
    struct Case {
        std::uint32_t bytes;
        std::uint32_t avgBytes;
        const char* ms;
    } cases[] = {
        {1764000, 176400, "10000"},
        {5760000, 192000, "30000"},
        {176399, 176400, "999"}, // rounded down
        {16, 0, "0"},            // no time scale
        // 4294967295000 ms does not fit in 32 bits: its low 32 bits are shown.
        {0xFFFFFFFF, 1, "4294966296"},
    };
    for (const auto& c : cases) {
        Head h;
        h.avgBytes = c.avgBytes;
        EXPECT_EQ(InfoLine(h.Decoded(), c.bytes),
                  std::string("PCM 44100 Hz 16 bit 2 channels (") + c.ms + " ms)");
    }
}

TEST_F(WaveLoaderTest, AFileThatCannotBeOpenedOrReadIsRefused) {
    const std::string path = dir_.Write("held.wav", test::CanonicalWave(Head{}, Pattern(16)));
    File holder;
    // ASSERT, because without the hold the first case would be an ordinary good file and load. The
    // holder stays open until the test ends, and opening for reading is enough to keep LoadWave
    // out.
    ASSERT_TRUE(holder.Open(path, File::Mode::Read));
    struct Case {
        std::string path;
        std::uint32_t message;
    } cases[] = {
        {path, IDS_CANT_OPEN_WAVE},                     // held by another opener
        {dir_.Path("missing.wav"), IDS_CANT_OPEN_WAVE}, // not there
        {dir_.Path(""), IDS_CANT_READ_HEAD},            // a folder opens but reads nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const LoadOutcome out = LoadWave(c.path, state_);
        EXPECT_EQ(out.result, Result::Refused);
        EXPECT_EQ(out.message, (Message{c.message, MessageKind::Error}));
        ExpectPreviousWaveKept();
    }
}

// The third argument does the allocation: it gets the state and the number of bytes, and returns
// false for no memory. The previous wave does not survive this as it survives a refusal: the state
// ends with the new file's header and no samples, so a caller must not treat the two results
// alike.
TEST_F(WaveLoaderTest, NoMemoryKeepsTheNewHeaderAndNoSamples) {
    const std::string path =
        dir_.Write("big.wav", Head{}.Bytes() + ChunkHeader("data", 1000) + Pattern(100));
    std::size_t asked = 0;
    const LoadOutcome out = LoadWave(path, state_, [&](MeasurementState& s, std::size_t n) {
        asked = n;
        s.ReleaseWave(); // the old buffer goes before the new one is sought
        return false;
    });
    EXPECT_EQ(asked, 100u); // bounded by what the file holds, not the 1000 declared
    EXPECT_EQ(out.result, Result::NoMemory);
    EXPECT_EQ(out.message, (Message{IDS_NO_MEMORY, MessageKind::Error}));
    EXPECT_EQ(out.infoLine, "");
    EXPECT_EQ(state_.header, Head{}.Decoded());
    EXPECT_FALSE(state_.HasWave());
    EXPECT_EQ(state_.DataLength(), 0u);
}

// A refused file between two good ones leaves nothing of itself behind: after the mono file the
// state still pairs the 16-bit header with that file's 8 bytes. The seeds 3 and 5 tell the samples
// of the two good files apart.
TEST_F(WaveLoaderTest, HeaderAndSamplesChangeTogetherAcrossLoads) {
    const std::string wave16 = dir_.Write("a.wav", test::CanonicalWave(Head{}, Pattern(8, 3)));
    const std::string wave8 = dir_.Write("b.wav", test::CanonicalWave(EightBit(), Pattern(6, 5)));
    const std::string mono = dir_.Write("c.wav", [] {
        Head h;
        h.channels = 1;
        return test::CanonicalWave(h, Pattern(4));
    }());
    ASSERT_EQ(LoadWave(wave16, state_).result, Result::Loaded);
    ASSERT_EQ(LoadWave(mono, state_).result, Result::Refused);
    EXPECT_EQ(state_.header, Head{}.Decoded());
    EXPECT_EQ(test::Samples(state_), Pattern(8, 3));
    ASSERT_EQ(LoadWave(wave8, state_).result, Result::Loaded);
    EXPECT_EQ(state_.header, EightBit().Decoded());
    EXPECT_EQ(test::Samples(state_), Pattern(6, 5));
}

// Files written by another program, when sox is there to write them.
TEST_F(WaveLoaderTest, FilesWrittenBySox) {
    // A non-zero status means the shell did not find sox; GTEST_SKIP then returns from the test.
    if (std::system("command -v sox >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "sox is not on PATH";
    // For 0.1 s, dataLength is frames times frame size: 4410 * 4 = 17640, 800 * 2 = 1600 and 4800
    // * 6 = 28800. Refused cases give 0, which is not compared.
    struct Case {
        const char* args;
        Result result;
        std::uint32_t dataLength;
        const char* infoLine;
    } cases[] = {
        {"-r 44100 -b 16 -c 2", Result::Loaded, 17640, "PCM 44100 Hz 16 bit 2 channels (100 ms)"},
        {"-r 8000 -b 8 -c 2", Result::Loaded, 1600, "PCM 8000 Hz 8 bit 2 channels (100 ms)"},
        {"-r 48000 -b 24 -c 2 -t wavpcm", Result::Loaded, 28800,
         "PCM 48000 Hz 24 bit 2 channels (100 ms)"},
        {"-r 48000 -b 24 -c 2", Result::Refused, 0, ""}, // sox writes it as extensible
        {"-r 44100 -b 16 -c 1", Result::Refused, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The state carries over between cases, and a load before this one has replaced the wave
        // that a refused case is checked against.
        SetPreviousWave();
        const std::string path = dir_.Path("sox.wav");
        const std::string command =
            std::string("sox -n ") + c.args + " '" + path + "' synth 0.1 sine 440 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const LoadOutcome out = LoadWave(path, state_);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.infoLine, c.infoLine);
        if (c.result == Result::Loaded)
            EXPECT_EQ(state_.DataLength(), c.dataLength);
        else
            ExpectPreviousWaveKept();
        // The next case can then read only what its own command writes.
        std::filesystem::remove(path);
    }
}

} // namespace
} // namespace tarvik
