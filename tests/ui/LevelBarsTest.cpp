// The level bars beside the toolbar: while listening a loud stream fills the bars, a clipped
// channel gets its mark and the other none, and the bars and marks lie inside the row, clear
// of the toolbar and the status line, at the desktop font.
#include "ui/LevelBars.h"
#include "res/ControlIds.h"
#include "tests/support/StreamScript.h"
#include "tests/ui/MeterWindowFixture.h"

#include <QComboBox>
#include <QTimer>

namespace tarvik::test {
namespace {

using LevelBarsTest = MeterWindowTest;

TEST_F(LevelBarsTest, AClippedChannelIsMarkedAndEveryPartLiesInItsRow) {
    Widget<QComboBox>(IDC_BITS)->setCurrentIndex(1); // 16 bits
    Command(ID_LISTEN)->trigger();
    ASSERT_TRUE(capture.IsStarted());
    auto* bars = qobject_cast<LevelBars*>(dlg->Control(IDC_CAPTURE_LEVELS));
    ASSERT_NE(bars, nullptr);
    testsupport::StreamBuilder stream(16, 48000, 0.05, 800);
    stream.Impulse(0, 1000, 32767); // full scale on the left only
    stream.Impulse(1, 1000, 16000);
    ASSERT_TRUE(capture.Stream(stream.Bytes().data(), stream.Bytes().size()));
    QCoreApplication::sendPostedEvents();
    auto* timer = dlg->findChild<QTimer*>("levelTimer");
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    const LevelHold::Channel& left = bars->Levels().Channels()[0];
    const LevelHold::Channel& right = bars->Levels().Channels()[1];
    EXPECT_TRUE(left.clipped);
    EXPECT_FALSE(right.clipped);
    EXPECT_NEAR(right.peak, 16000.0 / 32768, 1e-3);
    EXPECT_EQ(bars->toolTip(), bars->text()) << "the levels in words";

    const QRect row = bars->rect();
    for (int c = 0; c < 2; ++c) {
        EXPECT_GE(bars->BarRect(c).width(), 40) << c;
        EXPECT_TRUE(row.contains(bars->BarRect(c))) << c;
        EXPECT_TRUE(row.contains(bars->ClipRect(c))) << c;
        EXPECT_FALSE(bars->BarRect(c).intersects(bars->ClipRect(c))) << c;
    }
    EXPECT_GE(bars->geometry().left(), Toolbar()->geometry().right());
    EXPECT_FALSE(bars->geometry().intersects(dlg->Control(IDC_STATUS)->geometry()));
    // Drawn: the left mark in its colour, none on the right.
    const QImage picture = bars->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    const auto at = [&](QPoint p) { return picture.pixelColor((QPointF(p) * ratio).toPoint()); };
    EXPECT_EQ(at(bars->ClipRect(0).topLeft() + QPoint(1, 1)), LevelBars::ClipColour());
    EXPECT_NE(at(bars->ClipRect(1).topLeft() + QPoint(1, 1)), LevelBars::ClipColour());
    if (qEnvironmentVariableIsSet("TARVIK_PICTURES"))
        dlg->grab().save(qEnvironmentVariable("TARVIK_PICTURES") + "/levels.png");
    Command(ID_LISTEN)->trigger();
}

} // namespace
} // namespace tarvik::test
