/*
 * Drives the about box through its mouse handlers and checks its size, which controls are enabled
 * and what it asks to open. Points come from the controls' own geometry, so the tests hold no
 * layout numbers of theirs. ScriptedDialogs takes the place of the desktop: it records the
 * addresses and message boxes, and can be told that opening fails. Two states run through the
 * tests: whether the links are revealed, and which control the pointer rests on.
 */
#include "res/ControlIds.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/BuildDate.h"
#include "ui/CAboutDlg.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

class AboutBoxTest : public ::testing::Test {
protected:
    // geometry() is relative to the parent, which for a control directly in the dialog gives the
    // coordinates the handlers take. It holds for a hidden control too.
    QPoint CentreOf(int id) const { return about.Control(id)->geometry().center(); }
    // A point near the left edge at half height, where the tests expect no control. It follows the
    // current height, so it moves when the box grows.
    QPoint Empty() const { return {2, about.height() / 2}; }
    // The height without the links: the full one less their frame and 4 pixels, so a frame of 60
    // would take off 64.
    int Reduced() const {
        return about.AboutFullRect().height() -
               (about.Control(IDC_ABOUT_LINKS_FRAME)->height() + 4);
    }
    void Reveal() { about.OnLButtonDown(kCtrlShift, CentreOf(IDC_ABOUT_PILCROW)); }

    // Declared before the box, which is built with it, so that it is made first and destroyed
    // last.
    ScriptedDialogs dialogs;
    CAboutDlg about{dialogs};
};

// The day is padded as __DATE__ does it, so the text stays 11 characters long; one of another
// shape comes back unchanged.
TEST(BuildDate, HasTwoBlanksBeforeAOneDigitDay) {
    EXPECT_EQ(DateLikePreprocessor("Jul 03 2000"), "Jul  3 2000");
    EXPECT_EQ(DateLikePreprocessor("Dec 25 2024"), "Dec 25 2024");
    EXPECT_EQ(DateLikePreprocessor("odd"), "odd");
    EXPECT_EQ(BuildDate().size(), 11u);
}

TEST_F(AboutBoxTest, TitleCarriesTheProgramTitleWithTheBuildDate) {
    EXPECT_EQ(AboutTitle("Jul  3 2000").toStdString(),
              "  About Tarvik\u00ae: Bullets speed meter. v.0.95b. (Jul  3 2000)");
    // The real build date changes from build to build, so the wording is checked above with a
    // fixed one.
    EXPECT_EQ(about.windowTitle(), AboutTitle(BuildDate()));
    EXPECT_TRUE(about.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(AboutBoxTest, StartsReducedWithThePilcrowAndEverythingActiveDisabled) {
    EXPECT_EQ(about.height(), Reduced());
    EXPECT_EQ(about.width(), about.AboutFullRect().width());
    EXPECT_FALSE(about.Control(IDC_ABOUT_PILCROW)->isHidden());
    for (int id : {int(IDOK_BUTTON), int(IDC_ABOUT_MAIL), int(IDC_ABOUT_HOME)})
        EXPECT_FALSE(about.Control(id)->isEnabled()) << id;
}

TEST_F(AboutBoxTest, OnlyACtrlShiftClickOnThePilcrowRevealsTheLinks) {
    struct Case {
        Qt::KeyboardModifiers keys;
    };
    // No key, Ctrl alone and Shift alone: the box must stay reduced after each.
    for (Qt::KeyboardModifiers keys :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
          Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        about.OnLButtonDown(keys, CentreOf(IDC_ABOUT_PILCROW));
        EXPECT_EQ(about.height(), Reduced());
    }
    Reveal();
    EXPECT_EQ(about.height(), about.AboutFullRect().height());
    EXPECT_TRUE(about.Control(IDC_ABOUT_PILCROW)->isHidden());

    // The same keys away from the pilcrow reduce the box again.
    about.OnLButtonDown(kCtrlShift, Empty());
    EXPECT_EQ(about.height(), Reduced());
    EXPECT_TRUE(about.Control(IDC_ABOUT_PILCROW)->isHidden()); // stays hidden

    Reveal(); // its place still counts after it is hidden
    EXPECT_EQ(about.height(), about.AboutFullRect().height());
}

TEST_F(AboutBoxTest, PointerEnablesOnlyWhatItRestsOn) {
    about.OnMouseMove({}, CentreOf(IDOK_BUTTON));
    EXPECT_TRUE(about.Control(IDOK_BUTTON)->isEnabled());
    EXPECT_FALSE(about.Control(IDC_ABOUT_MAIL)->isEnabled());
    about.OnMouseMove({}, Empty());
    EXPECT_FALSE(about.Control(IDOK_BUTTON)->isEnabled());
    // No Reveal came first: the link is enabled by its place alone, even while the box is reduced.
    about.OnMouseMove({}, CentreOf(IDC_ABOUT_HOME));
    EXPECT_TRUE(about.Control(IDC_ABOUT_HOME)->isEnabled());
}

// Qt does not pass mouse events to the handlers of a disabled widget. The events go through
// QApplication::sendEvent here, so that their way from such a control to the dialog is tested as
// well.
TEST_F(AboutBoxTest, PointerMovesOverADisabledControlReachTheDialog) {
    about.show();
    QWidget* button = about.Control(IDOK_BUTTON);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    EXPECT_TRUE(button->isEnabled());
    QMouseEvent away(QEvent::MouseMove, QPointF(Empty()), about.mapToGlobal(QPointF(Empty())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&about, &away);
    EXPECT_FALSE(button->isEnabled());
    // A Ctrl+Shift click on the disabled pilcrow reaches the dialog too.
    QWidget* pilcrow = about.Control(IDC_ABOUT_PILCROW);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), pilcrow->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, kCtrlShift);
    QApplication::sendEvent(pilcrow, &press);
    EXPECT_EQ(about.height(), about.AboutFullRect().height());
}

TEST_F(AboutBoxTest, ClickingThePictureOpensTheMakersPage) {
    // Neither keys nor Reveal are needed for the picture.
    about.OnLButtonUp({}, CentreOf(IDC_ABOUT_PICTURE));
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].toStdString(), kMakerHome);
}

TEST_F(AboutBoxTest, ClickingARevealedLinkOpensItsOwnAddress) {
    Reveal();
    about.OnMouseMove({}, CentreOf(IDC_ABOUT_MAIL));
    about.OnLButtonUp({}, CentreOf(IDC_ABOUT_MAIL));
    about.OnMouseMove({}, CentreOf(IDC_ABOUT_HOME));
    about.OnLButtonUp({}, CentreOf(IDC_ABOUT_HOME));
    ASSERT_EQ(dialogs.opened.size(), 2u);
    EXPECT_EQ(dialogs.opened[0].toStdString(), kAuthorMail);
    EXPECT_EQ(dialogs.opened[1].toStdString(), kAuthorHome);
    // A release where there is no link must add nothing to the two addresses.
    about.OnMouseMove({}, Empty());
    about.OnLButtonUp({}, Empty());
    EXPECT_EQ(dialogs.opened.size(), 2u);
}

TEST_F(AboutBoxTest, AnAddressThatCannotBeOpenedGivesAWarningAndTheBoxStays) {
    dialogs.openSucceeds = false;
    about.show();
    about.StartLink("https://quendry.example.org/");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, MessageKind::Warning);
    // The warning must belong to the box, not to some other window.
    EXPECT_EQ(dialogs.boxes[0].owner, &about);
    EXPECT_EQ(dialogs.boxes[0].text.toStdString(),
              "Sorry, can't start https://quendry.example.org/...\n\n\tTry run by hands :(");
    EXPECT_TRUE(about.isVisible());
}

TEST_F(AboutBoxTest, TheButtonEndsTheBox) {
    about.show();
    // click() does nothing on a disabled button, and this one starts disabled, so the pointer has
    // to reach it first.
    about.OnMouseMove({}, CentreOf(IDOK_BUTTON));
    qobject_cast<QPushButton*>(about.Control(IDOK_BUTTON))->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace
} // namespace tarvik::test
