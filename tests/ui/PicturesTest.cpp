// The README's pictures of the range display and the level bars, taken only when asked for:
// scripts/pictures.sh runs this under Xvfb with a window manager, so that the windows have
// their frames and places as on a desktop. Skipped in the ordinary test run.
#include "res/ControlIds.h"
#include "tests/support/StreamScript.h"
#include "tests/ui/MeterWindowFixture.h"
#include "ui/RangeDisplay.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace tarvik::test {
namespace {

using Pictures = MeterWindowTest;

// Lets the window manager map, frame and place what was shown.
void Settle() {
    for (int i = 0; i < 10; ++i)
        QTest::qWait(100);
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

TEST_F(Pictures, RangeDisplayAndLevelBarsWhileListening) {
    if (!qEnvironmentVariableIsSet("TARVIK_PICTURES"))
        GTEST_SKIP() << "pictures only when asked for";
    const QString suffix = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? "-scale" + qEnvironmentVariable("QT_SCALE_FACTOR")
                               : QString();
    // The main window at the top left, as a user would put it, with the statistics below it
    // and the range display to its right, where they have room.
    ForgetStoredState();
    QCursor::setPos(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    Start();
    Settle();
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

} // namespace
} // namespace tarvik::test
