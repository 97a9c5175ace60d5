/*
 * Drives the main window as a user would, by toolbar commands, keys, mouse clicks and control
 * numbers, and checks what its widgets, context and stored settings hold afterwards. The fixture's
 * scripted dialogs answer message boxes and file choices from lists and record what was asked,
 * while its scripted capture stands in for the sound device. Start() brings up a new window over
 * the same stored data, which is how a restart is played. Capture results arrive as posted events,
 * so a test has to run those before it looks at the outcome. Modal windows block their caller, so
 * whatever acts on one is queued or handed over before it opens.
 */
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StreamScript.h"
#include "tests/ui/MeterWindowFixture.h"
#include "ui/DialogLayout.h"
#include "ui/ListenSettingsDlg.h"
#include "ui/ResultsListView.h"
#include "ui/StatisticsWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace tarvik::test {
namespace {

const std::string kTitleNone = "Tarvik\u00ae: Bullets speed meter. v.0.95b. (none)";

// With no wave and no results there is nothing to save, export or analyse, so of the eight
// commands only Load, Preferences, Record and About are enabled.
TEST_F(MeterWindowTest, StartsWithOnlyTheCommandsThatCanApply) {
    struct Case {
        int command;
        bool enabled;
    };
    for (const Case& c :
         {Case{ID_LOAD_WAVE, true}, Case{ID_SAVE_WAVE, false}, Case{ID_EXPORT_WAVE, false},
          Case{ID_SAVE_RESULTS, false}, Case{ID_PREFERENCES, true}, Case{ID_RECORD, true},
          Case{ID_ANALYZE, false}, Case{ID_APP_ABOUT, true}}) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(Command(c.command)->isEnabled(), c.enabled);
        EXPECT_FALSE(Toolbar()->IsCommandPressed(c.command));
    }
    EXPECT_FALSE(dlg->Control(IDC_CALIBRATE)->isEnabled());
    EXPECT_TRUE(dlg->Control(IDC_MEASURED_BAR)->isHidden());
    EXPECT_TRUE(dlg->Control(IDC_REFERENCE_BAR)->isHidden());
    EXPECT_TRUE(dlg->Control(IDC_DESCRIPTION)->isHidden());
}

TEST_F(MeterWindowTest, StartsWithTheStepOneStatusAndTheNoFileTitle) {
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATUS), "Step 1: press Load or Record ...");
    EXPECT_EQ(dlg->windowTitle().toStdString(), kTitleNone);
    EXPECT_EQ(dlg->ProgressPosition(), 0);
}

TEST_F(MeterWindowTest, ToolbarHasTheButtonsAndSeparatorsInOrderWithTheirTips) {
    // Separators are actions too: the 15 are eleven buttons and four separators. The tips are
    // compared letter for letter, the key in brackets included.
    const QList<QAction*> items = Toolbar()->actions();
    // The eight of old and their separators first, then the buttons added since.
    ASSERT_EQ(items.size(), 15);
    struct Item {
        int position;
        int command; // 0: separator
        const char* tip;
    };
    for (const Item& item :
         {Item{0, ID_LOAD_WAVE, "Load .wav file (Ctrl+O)"},
          Item{1, ID_SAVE_WAVE, "Save .wav file (Ctrl+S)"},
          Item{2, ID_EXPORT_WAVE, "Export .wav file fo .txt format (Ctrl+E)"},
          Item{3, ID_SAVE_RESULTS, "Save results (Ctrl+Shift+S)"}, Item{4, 0, ""},
          Item{5, ID_PREFERENCES, "Preferences (Ctrl+,)"}, Item{6, 0, ""},
          Item{7, ID_RECORD, "Record/Stop wave (Ctrl+R)"}, Item{8, ID_ANALYZE, "Analyze wave (F5)"},
          Item{9, 0, ""}, Item{10, ID_APP_ABOUT, "About this program... (F1)"}, Item{11, 0, ""},
          Item{12, ID_LISTEN, "Listen: every shot measured as it comes (F6)"},
          Item{13, ID_SHOT_VIEW, "Shot view (F7)"},
          Item{14, ID_STATISTICS, "Shot statistics (F8)"}}) {
        SCOPED_TRACE(item.position);
        QAction* action = items[item.position];
        EXPECT_EQ(action->isSeparator(), item.command == 0);
        if (item.command != 0) {
            EXPECT_EQ(action, Command(item.command));
            EXPECT_EQ(action->toolTip().toStdString(), item.tip);
            EXPECT_FALSE(action->icon().isNull());
        }
    }
}

TEST_F(MeterWindowTest, ControlsCarryTheirTooltipsAndAddToolReplacesThem) {
    struct Tip {
        int id;
        const char* text;
    };
    for (const Tip& tip :
         {Tip{IDC_RESULTS, "You can calculate mean speed - simply use multi selection"},
          Tip{IDC_TIME1, "Bullet mark position in wave file"},
          Tip{IDC_TIME2, "Bullet mark position in wave file"},
          Tip{IDC_CALIBRATE, "Press to calibrate your sound card"}}) {
        SCOPED_TRACE(tip.id);
        EXPECT_EQ(dlg->Control(tip.id)->toolTip().toStdString(), tip.text);
    }
    dlg->AddTool(IDC_SPEED, "first");
    dlg->AddTool(IDC_SPEED, "/tmp/shot.wav");
    EXPECT_EQ(dlg->Control(IDC_SPEED)->toolTip().toStdString(), "/tmp/shot.wav");
    // A path that looks like markup is still shown as typed.
    dlg->AddTool(IDC_FILE_INFO, "/tmp/<b>shot</b>.wav");
    // Qt would take a tooltip with tags in it for rich text, so the path has to reach the widget
    // with its angle brackets escaped.
    EXPECT_TRUE(dlg->Control(IDC_FILE_INFO)->toolTip().contains("&lt;b&gt;shot"));
}

TEST_F(MeterWindowTest, PreferencesTogglesThePanelAndItsPressedState) {
    const int full = dlg->FullRect().width();
    const int panel = dlg->Control(IDC_PANEL_FRAME)->width();
    // Closed, the window loses the panel and the three pixels beside it: with a full width of 700
    // and a panel of 200 it is 497 wide. The height doesn't change.
    EXPECT_EQ(dlg->width(), full - (3 + panel));
    EXPECT_EQ(dlg->height(), dlg->FullRect().height());
    EXPECT_FALSE(PanelShown());

    Command(ID_PREFERENCES)->trigger();
    EXPECT_EQ(dlg->width(), full);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Toolbar()->IsCommandPressed(ID_PREFERENCES));
    EXPECT_TRUE(Command(ID_PREFERENCES)->isChecked());

    Command(ID_PREFERENCES)->trigger();
    EXPECT_EQ(dlg->width(), full - (3 + panel));
    EXPECT_FALSE(Command(ID_PREFERENCES)->isChecked());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MeterWindowTest, HidingThePanelWithAnInvalidValuePromptsAndHidesAnyway) {
    dlg->OnPreferences();
    // A distance of 0 is refused with a warning, yet the toggle goes through: the 0 is in the
    // settings, the panel is closed and the focus rests on the field to correct.
    Widget<QLineEdit>(IDC_DISTANCE)->setText("0");
    dlg->OnPreferences();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, MessageKind::Warning);
    EXPECT_FALSE(dialogs.boxes[0].text.isEmpty());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(dlg->ctx.state.settings.Distance, 0u);
    EXPECT_EQ(dlg->focusWidget(), dlg->Control(IDC_DISTANCE));
}

TEST_F(MeterWindowTest, PanelShowsTheDefaultsOnAFirstStart) {
    EXPECT_EQ(dlg->GetDlgItemText(IDC_DISTANCE), "1000");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_NOISE), "5");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_SKIP), "100");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_BITS), "8");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_RATE), "48000");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_TIMEOUT), "30000");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_BASE_MODEL), "Izh-60 ~ 120 m/s");
    EXPECT_EQ(Widget<QComboBox>(IDC_BASE_MODEL)->count(), 26);
    EXPECT_EQ(Widget<QComboBox>(IDC_BASE_MODEL)->itemText(19).toStdString(),
              "Izh-46\u041c - 135 m/s");
}

TEST_F(MeterWindowTest, SettingsSurviveARestartThroughTheCloseRequest) {
    dlg->OnPreferences();
    Widget<QLineEdit>(IDC_DISTANCE)->setText("1500");
    // The third entry of the rate list, which reads 32000 after the restart.
    Widget<QComboBox>(IDC_RATE)->setCurrentIndex(2);
    // close() is the path that writes the settings; the new window can know the 1500 only from the
    // store.
    EXPECT_TRUE(dlg->close());
    EXPECT_FALSE(dlg->isVisible());
    Start();
    EXPECT_EQ(dlg->GetDlgItemText(IDC_DISTANCE), "1500");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_RATE), "32000");
}

TEST_F(MeterWindowTest, EscapeEndsTheWindowWithoutWritingTheSettings) {
    dlg->OnPreferences();
    Widget<QLineEdit>(IDC_DISTANCE)->setText("1500");
    // Escape goes to the field that has just been edited, and must still reach the window. It ends
    // as Rejected and leaves the store alone, so the next start shows the default 1000.
    QTest::keyClick(dlg->Control(IDC_DISTANCE), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    Start();
    EXPECT_EQ(dlg->GetDlgItemText(IDC_DISTANCE), "1000");
}

// Escape has two meanings, taken in turn: the first press stops the listening and closes the
// device, and only the second, with nothing left to stop, ends the window.
TEST_F(MeterWindowTest, EscapeWhileListeningOnlyStopsListening) {
    dlg->OnPreferences();
    Widget<QLineEdit>(IDC_DISTANCE)->setText("1500");
    QTest::keyClick(dlg, Qt::Key_F6);
    ASSERT_TRUE(capture.IsStarted());
    QTest::keyClick(dlg->Control(IDC_DISTANCE), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(Command(ID_LISTEN)->isChecked());
    EXPECT_FALSE(capture.IsOpen());
    EXPECT_EQ(dlg->GetDlgItemText(IDC_DISTANCE), "1500") << "the panel's change is still there";
    QTest::keyClick(dlg->Control(IDC_DISTANCE), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(MeterWindowTest, EnterNeverClosesTheWindow) {
    for (int id : {IDC_DISTANCE, IDC_RESULTS, IDC_BASE_MODEL}) {
        SCOPED_TRACE(id);
        // Opened and closed again in each round, since OnPreferences toggles: every control gets
        // its keys with the panel shown.
        dlg->OnPreferences();
        dlg->Control(id)->setFocus();
        QTest::keyClick(dlg->Control(id), Qt::Key_Return);
        QTest::keyClick(dlg->Control(id), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(dlg->isVisible());
        dlg->OnPreferences();
    }
    // Called directly as well, because Enter in a QDialog normally ends in accept(), which must
    // not close this window.
    dlg->accept();
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(MeterWindowTest, CaptureEndArrivesAsAPostedEventAlsoDuringAMessageBox) {
    Command(ID_RECORD)->trigger();
    ASSERT_TRUE(capture.IsStarted());
    EXPECT_TRUE(Command(ID_RECORD)->isChecked());
    // 4000 is the number of bytes the device reports as recorded, and it comes back below as the
    // length of the data.
    ASSERT_TRUE(capture.Complete(4000));
    EXPECT_TRUE(Command(ID_RECORD)->isChecked()); // posted, not handled yet
    // The scripted box runs the posted events, as a real box's own loop does.
    EXPECT_EQ(dlg->MessageBox(IDS_CANT_OPEN_WAVE, MessageKind::Error), BoxAnswer::Ok);
    EXPECT_FALSE(Command(ID_RECORD)->isChecked());
    EXPECT_TRUE(Command(ID_SAVE_WAVE)->isEnabled());
    EXPECT_EQ(dlg->ctx.state.DataLength(), 4000u);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATUS), "Step 2: now press Analyze ...");
}

TEST_F(MeterWindowTest, PressedStateChangesOnlyByTheCommands) {
    // A click toggles nothing by itself: the command decides.
    Command(ID_PREFERENCES)->activate(QAction::Trigger);
    EXPECT_TRUE(Command(ID_PREFERENCES)->isChecked());
    // A checkable QAction flips itself when triggered. A cancelled load is tried from both states,
    // pressed and released, to show that the window undoes that flip and leaves the state it
    // found.
    dlg->PressCommand(ID_LOAD_WAVE, true);
    dialogs.files.clear(); // the open dialog is cancelled
    Command(ID_LOAD_WAVE)->trigger();
    EXPECT_TRUE(Command(ID_LOAD_WAVE)->isChecked());
    dlg->PressCommand(ID_LOAD_WAVE, false);
    Command(ID_LOAD_WAVE)->trigger();
    EXPECT_FALSE(Command(ID_LOAD_WAVE)->isChecked());
    dlg->EnableCommand(ID_ANALYZE, true);
    EXPECT_TRUE(Command(ID_ANALYZE)->isEnabled());
}

TEST_F(MeterWindowTest, ControlTextsByNumber) {
    dlg->SetDlgItemText(IDC_SPEED, "Speed: 251.26 m/s");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_SPEED), "Speed: 251.26 m/s");
    dlg->SetDlgItemText(IDC_SPEED, "");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_SPEED), "");
    dlg->SetStatusText("Izh-46\u041c");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATUS), "Izh-46\u041c");
    // An index of -1 leaves the list without a current entry, which reads as an empty text.
    Widget<QComboBox>(IDC_BITS)->setCurrentIndex(-1);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_BITS), "");
    // 9999 belongs to no control: reading it gives an empty text and writing to it does nothing,
    // so callers need no check of their own.
    EXPECT_EQ(dlg->GetDlgItemText(9999), "");
    dlg->SetDlgItemText(9999, "ignored");
}

TEST_F(MeterWindowTest, ShowResizeAndEnableByNumber) {
    dlg->ShowControl(IDC_MEASURED_BAR, true);
    EXPECT_TRUE(dlg->IsControlVisible(IDC_MEASURED_BAR));
    // Noted before the resize, because only the size may change: the bar has to stay at its place
    // in the layout.
    const QPoint at = dlg->Control(IDC_MEASURED_BAR)->pos();
    dlg->ResizeControl(IDC_MEASURED_BAR, 37, 9);
    EXPECT_EQ(dlg->Control(IDC_MEASURED_BAR)->size(), QSize(37, 9));
    EXPECT_EQ(dlg->Control(IDC_MEASURED_BAR)->pos(), at);
    EXPECT_EQ(dlg->ControlHeight(IDC_MEASURED_BAR), 9);
    dlg->EnableControl(IDC_CALIBRATE, true);
    EXPECT_TRUE(dlg->Control(IDC_CALIBRATE)->isEnabled());
    EXPECT_FALSE(dlg->IsControlVisible(9999));
}

TEST_F(MeterWindowTest, MessageBoxesShowTheStringTableText) {
    // The scripted answer has to come back from MessageBox unchanged, while the text is looked up
    // by its number.
    dialogs.answers = {BoxAnswer::Yes};
    EXPECT_EQ(dlg->MessageBox(IDS_CANT_SAVE_DESC, MessageKind::Information), BoxAnswer::Yes);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text.toStdString(),
              "Can't save description's file...\nExit anyway?");
    EXPECT_EQ(dialogs.boxes[0].owner, dlg);
}

TEST_F(MeterWindowTest, FileChoiceCarriesPathNameAndTitle) {
    // Two dots in the name, to show that the title drops only the last extension: "shot.one.wav"
    // becomes "shot.one".
    dialogs.files = {QDir::current().filePath("shot.one.wav")};
    const FileDialogRequest request{true, "wav", "shot", "Wave files (*.wav)|*.wav||"};
    const std::optional<FileChoice> choice = dlg->AskFileName(request);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->fileName, "shot.one.wav");
    EXPECT_EQ(choice->fileTitle, "shot.one");
    EXPECT_EQ(QFileInfo(QString::fromStdString(choice->path)).isAbsolute(), true);
    EXPECT_EQ(dialogs.requests.at(0).initialName, "shot");
    EXPECT_FALSE(dlg->AskFileName(request)); // cancelled
}

TEST_F(MeterWindowTest, ResultsListOpsSeeEntriesInOrder) {
    for (const char* text :
         {"01.02.2024 10:00 - 251.26", "01.02.2024 10:01 - 194.61", "01.02.2024 10:02 - 200.00"})
        dlg->AddListEntry(text);
    EXPECT_EQ(dlg->ListCount(), 3);
    EXPECT_EQ(dlg->ListText(1), "01.02.2024 10:01 - 194.61");
    // An index past the end gives an empty text.
    EXPECT_EQ(dlg->ListText(7), "");
    ResultsList* list = Widget<ResultsList>(IDC_RESULTS);
    // Select adds a row without clearing the others, while the current entry moves each time.
    // Picking 2 and then 0 leaves 0 current, and the selected indexes still come out in ascending
    // order.
    list->selectionModel()->setCurrentIndex(list->Model()->index(2), QItemSelectionModel::Select);
    list->selectionModel()->setCurrentIndex(list->Model()->index(0), QItemSelectionModel::Select);
    EXPECT_EQ(dlg->SelectedIndexes(), (std::vector<int>{0, 2}));
    EXPECT_EQ(dlg->CurrentIndex(), 0);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// A screen reader finds a list of the entries, each with its text and whether it is selected
// or the keys' entry, and can select through it.
TEST_F(MeterWindowTest, TheListTellsAScreenReaderItsEntries) {
    const std::vector<std::string> texts = {"01.02.2024 10:00 - 251.26",
                                            "01.02.2024 10:01 - 194.61", "a text entry"};
    for (const std::string& text : texts)
        dlg->AddListEntry(text);
    ResultsList* list = Widget<ResultsList>(IDC_RESULTS);
    // Selects the first and third entries and leaves the last one given as the keys' entry. That
    // is why only entry 2 is expected to be focused below, while 0 and 2 are both selected.
    list->SelectRows({0, 2});
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::List);
    ASSERT_EQ(iface->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* entry = iface->child(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->role(), QAccessible::ListItem);
        EXPECT_EQ(entry->text(QAccessible::Name).toStdString(), texts[i]);
        EXPECT_EQ(entry->state().selected, i != 1);
        EXPECT_EQ(entry->state().focused, i == 2);
        EXPECT_EQ(iface->indexOfChild(entry), i);
        EXPECT_EQ(entry->parent(), iface);
        // Accessibility works in screen coordinates and visualRect in the viewport's, so the
        // corner is mapped through the viewport; going through the list would be off by its frame.
        const QRect shown = list->visualRect(list->Model()->index(i));
        EXPECT_EQ(entry->rect(),
                  QRect(list->viewport()->mapToGlobal(shown.topLeft()), shown.size()));
    }
    const QPoint second =
        list->viewport()->mapToGlobal(list->visualRect(list->Model()->index(1)).center());
    // The way back, from a point on the screen to the entry under it.
    EXPECT_EQ(iface->indexOfChild(iface->childAt(second.x(), second.y())), 1);
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->selectedRows(), (QList<int>{0, 2}));
    EXPECT_EQ(table->selectedCellCount(), 2);
    // Starting from {0, 2}, adding 1 and removing 0 leaves {1, 2}, and the window has to see a
    // selection made this way like one made by hand.
    table->selectRow(1);
    table->unselectRow(0);
    EXPECT_EQ(dlg->SelectedIndexes(), (std::vector<int>{1, 2}));
}

TEST_F(MeterWindowTest, ListNotifiesEveryPressAndADoubleClickAfterItsSelection) {
    ResultsList* list = Widget<ResultsList>(IDC_RESULTS);
    list->Append("a - 1.00");
    list->Append("b - 2.00");
    std::vector<std::string> seen;
    // Both signals write to one list, so their order can be checked and not only their number.
    QObject::connect(list, &ResultsList::selChange, [&] { seen.push_back("sel"); });
    QObject::connect(list, &ResultsList::dblClk, [&] { seen.push_back("dbl"); });
    const QPoint first = list->visualRect(list->Model()->index(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first); // same entry again
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], "sel");
    EXPECT_EQ(seen[1], "sel");
    // Looked at from the end, because a simulated double click brings a press of its own first and
    // the number of "sel" entries before it is not fixed. What counts is that the selection is
    // reported right before the double click.
    EXPECT_EQ(seen[seen.size() - 2], "sel");
    EXPECT_EQ(seen.back(), "dbl");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "dbl"), 1);
}

TEST_F(MeterWindowTest, EntriesGatheredAtStartArriveInOneStep) {
    ResultsList* list = Widget<ResultsList>(IDC_RESULTS);
    // From here to EndGathering, added entries are held back from the model, which spares the view
    // an update for each of the 100000.
    list->BeginGathering();
    for (int i = 0; i < 100000; ++i)
        dlg->AddListEntry("01.01.2024 00:00 - 100.00");
    // The model is asked directly, as this read does not insert the held entries; ListCount on the
    // next line does.
    EXPECT_EQ(list->Model()->rowCount(), 0);
    EXPECT_EQ(dlg->ListCount(), 100000); // a read inserts what was gathered
    list->EndGathering();
    EXPECT_EQ(list->Model()->rowCount(), 100000);
    // Uniform rows: the last entry lies as many rows below the first as its number says.
    const int height = list->RowHeight();
    ASSERT_GT(height, 0);
    // The difference is exact only if no row differs in height. With rows of 20 pixels it is
    // 1999980, well within an int.
    EXPECT_EQ(list->visualRect(list->Model()->index(99999)).top() -
                  list->visualRect(list->Model()->index(0)).top(),
              99999 * height);
}

TEST_F(MeterWindowTest, EditorFocusSelectsItsWholeText) {
    // The editor starts hidden, and a hidden widget can't take the focus.
    dlg->ShowControl(IDC_DESCRIPTION, true);
    dlg->SetDlgItemText(IDC_DESCRIPTION, "first shot");
    dlg->activateWindow();
    dlg->FocusEditorSelectAll();
    auto* editor = Widget<QLineEdit>(IDC_DESCRIPTION);
    EXPECT_EQ(editor->selectedText(), "first shot");
    EXPECT_EQ(dlg->focusWidget(), editor);
}

TEST_F(MeterWindowTest, WaitCursorNestsAndUnwinds) {
    // Each begin needs its own end: after two of each, no override cursor may be left on the
    // application, where it would outlive the window.
    dlg->BeginWaitCursor();
    dlg->BeginWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    dlg->EndWaitCursor();
    dlg->EndWaitCursor();
    dlg->EndWaitCursor(); // one too many changes nothing
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MeterWindowTest, WindowMenuAboutOpensTheAboutBox) {
    QString seenTitle;
    // Queued before the box opens, since OnSysCommand returns only once it is closed. The title is
    // taken and the box closed from inside its own event loop.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seenTitle = modal->windowTitle();
            modal->close();
        }
    });
    // Windows uses the low four bits of a system command for itself, so the handler has to
    // recognise the number with some of them set.
    dlg->OnSysCommand(IDM_ABOUTBOX | 0x3);
    EXPECT_TRUE(seenTitle.startsWith("  About Tarvik")) << seenTitle.toStdString();
}

TEST_F(MeterWindowTest, ProgressBarKeepsTheLastPosition) {
    dlg->SetProgressPosition(42);
    EXPECT_EQ(dlg->ProgressPosition(), 42);
    EXPECT_EQ(Widget<QProgressBar>(IDC_PROGRESS)->value(), 42);
}

} // namespace
} // namespace tarvik::test

namespace tarvik::test {
namespace {

TEST_F(MeterWindowTest, DescribingAnEntryWithTheMouseAndEnter) {
    for (const char* text : {"a - 251.26", "b - 194.61", "c - 200.00"})
        dlg->AddListEntry(text);
    // One description for each entry, all empty, so that the second has a place for its text when
    // the editor closes.
    dlg->ctx.history.ReplaceDescriptions({"", "", ""});
    ResultsList* list = Widget<ResultsList>(IDC_RESULTS);
    const QPoint second = list->visualRect(list->Model()->index(1)).center();
    // A leftover text, to make it visible that a click replaces the status with the entry's
    // description, here an empty one.
    dlg->SetStatusText("something");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATUS), "");
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    auto* editor = Widget<QLineEdit>(IDC_DESCRIPTION);
    ASSERT_TRUE(dlg->IsControlVisible(IDC_DESCRIPTION));
    QTest::keyClicks(editor, "first shot");
    // Return in the editor stores the text and hides the field, but must not reach the dialog as
    // its usual "accept".
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(dlg->IsControlVisible(IDC_DESCRIPTION));
    EXPECT_EQ(dlg->ctx.history.Descriptions()[1], "first shot");
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATUS), "first shot");
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(MeterWindowTest, ARefusedArchiveKeepsTheWindowOpenUntilTheUserSaysExit) {
    // A folder where the archive should go: it cannot be opened for writing.
    ASSERT_TRUE(QDir().mkdir("tarvik.dat.desc"));
    // One answer for each attempt to close: No keeps the window, Yes lets it go. The folder is
    // still in the way the second time, so the same question comes again.
    dialogs.answers = {BoxAnswer::No, BoxAnswer::Yes};
    EXPECT_FALSE(dlg->close());
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, MessageKind::Information);
    EXPECT_TRUE(dlg->close());
    EXPECT_FALSE(dlg->isVisible());
    // Removed at the end, as a folder of this name in the working directory would also block the
    // archive of later tests.
    QDir().rmdir("tarvik.dat.desc");
}

TEST_F(MeterWindowTest, F6ListensWithTheLevelsAndTimeBesideTheControlsAndF6Stops) {
    // Taken before listening starts, to compare with the place once the levels are shown.
    const QRect speedPlace = dlg->Control(IDC_SPEED)->geometry();
    QTest::keyClick(dlg, Qt::Key_F6);
    EXPECT_TRUE(Command(ID_LISTEN)->isChecked());
    EXPECT_TRUE(capture.IsStarted());
    QWidget* meter = dlg->Control(IDC_CAPTURE_LEVELS);
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(meter->isVisible());
    // The percentages are padded to three digits, so 100% takes no more characters than 0%.
    EXPECT_EQ(qobject_cast<QLabel*>(meter)->text().toStdString(), "00:00.0  L   0%  R   0%");
    // Beside the toolbar, over none of the Part's controls, which stay where they were.
    EXPECT_GE(meter->geometry().left(), Toolbar()->geometry().right());
    EXPECT_EQ(dlg->Control(IDC_SPEED)->geometry(), speedPlace);
    QTest::keyClick(dlg, Qt::Key_F6);
    EXPECT_FALSE(Command(ID_LISTEN)->isChecked());
    EXPECT_FALSE(capture.IsOpen());
    EXPECT_FALSE(meter->isVisible());
}

TEST_F(MeterWindowTest, ListeningSettingsLiveInTheirOwnGroupAndComeBackNextRun) {
    // Runs in place of the modal loop: it checks the defaults, fills in new values and returns the
    // result that the dialog would have ended with. The cast to a reference throws if another
    // dialog is shown.
    dialogs.runDialog = [](QDialog& shown) {
        auto& d = dynamic_cast<ListenSettingsDlg&>(shown);
        EXPECT_EQ(d.MinSpeedBox()->value(), 20);
        EXPECT_EQ(d.HoldOffBox()->value(), 250);
        EXPECT_EQ(d.FolderEdit()->text(), "");
        EXPECT_EQ(d.MaxSpeedBox()->value(), 500);
        EXPECT_FALSE(d.ExpectedDirectionBox()->isChecked());
        d.MinSpeedBox()->setValue(35);
        d.HoldOffBox()->setValue(400);
        d.FolderEdit()->setText("/tmp/shots");
        d.MaxSpeedBox()->setValue(320);
        d.ExpectedDirectionBox()->setChecked(true);
        return int(QDialog::Accepted);
    };
    dlg->OnListenSettings();
    {
        // In a block of its own, so that this QSettings object is gone before the next window
        // reads the same store.
        QSettings stored("Morvane", "Tarvik Meter");
        EXPECT_EQ(stored.value("Listening/MinSpeed").toInt(), 35);
        EXPECT_EQ(stored.value("Listening/HoldOff").toInt(), 400);
        EXPECT_EQ(stored.value("Listening/KeepWaves").toString(), "/tmp/shots");
        EXPECT_EQ(stored.value("Listening/MaxSpeed").toInt(), 320);
        EXPECT_EQ(stored.value("Listening/ExpectedDirectionOnly").toInt(), 1);
        // childKeys gives only the keys outside any group, so this finds a listening value written
        // beside the group and not in it.
        for (const QString& key : stored.childKeys())
            EXPECT_FALSE(key.startsWith("Listening")) << key.toStdString();
    }
    Start();
    EXPECT_EQ(dlg->ctx.listenSettings, (ListenPreferences{35, 400, "/tmp/shots", "", 320, true}));
    // A cancelled dialog changes nothing.
    dialogs.runDialog = [](QDialog& shown) {
        // The value is changed before the dialog is rejected, so 35 afterwards shows that it was
        // dropped and not merely left untouched.
        dynamic_cast<ListenSettingsDlg&>(shown).MinSpeedBox()->setValue(99);
        return int(QDialog::Rejected);
    };
    dlg->OnListenSettings();
    EXPECT_EQ(dlg->ctx.listenSettings.minSpeed, 35u);
}

TEST_F(MeterWindowTest, ARecordingShowsTheLevelsAndTimeFromAStreamBesideItsBuffer) {
    dlg->OnRecord();
    ASSERT_TRUE(Command(ID_RECORD)->isChecked());
    // The level comes from a stream beside the one buffer, on the same device.
    EXPECT_NE(std::find(capture.calls.begin(), capture.calls.end(), "AddStream"),
              capture.calls.end());
    QWidget* meter = dlg->Control(IDC_CAPTURE_LEVELS);
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(meter->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(meter)->text().toStdString(), "00:00.0  L   0%  R   0%");
    // Ends the recording with an event that is only posted; the button and the levels change when
    // the next line delivers it.
    ASSERT_TRUE(capture.Complete(4000));
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(Command(ID_RECORD)->isChecked());
    EXPECT_FALSE(meter->isVisible());
}

TEST_F(MeterWindowTest, AShotHeardWhileListeningIsShownAndJoinsTheListScrolledIntoView) {
    // A history longer than the list shows, from an earlier run.
    std::string store;
    // Builds a store of 100 records of eight bytes: a number that rises by one with each record,
    // then the speed's float bits, both with the low byte first.
    for (std::uint32_t i = 0; i < 100; ++i) {
        const float speed = 150.0f;
        std::uint32_t bits;
        // memcpy takes the float's bits as they are; a cast would convert 150.0 to the integer
        // 150.
        std::memcpy(&bits, &speed, 4);
        for (std::uint32_t v : {962625780u + i, bits})
            for (int b = 0; b < 4; ++b)
                store.push_back(static_cast<char>(v >> (8 * b)));
    }
    // Written before Start, because a window reads the store when it comes up.
    testsupport::WriteBytes("tarvik.dat", store);
    Start();
    auto* list = qobject_cast<QAbstractItemView*>(dlg->Control(IDC_RESULTS));
    ASSERT_NE(list, nullptr);
    // Puts the view at the far end from where the new entry will appear, so the scroll bar's
    // position can only come from the shot.
    list->scrollToTop();
    QTest::keyClick(dlg, Qt::Key_F6);
    ASSERT_TRUE(Command(ID_LISTEN)->isChecked());
    // The panel's 8 bits at 48000 Hz; the blocks come as the device's thread posts them.
    testsupport::StreamBuilder s(8, 48000, 1.0, 3);
    // The marks lie 144 frames apart, which is 3 ms at 48000 Hz; over the default 1000 mm that
    // gives 333.33 m/s.
    s.Shot(24000, 24144, 100);
    // Two channels of one byte make 960 bytes 480 frames, or 10 ms. One second is 96000 bytes and
    // so exactly 100 blocks, with no short one at the end.
    for (std::size_t at = 0; at < s.Bytes().size(); at += 960) {
        ASSERT_TRUE(capture.Stream(s.Bytes().data() + at, 960));
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(dlg->GetDlgItemText(IDC_SPEED), "333.33 m/s");
    EXPECT_EQ(dlg->ListCount(), 101);
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    // Without this, a list that needs no scrolling would pass the check above with 0 equal to 0.
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(dialogs.boxes.empty());
    QTest::keyClick(dlg, Qt::Key_F6);
}

TEST_F(MeterWindowTest, AnOpenStatisticsWindowCountsAShotHeardWhileListening) {
    Start();
    dlg->OnStatistics();
    StatisticsWindow* statistics = dlg->Statistics();
    ASSERT_NE(statistics, nullptr);
    ASSERT_TRUE(statistics->isVisible());
    // Taken before listening, so the count of 1 below can only be the shot.
    EXPECT_EQ(statistics->Statistics().count, 0u);
    QTest::keyClick(dlg, Qt::Key_F6);
    testsupport::StreamBuilder s(8, 48000, 1.0, 3);
    s.Shot(24000, 24144, 100);
    // The statistics window stays open during the stream and is not called again, so it has to be
    // told of the new shot by the main window.
    for (std::size_t at = 0; at < s.Bytes().size(); at += 960) {
        ASSERT_TRUE(capture.Stream(s.Bytes().data() + at, 960));
        QCoreApplication::sendPostedEvents();
    }
    // Checked first, to tell a shot that was not heard from one that the statistics missed.
    ASSERT_EQ(dlg->ListCount(), 1);
    EXPECT_EQ(statistics->Statistics().count, 1u);
    EXPECT_NEAR(statistics->Statistics().mean, 333.33, 0.01);
    QTest::keyClick(dlg, Qt::Key_F6);
}

} // namespace
} // namespace tarvik::test
