// A shot played into the private sound server (scripts/with-pulseaudio.sh), heard by the
// window's own listening through Qt's audio input, and then analysed again with Analyze: the
// README's "drag the threshold, press Analyze" path on a heard shot, end to end. Skipped
// without a server or paplay.
#include "app/CMeterApp.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StreamScript.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/CMeterDlg.h"
#include "ui/MeterToolbar.h"
#include "ui/ShotView.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::test {
namespace {

const char* Paplay() {
    for (const char* path : {"/usr/bin/paplay", "/bin/paplay"})
        if (::access(path, X_OK) == 0)
            return path;
    return nullptr;
}

// paplay of `path` into the server's default sink, not waited for: the window's event loop
// must run while it plays.
pid_t StartPlaying(const std::string& path) {
    const pid_t player = ::fork();
    if (player == 0) {
        ::execl(Paplay(), Paplay(), path.c_str(), nullptr);
        ::_exit(127);
    }
    return player;
}

bool Finished(pid_t player) {
    int status = 0;
    return ::waitpid(player, &status, 0) == player && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class HeardShotEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("PULSE_SERVER") == nullptr || std::getenv("TARVIK_NO_PULSE") != nullptr)
            GTEST_SKIP() << "no PulseAudio server (run under scripts/with-pulseaudio.sh)";
        if (!Paplay())
            GTEST_SKIP() << "paplay is not installed";
        QSettings("Morvane", "Tarvik Meter").clear();
        std::remove("tarvik.dat");
        std::remove("tarvik.dat.desc");
        // The program's own sound input: Qt's, on the server's default input.
        app = std::make_unique<CMeterApp>(&dialogs, nullptr);
        dlg = &app->CreateMainWindow();
        dlg->show();
    }
    void TearDown() override {
        app.reset();
        std::remove("played.wav");
    }

    QAction* Command(int id) const { return dlg->findChild<MeterToolbar*>()->Action(id); }

    ScriptedDialogs dialogs;
    std::unique_ptr<CMeterApp> app;
    CMeterDlg* dlg = nullptr;
};

TEST_F(HeardShotEndToEnd, AHeardShotAnalysedAgainGivesTheSameSpeed) {
    // Three seconds at the server's rate: quiet, then one shot 144 frames across at 48 kHz,
    // 333.33 m/s over the panel's 1000 mm, with the floor of a real room's noise.
    testsupport::StreamBuilder stream(16, 48000, 3.0, 200);
    stream.Shot(72000, 72144, 20000);
    ASSERT_TRUE(testsupport::WriteBytes("played.wav", stream.WaveFile()));
    qobject_cast<QComboBox*>(dlg->Control(IDC_BITS))->setCurrentIndex(1); // 16 bits
    ASSERT_EQ(dlg->GetDlgItemText(IDC_RATE), "48000");

    Command(ID_LISTEN)->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dlg->GetDlgItemText(IDC_STATUS).rfind("Listening", 0) == 0; }, 10000))
        << dlg->GetDlgItemText(IDC_STATUS);
    const pid_t player = StartPlaying("played.wav");
    const bool heard = QTest::qWaitFor([&] { return dlg->ctx.history.Size() == 1; }, 20000);
    EXPECT_TRUE(Finished(player));
    ASSERT_TRUE(heard) << dlg->GetDlgItemText(IDC_STATUS);
    Command(ID_LISTEN)->trigger();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].text.toStdString();
    const std::string heardSpeed = dlg->GetDlgItemText(IDC_SPEED);
    EXPECT_EQ(heardSpeed, "333.33 m/s");
    ASSERT_TRUE(dlg->ctx.wave.IsHeardShot());

    // The shot view, opened on the heard shot, shades nothing as skipped: the window was
    // measured from its first frame.
    Command(ID_SHOT_VIEW)->trigger();
    ASSERT_NE(dlg->ShotViewWindow(), nullptr);
    EXPECT_EQ(dlg->ShotViewWindow()->Scene().marks.skipFrames, 0u);

    // Analyze on it: the same speed, a second entry, and no "Can't found peak".
    Command(ID_ANALYZE)->trigger();
    EXPECT_TRUE(dialogs.boxes.empty())
        << (dialogs.boxes.empty() ? "" : dialogs.boxes[0].text.toStdString());
    EXPECT_EQ(dlg->GetDlgItemText(IDC_SPEED), heardSpeed);
    ASSERT_EQ(dlg->ctx.history.Size(), 2u);
    EXPECT_EQ(dlg->ctx.history.Records()[1].speed, dlg->ctx.history.Records()[0].speed);
    EXPECT_FALSE(dlg->ShotViewWindow()->Scene().marks.Stale());
}

} // namespace
} // namespace tarvik::test
