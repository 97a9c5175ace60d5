// The README's pictures of the range display and the level bars, taken only when asked for:
// scripts/pictures.sh runs this under Xvfb with a window manager, so that the windows have
// their frames and places as on a desktop. Skipped in the ordinary test run.
#include "res/ControlIds.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StreamScript.h"
#include "tests/ui/MeterWindowFixture.h"
#include "ui/RangeDisplay.h"
#include "ui/ShotView.h"
#include "ui/StatisticsWindow.h"

#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace tarvik::test {
namespace {

// Lets the window manager map, frame and place what was shown.
void Settle() {
    for (int i = 0; i < 10; ++i)
        QTest::qWait(100);
}

// "-scale2" for pictures taken at QT_SCALE_FACTOR=2, nothing at 100 %.
QString ScaleSuffix() {
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? "-scale" + qEnvironmentVariable("QT_SCALE_FACTOR")
               : QString();
}

void Save(const QString& name, const QRect& area = {}) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QPixmap shot = screen->grabWindow(0);
    if (!area.isEmpty()) {
        const qreal ratio = shot.devicePixelRatio();
        shot = shot.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
    }
    ASSERT_TRUE(shot.save(qEnvironmentVariable("TARVIK_PICTURES") + "/" + name));
}

class Pictures : public MeterWindowTest {
protected:
    // A window with nothing remembered, its cursor at the screen's top left where the window
    // manager then puts it, mapped and framed.
    void StartAtTopLeft() {
        ForgetStoredState();
        QCursor::setPos(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        Start();
        Settle();
    }
};

TEST_F(Pictures, RangeDisplayAndLevelBarsWhileListening) {
    if (!qEnvironmentVariableIsSet("TARVIK_PICTURES"))
        GTEST_SKIP() << "pictures only when asked for";
    const QString suffix = ScaleSuffix();
    // The main window at the top left, as a user would put it, with the statistics below it
    // and the range display to its right, where they have room.
    StartAtTopLeft();
    // A scaled screen has no room for the statistics beside the main window.
    if (suffix.isEmpty())
        dlg->OnStatistics();
    Widget<QComboBox>(IDC_BITS)->setCurrentIndex(1); // 16 bits
    Command(ID_LISTEN)->trigger();
    ASSERT_TRUE(capture.IsStarted());
    dlg->OnRangeDisplay();
    // A string of four shots and a miss, the last shot with its input at full scale.
    testsupport::StreamBuilder stream(16, 48000, 3.2, 800);
    stream.Shot(24000, 24144, 20000)
        .Shot(48000, 48141, 20000)
        .Shot(72000, 72146, 20000)
        .Impulse(0, 96000, 20000)
        .Shot(120000, 120143, 32767);
    const std::vector<std::uint8_t>& bytes = stream.Bytes();
    const std::size_t block = 480 * stream.FrameSize();
    auto* timer = dlg->findChild<QTimer*>("levelTimer");
    for (std::size_t at = 0; at < bytes.size(); at += block) {
        ASSERT_TRUE(capture.Stream(bytes.data() + at, std::min(block, bytes.size() - at)));
        QCoreApplication::sendPostedEvents();
        if (at / block % 10 == 0)
            QMetaObject::invokeMethod(timer, "timeout");
    }
    QMetaObject::invokeMethod(timer, "timeout");
    Settle();
    Save("desktop-listening" + suffix + ".png");
    Save("range-display" + suffix + ".png", dlg->RangeDisplayWindow()->frameGeometry());
    Save("level-bars" + suffix + ".png", dlg->frameGeometry());
    Command(ID_LISTEN)->trigger();
}

// The shot view with its labels, scale and legend after an analysis and with the marks of an
// earlier threshold greyed; the statistics window over a string; the listening settings.
TEST_F(Pictures, ShotViewStatisticsAndListeningSettings) {
    if (!qEnvironmentVariableIsSet("TARVIK_PICTURES"))
        GTEST_SKIP() << "pictures only when asked for";
    const QString suffix = ScaleSuffix();
    StartAtTopLeft();
    // A string of five shots, each loaded and analysed as a user would.
    const std::uint64_t gaps[] = {144, 141, 146, 143, 145};
    for (std::uint64_t gap : gaps) {
        testsupport::StreamBuilder stream(16, 48000, 0.5, 400);
        stream.Shot(12000, 12000 + gap, 20000);
        ASSERT_TRUE(testsupport::WriteBytes("shot.wav", stream.WaveFile()));
        dialogs.files.push_back(QStringLiteral("shot.wav"));
        Command(ID_LOAD_WAVE)->trigger();
        Command(ID_ANALYZE)->trigger();
    }
    Command(ID_SHOT_VIEW)->trigger();
    ShotView* view = dlg->ShotViewWindow();
    ASSERT_NE(view, nullptr);
    Settle();
    Save("shot-view-items" + suffix + ".png", view->frameGeometry());
    // The threshold dragged up: the marks found at 5 % greyed until Analyze.
    Widget<QLineEdit>(IDC_NOISE)->setText("30");
    Settle();
    Save("shot-view-stale" + suffix + ".png", view->frameGeometry());
    Widget<QLineEdit>(IDC_NOISE)->setText("5");
    view->hide();

    dlg->OnStatistics();
    Settle();
    Save("statistics-window" + suffix + ".png", dlg->Statistics()->frameGeometry());
    dlg->OnStatistics();

    dialogs.runDialog = [&](QDialog& dialog) {
        dialog.show();
        Settle();
        Save("listening-settings" + suffix + ".png", dialog.frameGeometry());
        return int(QDialog::Rejected);
    };
    dlg->OnListenSettings();
    dialogs.runDialog = nullptr;
    std::remove("shot.wav");
}

} // namespace
} // namespace tarvik::test
