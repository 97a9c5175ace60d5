/*
 * Exports waves held in memory to a text table and checks its bytes, the progress calls and what a
 * failed export leaves behind. The fixture's Export puts a head and raw sample bytes into the
 * shared state, runs ExportWave on out.txt and returns the text read back. The failure tests call
 * ExportWave themselves, because Export expects success. The display is shared within a test, so a
 * loop that compares moves has to reset it first.
 */
#include "wavefile/TextExport.h"

#include "WaveFiles.h"
#include "core/File.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace tarvik {
namespace {

using test::Head;

const std::string kHeadLine = "t\tx1\tx2\r\n";

// Records every move of the bar; the status line keeps its last text.
struct RecordingDisplay : ProgressDisplay {
    // Handed back by ProgressPosition, so an exporter can see that a report changes nothing; tests
    // set it to choose where the bar starts.
    int position = 0;
    std::vector<int> moves;
    std::string status = "before";
    int ProgressPosition() const override { return position; }
    void SetProgressPosition(int p) override {
        position = p;
        moves.push_back(p);
    }
    void SetStatusText(std::string_view t) override { status = std::string(t); }
};

// Leaves blockAlign at Head's default for every width: the frames of 2, 3, 4 and 6 bytes in the
// cases below follow from bits / 4, not from that field.
Head Format(std::uint16_t bits, std::uint32_t avgBytes) {
    Head h;
    h.bits = bits;
    h.avgBytes = avgBytes;
    return h;
}

// One 16-bit stereo frame, low byte first. Going through uint16_t makes the shift work on a
// non-negative number: -2 becomes 0xFFFE and gives FE FF.
std::string Le16(std::int16_t a, std::int16_t b) {
    const auto u = [](std::int16_t v) { return static_cast<std::uint16_t>(v); };
    return {static_cast<char>(u(a) & 0xFF), static_cast<char>(u(a) >> 8),
            static_cast<char>(u(b) & 0xFF), static_cast<char>(u(b) >> 8)};
}

class TextExportTest : public ::testing::Test {
protected:
    std::string Export(const Head& head, const std::string& samples) {
        test::SetWave(state_, head, samples);
        const std::string path = dir_.Path("out.txt");
        EXPECT_EQ(ExportWave(path, state_, display_), ExportResult::Exported);
        return test::TempDir::Read(path);
    }

    test::TempDir dir_;
    MeasurementState state_;
    RecordingDisplay display_;
};

// A line holds the frame's byte offset divided by avgBytes, then both samples without their sign.
// For 8 bits the distance from 127 counts, so 0x80 gives 1 and 0xff gives 128. In the 12-bit case
// the second frame starts at byte 3, reads 00 01 as 256 and has a single byte left for its second
// sample, which shows as 0.
TEST_F(TextExportTest, TheLinesOfSmallWaves) {
    struct Case {
        const char* name;
        Head head;
        std::string samples;
        std::string lines; // after the head line
    } cases[] = {
        {"8-bit centred on 127", Format(8, 96000), std::string("\x80\x00\x7f\xff", 4),
         "0.00000\t1\t127\r\n0.00002\t0\t128\r\n"},
        {"16-bit extremes", Format(16, 176400), Le16(-32768, 5) + Le16(32767, -1),
         "0.00000\t32768\t5\r\n0.00002\t32767\t1\r\n"},
        // 6-byte frames; bytes 4-5 of each frame are never read.
        {"24-bit stepping", Format(24, 288000),
         Le16(-2, 3) + std::string("\x7f\x7f", 2) + Le16(100, -100) + std::string("\x7f\x7f", 2),
         "0.00000\t2\t3\r\n0.00002\t100\t100\r\n"},
        {"12-bit in 3-byte frames", Format(12, 3), Le16(-7, 9) + std::string("\x01\x02", 2),
         "0.00000\t7\t9\r\n1.00000\t256\t0\r\n"},
        {"empty", Format(16, 176400), "", ""},
        {"no frames below 4 bits", Format(2, 176400), Le16(1, 2), ""},
        // The missing second sample of a trailing partial frame reads as 0.
        {"16-bit partial frame", Format(16, 4), Le16(10, 20) + Le16(-30, 0).substr(0, 2),
         "0.00000\t10\t20\r\n1.00000\t30\t0\r\n"},
        {"8-bit partial frame", Format(8, 2), std::string("\x00\xff\x01", 3),
         "0.00000\t127\t128\r\n1.00000\t126\t0\r\n"},
        {"no time scale", Format(16, 0), Le16(1, 2) + Le16(3, 4),
         "0.00000\t1\t2\r\n0.00000\t3\t4\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Export(c.head, c.samples), kHeadLine + c.lines);
    }
}

// 176404 bytes are 44101 frames of 4, one more than a second holds. Times are rounded, not cut: 8
// / 176400 = 0.0000454 shows as 0.00005.
TEST_F(TextExportTest, TimesOfA44100HzStereoWave) {
    const std::string file = Export(Format(16, 176400), std::string(176404, '\0'));
    std::istringstream in(file);
    std::vector<std::string> times;
    for (std::string line; std::getline(in, line);)
        times.push_back(line.substr(0, line.find('\t')));
    ASSERT_EQ(times.size(), 1u + 44101u);
    EXPECT_EQ(std::vector<std::string>(times.begin() + 1, times.begin() + 5),
              (std::vector<std::string>{"0.00000", "0.00002", "0.00005", "0.00007"}));
    EXPECT_EQ(times[1 + 44100], "1.00000"); // the frame at byte 176400
}

// The marks take the last frame's values without their sign, replacing the {1, 1} set here.
TEST_F(TextExportTest, MarkPosEndsWithTheLastFrame) {
    state_.markPos = {1, 1};
    Export(Format(16, 176400), Le16(1, 2) + Le16(-300, 400));
    EXPECT_EQ(state_.markPos, (std::array<std::uint32_t, 2>{300, 400}));
}

// The 8-bit frames start at even offsets, so the bar goes 2, 4 and on to 100, and the offsets 102
// to 148 move nothing. In the 40-byte case the second frame gives 4 * 100 / 40 = 10 and the last,
// at offset 36, gives 90.
TEST_F(TextExportTest, ProgressFollowsTheOffsetInPercentSteps) {
    struct Case {
        const char* name;
        std::uint16_t bits;
        std::uint32_t length;
        std::vector<int> moves;
    } cases[] = {
        // A step of 1: the percentage is the offset, and those above 100 are ignored.
        {"150 bytes", 8, 150,
         [] {
             std::vector<int> v;
             for (int p = 2; p <= 100; p += 2)
                 v.push_back(p);
             return v;
         }()},
        // Under 100 bytes the step would be 0; the offset is measured against the length.
        {"40 bytes", 16, 40, {10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"empty", 16, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        display_ = RecordingDisplay{};
        const std::string file = Export(Format(c.bits, 1000), std::string(c.length, '\x7f'));
        EXPECT_EQ(display_.moves, c.moves);
        // The opening report of 0 changes nothing while the bar stands at 0.
        if (c.moves.empty())
            EXPECT_EQ(display_.status, "before");
        else
            EXPECT_EQ(display_.status,
                      "Analyzing wave (" + std::to_string(c.moves.back()) + "% done)");
    }
}

TEST_F(TextExportTest, ALongWaveMovesTheBarAboutAHundredTimes) {
    Export(Format(16, 176400), std::string(100000, '\0'));
    ASSERT_EQ(display_.moves.size(), 99u); // 1..99: the last frame starts below 100%
    for (std::size_t i = 0; i < display_.moves.size(); ++i)
        EXPECT_EQ(display_.moves[i], static_cast<int>(i) + 1);
}

TEST_F(TextExportTest, AFullDiskIsAFailedExportThatKeepsTheEarlierFile) {
    const std::string path = dir_.Write("full.txt", "the earlier export");
    // With no samples the head line is the whole output, so the second pass shows that failing to
    // write it is enough to fail the export.
    for (const std::size_t bytes : {std::size_t{400000}, std::size_t{0}}) {
        SCOPED_TRACE(bytes);
        test::SetWave(state_, Format(16, 176400), std::string(bytes, '\0'));
        // Even the head line does not fit.
        EXPECT_TRUE(testsupport::RunInChild({.fileSizeLimit = 4}, [&] {
            return ExportWave(path, state_, display_) == ExportResult::WriteFailed;
        }));
        EXPECT_EQ(test::TempDir::Read(path), "the earlier export");
        // A device is refused before anything is written: it would be replaced by the table.
        EXPECT_EQ(ExportWave("/dev/full", state_, display_), ExportResult::CannotCreate);
    }
}

TEST_F(TextExportTest, ATargetThatCannotBeCreatedIsLeftAlone) {
    const std::string held = dir_.Write("held.txt", "keep me");
    File holder;
    ASSERT_TRUE(holder.Open(held, File::Mode::Read));
    test::SetWave(state_, Format(16, 176400), std::string(400, '\0'));
    // Not 0, so that even an opening report of 0 would be recorded as a move. No moves then means
    // the target is opened before progress is shown.
    display_.position = 37;
    for (const std::string& path : {held, dir_.Path("gone/x.txt")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ExportWave(path, state_, display_), ExportResult::CannotCreate);
        EXPECT_TRUE(display_.moves.empty());
        EXPECT_EQ(display_.status, "before");
    }
    EXPECT_EQ(test::TempDir::Read(held), "keep me");
}

} // namespace
} // namespace tarvik
