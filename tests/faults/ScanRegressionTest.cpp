// Inputs that fuzzing showed to be hard for the scans: waves too short for a 1% progress step,
// shorter than one frame, with no whole frame, with no frame size or no rate. Each scan must
// end; it runs in a child with a generous alarm so that a scan that never ends fails this
// test instead of stalling the suite.
#include "core/Analysis.h"
#include "core/Calibration.h"
#include "core/MeasurementState.h"
#include "tests/faults/ProcessHelpers.h"
#include "wavefile/TextExport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>

namespace tarvik::faults {
namespace {

struct ShortWave {
    const char* name;
    std::uint16_t bits;
    std::uint32_t rate;
    std::uint32_t bytes;
};

std::ostream& operator<<(std::ostream& os, const ShortWave& w) {
    return os << w.name;
}

const ShortWave kWaves[] = {
    {"EightBitUnder100Bytes", 8, 8000, 80},
    {"SixteenBitUnder100Bytes", 16, 8000, 40},
    {"OneWholeFrame", 16, 8000, 4},
    {"LessThanOneFrame", 16, 8000, 3},
    {"OneByte", 8, 8000, 1},
    {"PartialLastFrame", 16, 8000, 99},
    {"Exactly100Bytes", 8, 8000, 100},
    {"Of150Bytes", 8, 8000, 150},
    {"FrameSizeZero", 3, 8000, 64},
    {"RateZero", 16, 0, 64},
};

// A wave with a loud sample on each channel in its second frame, so every scan has work.
MeasurementState WaveFor(const ShortWave& w) {
    MeasurementState state;
    state.header.nChannels = 2;
    state.header.wFormatTag = 1;
    state.header.wBitsPerSample = w.bits;
    state.header.nSamplesPerSec = w.rate;
    state.header.nAvgBytesPerSec = w.rate * 2 * (w.bits / 8);
    state.settings.Skip = 0;
    state.AllocateWave(w.bytes);
    std::memset(state.SampleData(), w.bits == 8 ? 127 : 0, w.bytes);
    for (std::uint32_t i = 2 * (w.bits / 8); i < w.bytes && i < 4 * (w.bits / 8u); ++i)
        state.SampleData()[i] = 0x60;
    state.SetDataLength(w.bytes);
    return state;
}

class ScanRegression : public ::testing::TestWithParam<ShortWave> {
protected:
    ScratchFolder folder_;
};

TEST_P(ScanRegression, EveryScanEnds) {
    const std::string exportPath = folder_ / "export.txt";
    const int code = RunInChild([&] {
        ::alarm(20); // a hang guard, not a speed goal
        MeasurementState state = WaveFor(GetParam());
        SilentProgress progress;
        std::array<std::uint32_t, 2> markPos{};
        AnalyzeWave(state.View(), state.settings, markPos, progress);
        const CalibrationResult calibration = Calibrate(state.View(), markPos, progress);
        if (calibration.noise > 101)
            return 2;
        return ExportWave(exportPath, state, progress) == ExportResult::Exported ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << (code == 128 + SIGALRM ? "a scan never ended" : "a scan failed");
}

INSTANTIATE_TEST_SUITE_P(ShortWaves, ScanRegression, ::testing::ValuesIn(kWaves),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik::faults
