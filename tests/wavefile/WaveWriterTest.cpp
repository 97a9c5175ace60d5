#include "wavefile/WaveWriter.h"

#include "WaveFiles.h"
#include "core/ByteOrder.h"
#include "core/File.h"
#include "wavefile/WaveLoader.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik {
namespace {

using test::Head;
using test::Pattern;

// The bytes after the samples of every saved wave: LIST/INFO with ISFT and ICOP, no padding.
const std::string kTrailer = std::string("LIST") + std::string("\x4c\0\0\0", 4) + "INFO" + "ISFT" +
                             std::string("\x26\0\0\0", 4) +
                             "Tarvik\xae: Bullets speed meter. v.0.95b" + '\0' + "ICOP" +
                             std::string("\x12\0\0\0", 4) + "1999-2000 Quendry" + '\0';

std::uint32_t U32At(const std::string& bytes, std::size_t offset) {
    return ReadU32LE(reinterpret_cast<const std::uint8_t*>(bytes.data() + offset));
}

// What a recording leaves in the header: the format fields only, the rest never set.
Head Recorded(std::uint32_t rate = 48000) {
    Head h;
    h.riff = "\0\0\0\0";
    h.riffSize = 12345;
    h.wave = "\0\0\0\0";
    h.fmt = "\0\0\0\0";
    h.fmtSize = 0;
    h.format = 0;
    h.rate = rate;
    h.avgBytes = rate * 4;
    return h;
}

class WaveWriterTest : public ::testing::Test {
protected:
    test::TempDir dir_;
    MeasurementState state_;
};

TEST(SoftwareText, IsTheTitleCutBeforeItsLastFullStop) {
    EXPECT_EQ(SoftwareText(), "Tarvik\u00ae: Bullets speed meter. v.0.95b");
}

TEST_F(WaveWriterTest, TheLayoutOfASavedRecording) {
    struct Case {
        std::uint32_t dataLength;
        std::size_t fileSize;
    } cases[] = {{96000, 96128}, {0, 128}, {3, 131}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataLength);
        const std::string samples = Pattern(c.dataLength);
        test::SetWave(state_, Recorded(), samples);
        const std::string path = dir_.Path("out.wav");
        ASSERT_EQ(SaveWave(path, state_), SaveResult::Saved);

        const std::string file = test::TempDir::Read(path);
        ASSERT_EQ(file.size(), c.fileSize);
        Head expected;
        expected.riffSize = c.dataLength + 120;
        expected.rate = 48000;
        expected.avgBytes = 192000;
        EXPECT_EQ(file.substr(0, 36), expected.Bytes());
        EXPECT_EQ(file.substr(36, 4), "data");
        EXPECT_EQ(U32At(file, 40), c.dataLength);
        EXPECT_EQ(file.substr(44, c.dataLength), samples);
        EXPECT_EQ(file.substr(44 + c.dataLength), kTrailer);
        // The fixed fields stay set in the state.
        EXPECT_EQ(state_.header, expected.Decoded());
    }
}

// The kept waves of listening are written from the listening's own window, never a copy in a
// state: the same file as Save wave's, and nothing of the wave changed.
TEST_F(WaveWriterTest, AViewIsSavedAsTheStateIsAndLeftAsItWas) {
    test::SetWave(state_, Recorded(), Pattern(400));
    const WaveView view = state_.View();
    const WaveHeader before = state_.header;
    const std::string fromView = dir_.Path("view.wav"), fromState = dir_.Path("state.wav");
    ASSERT_EQ(SaveWave(fromView, view), SaveResult::Saved);
    EXPECT_EQ(state_.header, before);
    ASSERT_EQ(SaveWave(fromState, state_), SaveResult::Saved);
    EXPECT_EQ(test::TempDir::Read(fromView), test::TempDir::Read(fromState));
    EXPECT_EQ(SaveWave(dir_.Path("gone/x.wav"), view), SaveResult::CannotCreate);
}

TEST_F(WaveWriterTest, ANinetySixThousandByteRecordingAtItsLandmarks) {
    test::SetWave(state_, Recorded(), Pattern(96000));
    const std::string path = dir_.Path("rec.wav");
    ASSERT_EQ(SaveWave(path, state_), SaveResult::Saved);
    const std::string file = test::TempDir::Read(path);
    ASSERT_EQ(file.size(), 96128u);
    EXPECT_EQ(U32At(file, 4), 96120u);
    EXPECT_EQ(file.substr(96044, 4), "LIST");
    EXPECT_EQ(U32At(file, 96048), 76u);
    EXPECT_EQ(file.substr(96110, 17), "1999-2000 Quendry");
    EXPECT_EQ(file.back(), '\0');
}

TEST_F(WaveWriterTest, ALoadedFileIsSavedCanonicallyAndLoadsBackTheSame) {
    Head fmt18;
    fmt18.fmtSize = 18;
    fmt18.riffSize = 999;
    const std::string samples = Pattern(40);
    const std::string original =
        dir_.Write("in.wav", fmt18.Bytes() + std::string(2, '\0') +
                                 test::Chunk("fact", std::string("\x0a\0\0\0", 4)) +
                                 test::Chunk("data", samples) + test::Chunk("LIST", "INFOxxxx"));
    ASSERT_EQ(LoadWave(original, state_).result, LoadOutcome::Result::Loaded);

    const std::string saved = dir_.Path("saved.wav");
    ASSERT_EQ(SaveWave(saved, state_), SaveResult::Saved);
    const std::string file = test::TempDir::Read(saved);
    Head canonical;
    canonical.riffSize = 40 + 120;
    EXPECT_EQ(file, canonical.Bytes() + test::Chunk("data", samples) + kTrailer);

    MeasurementState reloaded;
    const LoadOutcome out = LoadWave(saved, reloaded);
    EXPECT_EQ(out.result, LoadOutcome::Result::Loaded);
    EXPECT_EQ(reloaded.header, state_.header);
    EXPECT_EQ(test::Samples(reloaded), samples);
}

TEST_F(WaveWriterTest, ATargetThatCannotBeCreatedIsLeftAlone) {
    const std::string held = dir_.Write("held.wav", "keep me");
    File holder;
    ASSERT_TRUE(holder.Open(held, File::Mode::Read));
    test::SetWave(state_, Recorded(), Pattern(8));
    const WaveHeader before = state_.header;
    for (const std::string& path : {held, dir_.Path("gone/x.wav")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(SaveWave(path, state_), SaveResult::CannotCreate);
        EXPECT_EQ(state_.header, before);
    }
    EXPECT_EQ(test::TempDir::Read(held), "keep me");
}

TEST_F(WaveWriterTest, AFullDiskIsAFailedWrite) {
    test::SetWave(state_, Recorded(), Pattern(8));
    // A device is refused before anything is written: it would be replaced by the wave.
    EXPECT_EQ(SaveWave("/dev/full", state_), SaveResult::CannotCreate);
}

// A file size limit cuts the save off partway through the samples: a failure, and the wave
// saved there before stays whole, with nothing beside it. Run in a child so the limit does
// not reach the rest of the tests.
TEST_F(WaveWriterTest, AWriteCutOffPartwayLeavesTheEarlierFileWhole) {
    test::SetWave(state_, Recorded(), Pattern(4000));
    const std::string path = dir_.Path("cut.wav");
    const std::string earlier = dir_.Write("cut.wav", "the wave saved before");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(2);
        _exit(SaveWave(path, state_) == SaveResult::WriteFailed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::TempDir::Read(path), "the wave saved before");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path("")),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace tarvik
