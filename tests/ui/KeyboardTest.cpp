// The keyboard of the main window: the commands' keys, where Tab goes, and what the results
// list shows of the focus.
#include "res/ControlIds.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WaveBytes.h"
#include "tests/ui/MeterWindowFixture.h"
#include "ui/CAboutDlg.h"
#include "ui/DialogLayout.h"
#include "ui/ResultsListView.h"
#include "ui/WindowCommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <set>

namespace tarvik::test {
namespace {

class Keyboard : public MeterWindowTest {
protected:
    void SetUp() override {
        MeterWindowTest::SetUp();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    }

    void Press(const QKeySequence& key) {
        QTest::keySequence(dlg, key);
        QApplication::processEvents();
    }

    ResultsList* List() const { return Widget<ResultsList>(IDC_RESULTS); }
};

// One row a command: a number or a key used twice would reach one command from another's
// button, menu item or key.
TEST(WindowCommandTable, EachNumberAndEachKeyBelongsToOneCommand) {
    std::set<int> ids, keys;
    for (const WindowCommand& command : WindowCommands()) {
        SCOPED_TRACE(command.id);
        EXPECT_TRUE(ids.insert(command.id).second);
        EXPECT_EQ(FindWindowCommand(command.id), &command);
        EXPECT_NE(command.handler, nullptr);
        if (command.key != 0) {
            EXPECT_TRUE(keys.insert(command.key).second);
        }
        EXPECT_EQ(command.key == 0, command.binding == KeyBinding::None);
        if (command.toolbar != Slot::None) {
            EXPECT_TRUE(command.image >= 0 || command.picture) << "a button without a picture";
        }
    }
    EXPECT_EQ(FindWindowCommand(0), nullptr);
}

TEST_F(Keyboard, EveryToolbarCommandHasItsKeyNamedInItsTip) {
    const struct {
        int command;
        const char* key;
    } cases[] = {
        {ID_LOAD_WAVE, "Ctrl+O"},   {ID_SAVE_WAVE, "Ctrl+S"},
        {ID_EXPORT_WAVE, "Ctrl+E"}, {ID_SAVE_RESULTS, "Ctrl+Shift+S"},
        {ID_PREFERENCES, "Ctrl+,"}, {ID_RECORD, "Ctrl+R"},
        {ID_ANALYZE, "F5"},         {ID_APP_ABOUT, "F1"},
    };
    std::set<QString> keys;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QAction* action = Command(c.command);
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.key)));
        EXPECT_TRUE(action->toolTip().endsWith(QStringLiteral(" (%1)").arg(c.key)));
        EXPECT_TRUE(keys.insert(action->shortcut().toString()).second);
    }
    // Taken by the listening, the shot view, the statistics and the deleting of entries.
    for (const char* taken : {"F6", "F7", "F8", "Del"})
        EXPECT_EQ(keys.count(QKeySequence(QString::fromLatin1(taken)).toString()), 0u) << taken;
}

TEST_F(Keyboard, KeysRunTheirCommandsAndADisabledCommandsKeyNothing) {
    Press(QKeySequence(Qt::CTRL | Qt::Key_S)); // no wave yet: Save is disabled
    EXPECT_TRUE(dialogs.requests.empty());

    ASSERT_TRUE(testsupport::WriteBytes(
        "keys.wav",
        testsupport::StereoWave(
            44100, 16, testsupport::StereoFrames(16, 8820, {{4410, 0, 20000}, {4542, 1, 20000}}))));
    dialogs.files.push_back(QStringLiteral("keys.wav"));
    Press(QKeySequence(Qt::CTRL | Qt::Key_O));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_FALSE(dialogs.requests[0].save);

    Press(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(dlg->GetDlgItemText(IDC_SPEED), "334.09 m/s");

    Press(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_TRUE(PanelShown());
    Press(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_FALSE(PanelShown());

    Press(QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_TRUE(capture.IsStarted());

    bool aboutShown = false;
    QTimer::singleShot(0, [&] {
        if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            aboutShown = true;
            about->reject();
        }
    });
    Press(QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(aboutShown);
}

TEST_F(Keyboard, TabStaysOutOfTheHiddenPanel) {
    auto inPanel = [this](QWidget* w) { return w && w->x() >= dlg->Control(IDC_PANEL_FRAME)->x(); };
    List()->setFocus();
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(dlg->focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(inPanel(dlg->focusWidget())) << i;
    }
    // Shown, the panel's fields come after the list; hidden again, the focus leaves them.
    dlg->OnPreferences();
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Tab);
    EXPECT_EQ(dlg->focusWidget(), dlg->Control(IDC_DISTANCE));
    dlg->OnPreferences();
    EXPECT_EQ(dlg->focusWidget(), List());
}

TEST_F(Keyboard, TheFocusedListFramesItsCurrentEntryAndShowsTheNewest) {
    for (int i = 0; i < 60; ++i)
        dlg->AddListEntry(QStringLiteral("entry %1").arg(i).toStdString());
    const QRect last = List()->visualRect(List()->model()->index(59, 0));
    EXPECT_TRUE(List()->viewport()->rect().contains(last)) << "the newest entry in view";

    // The keys' entry without a selection: what changes with the focus is the frame alone.
    List()->clearSelection();
    List()->selectionModel()->setCurrentIndex(List()->model()->index(58, 0),
                                              QItemSelectionModel::NoUpdate);
    QWidget* elsewhere = dlg->Control(IDC_DISTANCE);
    dlg->OnPreferences();
    elsewhere->setFocus();
    const QImage unfocused = List()->viewport()->grab().toImage();
    List()->setFocus();
    ASSERT_TRUE(List()->hasFocus());
    const QImage focused = List()->viewport()->grab().toImage();
    // A dotted line in the text's colour along the entry's top and bottom edges; nothing
    // outside the entry changes (inside it the style may shade the focused entry).
    const QRect entry = List()->visualRect(List()->model()->index(58, 0));
    const QRgb ink = List()->palette().color(QPalette::Text).rgb();
    int dots = 0;
    for (int x = entry.left(); x <= entry.right(); ++x)
        for (int y : {entry.top(), entry.bottom()})
            dots += focused.pixel(x, y) == ink && unfocused.pixel(x, y) != ink;
    EXPECT_GT(dots, entry.width() / 2);
    int changedElsewhere = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            changedElsewhere +=
                !entry.contains(x, y) && focused.pixel(x, y) != unfocused.pixel(x, y);
    EXPECT_EQ(changedElsewhere, 0);
}

} // namespace
} // namespace tarvik::test
