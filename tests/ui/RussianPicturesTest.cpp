// The README's pictures of the Russian interface, taken only when asked for: scripts/pictures.sh
// runs this under Xvfb with a window manager and TARVIK_TEST_LANGUAGE=ru. Skipped otherwise.
#include "res/ControlIds.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WaveBytes.h"
#include "tests/ui/MeterWindowFixture.h"
#include "translation/InterfaceLanguage.h"
#include "ui/RangeDisplay.h"
#include "ui/ShotView.h"
#include "ui/StatisticsWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace tarvik::test {
namespace {

using testsupport::Impulse;
using testsupport::StereoFrames;
using testsupport::StereoWave;

using RussianPictures = MeterWindowTest;

// Waits about a second in all (10 x 100 ms). qWait keeps the event loop running, so windows can be
// placed and painted before the screen is grabbed.
void Settle() {
    for (int i = 0; i < 10; ++i)
        QTest::qWait(100);
}

// Cuts `area` out of a grab of the whole screen, so a frame drawn by the window manager is in the
// picture, and so is anything lying over the window. A failed save ends only this helper: the test
// goes on to the next picture.
void Save(const QString& name, const QRect& area) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QPixmap shot = screen->grabWindow(0);
    const qreal ratio = shot.devicePixelRatio();
    // `area` is in logical units, copy() takes device pixels: at ratio 2, 400 x 300 at (100, 50)
    // becomes 800 x 600 at (200, 100).
    shot = shot.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
    ASSERT_TRUE(shot.save(qEnvironmentVariable("TARVIK_PICTURES") + "/" + name));
}

TEST_F(RussianPictures, MainWindowPanelStatisticsShotViewAndRangeDisplay) {
    // The skip returns at once, so an ordinary run never reaches the clearing of stored state
    // below.
    if (!qEnvironmentVariableIsSet("TARVIK_PICTURES") || LoadedLanguage() != "ru")
        GTEST_SKIP() << "pictures only when asked for, in Russian";
    ForgetStoredState();
    QCursor::setPos(QGuiApplication::primaryScreen()->availableGeometry().center());
    Start();
    Settle();
    // A string of five shots at 1000 mm and 44100 Hz, 331 to 337 m/s.
    for (std::uint32_t delay : {132u, 133u, 131u, 132u, 134u}) {
        const std::string name = "ru-shot.wav";
        // Each pass overwrites the same file. A delay of 132 frames puts the second impulse at
        // 4542: 132 / 44100 s over 1000 mm is 334.09 m/s.
        ASSERT_TRUE(testsupport::WriteBytes(
            name,
            StereoWave(44100, 16,
                       StereoFrames(16, 8820,
                                    {Impulse{4410, 0, 20000}, Impulse{4410 + delay, 1, 20000}}))));
        // Queued before the command, whose file dialog takes its answer from here.
        dialogs.files.push_back(QString::fromStdString(name));
        Command(ID_LOAD_WAVE)->trigger();
        Command(ID_ANALYZE)->trigger();
        QCoreApplication::processEvents();
    }
    std::remove("ru-shot.wav");
    Settle();
    Save("ru-window.png", dlg->frameGeometry());
    dlg->OnPreferences();
    Settle();
    Save("ru-window-panel.png", dlg->frameGeometry());
    dlg->OnStatistics();
    Settle();
    StatisticsWindow* statistics = dlg->Statistics();
    ASSERT_NE(statistics, nullptr);
    Save("ru-statistics.png", statistics->frameGeometry());
    // Hidden so that it can't cover the next window in the screen grab.
    statistics->hide();
    Command(ID_SHOT_VIEW)->trigger();
    Settle();
    ASSERT_NE(dlg->ShotViewWindow(), nullptr);
    Save("ru-shot-view.png", dlg->ShotViewWindow()->frameGeometry());
    dlg->ShotViewWindow()->hide();
    dlg->OnRangeDisplay();
    Settle();
    ASSERT_NE(dlg->RangeDisplayWindow(), nullptr);
    Save("ru-range-display.png", dlg->RangeDisplayWindow()->frameGeometry());
}

} // namespace
} // namespace tarvik::test
