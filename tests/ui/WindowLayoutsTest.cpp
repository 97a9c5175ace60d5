// The windows beside the main one laid out for their texts: every label, button and list of the
// shot view, the statistics window, the skew dialog in both of its ways, the listening settings
// and the range display shows its text whole, and no two of their controls overlap. The skew
// dialog refuses a missing wave with a word of its own and gives the skew in microseconds too.
#include "commands/Commands.h"
#include "commands/ResultsHistoryCommands.h"
#include "log/LogHistory.h"
#include "res/StringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/MeterWindowFixture.h"
#include "translation/InterfaceLanguage.h"
#include "ui/ListenSettingsDlg.h"
#include "ui/RangeDisplay.h"
#include "ui/ShotView.h"
#include "ui/SkewDialog.h"
#include "ui/StatisticsWindow.h"
#include "ui/StringsWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QSettings>

namespace tarvik::test {
namespace {

// True for a widget that would be seen once the window is shown. Controls hidden in the present
// state, or squeezed to no width, are left out of the checks.
bool Shown(const QWidget* widget, const QWidget& window) {
    return widget->isVisibleTo(&window) && widget->width() > 0;
}

// Measures the text of labels, buttons and combo boxes against the room each was given, then
// compares every two of the controls it gathered for overlap. Only the window's present state is
// checked, so a dialog with several ways is passed in once for each.
void ExpectLaidOut(QWidget& window) {
    window.show();
    // The layout gives the controls their final sizes while the events of showing are handled.
    // Before that the widths mean nothing.
    QCoreApplication::processEvents();
    std::vector<QWidget*> controls;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // Rich text is skipped because the font metrics would measure its tags as if they were
        // words.
        if (!Shown(label, window) || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            continue;
        SCOPED_TRACE(label->text().toStdString());
        const QRect room = label->contentsRect();
        // The width is the label's own and the height practically unlimited, so wrapped text grows
        // downwards and the height check catches a line too many. A single word wider than the
        // label shows up in the width.
        const QRect needs = label->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), 100000),
            label->wordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine), label->text());
        EXPECT_LE(needs.width(), room.width());
        EXPECT_LE(needs.height(), room.height());
        controls.push_back(label);
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!Shown(button, window) || button->text().isEmpty())
            continue;
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(button->minimumSizeHint().width(), button->width());
        controls.push_back(button);
    }
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!Shown(combo, window))
            continue;
        // Every entry is measured, not just the current one, since choosing a longer one later
        // does not have to widen the box.
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 24,
                      combo->width())
                << combo->itemText(i).toStdString();
        controls.push_back(combo);
    }
    // In the window's own coordinates: no control over another (a control inside another, as a
    // button of a box, is not an overlap).
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            // Positions are relative to each control's parent, so both are mapped to the window
            // before they are compared. Neighbours that only touch pass: a control 100 wide at x =
            // 0 ends at 99, and the next may start at 100.
            const QRect ra(a->mapTo(&window, QPoint()), a->size());
            const QRect rb(b->mapTo(&window, QPoint()), b->size());
            EXPECT_FALSE(ra.intersects(rb))
                << a->metaObject()->className() << " " << b->metaObject()->className() << " at "
                << ra.x() << "," << ra.y();
        }
}

using WindowLayouts = MeterWindowTest;

TEST_F(WindowLayouts, ShotViewStatisticsListeningSettingsAndRangeDisplay) {
    {
        SCOPED_TRACE("shot view");
        dlg->OnShotView();
        ExpectLaidOut(*dlg->ShotViewWindow());
    }
    {
        SCOPED_TRACE("statistics");
        dlg->OnStatistics();
        ExpectLaidOut(*dlg->Statistics());
    }
    {
        SCOPED_TRACE("listening settings");
        // Built here with default settings rather than opened through the main window. It is a
        // child of dlg but is destroyed at the end of this block, well before its parent.
        ListenSettingsDlg settings(ListenPreferences{}, dlg);
        ExpectLaidOut(settings);
    }
    {
        SCOPED_TRACE("range display");
        dlg->OnRangeDisplay();
        ExpectLaidOut(*dlg->RangeDisplayWindow());
        // The helper knows only labels, buttons and combo boxes, so the display is also asked
        // about its own texts.
        EXPECT_TRUE(dlg->RangeDisplayWindow()->TextsFit());
    }
}

TEST_F(WindowLayouts, SkewDialogInBothWaysAndWithoutAWave) {
    dlg->OnChannelSkew();
    SkewDialog* skew = dlg->ChannelSkewDialog();
    ASSERT_NE(skew, nullptr);
    {
        SCOPED_TRACE("one sensor on both inputs");
        ExpectLaidOut(*skew);
    }
    // No wave has been loaded yet, so the first take has to be refused with a message.
    skew->TakeFirst();
    EXPECT_EQ(skew->Problem().toStdString(), LoadString(IDS_SKEW_NO_WAVE));
    {
        SCOPED_TRACE("the swapped pair, with the refusal shown");
        skew->ChooseSwappedPair(true);
        // Refused once more on purpose: an empty label is skipped by the helper, so the message
        // must be showing for its room to be checked.
        skew->TakeFirst();
        ExpectLaidOut(*skew);
    }
    {
        SCOPED_TRACE("the swapped series");
        skew->ChooseSwappedSeries();
        ExpectLaidOut(*skew);
    }
    // The skew in use in microseconds at the current wave's rate.
    dlg->ctx.skew = 0.48;
    // 0.48 samples at 48000 Hz are 0.48 / 48000 s = 10 microseconds. Skew, rate and data length
    // are all set before the dialog is switched, so that the line read below can show them.
    ASSERT_TRUE(dlg->ctx.state.AllocateWave(400));
    dlg->ctx.state.header.nSamplesPerSec = 48000;
    dlg->ctx.state.SetDataLength(400);
    skew->ChooseSwappedPair(false);
    // The whole run may be in another language, where only the layout is checked and not the
    // wording.
    if (LoadedLanguage() == kEnglish) {
        EXPECT_EQ(skew->InUseLine().toStdString(),
                  "Skew in use: 0.480 samples  (10.00 \u00b5s at 48000 Hz)");
    }
}

TEST_F(WindowLayouts, StringsWindowWithAComparedPair) {
    testsupport::TempFolder folder("tarvik-layouts");
    dlg->ctx.storeName = folder / "tarvik.dat";
    LoadResultsStore(dlg->ctx);
    std::uint32_t time = 962650862;
    for (float speed : {247.5f, 248.25f}) {
        AddResultEntry(dlg->ctx, time, speed);
        AppendResult(dlg->ctx, {time, speed}, MakeLogShot(time, speed, {}, {}));
        ++time;
    }
    LogString other;
    other.name = "A name long enough to be cut short if anything were too narrow";
    other.gun = "Weihrauch HW100";
    // Started directly in the log, so the next shot joins this string and the two before it stay
    // in the first. That gives the pair numbers 1 and 2.
    ASSERT_TRUE(dlg->ctx.history.Log().NewString(other));
    AddResultEntry(dlg->ctx, time, 251.f);
    AppendResult(dlg->ctx, {time, 251.f}, MakeLogShot(time, 251.f, {}, {}));
    for (bool comparing : {false, true}) {
        SCOPED_TRACE(comparing ? "a pair compared" : "nothing selected");
        dlg->OnStrings();
        StringsWindow* w = dlg->Strings();
        ASSERT_NE(w, nullptr);
        if (comparing)
            w->SelectStrings({1, 2});
        ExpectLaidOut(*w);
        // Every column's heading whole, in the list and in the comparison.
        for (QTableWidget* table : {w->List(), w->Comparison()}) {
            // With nothing selected the comparison is hidden, and its columns have no laid-out
            // widths to check.
            if (!table->isVisible())
                continue;
            QHeaderView* header = table->horizontalHeader();
            for (int c = 0; c < table->columnCount(); ++c) {
                const QString heading = table->horizontalHeaderItem(c)->text();
                EXPECT_LE(header->fontMetrics().horizontalAdvance(heading), header->sectionSize(c))
                    << heading.toStdString();
            }
        }
        // The same call hides the window when it is open. Without this the second pass would hide
        // it instead of showing it.
        dlg->OnStrings(); // hidden again
        EXPECT_FALSE(w->isVisible());
    }
}

} // namespace
} // namespace tarvik::test

namespace tarvik::test {
namespace {

TEST_F(WindowLayouts, TheLanguageChosenIsKeptInItsOwnGroupForTheNextStart) {
    for (const auto& [index, kept] : {std::pair{2, "ru"}, std::pair{1, "en"}, std::pair{0, ""}}) {
        // Called in place of running the dialog, with the dialog already built; the number
        // returned is its result. The index is copied by name because a structured binding could
        // not be captured by plain reference before C++20.
        dialogs.runDialog = [&, index = index](QDialog& dialog) {
            auto* choice = dialog.findChild<QComboBox*>(QStringLiteral("language"));
            EXPECT_NE(choice, nullptr);
            if (choice)
                choice->setCurrentIndex(index);
            ExpectLaidOut(dialog);
            return int(QDialog::Accepted);
        };
        dlg->OnLanguage();
        // A new QSettings object reads the value back. For entry 0 the kept text is empty, which
        // is also what a missing key would give.
        EXPECT_EQ(QSettings("Morvane", "Tarvik Meter").value("Interface/Language").toString(),
                  QString::fromLatin1(kept));
    }
    // Cancel keeps what was kept, and the dialog shows it.
    QSettings("Morvane", "Tarvik Meter").setValue("Interface/Language", "ru");
    dialogs.runDialog = [](QDialog& dialog) {
        auto* choice = dialog.findChild<QComboBox*>(QStringLiteral("language"));
        // The kept "ru" has to come back as entry 2. Entry 1 is then chosen and the dialog
        // rejected, so a value of "en" afterwards would mean that the choice was stored before it
        // was accepted.
        EXPECT_EQ(choice ? choice->currentIndex() : -1, 2);
        if (choice)
            choice->setCurrentIndex(1);
        return int(QDialog::Rejected);
    };
    dlg->OnLanguage();
    EXPECT_EQ(QSettings("Morvane", "Tarvik Meter").value("Interface/Language").toString(),
              QStringLiteral("ru"));
}

} // namespace
} // namespace tarvik::test
