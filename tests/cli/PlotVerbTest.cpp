// tarvik-cli plot end to end: the PNG it writes is, pixel for pixel, the shot view's drawing
// of the wave as the view opens on it; a run that finds nothing still gives its picture; a
// wave that does not load gives no picture.
#include "tests/cli/CliFixtures.h"

#include "core/Analysis.h"
#include "core/Progress.h"
#include "plot/ShotPicture.h"
#include "res/StringTable.h"
#include "wavefile/WaveLoader.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace tarvik::cli::test {
namespace {

struct PictureOptions {
    std::uint32_t noise = 5;
    std::uint32_t skip = 100;
    bool whole = false;
    QSize size{1200, 480};
};

// The picture the window's view would show of the file: its wave analysed with the settings,
// the marks of the run, opened on the impulses unless the whole wave is asked for or nothing
// was found.
QImage ViewPicture(const std::string& path, const PictureOptions& o) {
    MeasurementState state;
    state.settings.Noise = o.noise;
    state.settings.Skip = o.skip;
    EXPECT_NE(LoadWave(path, state).result, LoadOutcome::Result::Refused);
    SilentProgress progress;
    const AnalysisResult result =
        AnalyzeWave(state.View(), state.settings, state.markPos, progress);
    const WaveSummary summary(state.View());
    ShotScene scene;
    scene.summary = &summary;
    scene.rate = state.header.nSamplesPerSec;
    scene.marks = MarksFor(state.header, o.noise, o.skip);
    if (result.message)
        scene.marks.note = std::string(LoadString(result.message->id));
    else {
        AddMeasurement(scene.marks, result);
        // The view marks the precise estimate beside the frames found; the tool, given no
        // skew, has none measured.
        AddPreciseEstimate(scene.marks,
                           MeasurePrecise(state.View(), state.settings, SkewSetting{}, result), 0);
    }
    scene.viewport.Reset(summary.FrameCount());
    const int width = LayoutShot(QRect(QPoint(0, 0), o.size), QFontMetrics(ShotFont())).PlotWidth();
    if (!o.whole)
        ShowOpening(scene.viewport, scene.marks, width);
    return RenderShot(scene, o.size).convertToFormat(QImage::Format_RGB32);
}

class PlotCommand : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "cli_tests";
            static char* argv[] = {name, nullptr};
            app_ = new QGuiApplication(argc, argv);
        }
    }

    TempFolder folder;

    std::string Put(const std::string& name, const std::string& bytes) {
        WriteBytes(folder / name, bytes);
        return folder / name;
    }
    ToolRun Run(const std::vector<std::string>& args) { return RunTool(args, folder.Path()); }
    QImage Written(const std::string& name) {
        return QImage(QString::fromStdString(folder / name)).convertToFormat(QImage::Format_RGB32);
    }

private:
    static inline QGuiApplication* app_ = nullptr;
};

struct DrawnCase {
    const char* name;
    std::vector<std::string> options;
    PictureOptions expected;
    std::string err;
};

class PlotDraws : public PlotCommand, public testing::WithParamInterface<DrawnCase> {};

TEST_P(PlotDraws, TheViewsPictureAsItOpens) {
    const DrawnCase& c = GetParam();
    const std::string wave = Put("shot.wav", ShotWave());
    std::vector<std::string> args{"plot"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"shot.wav", "shot.png"});
    const ToolRun run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    const QImage written = Written("shot.png");
    ASSERT_EQ(written.size(), c.expected.size) << c.name;
    EXPECT_TRUE(written == ViewPicture(wave, c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlotDraws,
    testing::Values(
        DrawnCase{"onTheImpulses", {}, {}, ""},
        DrawnCase{"whole", {"--whole"}, {5, 100, true, {1200, 480}}, ""},
        DrawnCase{"sized", {"--width", "700", "--height=300"}, {5, 100, false, {700, 300}}, ""},
        // Noise 70 % puts the threshold above both impulses: the whole wave, and why.
        DrawnCase{"nothingFound",
                  {"--noise", "70", "--skip", "0"},
                  {70, 0, false, {1200, 480}},
                  "warning: Can't found peak in wave channel\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotCommand, AShortFileWarnsAndIsDrawnAsRead) {
    std::string bytes = ShotWave();
    bytes.resize(bytes.size() - 400);
    const std::string wave = Put("cut.wav", bytes);
    const ToolRun run = Run({"plot", "cut.wav", "cut.png"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "warning: Can't load wave file\n");
    EXPECT_TRUE(Written("cut.png") == ViewPicture(wave, {}));
}

struct UnloadedCase {
    const char* name;
    std::string bytes; // no file when empty
    std::string err;
};

class PlotRefuses : public PlotCommand, public testing::WithParamInterface<UnloadedCase> {};

TEST_P(PlotRefuses, AWaveThatDoesNotLoadGivesTheLoadersMessageAndNoPicture) {
    if (!GetParam().bytes.empty())
        Put("in.wav", GetParam().bytes);
    const ToolRun run = Run({"plot", "in.wav", "out.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlotRefuses,
    testing::Values(UnloadedCase{"missing", "", "error: Can't open wave file\n"},
                    UnloadedCase{"text", std::string(64, 'x'),
                                 "error: Invalid file type. Supported only WAV PCM format.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotCommand, APictureThatCannotBeWrittenSaysSo) {
    Put("shot.wav", ShotWave());
    const ToolRun run = Run({"plot", "shot.wav", "no/such/folder/shot.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "error: Can't save picture\n");
}

} // namespace
} // namespace tarvik::cli::test
