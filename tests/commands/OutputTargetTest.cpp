// The window's writers never write over the wave it holds nor over a FIFO or a device: the
// command's failure box, with the file's name and the reason, and the file left as it was.
#include "commands/ShotStringCommands.h"
#include "res/StringTable.h"
#include "tests/commands/CommandsFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvik::test {
namespace {

struct Writer {
    const char* name;
    void (*handler)(MeterContext&);
    std::uint32_t failure;
};

const Writer kWriters[] = {
    {"ExportWave", &OnExportWave, IDS_CANT_CREATE_EXPORT},
    {"SaveWave", &OnSaveWave, IDS_CANT_SAVE_WAVE},
    {"SaveResults", &OnSaveResults, IDS_CANT_CREATE_SPEED},
    {"ExportHistory", &OnExportHistory, IDS_CANT_EXPORT_HISTORY},
};

class OutputTarget : public CommandsTest, public ::testing::WithParamInterface<Writer> {
protected:
    void SetUp() override {
        WriteBytes(wave_, StereoWave(44100, 16, std::string(400, '\x11')));
        window.ChooseFile(wave_);
        OnLoadWave(ctx);
        ASSERT_EQ(ctx.wave.SourcePath(), wave_);
        window.boxes.clear();
        window.boxTexts.clear();
    }

    // Runs the writer on `path`: true when it refused with the reason beside the path.
    ::testing::AssertionResult Refused(const std::string& path, const std::string& reason) {
        window.boxes.clear();
        window.boxTexts.clear();
        window.ChooseFile(path);
        GetParam().handler(ctx);
        if (window.boxes != std::vector<ShownBox>{{GetParam().failure, MessageKind::Error}})
            return ::testing::AssertionFailure() << window.boxes.size() << " boxes";
        const std::string expected =
            std::string(LoadString(GetParam().failure)) + "\n\n" + path + ": " + reason;
        if (window.boxTexts != std::vector<std::string>{expected})
            return ::testing::AssertionFailure()
                   << (window.boxTexts.empty() ? "no text" : window.boxTexts[0]);
        if (window.waitDepth != 0)
            return ::testing::AssertionFailure() << "the wait cursor stays";
        return ::testing::AssertionSuccess();
    }

    std::string wave_ = Path("shot12.wav");
};

TEST_P(OutputTarget, TheLoadedWaveIsNotWrittenOver) {
    const std::string before = ReadBytes(wave_);
    EXPECT_TRUE(Refused(wave_, "is the file being read"));
    EXPECT_TRUE(Refused(Path(".") + "/shot12.wav", "is the file being read"));
    EXPECT_EQ(ReadBytes(wave_), before);
}

TEST_P(OutputTarget, AFifoOrADeviceIsRefusedAndLeftAsItIs) {
    const std::string fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(Refused(fifo, "not a regular file"));
    EXPECT_TRUE(Refused("/dev/full", "not a regular file"));
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_P(OutputTarget, AnotherFileIsWrittenAndARecordingHasNoInputToGuard) {
    window.ChooseFile(Path("other"));
    GetParam().handler(ctx);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_TRUE(FileExists(Path("other")));
    // A new wave in the state (here: none, as after a recording's start) is no longer the
    // loaded file's: that file may be written again.
    ctx.wave.Withdrawn();
    EXPECT_EQ(ctx.wave.SourcePath(), "");
}

INSTANTIATE_TEST_SUITE_P(Writers, OutputTarget, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik::test
