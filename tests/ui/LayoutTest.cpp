#include "res/ControlIds.h"
#include "tests/ui/MeterWindowFixture.h"
#include "ui/CAboutDlg.h"
#include "ui/DialogLayout.h"
#include "ui/DialogUnits.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <set>

namespace tarvik::test {
namespace {

TEST(DialogUnits, ScaleByAQuarterCharacterAndAnEighthLine) {
    const DialogUnits units(6, 13);
    EXPECT_EQ(units.X(4), 6);
    EXPECT_EQ(units.X(396), 594);
    EXPECT_EQ(units.Y(8), 13);
    EXPECT_EQ(units.Y(142), 231); // 230.75 rounds up
    EXPECT_EQ(units.X(1), 2);     // 1.5 rounds up, as MulDiv does
    EXPECT_EQ(units.Rect(2, 8, 4, 16), QRect(3, 13, 6, 26));
}

TEST(DialogLayout, NumbersAreUniqueAndTheTablesComplete) {
    for (const DialogSpec* dialog : {&MeterDialogLayout(), &AboutDialogLayout()}) {
        std::set<int> ids;
        for (const ControlSpec& c : dialog->controls) {
            if (c.id == kNoControlId)
                continue;
            EXPECT_TRUE(ids.insert(c.id).second) << c.id;
            EXPECT_LE(c.x + c.w, dialog->width) << c.id;
        }
    }
    EXPECT_EQ(MeterDialogLayout().controls.size(), 44u);
    EXPECT_EQ(AboutDialogLayout().controls.size(), 12u);
    const ControlSpec* panel = FindControl(MeterDialogLayout(), IDC_PANEL_FRAME);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->x, kPanelLeft);
    EXPECT_EQ(FindControl(MeterDialogLayout(), kNoControlId), nullptr);
}

// Every text of a dialog must fit its control in the font the window uses.
void ExpectTextsFit(QWidget& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        const QString text = label->text();
        if (text.isEmpty() || !label->isVisibleTo(&dialog))
            continue;
        SCOPED_TRACE(text.toStdString());
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        } else {
            EXPECT_LE(metrics.horizontalAdvance(text), room.width());
            EXPECT_LE(metrics.height(), room.height() + 3);
        }
    }
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 6, button->width());
    }
}

TEST_F(MeterWindowTest, EveryTextFitsItsControl) {
    dlg->OnPreferences();
    ExpectTextsFit(*dlg);
}

TEST_F(MeterWindowTest, ToolbarCoversNoControl) {
    const QRect bar = Toolbar()->geometry();
    EXPECT_EQ(bar.topLeft(), QPoint(0, 0));
    for (const ControlSpec& c : MeterDialogLayout().controls) {
        SCOPED_TRACE(c.id);
        if (c.kind == ControlKind::EtchedFrame || c.id == kNoControlId)
            continue;
        EXPECT_FALSE(bar.intersects(DialogUnits(dlg->font()).Rect(c))) << c.id;
    }
}

TEST_F(MeterWindowTest, TabOrderFollowsTheTable) {
    std::vector<QWidget*> stops;
    for (const ControlSpec& c : MeterDialogLayout().controls)
        if ((c.style & kTabStop) && c.visible && c.enabled)
            stops.push_back(dlg->Control(c.id));
    ASSERT_GE(stops.size(), 2u);
    // The chain itself: walking from the first stop reaches the others in table order.
    QWidget* w = stops.front();
    std::size_t next = 1;
    for (int steps = 0; steps < 200 && next < stops.size(); ++steps) {
        w = w->nextInFocusChain();
        if (w == stops[next])
            ++next;
    }
    EXPECT_EQ(next, stops.size());
}

TEST(AboutLayout, EveryTextFits) {
    ScriptedDialogs dialogs;
    CAboutDlg about(dialogs);
    about.ShowContacts(true);
    ExpectTextsFit(about);
}

} // namespace
} // namespace tarvik::test
