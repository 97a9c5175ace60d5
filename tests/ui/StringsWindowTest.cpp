// The strings window over a shot log of its own: the strings with their figures (the SD over n
// beside the sample SD where the device's own summary gives it), a pair compared side by side
// in the table and the chart, edits, "New string", one string in the statistics window, the
// export of the chosen strings, and a log damaged while the window is open.
#include "ui/StringsWindow.h"
#include "commands/Commands.h"
#include "commands/ResultsHistoryCommands.h"
#include "commands/StringsCommands.h"
#include "exchange/LogImport.h"
#include "log/LogHistory.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/MeterWindowFixture.h"
#include "ui/ResultsListView.h"
#include "ui/StatisticsWindow.h"

#include <QAbstractSeries>
#include <QChart>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

// Written by hand from the layout's description: five shots and the app's own summary.
const std::string kXero = "\"JSB 8.44 at 10 m\"\n"
                          "#,SPEED (FPS),\u0394 AVG (FPS),KE (FT-LB),POWER FACTOR (KGR\u22c5FT/S),"
                          "TIME,CLEAN BORE,COLD BORE,SHOT NOTES\n"
                          "1, 812.4, 1.6, , , 7:01:02 PM, , , \"\"\n"
                          "2, 808.0, -2.8, , , 7:01:40 PM, , , \"\"\n"
                          "3, 811.9, 1.1, , , 7:02:15 PM, , , \"\"\n"
                          "4, 809.5, -1.3, , , 7:02:51 PM, , , \"\"\n"
                          "5, 812.2, 1.4, , , 7:03:30 PM, , , \"\"\n"
                          "-,,,,,,,,\n"
                          "AVERAGE SPEED,810.8\n"
                          "STD DEV,1.7\n"
                          "SPREAD,4.4\n"
                          "SESSION NOTE,\"\"\n"
                          "DATE,\"July 3, 2000 at 7:00 PM\"\n"
                          "All shots included in the calculations\n";

// Lets the window manager map, frame and place what was shown.
void Settle() {
    // One second in all, spent inside the event loop, so paint and configure events are handled
    // during the wait. A plain sleep would leave them queued and the picture would show a
    // half-drawn window.
    for (int i = 0; i < 10; ++i)
        QTest::qWait(100);
}

// Takes the whole primary screen and cuts the area out of it. The area is in logical pixels and
// the grabbed pixmap in device pixels, so at a ratio of 2 a corner at (20, 20) is cut from (40,
// 40), with width and height doubled as well.
void Save(const QString& name, const QRect& area) {
    QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    const qreal ratio = shot.devicePixelRatio();
    shot = shot.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
    ASSERT_TRUE(shot.save(qEnvironmentVariable("TARVIK_PICTURES") + "/" + name));
}

// Each test gets a fresh window whose store, log and clock belong to this fixture. Shots go
// through the same two calls for list and store, so the strings window sees them arrive as it
// would from the running program.
class StringsInTheWindow : public MeterWindowTest {
protected:
    // The base makes the window first. The store's name and the clock have to be in place before
    // LoadResultsStore, or it would work with the previous store instead of the one in this test's
    // folder.
    void SetUp() override {
        MeterWindowTest::SetUp();
        dlg->ctx.storeName = folder_ / "tarvik.dat";
        dlg->ctx.now = [this] { return clock_; };
        LoadResultsStore(dlg->ctx);
    }
    // Puts one shot in the main list and then in the store and the log. Without a precise speed
    // the measured flag stays false, and the flag, not the 0 in the speed, says that there is
    // none.
    void Shot(float speed, std::optional<double> precise = std::nullopt) {
        MeterContext& ctx = dlg->ctx;
        // The clock steps on after its value is taken, so consecutive shots are one second apart
        // and no two share a time. The cast is needed because braces refuse to narrow 64 bits to
        // 32.
        const ResultRecord record{static_cast<std::uint32_t>(clock_++), speed};
        AddResultEntry(ctx, record.time, record.speed);
        PreciseResult p;
        p.measured = precise.has_value();
        p.speed = precise.value_or(0);
        AppendResult(ctx, record, MakeLogShot(record.time, speed, p, {}));
    }
    // Our string of three and the Xero's of five.
    void TwoStrings() {
        // These speeds are exact in a float: the mean is 247.5 and the deviations are 0, 0.75 and
        // -0.75. The sample SD is sqrt(1.125 / 2) = 0.75 and the spread 1.50, with no rounding to
        // blur the checks.
        Shot(247.5f, 247.61);
        Shot(248.25f, 248.3);
        Shot(246.75f, 246.8);
        // Imported after our shots, so ours is string 1 and the Xero's is string 2. The tests
        // choose them by these numbers.
        ASSERT_EQ(ImportIntoLog(dlg->ctx.history.Log(), kXero, "xero.csv", clock_).status,
                  LogImportOutcome::Status::Imported);
    }
    // OnStrings shows the window on one call and hides it on the next, so a test calls this once.
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    StringsWindow* Open() {
        dlg->OnStrings();
        StringsWindow* w = dlg->Strings();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        return w;
    }
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand. Index 0 is metres per second and 1 is feet per second.
    void ChooseUnit(StringsWindow* w, int index) {
        auto* units = w->findChild<QComboBox*>("units");
        ASSERT_NE(units, nullptr);
        units->setCurrentIndex(index);
        emit units->activated(index);
    }
    // A cell without an item reads as empty text, so a check against "" accepts both a missing
    // item and a blank one.
    QString Cell(QTableWidget* table, int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QString();
    }
    // Finds a button by its exact visible text, as a user would. A renamed button is reported by
    // the text that was looked for.
    QPushButton* Button(QWidget* w, const QString& text) {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }

    testsupport::TempFolder folder_{"tarvik-strings-window"};
    std::int64_t clock_ = 962650862; // 2000-07-03 19:01:02 UTC
};

TEST_F(StringsInTheWindow, ListsTheStringsAndComparesAPair) {
    TwoStrings();
    StringsWindow* w = Open();
    QTableWidget* list = w->List();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(Cell(list, 0, StringsWindow::Source), "Tarvik Meter");
    EXPECT_EQ(Cell(list, 0, StringsWindow::Shots), "3");
    EXPECT_EQ(Cell(list, 0, StringsWindow::Mean), "247.50");
    EXPECT_EQ(Cell(list, 0, StringsWindow::Sd), "0.75");
    // Over n the figure would be sqrt(1.125 / 3) = 0.61. The list leaves it blank for a string of
    // our own and fills it for the Xero's, whose file gives its SD that way.
    EXPECT_EQ(Cell(list, 0, StringsWindow::PopulationSd), "") << "our own SD is the sample's";
    EXPECT_EQ(Cell(list, 0, StringsWindow::Es), "1.50");
    EXPECT_EQ(Cell(list, 1, StringsWindow::Name), "JSB 8.44 at 10 m");
    EXPECT_EQ(Cell(list, 1, StringsWindow::Source), "Garmin Xero");
    EXPECT_EQ(Cell(list, 1, StringsWindow::Shots), "5");
    EXPECT_EQ(Cell(list, 1, StringsWindow::Dates), "03.07.2000");

    // In the device's own unit the figures are the file's summary (mean 810.8, SD over n 1.7,
    // spread 4.4) to its one decimal.
    ChooseUnit(w, 1);
    // Checked before the figures, so that a reordered unit box fails here and not as a puzzling
    // wrong mean.
    ASSERT_TRUE(w->FeetPerSecond());
    EXPECT_EQ(Cell(list, 1, StringsWindow::Mean), "810.80");
    // The squared deviations from 810.8 add up to 15.26. Over n that gives sqrt(15.26 / 5) =
    // 1.747, the file's 1.7. The sample formula would give sqrt(15.26 / 4) = 1.95.
    EXPECT_EQ(Cell(list, 1, StringsWindow::PopulationSd), "1.75");
    EXPECT_EQ(Cell(list, 1, StringsWindow::Es), "4.40");

    // Strings are chosen by their number in the log, which starts at 1, while rows and columns
    // start at 0. String 2 is therefore row 1 of the list and column 1 of the comparison.
    w->SelectStrings({1, 2});
    QTableWidget* table = w->Comparison();
    ASSERT_TRUE(table->isVisible());
    ASSERT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "JSB 8.44 at 10 m");
    EXPECT_EQ(Cell(table, 2, 1), "810.80");
    // Our SD over n, blank in the list, is filled in here so that like stands beside like: 0.6124
    // m/s times 3.2808 is 2.01 ft/s.
    EXPECT_EQ(Cell(table, 4, 0), "2.01") << "both SDs for each string of a comparison";
    // A mean point a string and an SD bar each.
    ASSERT_EQ(w->Chart()->series().size(), 3);

    // Our precise figure: three shots with one each.
    w->SetPreciseFigure(true);
    ChooseUnit(w, 0);
    // (247.61 + 248.30 + 246.80) / 3 = 247.57, against 247.50 from the ordinary speeds, so the two
    // figures cannot be confused.
    EXPECT_EQ(Cell(list, 0, StringsWindow::Mean), "247.57");
    EXPECT_EQ(Cell(list, 1, StringsWindow::Shots), "0") << "the Xero measured no precise figure";

    w->SelectStrings({1});
    EXPECT_FALSE(table->isVisible()) << "one string compares with nothing";
}

TEST_F(StringsInTheWindow, EditsNewStringsAndNewShotsReachTheList) {
    Shot(250.f);
    StringsWindow* w = Open();
    ASSERT_EQ(w->List()->rowCount(), 1);
    // The name and gun fields edit the chosen string, so the choice has to come before the typing.
    w->SelectStrings({1});
    w->NameField()->setText("Crosman 2240, JSB");
    w->findChild<QLineEdit*>("gun")->setText("Crosman 2240");
    Button(w, "Keep the changes")->click();
    EXPECT_EQ(Cell(w->List(), 0, StringsWindow::Name), "Crosman 2240, JSB");
    // A second, read-only handle on the log's file, which lies beside tarvik.dat. It shows that
    // the edit reached the disk and not only the window's own copy.
    ShotLog log = ShotLog::Open(folder_ / "tarvik.db", ShotLog::Mode::ReadOnly, clock_);
    ASSERT_TRUE(log.IsOpen());
    EXPECT_EQ(log.FindString(1)->name, "Crosman 2240, JSB");
    EXPECT_EQ(log.FindString(1)->gun, "Crosman 2240");
    EXPECT_EQ(w->List()->selectionModel()->selectedRows().size(), 1)
        << "the selection stays across the new reading";

    Button(w, "New string")->click();
    // A string without shots has its row at once, before anything has joined it.
    ASSERT_EQ(w->List()->rowCount(), 2);
    EXPECT_TRUE(w->List()->item(1, 0)->font().bold()) << "the string new shots join";
    Shot(251.f);
    Shot(252.f);
    // Two and not three: the shot fired before "New string" stays with string 1. The window was
    // not reopened, so the count also shows that the list follows new shots by itself.
    EXPECT_EQ(Cell(w->List(), 1, StringsWindow::Shots), "2") << "shots join while it is open";
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(StringsInTheWindow, OneStringInTheStatisticsWindow) {
    Shot(240.f);
    dlg->OnNewString();
    // Only one of the two shots has a precise speed. The mean of 251.0 below comes from the
    // ordinary speeds 250 and 252; with 250.25 mixed in it would be 251.125. String 1's 240 must
    // not count either.
    Shot(250.f, 250.25);
    Shot(252.f);
    StringsWindow* w = Open();
    w->SelectStrings({2});
    Button(w, "Show in the statistics")->click();
    StatisticsWindow* stats = dlg->Statistics();
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->isVisible());
    EXPECT_EQ(stats->Statistics().count, 2u);
    EXPECT_DOUBLE_EQ(stats->Statistics().mean, 251.0);
    EXPECT_TRUE(stats->windowTitle().endsWith(
        QString::fromStdString(dlg->ctx.strings.Find(2)->string.name)));
    Shot(254.f);
    EXPECT_EQ(stats->Statistics().count, 3u) << "the string's next shot joins the figures";

    // Choosing in the list shows the list's shots again.
    dlg->SelectListEntries({0, 1});
    // These are rows of the main list, not strings: row 0 is the 240 of string 1 and row 1 the 250
    // of string 2, hence the mean of 245. The signal is sent by hand to report the choice as a
    // user's click would.
    emit dlg->findChild<ResultsList*>()->selChange();
    EXPECT_EQ(stats->Statistics().count, 2u);
    EXPECT_DOUBLE_EQ(stats->Statistics().mean, 245.0);
    EXPECT_EQ(stats->windowTitle().toStdString(), LoadString(IDS_STATISTICS));
}

TEST_F(StringsInTheWindow, TheChosenStringsAreExported) {
    TwoStrings();
    StringsWindow* w = Open();
    w->SelectStrings({1, 2});
    ChooseUnit(w, 1); // the Xero's own unit, as its summary has it
    const std::string out = folder_ / "pair.csv";
    // The answer is queued before the click, because the file dialog is asked for while the click
    // is being handled.
    dialogs.files.push_back(QString::fromStdString(out));
    Button(w, "Export...")->click();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(dialogs.requests[0].save);
    // With more than one string the chosen name gets a number before its extension, in the order
    // of the strings, so pair-2.csv holds the Xero's.
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATUS), "Exported 2 strings to pair-1.csv, pair-2.csv");
    const std::string second = testsupport::ReadBytes(folder_ / "pair-2.csv");
    EXPECT_EQ(second.rfind("\"JSB 8.44 at 10 m\"", 0), 0u) << second;
    EXPECT_NE(second.find("STD DEV,1.7"), std::string::npos) << second;
    // The export's file goes through the one import again as the same string.
    EXPECT_EQ(
        ImportIntoLog(dlg->ctx.history.Log(), second, "again.csv", clock_).strings.at(0).shots, 5u);

    // A folder that cannot be written: a box, and the status line names the file.
    dialogs.files.push_back(QString::fromStdString(folder_ / "no-such-folder/pair.csv"));
    w->SelectStrings({1});
    Button(w, "Export...")->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text.toStdString(), LoadString(IDS_CANT_EXPORT_STRINGS));
    EXPECT_NE(dlg->GetDlgItemText(IDC_STATUS).find("cannot be written"), std::string::npos);
}

TEST_F(StringsInTheWindow, ALogDamagedWhileTheWindowIsOpenIsSaidSoAndNothingIsLost) {
    TwoStrings();
    StringsWindow* w = Open();
    ASSERT_EQ(w->List()->rowCount(), 2);
    // SQLite reads newer pages from the -wal file before the database itself, so both that file
    // and its -shm index are overwritten too. Otherwise good pages could still answer and hide the
    // damage.
    const std::string junk(8192, '\x5a');
    for (const char* name : {"tarvik.db", "tarvik.db-wal", "tarvik.db-shm"})
        ASSERT_TRUE(testsupport::WriteBytes(folder_ / name, junk));
    Shot(249.f);
    // Three shots of ours and this one. The Xero's five are in the log only and never enter the
    // main list.
    EXPECT_EQ(dlg->ListCount(), 4) << "the shot is in the list and the store all the same";
    EXPECT_NE(w->ProblemText().indexOf("damaged"), -1) << w->ProblemText().toStdString();
    EXPECT_EQ(w->List()->rowCount(), 2) << "the strings last read stay on show";

    w->SelectStrings({1});
    w->NameField()->setText("renamed");
    Button(w, "Keep the changes")->click();
    // The only box of the whole test: the shot that could not be logged was reported in the
    // window's own text, while a refused edit is answered with a box.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_NE(dialogs.boxes[0].text.indexOf("The history is stored all the same."), -1);
}

// The README's pictures of the strings window, taken only when asked for (scripts/pictures.sh):
// a string of ours compared with one imported from a Garmin Xero, and three of ours.
using StringsPictures = StringsInTheWindow;

TEST_F(StringsPictures, StringsWindowWithComparedStrings) {
    if (!qEnvironmentVariableIsSet("TARVIK_PICTURES"))
        GTEST_SKIP() << "pictures only when asked for";
    // A scaled run gets names of its own, such as strings-pair-scale2.png, and leaves the unscaled
    // pictures alone.
    const QString suffix = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? "-scale" + qEnvironmentVariable("QT_SCALE_FACTOR")
                               : QString();
    MeterContext& ctx = dlg->ctx;
    ShotLog& log = ctx.history.Log();
    // Starts a string in the log, which the shots after it join. It runs before the first shot, so
    // the three strings are numbered 1 to 3 and the later import 4, as the selections below
    // expect.
    const auto string = [&](const char* name, const char* pellet, double grains) {
        LogString s;
        s.name = name;
        s.gun = "Weihrauch HW100";
        s.pellet = pellet;
        s.weight = PelletWeight{grains, MassUnit::Grains};
        s.created = clock_;
        ASSERT_TRUE(log.NewString(s));
    };
    string("HW100, JSB Exact 8.44", "JSB Exact", 8.44);
    for (float speed :
         {247.1f, 248.0f, 246.4f, 247.6f, 246.9f, 247.8f, 247.3f, 246.6f, 247.9f, 247.2f})
        Shot(speed, speed + 0.08);
    string("HW100, H&N Field Target Trophy", "H&N FTT", 8.64);
    for (float speed : {243.2f, 244.9f, 242.1f, 244.0f, 243.6f, 245.3f, 242.8f, 243.9f})
        Shot(speed, speed - 0.05);
    string("HW100, JSB Heavy 10.34", "JSB Heavy", 10.34);
    for (float speed : {222.4f, 223.0f, 222.1f, 222.8f, 222.6f, 223.3f})
        Shot(speed, speed + 0.04);
    ASSERT_EQ(ImportIntoLog(log, kXero, "xero.csv", clock_).status,
              LogImportOutcome::Status::Imported);
    Settle();
    StringsWindow* w = Open();
    w->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(20, 20));
    w->SelectStrings({1, 4});
    Settle();
    // The frame's rectangle takes in the title bar and borders, which the widget's own geometry
    // leaves out.
    Save("strings-pair" + suffix + ".png", w->frameGeometry());
    w->SelectStrings({1, 2, 3});
    Settle();
    Save("strings-three" + suffix + ".png", w->frameGeometry());
}

} // namespace
} // namespace tarvik::test
