// The tool's commands over a mapped wave: a file cut short in the middle of a scan is scanned
// again as it is now, with the warning a short file gives.
#include "cli/WaveInput.h"

#include "cli/AnalyzeVerb.h"
#include "core/Calibration.h"
#include "core/ShotMeasurement.h"
#include "res/StringTable.h"
#include "tests/cli/CliFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

namespace tarvik::cli::test {
namespace {

// The callback plays both the reader and whoever shortens the file: its first call cuts the file
// and then reads on through the old length, and its second call gets what is left. A callback
// given to UseWaveFile can therefore run twice, and only the results of its last call count.
TEST(WaveInput, AFileCutShortDuringAScanIsReadAgainAndScannedAgain) {
    TempFolder folder;
    const std::string path = folder / "shot.wav";
    // 200,000 frames of 16-bit stereo at 4 bytes each make 800,000 sample bytes.
    WriteBytes(path, MakeWave(48000, 16, 200000, {{150000, 1, 20000}}));
    std::ostringstream out, err;
    const Console console{out, err};
    MeasurementState state;
    WaveInput input(state);
    std::vector<std::uint32_t> lengths;
    std::vector<std::uint64_t> sums;
    const bool used = UseWaveFile(path, input, console, [&](const WaveView& view) {
        // No length is recorded until a scan ends, so the cut happens in the first call only. It
        // keeps the 44 header bytes and 400,000 sample bytes, which is 100,000 whole frames.
        if (lengths.empty()) {
            ASSERT_EQ(::truncate(path.c_str(), 44 + 400000), 0);
        }
        std::uint64_t sum = 0;
        // Reading each byte takes the scan past the new end of the file, where a mapping has no
        // data behind it any more; checking the length alone would not touch those pages.
        for (std::uint32_t i = 0; i < view.length; ++i)
            sum += view.data[i];
        lengths.push_back(view.length);
        sums.push_back(sum);
    });
    EXPECT_TRUE(used) << err.str();
    ASSERT_EQ(lengths.size(), 2u) << "scanned once mapped, once more as read";
    EXPECT_EQ(lengths[0], 800000u);
    EXPECT_EQ(lengths[1], 400000u);
    // The second scan's samples are held in the state, unlike those of an intact file, which stay
    // mapped.
    EXPECT_EQ(state.DataLength(), 400000u);
    EXPECT_EQ(err.str(), "warning: " + std::string(LoadString(IDS_CANT_LOAD_WAVE)) + "\n");
    EXPECT_EQ(out.str(), "");
}

TEST(WaveInput, AnIntactFileIsScannedOnceWithoutACopy) {
    TempFolder folder;
    const std::string path = folder / "shot.wav";
    WriteBytes(path, MakeWave(48000, 16, 1000));
    std::ostringstream out, err;
    MeasurementState state;
    WaveInput input(state);
    int scans = 0;
    EXPECT_TRUE(UseWaveFile(path, input, Console{out, err}, [&](const WaveView& view) {
        ++scans;
        // 1000 frames of 4 bytes.
        EXPECT_EQ(view.length, 4000u);
    }));
    EXPECT_EQ(scans, 1);
    EXPECT_FALSE(state.HasWave()) << "the samples stay in the file's pages";
    // The format is filled in even though no samples were loaded.
    EXPECT_EQ(state.header.nSamplesPerSec, 48000u);
    EXPECT_EQ(err.str(), "");
}

// A recording longer than the map keeps readable at once: the analysis forwards, the precise
// estimate around the shot near its end and the calibration backwards give what they give on
// the loaded wave.
TEST(WaveInput, ALongRecordingMappedAStretchAtATimeMeasuresAsTheLoadedWave) {
    TempFolder folder;
    const std::string path = folder / "long.wav";
    const std::uint32_t frames = 6'000'000; // 24 MB of 16-bit stereo
    // The two large entries lie at frames 5,300,000 and 5,300,140, about 2.9 ms apart at 48000 Hz
    // and some 21 MB into the data; the small ones lie close to either end.
    WriteBytes(path, MakeWave(48000, 16, frames,
                              {{frames - 700'000, 0, 20000},
                               {frames - 699'860, 1, 18000},
                               {1000, 0, 900},
                               {frames - 10, 1, 700}}));
    AnalysisOptions options;
    options.noise = 1;
    const FileAnalysis mapped = AnalyzeFile(path, options);

    MeasurementState loaded;
    ASSERT_EQ(LoadWave(path, loaded).result, LoadOutcome::Result::Loaded);
    SilentProgress progress;
    std::array<std::uint32_t, 2> marks{0, 0};
    const ShotMeasurement shot =
        MeasureShot(loaded.View(), SettingsFor(options), marks, SkewSetting{}, "", progress);
    // Without this, two failed measurements would compare as equal.
    ASSERT_TRUE(shot.Measured());
    EXPECT_EQ(mapped.result.speedText, shot.threshold.speedText);
    EXPECT_EQ(mapped.result.i1, shot.threshold.i1);
    EXPECT_EQ(mapped.result.i2, shot.threshold.i2);
    EXPECT_TRUE(shot.precise.measured);
    EXPECT_EQ(mapped.precise.measured, shot.precise.measured);
    EXPECT_EQ(mapped.precise.speedText, shot.precise.speedText);

    MeasurementState state;
    WaveInput input(state);
    std::ostringstream out, err;
    CalibrationResult fromMap, fromLoad;
    ASSERT_TRUE(UseWaveFile(path, input, Console{out, err}, [&](const WaveView& view) {
        std::array<std::uint32_t, 2> m{0, 0};
        fromMap = Calibrate(view, m, progress);
    }));
    // Had the file been loaded instead, the comparison below would set one loaded wave against
    // another.
    EXPECT_FALSE(state.HasWave()) << "the recording was mapped";
    // Both calibrations have to start from the same marks, whatever the measurement left in these.
    marks = {0, 0};
    fromLoad = Calibrate(loaded.View(), marks, progress);
    EXPECT_EQ(fromMap.e, fromLoad.e);
    EXPECT_EQ(fromMap.noise, fromLoad.noise);
    EXPECT_EQ(fromMap.skip, fromLoad.skip);
    // Rules out agreement on a zero result.
    EXPECT_GT(fromLoad.e, 0);
}

} // namespace
} // namespace tarvik::cli::test
