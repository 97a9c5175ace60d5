// The shot view in the program: opened from the toolbar, following every new wave, opening
// on the impulses after an analysis, and giving a dragged threshold back to the panel.
#include "ui/ShotView.h"
#include "core/Format.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StreamScript.h"
#include "tests/support/WaveBytes.h"
#include "tests/ui/MeterWindowFixture.h"
#include "ui/Artwork.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <cmath>
#include <cstdio>

namespace tarvik::test {
namespace {

using testsupport::Impulse;
using testsupport::StereoFrames;
using testsupport::StereoWave;

class ShotViewTest : public MeterWindowTest {
protected:
    void TearDown() override {
        for (const char* name : {"shot.wav", "quiet.wav", "long.wav", "shown.png"})
            std::remove(name);
        MeterWindowTest::TearDown();
    }

    // 44100 Hz, 16 bits, impulses at frames 4410 and 4542 (334.09 m/s at 1000 mm).
    static std::string ShotWave() {
        return StereoWave(
            44100, 16, StereoFrames(16, 8820, {Impulse{4410, 0, 20000}, Impulse{4542, 1, 20000}}));
    }

    void Load(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(testsupport::WriteBytes(name, bytes));
        dialogs.files.push_back(QString::fromStdString(name));
        Command(ID_LOAD_WAVE)->trigger();
    }

    ShotView* Open() {
        Command(ID_SHOT_VIEW)->trigger();
        ShotView* view = dlg->ShotViewWindow();
        if (view) {
            view->resize(960, 520);
            QCoreApplication::processEvents();
        }
        return view;
    }

    static QWidget* Canvas(ShotView* view) { return view->Part(IDC_SHOT_PICTURE); }
    static ShotLayout LayoutOf(ShotView* view) {
        return LayoutShot(Canvas(view)->rect(), QFontMetrics(ShotFont()));
    }
    static int YOf(ShotView* view, int channel, double value) {
        return static_cast<int>(std::lround(LayoutOf(view).ValueToY(channel, value, false)));
    }
    static std::uint32_t Frames(ShotView* view) {
        return view->Scene().summary ? view->Scene().summary->FrameCount() : 0;
    }
};

TEST_F(ShotViewTest, OpensFromItsToolbarPictureWithF7) {
    QAction* action = Command(ID_SHOT_VIEW);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_TRUE(action->isEnabled());
    for (qreal ratio : {1.0, 2.0}) {
        const QImage shown = action->icon()
                                 .pixmap(QSize(kToolbarImageWidth, kToolbarImageHeight), ratio)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(shown == ShotViewImage(ratio)) << ratio;
    }
    EXPECT_EQ(dlg->ShotViewWindow(), nullptr);
    ShotView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->isModal());
    EXPECT_FALSE(view->HasWave());
    EXPECT_EQ(view->windowTitle().toStdString(), "Shot view (none)");
    // Once more brings the same window forward.
    EXPECT_EQ(Open(), view);
}

// The view shows whatever the current wave is: each load, a recording (nothing while the
// buffer is being filled), and after an analysis it opens on the two impulses.
TEST_F(ShotViewTest, FollowsEachNewWaveAndOpensOnTheImpulsesAfterAnAnalysis) {
    ShotView* view = Open();
    Load("shot.wav", ShotWave());
    ASSERT_TRUE(view->HasWave());
    EXPECT_EQ(Frames(view), 8820u);
    EXPECT_TRUE(view->Scene().viewport.IsWhole());
    EXPECT_EQ(view->windowTitle().toStdString(), "Shot view (shot)");

    Command(ID_ANALYZE)->trigger();
    const ShotScene& scene = view->Scene();
    // The two frames found, then the precise estimate's two moments, drawn dashed.
    ASSERT_EQ(scene.marks.frames.size(), 4u);
    EXPECT_EQ(scene.marks.frames[0].frame, 4410);
    EXPECT_EQ(scene.marks.frames[1].frame, 4542);
    EXPECT_EQ(scene.marks.frames[2].kind, FrameMark::Kind::Estimate);
    EXPECT_EQ(scene.marks.frames[3].kind, FrameMark::Kind::Estimate);
    EXPECT_EQ(scene.marks.frames[3].label, dlg->ctx.wave.LastAnalysis()->shot.precise.speedText);
    ASSERT_TRUE(scene.marks.interval);
    EXPECT_EQ(scene.marks.interval->label, "Flight time 2.993 ms, 334.09 m/s");
    EXPECT_FALSE(scene.viewport.IsWhole());
    EXPECT_LT(scene.viewport.Span().first, 4410);
    EXPECT_GT(scene.viewport.Span().first + scene.viewport.Span().count, 4542);
    EXPECT_LT(scene.viewport.Span().count, 1000);

    Load("long.wav", StereoWave(8000, 8, StereoFrames(8, 16000)));
    EXPECT_EQ(Frames(view), 16000u);
    EXPECT_TRUE(view->Scene().viewport.IsWhole());
    EXPECT_TRUE(view->Scene().marks.frames.empty());
    EXPECT_TRUE(view->Scene().marks.eightBit);

    Command(ID_RECORD)->trigger();
    ASSERT_TRUE(capture.IsStarted());
    EXPECT_FALSE(view->HasWave()) << "the buffer belongs to the sound device";
    (void)view->Picture(); // drawn without a sample read while recording
    ASSERT_TRUE(capture.Complete(4000));
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(view->HasWave());
    EXPECT_EQ(Frames(view), dlg->ctx.state.DataLength() / FrameSize(dlg->ctx.state.header));
    EXPECT_EQ(view->windowTitle().toStdString(), "Shot view (none)");
}

// Each shot that listening measures becomes the current wave: the view follows it and marks
// it as after Analyze.
TEST_F(ShotViewTest, FollowsEachShotOfListeningAndMarksIt) {
    ShotView* view = Open();
    Widget<QComboBox>(IDC_BITS)->setCurrentIndex(1); // 16 bits
    Command(ID_LISTEN)->trigger();
    ASSERT_TRUE(capture.IsStarted());
    testsupport::StreamBuilder stream(16, 48000, 1.0, 800);
    stream.Shot(24000, 24144, 20000);
    const std::vector<std::uint8_t>& bytes = stream.Bytes();
    const std::size_t block = 480 * stream.FrameSize();
    for (std::size_t at = 0; at < bytes.size(); at += block) {
        ASSERT_TRUE(capture.Stream(bytes.data() + at, std::min(block, bytes.size() - at)));
        QCoreApplication::sendPostedEvents();
    }
    ASSERT_EQ(dlg->GetDlgItemText(IDC_SPEED), "333.33 m/s");
    ASSERT_TRUE(view->HasWave());
    EXPECT_EQ(Frames(view), dlg->ctx.state.DataLength() / 4);
    const ShotScene& scene = view->Scene();
    // The two frames found and the precise estimate's two moments, from the shot's window.
    ASSERT_EQ(scene.marks.frames.size(), 4u);
    EXPECT_EQ(scene.marks.frames[1].frame - scene.marks.frames[0].frame, 144);
    EXPECT_NEAR(scene.marks.frames[3].frame - scene.marks.frames[2].frame, 144, 1);
    EXPECT_EQ(scene.marks.frames[3].kind, FrameMark::Kind::Estimate);
    EXPECT_FALSE(scene.viewport.IsWhole());
    // The window was measured from its first frame: nothing of it shaded as skipped, and the
    // panel's skip typed meanwhile leaves it so and its marks fresh.
    EXPECT_EQ(scene.marks.skipFrames, 0u);
    Widget<QLineEdit>(IDC_SKIP)->setText("50");
    EXPECT_EQ(view->Scene().marks.skipFrames, 0u);
    EXPECT_FALSE(view->Scene().marks.Stale());
    Command(ID_LISTEN)->trigger();
    EXPECT_FALSE(capture.IsOpen());
}

// Analyze on a heard shot measures its window from its first frame, as listening did: the
// same speed, not "Can't found peak" after the panel's 100 ms; a loaded wave again after them.
TEST_F(ShotViewTest, AnalyzeOnAHeardShotMeasuresItAsListeningDid) {
    ShotView* view = Open();
    Widget<QComboBox>(IDC_BITS)->setCurrentIndex(1); // 16 bits
    Command(ID_LISTEN)->trigger();
    ASSERT_TRUE(capture.IsStarted());
    testsupport::StreamBuilder stream(16, 48000, 1.0, 800);
    stream.Shot(24000, 24144, 20000);
    const std::vector<std::uint8_t>& bytes = stream.Bytes();
    const std::size_t block = 480 * stream.FrameSize();
    for (std::size_t at = 0; at < bytes.size(); at += block) {
        ASSERT_TRUE(capture.Stream(bytes.data() + at, std::min(block, bytes.size() - at)));
        QCoreApplication::sendPostedEvents();
    }
    Command(ID_LISTEN)->trigger();
    ASSERT_EQ(dlg->GetDlgItemText(IDC_SPEED), "333.33 m/s");
    ASSERT_EQ(dlg->ctx.history.Size(), 1u);
    Command(ID_ANALYZE)->trigger();
    EXPECT_TRUE(dialogs.boxes.empty())
        << (dialogs.boxes.empty() ? "" : dialogs.boxes[0].text.toStdString());
    EXPECT_EQ(dlg->GetDlgItemText(IDC_SPEED), "333.33 m/s");
    ASSERT_EQ(dlg->ctx.history.Size(), 2u);
    EXPECT_EQ(dlg->ctx.history.Records()[1].speed, dlg->ctx.history.Records()[0].speed);
    EXPECT_EQ(view->Scene().marks.skipFrames, 0u);
    EXPECT_FALSE(view->Scene().marks.Stale());

    Load("shot.wav", ShotWave());
    Command(ID_ANALYZE)->trigger();
    EXPECT_EQ(view->Scene().marks.skipFrames, 4410u) << "the panel's 100 ms again";
    EXPECT_EQ(dlg->GetDlgItemText(IDC_SPEED), "334.09 m/s");
}

TEST_F(ShotViewTest, AnAnalysisDoneBeforeTheViewOpensIsShownWhenItOpens) {
    Load("shot.wav", ShotWave());
    Command(ID_ANALYZE)->trigger();
    ShotView* view = Open();
    EXPECT_EQ(view->Scene().marks.frames.size(), 4u); // with the precise estimate's

    EXPECT_FALSE(view->Scene().viewport.IsWhole());
}

TEST_F(ShotViewTest, AFailedAnalysisShowsTheWholeWaveTheThresholdAndWhy) {
    ShotView* view = Open();
    Load("quiet.wav", StereoWave(44100, 16, StereoFrames(16, 8820, {Impulse{4410, 0, 900}})));
    view->ZoomAt(100, 8);
    Command(ID_ANALYZE)->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    const ShotScene& scene = view->Scene();
    EXPECT_TRUE(scene.viewport.IsWhole());
    EXPECT_EQ(scene.marks.note, "Can't found peak in wave channel");
    EXPECT_TRUE(scene.marks.frames.empty());
    EXPECT_EQ(scene.marks.threshold, 1638);
    EXPECT_EQ(scene.marks.skipFrames, 4410u);
}

// Dragging either line of either channel sets the panel's Noise in whole percent, within the
// panel's range; the next analysis measures with it.
TEST_F(ShotViewTest, DraggingTheThresholdSetsTheNoiseLevelInThePanel) {
    Load("shot.wav", ShotWave());
    ShotView* view = Open();
    QWidget* canvas = Canvas(view);
    const int x = LayoutOf(view).plot[0].center().x();
    auto* noise = Widget<QLineEdit>(IDC_NOISE);
    ASSERT_EQ(noise->text(), "5");

    // Channel 0's upper line, to the threshold of 70 %, above both impulses.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(x, YOf(view, 0, 1638)));
    QTest::mouseMove(canvas, QPoint(x, YOf(view, 0, DetectionThreshold(70, false))));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(x, YOf(view, 0, 22937)));
    EXPECT_EQ(noise->text(), "70");
    EXPECT_EQ(dlg->ctx.state.settings.Noise, 70u);
    EXPECT_EQ(view->Scene().marks.threshold, DetectionThreshold(70, false));
    EXPECT_TRUE(view->Scene().viewport.IsWhole()) << "a threshold drag is no zoom";

    Command(ID_ANALYZE)->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text.toStdString(), "Can't found peak in wave channel");

    // Channel 1's lower line, past the plot's edge: the panel's largest value.
    const int lower = YOf(view, 1, -DetectionThreshold(70, false));
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(x, lower));
    QTest::mouseMove(canvas, QPoint(x, LayoutOf(view).plot[1].bottom() + 50));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(x, LayoutOf(view).plot[1].bottom()));
    EXPECT_EQ(noise->text(), "100");
    // And back down near the centre line.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(x, YOf(view, 1, -32767)));
    QTest::mouseMove(canvas, QPoint(x, YOf(view, 1, -DetectionThreshold(12, false))));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(x, YOf(view, 1, -3932)));
    EXPECT_EQ(noise->text(), "12");

    dialogs.boxes.clear();
    Command(ID_ANALYZE)->trigger();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(dlg->GetDlgItemText(IDC_SPEED), "334.09 m/s");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_NOISE), "12");
}

TEST_F(ShotViewTest, TheThresholdFollowsWhatIsTypedInThePanel) {
    Load("shot.wav", ShotWave());
    ShotView* view = Open();
    Widget<QLineEdit>(IDC_NOISE)->setText("50");
    Widget<QLineEdit>(IDC_SKIP)->setText("0");
    EXPECT_EQ(view->Scene().marks.threshold, 16383);
    EXPECT_EQ(view->Scene().marks.skipFrames, 0u);
    Widget<QLineEdit>(IDC_NOISE)->setText("150"); // outside the range: the setting stands
    EXPECT_EQ(view->Scene().marks.threshold, DetectionThreshold(5, false));
}

// After a drag the marks found with the old threshold are greyed as stale, and the next
// Analyze draws those of the new one.
TEST_F(ShotViewTest, MarksOfTheOldThresholdAreStaleAfterADragUntilTheNextAnalysis) {
    Load("shot.wav", ShotWave());
    Command(ID_ANALYZE)->trigger();
    ShotView* view = Open();
    ASSERT_EQ(view->Scene().marks.frames.size(), 4u);
    EXPECT_FALSE(view->Scene().marks.Stale());
    QWidget* canvas = Canvas(view);
    const int x = LayoutOf(view).plot[0].left() + 10;
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(x, YOf(view, 0, 1638)));
    QTest::mouseMove(canvas, QPoint(x, YOf(view, 0, DetectionThreshold(12, false))));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(x, YOf(view, 0, 3932)));
    ASSERT_EQ(Widget<QLineEdit>(IDC_NOISE)->text(), "12");
    EXPECT_TRUE(view->Scene().marks.Stale());
    EXPECT_EQ(view->Scene().marks.frames.size(), 4u) << "kept, greyed";
    const QImage stale = view->Picture().convertToFormat(QImage::Format_RGB32);
    bool grey = false, coloured = false;
    for (int y = 0; y < stale.height(); y += 2)
        for (int px = 0; px < stale.width(); ++px) {
            grey = grey || stale.pixel(px, y) == shot_colours::kStale;
            coloured = coloured || stale.pixel(px, y) == shot_colours::kDetected;
        }
    EXPECT_TRUE(grey);
    EXPECT_TRUE(coloured) << "the legend keeps its swatch";
    Command(ID_ANALYZE)->trigger();
    EXPECT_FALSE(view->Scene().marks.Stale());
    EXPECT_EQ(view->Scene().marks.threshold, DetectionThreshold(12, false));
    ASSERT_TRUE(view->Scene().marks.foundWith);
    EXPECT_EQ(view->Scene().marks.foundWith->noise, 12u);
}

TEST_F(ShotViewTest, ZoomAndPanByKeysSpanWheelAndTheWholeWaveButton) {
    Load("shot.wav", ShotWave());
    ShotView* view = Open();
    QWidget* canvas = Canvas(view);
    const ShotViewport& v = view->Scene().viewport;
    const ShotLayout layout = LayoutOf(view);
    const int y = layout.plot[0].top() + 10;

    // A dragged span shows just those frames.
    const int a = layout.plot[0].left() + 100, b = layout.plot[0].left() + 300;
    const double w = layout.PlotWidth();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(a, y));
    QTest::mouseMove(canvas, QPoint(b, y));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(b, y));
    EXPECT_NEAR(v.Span().first, 100 * 8820 / w, 1e-6);
    EXPECT_NEAR(v.Span().count, 200 * 8820 / w, 1e-6);

    const double count = v.Span().count;
    QTest::keyClick(canvas, Qt::Key_Plus);
    EXPECT_NEAR(v.Span().count, count / 2, 1e-6);
    QTest::keyClick(canvas, Qt::Key_Minus);
    EXPECT_NEAR(v.Span().count, count, 1e-6);
    const double first = v.Span().first;
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_NEAR(v.Span().first, first + count / 8, 1e-6);
    QTest::keyClick(canvas, Qt::Key_Left);
    EXPECT_NEAR(v.Span().first, first, 1e-6);
    QTest::keyClick(canvas, Qt::Key_Home);
    EXPECT_TRUE(v.IsWhole());

    QWheelEvent wheel(QPointF(layout.plot[0].left() + w / 2, y), canvas->mapToGlobal(QPoint()),
                      QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(canvas, &wheel);
    EXPECT_NEAR(v.Span().count, 8820 / 1.25, 1e-6);

    qobject_cast<QPushButton*>(view->Part(IDC_SHOT_WHOLE))->click();
    EXPECT_TRUE(v.IsWhole());
}

TEST_F(ShotViewTest, ThePointerShowsTheTimeFrameAndBothChannelsThere) {
    Load("shot.wav", ShotWave());
    ShotView* view = Open();
    view->ShowFrames(4400, 50); // 4410's sample well inside a wide column
    const ShotLayout layout = LayoutOf(view);
    const int x = layout.plot[0].left() +
                  static_cast<int>(view->Scene().viewport.SampleX(4410, layout.PlotWidth()));
    // Sent to the picture itself: on the small offscreen screen the main window may lie over
    // the same place, and a pointer moved there would be the main window's.
    const QPoint at(x, layout.plot[1].center().y());
    QMouseEvent move(QEvent::MouseMove, at, Canvas(view)->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Canvas(view), &move);
    EXPECT_EQ(qobject_cast<QLabel*>(view->Part(IDC_SHOT_POINTER))->text().toStdString(),
              "0.10000 s    #4410    1st channel 20000 (20000)    2nd channel 0 (0)");
}

TEST_F(ShotViewTest, SavePictureWritesWhatIsShownOrSaysWhyNot) {
    Load("shot.wav", ShotWave());
    ShotView* view = Open();
    // Analysed, so the caption carries the stored entry's moment rather than the clock's, which
    // may tick between the save and the picture it is compared with.
    Command(ID_ANALYZE)->trigger();
    auto* save = qobject_cast<QPushButton*>(view->Part(IDC_SHOT_SAVE));
    dialogs.files.push_back(QStringLiteral("shown.png"));
    save->click();
    ASSERT_FALSE(dialogs.requests.empty());
    EXPECT_TRUE(dialogs.requests.back().save);
    EXPECT_EQ(dialogs.requests.back().defaultExt, "png");
    EXPECT_EQ(dialogs.requests.back().initialName, "shot");
    EXPECT_EQ(dialogs.requests.back().kind, "ShotPicture") << "a folder of its own";
    const QImage written(QStringLiteral("shown.png"));
    EXPECT_FALSE(written.isNull());
    EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) ==
                view->SavedPicture().convertToFormat(QImage::Format_RGB32));
    // What is shown, under a caption band.
    const QImage shown = view->Picture().convertToFormat(QImage::Format_RGB32);
    const int band = ShotCaptionHeight() * int(shown.devicePixelRatio());
    ASSERT_EQ(written.height(), shown.height() + band);
    EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32)
                    .copy(0, band, shown.width(), shown.height()) == shown);
    EXPECT_TRUE(dialogs.boxes.empty());

    dialogs.files.push_back(QStringLiteral("no/such/folder/shown.png"));
    save->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text.toStdString(), "Can't save picture");
    EXPECT_EQ(dialogs.boxes[0].kind, MessageKind::Error);
}

// The saved picture's caption: the moment and number of the entry the analysis stored, the
// distance and both figures; a wave not analysed gets its name and the distance only.
TEST_F(ShotViewTest, TheSavedPictureIsCaptionedWithTheShotsFacts) {
    Load("shot.wav", ShotWave());
    ShotView* view = Open();
    const std::string before = view->Caption();
    EXPECT_NE(before.find("shot \u00b7 1000 mm"), std::string::npos) << before;
    EXPECT_EQ(before.find("m/s"), std::string::npos) << before;
    Command(ID_ANALYZE)->trigger();
    Command(ID_ANALYZE)->trigger();
    const std::string caption = view->Caption();
    const std::size_t n = dlg->ctx.history.Size();
    ASSERT_GE(n, 2u);
    const ResultRecord& last = dlg->ctx.history.Records().back();
    const std::string when = FormatLocalTime(last.time, "%d.%m.%Y %H:%M:%S");
    EXPECT_EQ(caption.rfind(when, 0), 0u) << caption;
    EXPECT_NE(caption.find(FormatText("shot %zu \u00b7 1000 mm \u00b7 334.09 m/s", n)),
              std::string::npos)
        << caption;
    EXPECT_NE(caption.find("precise 334."), std::string::npos) << caption;
}

TEST_F(ShotViewTest, RemembersItsPlaceAndSizeInAGroupOfItsOwn) {
    ShotView* view = Open();
    view->setGeometry(120, 90, 700, 400);
    view->hide();
    const QSettings settings("Morvane", "Tarvik Meter");
    EXPECT_FALSE(settings.value("ShotView/geometry").toByteArray().isEmpty());
    EXPECT_FALSE(settings.contains("geometry")) << "never among the top-level values";
    Start(); // the next run of the program
    Command(ID_SHOT_VIEW)->trigger();
    EXPECT_EQ(dlg->ShotViewWindow()->size(), QSize(700, 400));
}

} // namespace
} // namespace tarvik::test
