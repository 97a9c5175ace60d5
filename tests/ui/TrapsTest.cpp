// The window's traps a user could fall into, tried as the user would: through the toolbar,
// the keyboard and the panel.
#include "res/ControlIds.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WaveBytes.h"
#include "tests/ui/MeterWindowFixture.h"
#include "ui/ResultsListView.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace tarvik::test {
namespace {

using testsupport::FileSize;
using testsupport::Impulse;
using testsupport::ReadBytes;
using testsupport::StereoFrames;
using testsupport::StereoWave;
using testsupport::WriteBytes;

// Files are named without a folder and land in the working folder that the test program's main has
// made, where the results store is looked for as well.
class WindowTraps : public MeterWindowTest {
protected:
    // A shot at 44100 Hz that measures 334.09 m/s at 1000 mm.
    static std::string ShotWave() {
        // The second impulse comes 4542 - 4410 = 132 frames after the first, on the other channel.
        // 132 / 44100 s is 2.9932 ms, and 1 m in that time is 334.09 m/s.
        return StereoWave(
            44100, 16, StereoFrames(16, 8820, {Impulse{4410, 0, 20000}, Impulse{4542, 1, 20000}}));
    }

    // The file has to exist and its name be queued before the command runs, since the load dialog
    // takes its answer from the queue.
    void LoadThroughTheToolbar(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(WriteBytes(name, bytes));
        dialogs.files.push_back(QString::fromStdString(name));
        Command(ID_LOAD_WAVE)->trigger();
    }

    // Clicks the row, double-clicks it to open the editor, types and confirms with Return. Mouse
    // events go to the viewport, where an item view receives them, at the middle of the row, so
    // the row must be scrolled into sight.
    void DescribeEntry(int row, const char* text) {
        ResultsList* list = Widget<ResultsList>(IDC_RESULTS);
        const QPoint at = list->visualRect(list->Model()->index(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        auto* editor = Widget<QLineEdit>(IDC_DESCRIPTION);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
};

TEST_F(WindowTraps, EscapeKeepsTheDescriptionsOfTheRunButNotTheSettings) {
    LoadThroughTheToolbar("shot.wav", ShotWave());
    Command(ID_ANALYZE)->trigger();
    ASSERT_EQ(dlg->ListCount(), 1);
    DescribeEntry(0, "first shot");
    dlg->OnPreferences();
    Widget<QLineEdit>(IDC_DISTANCE)->setText("1500");
    QTest::keyClick(dlg->Control(IDC_DISTANCE), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());

    // A new window over the same folder reads back what Escape left: the description was stored,
    // while the 1500 typed into the distance was dropped for the former 1000.
    Start();
    ASSERT_EQ(dlg->ListCount(), 1);
    ASSERT_EQ(dlg->ctx.history.Descriptions().size(), 1u);
    EXPECT_EQ(dlg->ctx.history.Descriptions()[0], "first shot");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_DISTANCE), "1000");
}

TEST_F(WindowTraps, EscapeWithAnUnwritableArchiveAsksAndNoKeepsTheWindow) {
    // A folder under the name of the descriptions' file makes writing it fail whatever the user's
    // rights are. It is removed at the end because the tests of a run share one working folder.
    ASSERT_TRUE(QDir().mkdir("tarvik.dat.desc"));
    // One answer for each Escape: No leaves the window open, Yes lets it close without the
    // descriptions.
    dialogs.answers = {BoxAnswer::No, BoxAnswer::Yes};
    QTest::keyClick(Widget<ResultsList>(IDC_RESULTS), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, MessageKind::Information);
    QTest::keyClick(Widget<ResultsList>(IDC_RESULTS), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    QDir().rmdir("tarvik.dat.desc");
}

// The user set 50 mm, hid the panel (prompted, hidden anyway) and pressed Analyze.
TEST_F(WindowTraps, ARefusedValueStopsAnalyzeAndOpensThePanelOnTheField) {
    LoadThroughTheToolbar("shot.wav", ShotWave());
    dlg->OnPreferences();
    Widget<QLineEdit>(IDC_DISTANCE)->setText("50");
    dlg->OnPreferences();
    ASSERT_FALSE(PanelShown());
    // Hiding the panel with a bad value has already brought up a box. Without this the count below
    // would include it.
    dialogs.boxes.clear();

    Command(ID_ANALYZE)->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, MessageKind::Warning);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Command(ID_PREFERENCES)->isChecked());
    EXPECT_EQ(dlg->focusWidget(), dlg->Control(IDC_DISTANCE));
    // The refused text stays in the field for the user to correct, and is not replaced by the last
    // good value.
    EXPECT_EQ(dlg->GetDlgItemText(IDC_DISTANCE), "50");
    EXPECT_EQ(dlg->ListCount(), 0);
    EXPECT_EQ(FileSize("tarvik.dat"), 0u);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_SPEED), "");
    EXPECT_FALSE(Command(ID_SAVE_RESULTS)->isEnabled());

    // The panel stays as the user left it on a second refusal; corrected, it measures.
    Command(ID_ANALYZE)->trigger();
    EXPECT_TRUE(PanelShown());
    Widget<QLineEdit>(IDC_DISTANCE)->setText("1000");
    Command(ID_ANALYZE)->trigger();
    EXPECT_EQ(dlg->GetDlgItemText(IDC_SPEED), "334.09 m/s");
    // One record: a 32-bit time and a 32-bit float. The two refusals before it wrote nothing.
    EXPECT_EQ(FileSize("tarvik.dat"), 8u);
}

TEST_F(WindowTraps, ARefusedTimeOutStartsNoRecording) {
    dlg->OnPreferences();
    Widget<QLineEdit>(IDC_TIMEOUT)->setText("70000");
    Command(ID_RECORD)->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // The value is refused before the sound input is opened, and the Record button does not stay
    // pressed as if a recording were running.
    EXPECT_FALSE(capture.IsOpen());
    EXPECT_FALSE(Command(ID_RECORD)->isChecked());
    EXPECT_EQ(dlg->focusWidget(), dlg->Control(IDC_TIMEOUT));
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATUS), "Step 1: press Load or Record ...");
}

TEST_F(WindowTraps, ANewWaveClearsThePreviousResultFromTheScreen) {
    LoadThroughTheToolbar("shot.wav", ShotWave());
    Command(ID_ANALYZE)->trigger();
    ASSERT_EQ(dlg->GetDlgItemText(IDC_SPEED), "334.09 m/s");
    // isHidden tells whether the bar itself was hidden, whatever the state of its parents, so the
    // check does not depend on the window being on screen.
    ASSERT_FALSE(dlg->Control(IDC_MEASURED_BAR)->isHidden());

    LoadThroughTheToolbar("quiet.wav", StereoWave(8000, 8, StereoFrames(8, 100)));
    for (int id :
         {IDC_TIME1, IDC_TIME2, IDC_SPEED, IDC_TERR, IDC_SERR, IDC_METER, IDC_MODEL_NAME}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(dlg->GetDlgItemText(id), "");
    }
    EXPECT_TRUE(dlg->Control(IDC_SPEED)->toolTip().isEmpty());
    EXPECT_TRUE(dlg->Control(IDC_MEASURED_BAR)->isHidden());
    EXPECT_TRUE(dlg->Control(IDC_REFERENCE_BAR)->isHidden());
    // 100 frames at 8000 Hz last 12.5 ms, and the line drops the fraction.
    EXPECT_EQ(dlg->GetDlgItemText(IDC_FILE_INFO), "PCM 8000 Hz 8 bit 2 channels (12 ms)");
    EXPECT_EQ(dlg->ListCount(), 1);
}

} // namespace
} // namespace tarvik::test
