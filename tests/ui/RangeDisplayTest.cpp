// The range display: digits that grow with the window and texts that fit at every size, the
// colour of each state of listening, the cues sounded once per shot and only when asked for, and
// in the real window F9, its reading of listening's shots and misses, and its place, size, unit
// and sound kept in groups of their own.
#include "ui/RangeDisplay.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "tests/support/StreamScript.h"
#include "tests/ui/MeterWindowFixture.h"
#include "translation/InterfaceLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QTest>
#include <QtEndian>

#include <set>

namespace tarvik::test {
namespace {

RangeReading Reading(RangeState state, std::uint32_t shot = 0) {
    RangeReading reading;
    reading.state = state;
    reading.shotNumber = shot;
    reading.missText = state == RangeState::Miss ? std::uint32_t{IDS_MISS_PEAKS_EQUAL} : 0u;
    reading.lastSpeed = 251.37f;
    reading.precise.measured = true;
    reading.precise.speed = 251.2;
    reading.precise.speedError = 0.41;
    reading.string = {248.f, 250.5f, 251.37f};
    reading.pellet = PelletWeight{8.44, MassUnit::Grains};
    return reading;
}

TEST(RangeDisplay, DigitsGrowWithTheWindowAndEveryTextFits) {
    RangeDisplay display(nullptr);
    RangeReading disagreeing = Reading(RangeState::Miss, 12);
    disagreeing.precise.agrees = false;
    display.Show(disagreeing);
    display.show();
    int last = 0;
    for (QSize size : {QSize(320, 260), QSize(520, 400), QSize(1040, 800), QSize(1580, 960)}) {
        display.resize(size);
        QCoreApplication::processEvents();
        for (SpeedUnit unit : {SpeedUnit::MetresPerSecond, SpeedUnit::FeetPerSecond}) {
            display.SetUnit(unit);
            EXPECT_TRUE(display.TextsFit()) << size.width() << "x" << size.height();
        }
        EXPECT_GT(display.SpeedPixelSize(), last) << size.width() << "x" << size.height();
        last = display.SpeedPixelSize();
    }
    // At its first size the digits are over 2 cm high on a desktop screen: read from 2 m.
    display.resize(520, 400);
    EXPECT_GE(display.SpeedPixelSize(), 96);
    // A miss's reason, the warning and the energy all drawn.
    EXPECT_EQ(display.Texts().warning, LoadString(IDS_PRECISE_NOTE));
    // The layout checks run in Russian too (ui_layouts_in_russian): these texts are English.
    if (LoadedLanguage() == kEnglish) {
        EXPECT_EQ(display.Texts().state, "Shot 12 missed: peaks equal");
        EXPECT_EQ(display.Texts().energy, "Energy 12.74 ft\u00b7lbf");
    }
}

TEST(RangeDisplay, EachStateHasAColourOfItsOwn) {
    std::set<QRgb> colours;
    for (RangeState state :
         {RangeState::Idle, RangeState::Armed, RangeState::ShotTaken, RangeState::Miss})
        colours.insert(RangeDisplay::StateColour(state).rgb());
    EXPECT_EQ(colours.size(), 4u);
}

TEST(RangeDisplay, CuesOncePerShotAndOnlyWithTheSoundOn) {
    std::vector<RangeCue> cues;
    RangeDisplay display([&](RangeCue cue) { cues.push_back(cue); });
    EXPECT_FALSE(display.Sound()) << "off by default";
    display.Show(Reading(RangeState::ShotTaken, 1));
    EXPECT_TRUE(cues.empty());
    display.SetSound(true);
    display.Show(Reading(RangeState::ShotTaken, 1));
    EXPECT_TRUE(cues.empty()) << "shot 1 was heard already";
    display.Show(Reading(RangeState::ShotTaken, 2));
    display.Show(Reading(RangeState::ShotTaken, 2)); // the figures again, after a selection
    display.Show(Reading(RangeState::Miss, 3));
    display.Show(Reading(RangeState::Idle));
    display.Show(Reading(RangeState::Armed)); // listening again: shot 1 is new
    display.Show(Reading(RangeState::ShotTaken, 1));
    EXPECT_EQ(cues, (std::vector<RangeCue>{RangeCue::Shot, RangeCue::Miss, RangeCue::Shot}));
}

TEST(RangeDisplay, TonesAreShortMonoWaves) {
    for (RangeCue cue : {RangeCue::Shot, RangeCue::Miss}) {
        const QByteArray wave = RangeSounds::ToneWave(cue);
        ASSERT_GT(wave.size(), 44);
        EXPECT_TRUE(wave.startsWith("RIFF"));
        EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
        const auto data = qFromLittleEndian<quint32>(wave.constData() + 40);
        EXPECT_EQ(data + 44, quint32(wave.size()));
        EXPECT_LT(data / 2.0 / 44100, 0.25) << "short";
    }
}

class RangeInTheWindow : public MeterWindowTest {
protected:
    void Listen(testsupport::StreamBuilder& stream) {
        const std::vector<std::uint8_t>& bytes = stream.Bytes();
        const std::size_t block = 480 * stream.FrameSize();
        for (std::size_t at = 0; at < bytes.size(); at += block) {
            ASSERT_TRUE(capture.Stream(bytes.data() + at, std::min(block, bytes.size() - at)));
            QCoreApplication::sendPostedEvents();
        }
    }
};

TEST_F(RangeInTheWindow, F9ShowsAndHidesItAndItFollowsListening) {
    EXPECT_EQ(dlg->RangeDisplayWindow(), nullptr) << "made only when first shown";
    QApplication::setActiveWindow(dlg);
    QTest::keyClick(dlg, Qt::Key_F9);
    RangeDisplay* range = dlg->RangeDisplayWindow();
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->isVisible());
    EXPECT_EQ(range->State(), RangeState::Idle);
    EXPECT_EQ(range->Texts().speed, "no shot yet");

    Widget<QComboBox>(IDC_BITS)->setCurrentIndex(1); // 16 bits
    Command(ID_LISTEN)->trigger();
    ASSERT_TRUE(capture.IsStarted());
    EXPECT_EQ(range->State(), RangeState::Armed);
    testsupport::StreamBuilder stream(16, 48000, 1.5, 800);
    stream.Shot(24000, 24144, 20000);
    stream.Impulse(0, 60000, 20000); // one sensor only: a miss
    Listen(stream);
    EXPECT_EQ(range->State(), RangeState::Miss);
    EXPECT_EQ(range->Texts().state, "Shot 2 missed: one channel");
    EXPECT_EQ(range->Texts().speed + " m/s", dlg->GetDlgItemText(IDC_SPEED))
        << "the last shot measured stays shown";
    EXPECT_EQ(range->Texts().figures[0].second, "1");
    EXPECT_FALSE(range->Texts().precise.empty());
    Command(ID_LISTEN)->trigger();
    EXPECT_EQ(range->State(), RangeState::Idle);

    QApplication::setActiveWindow(range);
    QTest::keyClick(range, Qt::Key_F9);
    EXPECT_FALSE(range->isVisible());
}

TEST_F(RangeInTheWindow, PlaceSizeUnitAndSoundAreKeptInGroupsOfTheirOwn) {
    dlg->OnRangeDisplay();
    RangeDisplay* range = dlg->RangeDisplayWindow();
    range->resize(360, 280);
    range->move(120, 90);
    range->findChild<QComboBox*>()->setCurrentIndex(1);
    range->findChild<QCheckBox*>()->setChecked(true);
    const QPoint at = range->pos();
    ASSERT_TRUE(dlg->close()) << "closing with it shown keeps its place";
    QSettings settings("Morvane", "Tarvik Meter");
    EXPECT_EQ(settings.value("RangeDisplay/Width").toInt(), 360);
    EXPECT_EQ(settings.value("RangeDisplay/Unit").toInt(), 1);
    EXPECT_EQ(settings.value("RangeSound/Enabled").toInt(), 1);
    Start();
    dlg->OnRangeDisplay();
    range = dlg->RangeDisplayWindow();
    EXPECT_EQ(range->size(), QSize(360, 280));
    EXPECT_EQ(range->pos(), at);
    EXPECT_EQ(range->Unit(), SpeedUnit::FeetPerSecond);
    EXPECT_TRUE(range->Sound());
}

TEST_F(RangeInTheWindow, APlaceOffTodaysScreensComesBackOnScreen) {
    QSettings settings("Morvane", "Tarvik Meter");
    settings.setValue("RangeDisplay/X", 5000);
    settings.setValue("RangeDisplay/Y", -3000);
    Start();
    dlg->OnRangeDisplay();
    const QRect area = dlg->screen()->availableGeometry();
    const QRect frame = dlg->RangeDisplayWindow()->frameGeometry();
    EXPECT_TRUE(area.contains(frame.topLeft())) << frame.x() << "," << frame.y();
    EXPECT_LE(frame.right(), area.right());
}

// Opened the first time on a screen too small to hold it beside the main window (the offscreen
// screen is 800 x 600, as 1600 x 1000 is at QT_SCALE_FACTOR=2 or so): inside the screen, never
// over the status box and the history list, at least its smallest size.
TEST_F(RangeInTheWindow, TheFirstPlaceLeavesTheResultsInSight) {
    Start();
    dlg->show();
    QCoreApplication::processEvents();
    dlg->OnRangeDisplay();
    const RangeDisplay* range = dlg->RangeDisplayWindow();
    const QRect area = dlg->screen()->availableGeometry();
    const QRect frame = range->frameGeometry();
    const QRect results = dlg->ResultsColumn();
    ASSERT_FALSE(results.isEmpty());
    EXPECT_FALSE(frame.intersects(results))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_TRUE(area.contains(range->geometry()));
    // No smaller than its layout takes: a frame squeezed into a thin band would be grown back
    // by the layout and run off the screen.
    EXPECT_GE(range->width(), range->minimumSizeHint().width());
    EXPECT_GE(range->height(), range->minimumSizeHint().height());
    EXPECT_TRUE(range->TextsFit());
}

} // namespace
} // namespace tarvik::test
