/*
 * Checks the dialogs' control tables and the geometry that the real windows make of them in the
 * font in use. The tables give positions in dialog units, DialogUnits turns these into pixels, and
 * two helpers walk a finished dialog's widgets to see that texts fit and groups enclose their
 * contents. The parameterised fixture repeats the window checks at two font settings, and has to
 * set the application's font before the window is built. Texts that appear only while the program
 * runs are measured against their controls as well, since no freshly opened window shows them.
 */
#include "commands/StatusTexts.h"
#include "res/ComboLists.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "tests/ui/MeterWindowFixture.h"
#include "ui/Artwork.h"
#include "ui/CAboutDlg.h"
#include "ui/DialogLayout.h"
#include "ui/DialogUnits.h"
#include "ui/GroupFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <set>

namespace tarvik::test {
namespace {

// X takes a quarter of the character width and Y an eighth of the line height: 396 * 6 / 4 = 594
// and 142 * 13 / 8 = 230.75. Rect scales position and size separately, so (2, 8, 4, 16) becomes 3,
// 13, 6 and 26.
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
            // Rows without a number share kNoControlId, which would otherwise count as a
            // duplicate.
            if (c.id == kNoControlId)
                continue;
            EXPECT_TRUE(ids.insert(c.id).second) << c.id;
            EXPECT_LE(c.x + c.w, dialog->width) << c.id;
        }
    }
    // The exact row counts make an added or dropped control show up here; whoever changes a table
    // on purpose updates them.
    EXPECT_EQ(MeterDialogLayout().controls.size(), 44u);
    EXPECT_EQ(AboutDialogLayout().controls.size(), 12u);
    const ControlSpec* panel = FindControl(MeterDialogLayout(), IDC_PANEL_FRAME);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->x, kPanelLeft);
    // The shared "no number" value must not find the first row that happens to carry it.
    EXPECT_EQ(FindControl(MeterDialogLayout(), kNoControlId), nullptr);
}

// Every text of a dialog must fit its control in the font the window uses.
void ExpectTextsFit(QWidget& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        const QString text = label->text();
        // isVisibleTo asks whether the label would show if the dialog did, so it also works for
        // the About box, which is measured without being shown.
        if (text.isEmpty() || !label->isVisibleTo(&dialog))
            continue;
        SCOPED_TRACE(text.toStdString());
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        // A wrapping label has a fixed width, so only the height it needs at that width can be too
        // much; a single line is checked both ways.
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        } else {
            EXPECT_LE(metrics.horizontalAdvance(text), room.width());
            // The font's full line height may exceed the room by three pixels: a line of 16 passes
            // in 13, one of 17 does not.
            EXPECT_LE(metrics.height(), room.height() + 3);
        }
    }
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        // Six pixels must remain beside the text: a button 80 wide takes a text of up to 74.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 6, button->width());
    }
    // A closed list shows its current text, and any item can be the current one.
    for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // The style is asked for the part that holds the text, since the arrow and frame take a
        // share of the width that differs between styles.
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i) {
            SCOPED_TRACE(combo->itemText(i).toStdString());
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)),
                      field.width() - 2);
        }
    }
}

// A group's title sits on its frame's top line, and whatever the group holds lies below the
// title, inside the frame.
void ExpectGroupsHoldTheirContents(QWidget& dialog, const DialogSpec& layout) {
    const QList<GroupFrame*> groups = dialog.findChildren<GroupFrame*>();
    // A group in the table that was not built as a GroupFrame would escape the checks below, so
    // the numbers are compared first.
    const auto specs =
        std::count_if(layout.controls.begin(), layout.controls.end(),
                      [](const ControlSpec& c) { return c.kind == ControlKind::GroupBox; });
    EXPECT_EQ(groups.size(), specs);
    for (GroupFrame* group : groups) {
        SCOPED_TRACE(group->Title().toStdString());
        const QRect title = group->TitleRect();
        if (!title.isEmpty()) {
            // The line has to cross the title at least two pixels from its top and bottom edges.
            // With a title from 10 to 22, the frame's top may lie from 12 to 20.
            EXPECT_GE(group->FrameTop(), title.top() + 2);
            EXPECT_LE(group->FrameTop(), title.bottom() - 2);
            EXPECT_LT(title.right(), group->width());
        }
        // Without a title the frame's own top line is the limit for the contents.
        const int contentTop = group->y() + (title.isEmpty() ? group->FrameTop() : title.bottom());
        // Direct children only: their geometry is in the dialog's coordinates, as the group's is,
        // while a nested widget's is relative to its own parent.
        for (QWidget* other : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == group || other->testAttribute(Qt::WA_TransparentForMouseEvents) ||
                !group->geometry().contains(other->geometry()))
                continue;
            SCOPED_TRACE(other->objectName().toStdString());
            EXPECT_GT(other->y(), contentTop);
        }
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
        // An etched frame is allowed to touch the toolbar's area, and a row without a number can't
        // be named in a failure.
        if (c.kind == ControlKind::EtchedFrame || c.id == kNoControlId)
            continue;
        EXPECT_FALSE(bar.intersects(DialogUnits(dlg->font()).Rect(c))) << c.id;
    }
}

TEST_F(MeterWindowTest, TabOrderFollowsTheTable) {
    std::vector<QWidget*> stops;
    // Takes the table's starting state, so controls that begin hidden or disabled are not expected
    // as stops.
    for (const ControlSpec& c : MeterDialogLayout().controls)
        if ((c.style & kTabStop) && c.visible && c.enabled)
            stops.push_back(dlg->Control(c.id));
    ASSERT_GE(stops.size(), 2u);
    // The chain itself: walking from the first stop reaches the others in table order.
    QWidget* w = stops.front();
    std::size_t next = 1;
    // The focus chain is a ring that also passes through widgets that are no stops. Those are
    // stepped over, and the limit of 200 ends the walk if an expected stop never comes.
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

// The same checks with the desktop's font (0) and with larger letters a user may choose.
class LayoutAtFontSize : public MeterWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // The font must be in place before the base builds the window, whose layout is worked out
        // from it. A parameter of 0 leaves the desktop's font alone.
        desktopFont_ = QApplication::font();
        if (GetParam() > 0) {
            QFont larger = desktopFont_;
            larger.setPixelSize(GetParam());
            QApplication::setFont(larger);
        }
        MeterWindowTest::SetUp();
    }
    void TearDown() override {
        // The window goes before the font is put back, so it never sees the change, and later
        // tests start with the desktop's font again.
        MeterWindowTest::TearDown();
        QApplication::setFont(desktopFont_);
    }

private:
    QFont desktopFont_;
};

INSTANTIATE_TEST_SUITE_P(Fonts, LayoutAtFontSize, ::testing::Values(0, 14));

TEST_P(LayoutAtFontSize, TheWindowUsesTheDesktopsLetters) {
    if (GetParam() > 0) {
        // QFontInfo tells the size really used, which can differ from the one asked for. At 0
        // there is no size to expect, and only the family is compared.
        EXPECT_EQ(QFontInfo(dlg->font()).pixelSize(), GetParam());
    }
    EXPECT_EQ(dlg->font().family(), QApplication::font().family());
}

TEST_P(LayoutAtFontSize, EveryTextFitsAndGroupsHoldTheirContents) {
    dlg->OnPreferences();
    ExpectTextsFit(*dlg);
    ExpectGroupsHoldTheirContents(*dlg, MeterDialogLayout());

    ScriptedDialogs dialogs;
    CAboutDlg about(dialogs);
    about.ShowContacts(true);
    ExpectTextsFit(about);
    ExpectGroupsHoldTheirContents(about, AboutDialogLayout());
}

// Puts long values of the run's texts and numbers against the room of their controls, without
// having to bring the window into each of those states.
TEST_P(LayoutAtFontSize, TheTextsOfTheRunFitToo) {
    struct Case {
        int id;
        std::vector<std::string> texts;
    };
    std::vector<std::string> models(kModelItems.begin(), kModelItems.end());
    const std::vector<Case> cases{
        {IDC_STATUS,
         {std::string(LoadString(IDS_STEP2)), std::string(LoadString(IDS_STEP3)),
          std::string(LoadString(IDS_RECORDING)), "Analyzing wave (100% done)",
          "Mean speed [999]: 999.99 m/s"}},
        {IDC_FILE_INFO, {"PCM 48000 Hz 16 bit 2 channels (60000 ms)"}},
        {IDC_MODEL_NAME, models},
        {IDC_METER, {"999% - 9999 m/s"}},
        {IDC_DISTANCE, {"100000"}},
        {IDC_NOISE, {"100"}},
        {IDC_SKIP, {"1000"}},
        {IDC_TIMEOUT, {"60000"}},
    };
    dlg->OnPreferences();
    for (const Case& c : cases) {
        QWidget* control = dlg->Control(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        const QFontMetrics metrics(control->font());
        for (const std::string& text : c.texts) {
            SCOPED_TRACE(text);
            const int width = metrics.horizontalAdvance(QString::fromStdString(text));
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                // Frame and the edit's own margin of two pixels on either side.
                EXPECT_LE(width + 2 * 2 + 2 * 2, edit->width());
            } else {
                EXPECT_LE(width, qobject_cast<QLabel*>(control)->contentsRect().width());
            }
        }
    }
}

TEST_P(LayoutAtFontSize, TheWindowKeepsTheTemplatesProportions) {
    // Enlarged alike across and down: the window is the template's shape in the font's units,
    // with the precise figure's strip below it.
    const DialogUnits own(dlg->font());
    // The width comes from the meter's table and the height from the strip's, each in the window's
    // own units. The tolerance of two per cent takes up the rounding to whole pixels: an expected
    // 1.50 allows 1.47 to 1.53.
    const double expected =
        own.X(MeterDialogLayout().width) / double(own.Y(PreciseStripLayout().height));
    const double shown = dlg->FullRect().width() / double(dlg->FullRect().height());
    EXPECT_NEAR(shown, expected, expected * 0.02);
}

TEST(ToolbarPictures, AreDrawnAtTheScreensPixelRatio) {
    MeterToolbar bar;
    const QList<int>& commands = MeterToolbar::Commands();
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        for (int index = 0; index < kToolbarImageCount; ++index) {
            SCOPED_TRACE(testing::Message() << ratio << " " << index);
            // The size is in logical pixels, so at ratio 2.0 the picture has twice as many each
            // way. It is brought to one fixed format, so that the comparison is about the pixels
            // and not how they are stored.
            const QImage shown = bar.Action(commands[index])
                                     ->icon()
                                     .pixmap(QSize(kToolbarImageWidth, kToolbarImageHeight), ratio)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage drawn = ToolbarImage(index, ratio);
            EXPECT_EQ(shown.size(), drawn.size());
            EXPECT_TRUE(shown == drawn);
        }
    }
}

} // namespace
} // namespace tarvik::test

namespace tarvik::test {
namespace {

// The longer texts of our own: the status box opens a second line for them, inside its frame
// and above the list; the precise strip holds its figure and note.
TEST_P(LayoutAtFontSize, ListeningAndPreciseTextsFitTheirLines) {
    auto* status = qobject_cast<QLabel*>(dlg->Control(IDC_STATUS));
    ASSERT_NE(status, nullptr);
    EXPECT_LT(status->geometry().bottom(), dlg->Control(IDC_RESULTS)->y());
    // Lays the text out at the label's width with 10000 pixels of height to spare, so the result
    // is the room it really needs, wrapped or not, and not one cut to the label.
    const auto fits = [](QLabel* label, const std::string& text) {
        const QRect room = label->contentsRect();
        const QRect needs = label->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), 10000),
            label->wordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine),
            QString::fromStdString(text));
        return needs.width() <= room.width() && needs.height() <= room.height();
    };
    std::vector<std::string> texts = ListeningStatusSamples();
    for (std::uint32_t id : {IDS_STEP2, IDS_STEP3, IDS_RECORDING})
        texts.emplace_back(LoadString(id));
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(fits(status, text));
        // The tooltip tells whether the window itself found the text too long, which has to agree
        // with the measurement made above.
        dlg->SetStatusText(text);
        EXPECT_TRUE(status->toolTip().isEmpty()) << "whole in the box, so no tooltip";
    }
    // 300 letters without a space give no place to wrap, so this text can't fit whatever the font.
    const std::string path(300, 'x');
    dlg->SetStatusText(path);
    EXPECT_EQ(status->toolTip().toStdString(), path) << "a text longer than any box";
    for (const auto& [id, samples] : {std::pair{IDC_PRECISE, PreciseFigureSamples()},
                                      std::pair{IDC_PRECISE_NOTE, PreciseNoteSamples()},
                                      std::pair{IDC_PRECISE_WARNING, PreciseDoubtSamples()},
                                      std::pair{IDC_PRECISE_SKEW, PreciseSkewSamples()}})
        for (const std::string& text : samples) {
            SCOPED_TRACE(text);
            EXPECT_TRUE(fits(qobject_cast<QLabel*>(dlg->Control(id)), text));
        }
    // The window stays within a 1600 x 1000 screen.
    EXPECT_LE(dlg->FullRect().width(), 1600);
    EXPECT_LE(dlg->FullRect().height(), 1000);
}

} // namespace
} // namespace tarvik::test
