// The statistics window over the shots it is given (figures, chart, histogram, marks), and in
// the main window: F8 and the toolbar, following the list's selection, the remembered place,
// the pellet in its settings group, the Delete key, and the list's and window's menus.
#include "ui/StatisticsWindow.h"
#include "commands/Commands.h"
#include "history/ResultsStore.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "tests/support/FileBytes.h"
#include "tests/ui/MeterWindowFixture.h"
#include "ui/RangeDisplay.h"
#include "ui/ResultsListView.h"
#include "ui/ShotView.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

// A series of the right name but another type is passed over and the search goes on, so a line and
// a scatter series may share a name. With no match the result is null, which is why callers assert
// on it before they use it.
template <class S> S* SeriesNamed(QChart* chart, const QString& name) {
    for (QAbstractSeries* series : chart->series())
        if (series->name() == name)
            if (auto* typed = qobject_cast<S*>(series))
                return typed;
    return nullptr;
}

// Mean 171, deviations -1, 1, 0, -2 and 2, so the squares add up to 10; divided by 5 - 1 that is
// 2.5, and its root is the 1.58 m/s expected as the sample deviation.
const std::vector<float> kFive{170.0f, 172.0f, 171.0f, 169.0f, 173.0f};

TEST(StatisticsWindow, ShowsTheFiguresChartAndHistogramOfItsShots) {
    StatisticsWindow window;
    // 0.547 g: 8.0917 J at 172 m/s, 8.1856 J at 173 m/s; the limit lies between them.
    window.SetPellet(PelletWeight{0.547, MassUnit::Grams}, 8.1);
    window.SetShots(kFive);
    const std::vector<std::pair<QString, QString>> figures{
        {"Shots:", "5"},
        {"Mean:", "171.00 m/s  561.02 ft/s"},
        {"SD (sample):", "1.58 m/s  5.19 ft/s"},
        {"Extreme spread:", "4.00 m/s  13.12 ft/s"},
        {"Min:", "169.00 m/s  554.46 ft/s"},
        {"Max:", "173.00 m/s  567.59 ft/s"},
        {"Mean energy:", "8.00 J  5.90 ft\u00b7lbf"},
        {"Max energy:", "8.19 J  6.04 ft\u00b7lbf"},
    };
    // The whole vector is compared, so the labels and their order are fixed here as well as the
    // values; a figure added or moved has to be changed in this list too.
    EXPECT_EQ(window.FigureTexts(), figures);

    QChart* chart = window.SpeedChart();
    auto* speeds = SeriesNamed<QLineSeries>(chart, "m/s");
    ASSERT_NE(speeds, nullptr);
    ASSERT_EQ(speeds->count(), 5);
    // Shot numbers on the x axis start at 1 while the points are indexed from 0: point 4 is the
    // fifth shot, 173 m/s at x = 5.
    EXPECT_EQ(speeds->at(4), QPointF(5, 173)) << "shot numbers in the given order";
    auto* mean = SeriesNamed<QLineSeries>(chart, "Mean");
    ASSERT_NE(mean, nullptr);
    EXPECT_DOUBLE_EQ(mean->at(0).y(), 171.0);
    auto* band = SeriesNamed<QAreaSeries>(chart, QStringLiteral("\u00b1 1 SD (sample)"));
    ASSERT_NE(band, nullptr);
    // The band's edges come from the unrounded deviation, not from the 1.58 of the figures, hence
    // the comparison with the root itself and a tolerance only for floating point.
    EXPECT_NEAR(band->upperSeries()->at(0).y(), 171.0 + std::sqrt(2.5), 1e-9);
    EXPECT_NEAR(band->lowerSeries()->at(0).y(), 171.0 - std::sqrt(2.5), 1e-9);
    auto* above = SeriesNamed<QScatterSeries>(chart, "Energy limit");
    ASSERT_NE(above, nullptr);
    // With the limit at 8.1 J only the 173 m/s shot is over it, so a single mark is expected,
    // placed at that shot's point on the speed line.
    ASSERT_EQ(above->count(), 1);
    EXPECT_EQ(above->at(0), QPointF(5, 173));
    // Table rows also count from 0. Column 3 ends in " !" for a shot over the limit: row 4 is 173
    // m/s with 8.1856 J, row 1 is 172 m/s with 8.0917 J, just under it.
    EXPECT_TRUE(window.ShotTable()->item(4, 3)->text().endsWith(" !"));
    EXPECT_FALSE(window.ShotTable()->item(1, 3)->text().endsWith(" !"));
    // Column 2 is the signed difference from the mean: 169 - 171 = -2.00.
    EXPECT_EQ(window.ShotTable()->item(3, 2)->text(), "-2.00");

    // ceil(sqrt(5)) = 3 bins of 4/3 m/s: 169 and 170 | 171 | 172 and 173.
    QChart* histogram = window.Histogram();
    ASSERT_EQ(histogram->series().size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(histogram->series().front());
    ASSERT_NE(bars, nullptr);
    QBarSet* set = bars->barSets().front();
    // The bin edges are 169, 170.33, 171.67 and 173. The fastest shot lies exactly on the top
    // edge, where (173 - 169) / (4/3) gives 3, one past the last index, so it has to be counted in
    // the last bin to make 2, 1, 2.
    ASSERT_EQ(set->count(), 3);
    EXPECT_EQ(set->at(0), 2);
    EXPECT_EQ(set->at(1), 1);
    EXPECT_EQ(set->at(2), 2);
}

TEST(StatisticsWindow, OneShotHasNoDeviationAndNoneShowsOnlyTheCount) {
    StatisticsWindow window;
    // No pellet is set in this window, so the two energy lines are left out and six of the eight
    // figures remain.
    window.SetShots({250.0f});
    const auto one = window.FigureTexts();
    ASSERT_EQ(one.size(), 6u) << "no energy without a weight";
    // Dividing by n - 1 has no meaning for one shot. The line keeps its place with an empty text,
    // so the figures after it do not move up.
    EXPECT_EQ(one[2], (std::pair<QString, QString>{"SD (sample):", ""}));
    // The window is used again after a string with a shot in it, so the empty series lists below
    // also show that nothing of the former string stays drawn.
    window.SetShots({});
    EXPECT_EQ(window.FigureTexts(), (std::vector<std::pair<QString, QString>>{{"Shots:", "0"}}));
    EXPECT_TRUE(window.SpeedChart()->series().isEmpty());
    EXPECT_TRUE(window.Histogram()->series().isEmpty());
}

TEST(StatisticsWindow, ALongStringDrawsItsLastShotsAndCountsThemAll) {
    StatisticsWindow window;
    // Equal speeds except for the last one, so the end of the drawn line tells whether the newest
    // shots were kept or the oldest.
    std::vector<float> speeds(StatisticsWindow::kMaxShown + 500, 200.0f);
    speeds.back() = 210.0f;
    window.SetShots(speeds);
    // The limit is one of drawing only; the statistics still take in the 500 shots that are not
    // shown.
    EXPECT_EQ(window.Statistics().count, speeds.size());
    auto* line = SeriesNamed<QLineSeries>(window.SpeedChart(), "m/s");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->count(), StatisticsWindow::kMaxShown);
    // The last point's x is the shot's number in the whole string, kMaxShown + 500, not its place
    // among the drawn points.
    EXPECT_EQ(line->at(line->count() - 1), QPointF(double(speeds.size()), 210.0));
    EXPECT_EQ(window.ShotTable()->rowCount(), StatisticsWindow::kMaxShown);
}

// With the precise figure the same figures, table and chart are of the shots that have one,
// numbered by their place in the string, and the window says how many have none.
TEST(StatisticsWindow, ThePreciseFigureTakesTheShotsThatHaveOne) {
    StatisticsWindow window;
    // The two lists are matched by index, and nullopt marks a shot without a precise speed. Here
    // the second and fourth shots have one.
    window.SetShots({170.f, 172.f, 171.f, 169.f}, {std::nullopt, 171.5f, std::nullopt, 168.5f});
    EXPECT_FALSE(window.PreciseFigure());
    EXPECT_EQ(window.Statistics().count, 4u);
    EXPECT_EQ(window.WithoutPreciseText(), QString());

    window.SetPreciseFigure(true);
    // Only 171.5 and 168.5 are left: their mean is 170.0 and their spread 3.0. The other two shots
    // do not fall back to their threshold speeds.
    EXPECT_EQ(window.Statistics().count, 2u);
    EXPECT_DOUBLE_EQ(window.Statistics().mean, 170.0);
    EXPECT_DOUBLE_EQ(window.Statistics().es, 3.0);
    EXPECT_EQ(window.WithoutPreciseText(), "2 of 4 without a precise figure");
    ASSERT_EQ(window.ShotTable()->rowCount(), 2);
    // The second row is headed 4, the shot's place in the string, so table and chart can be
    // matched with the full list even with gaps between the shots.
    EXPECT_EQ(window.ShotTable()->verticalHeaderItem(1)->text(), "4");
    EXPECT_EQ(window.ShotTable()->item(1, 0)->text(), "168.50");
    auto* line = SeriesNamed<QLineSeries>(window.SpeedChart(), "m/s");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points(), (QList<QPointF>{{2, 171.5}, {4, 168.5}}));

    // A string with none at all, or a shorter list of precise speeds than of shots.
    window.SetShots({170.f, 172.f}, {});
    // Shots past the end of the precise list count as having none, so an empty list leaves both of
    // them out.
    EXPECT_EQ(window.Statistics().count, 0u);
    EXPECT_EQ(window.WithoutPreciseText(), "2 of 2 without a precise figure");
    EXPECT_TRUE(window.SpeedChart()->series().isEmpty());
    window.SetShots({170.f, 172.f}, {169.f, 171.f});
    EXPECT_EQ(window.WithoutPreciseText(), QString());
    window.SetPreciseFigure(false);
    // 170 and 172 give 171, while the precise speeds 169 and 171 would give 170, so the mean shows
    // which list is in use.
    EXPECT_DOUBLE_EQ(window.Statistics().mean, 171.0);
}

TEST(StatisticsWindow, EditingThePelletAnnouncesIt) {
    StatisticsWindow window;
    int announced = 0;
    // Counts the signal, so that a change made by code can be told from one made in the field.
    QObject::connect(&window, &StatisticsWindow::pelletChanged, [&] { ++announced; });
    window.SetPellet(PelletWeight{8.44, MassUnit::Grains}, std::nullopt);
    EXPECT_EQ(announced, 0) << "setting it from the stored values is no edit";
    EXPECT_EQ(window.Pellet(), (PelletWeight{8.44, MassUnit::Grains}));
    EXPECT_FALSE(window.EnergyLimit());
    // The first spin box is the weight. QDoubleSpinBox sends valueChanged for setValue too when
    // the value differs, so this passes for typing.
    window.findChildren<QDoubleSpinBox*>().front()->setValue(0.0);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(window.Pellet()) << "a weight of 0 is none";
}

TEST(StatisticsWindow, TheFieldsStayInPlaceWhileTheWeightIsTyped) {
    StatisticsWindow window;
    window.SetShots({170.f, 172.f, 171.f}, {std::nullopt, 171.f, std::nullopt});
    window.show();
    // Lets the pending layout work run, so that the first positions are those of a settled window.
    QCoreApplication::processEvents();
    const QList<QDoubleSpinBox*> spins = window.findChildren<QDoubleSpinBox*>();
    // Positions are taken relative to the window, so a move of the window itself on the screen
    // makes no difference. The table is included because it would be pushed along by figures that
    // grow.
    const auto places = [&] {
        std::vector<QPoint> at;
        for (QDoubleSpinBox* spin : spins)
            at.push_back(spin->mapTo(&window, QPoint()));
        at.push_back(window.ShotTable()->mapTo(&window, QPoint()));
        return at;
    };
    const std::vector<QPoint> before = places();
    const std::size_t lines = window.FigureTexts().size();
    spins[0]->setValue(0.547);     // the energy lines come
    window.SetPreciseFigure(true); // and the count of shots without a precise figure
    // Layout changes are posted as events; without this the old positions would be read again and
    // the comparison would hold whatever the window did.
    QCoreApplication::processEvents();
    // Makes sure that lines really were added, as unchanged places prove nothing if the figures
    // did not grow.
    EXPECT_GT(window.FigureTexts().size(), lines);
    EXPECT_EQ(places(), before);
}

// Adds to the main window's fixture a way to fill the history and a short way to the results list.
class StatisticsInTheWindow : public MeterWindowTest {
protected:
    // Puts each shot both in the program's context and in the store file, so that later deletes
    // and undos find the two in agreement. The times are 60 s apart and start from the same value
    // on each call: the third shot of a call is at 962625780 + 120 = 962625900.
    void AddShots(std::initializer_list<float> speeds) {
        std::uint32_t time = 962625780;
        for (float speed : speeds) {
            AddResultEntry(dlg->ctx, time, speed);
            tarvik::AppendResult(dlg->ctx.history.StorePath(), ResultRecord{time, speed});
            time += 60;
        }
    }
    ResultsList* List() const { return Widget<ResultsList>(IDC_RESULTS); }
};

TEST_F(StatisticsInTheWindow, F8ShowsAndHidesItAndTheToolbarFollows) {
    AddShots({170.f, 172.f, 171.f});
    EXPECT_EQ(dlg->Statistics(), nullptr) << "made only when first shown";
    // Qt delivers shortcuts only to the active window, so the window is made active before the key
    // is sent.
    QApplication::setActiveWindow(dlg);
    QTest::keyClick(dlg, Qt::Key_F8);
    ASSERT_NE(dlg->Statistics(), nullptr);
    EXPECT_TRUE(dlg->Statistics()->isVisible());
    EXPECT_TRUE(Toolbar()->IsCommandPressed(ID_STATISTICS));
    EXPECT_EQ(dlg->Statistics()->Statistics().count, 3u) << "one or none selected: every entry";
    // A place on the screen for its size (one off the screen is brought back on it).
    const QRect area = dlg->screen()->availableGeometry();
    dlg->Statistics()->move(
        area.left() + std::max(0, area.width() - dlg->Statistics()->frameGeometry().width()) / 2,
        area.top() + 34);
    // The key has to work from the statistics window as well, where the main window's own focus is
    // of no help.
    QApplication::setActiveWindow(dlg->Statistics());
    QTest::keyClick(dlg->Statistics(), Qt::Key_F8);
    EXPECT_FALSE(dlg->Statistics()->isVisible());
    EXPECT_FALSE(Toolbar()->IsCommandPressed(ID_STATISTICS));
    // The place is kept for the next run.
    QSettings settings("Morvane", "Tarvik Meter");
    // Hiding the window is enough to write its place; the program is still running at this point.
    EXPECT_EQ(settings.value("Statistics/X").toInt(), dlg->Statistics()->x());
    EXPECT_EQ(settings.value("Statistics/Y").toInt(), dlg->Statistics()->y());
    // Copied before Start(), because the window it is read from belongs to the run that ends
    // there.
    const QPoint kept = dlg->Statistics()->pos();
    Start();
    Command(ID_STATISTICS)->trigger();
    ASSERT_NE(dlg->Statistics(), nullptr);
    EXPECT_EQ(dlg->Statistics()->pos(), kept);
}

TEST_F(StatisticsInTheWindow, ClosingTheProgramWithItShownKeepsItsPlace) {
    dlg->OnStatistics();
    dlg->Statistics()->move(321, 123);
    // The position is read back instead of taken as 321, 123, since the window system may place
    // the window differently.
    const QPoint at = dlg->Statistics()->pos();
    ASSERT_TRUE(dlg->close());
    QSettings settings("Morvane", "Tarvik Meter");
    // Here the window was never hidden by a command, so the place must be written on the way out
    // of the program.
    EXPECT_EQ(settings.value("Statistics/X").toInt(), at.x());
    EXPECT_EQ(settings.value("Statistics/Y").toInt(), at.y());
    app.reset(); // the statistics window goes with the main window, and nothing runs late
}

TEST_F(StatisticsInTheWindow, ItFollowsTheListsSelection) {
    AddShots({170.f, 172.f, 171.f, 169.f});
    dlg->OnStatistics();
    List()->SelectRows({1, 2});
    // Two or more selected rows narrow the statistics to those rows: 172 and 171 give the mean
    // 171.5.
    EXPECT_EQ(dlg->Statistics()->Statistics().count, 2u);
    EXPECT_DOUBLE_EQ(dlg->Statistics()->Statistics().mean, 171.5);
    // A single selected row does not make a string of one; the statistics go back to all four
    // entries.
    List()->SelectRows({3});
    EXPECT_EQ(dlg->Statistics()->Statistics().count, 4u);
}

TEST_F(StatisticsInTheWindow, TheChoiceOfFigureIsKeptInItsGroup) {
    AddShots({170.f, 172.f});
    // Only the second entry gets a precise speed, so with that figure chosen the mean is 171.25
    // itself and one of the two shots is reported as missing.
    dlg->ctx.history.SetPreciseSpeed(1, 171.25f);
    dlg->OnStatistics();
    auto* choice = dlg->Statistics()->findChild<QComboBox*>();
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->count(), 2);
    EXPECT_EQ(choice->itemText(0), "Threshold figure");
    EXPECT_EQ(choice->itemText(1), "Precise figure");
    choice->setCurrentIndex(1);
    // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so it is
    // emitted by hand after the index has been set.
    emit choice->activated(1); // as a click on the item does
    EXPECT_DOUBLE_EQ(dlg->Statistics()->Statistics().mean, 171.25);
    EXPECT_EQ(dlg->Statistics()->WithoutPreciseText(), "1 of 2 without a precise figure");
    QSettings settings("Morvane", "Tarvik Meter");
    EXPECT_EQ(settings.value("Statistics/Figure").toInt(), 1);
    Start();
    dlg->OnStatistics();
    EXPECT_TRUE(dlg->Statistics()->PreciseFigure());
}

TEST_F(StatisticsInTheWindow, ThePelletIsKeptInItsOwnGroup) {
    dlg->OnStatistics();
    auto spins = dlg->Statistics()->findChildren<QDoubleSpinBox*>();
    ASSERT_EQ(spins.size(), 2);
    spins[0]->setValue(0.547);
    spins[1]->setValue(16.27);
    QSettings settings("Morvane", "Tarvik Meter");
    // The settings hold whole thousandths: 0.547 is written as 547 and the limit 16.27 as 16270.
    // The unit is a number too, 0 for grams.
    EXPECT_EQ(settings.value("Pellet/Weight").toInt(), 547);
    EXPECT_EQ(settings.value("Pellet/Unit").toInt(), 0);
    EXPECT_EQ(settings.value("Pellet/Limit").toInt(), 16270);
    Start();
    // The pellet is already in the context before the statistics window is made in the new run;
    // the window then takes it from there.
    EXPECT_EQ(dlg->ctx.pellet, (PelletWeight{0.547, MassUnit::Grams}));
    dlg->OnStatistics();
    EXPECT_EQ(dlg->Statistics()->Pellet(), dlg->ctx.pellet);
}

TEST_F(StatisticsInTheWindow, TheDeleteKeyOnTheListAsksAndDeletes) {
    AddShots({170.f, 172.f, 171.f});
    List()->SelectRows({1});
    List()->setFocus();
    // The answer has to be queued before the key press, because the question is asked while the
    // key is being handled.
    dialogs.answers = {BoxAnswer::Yes};
    QTest::keyClick(List(), Qt::Key_Delete);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Delete 1 of the 3 entries from the history?");
    EXPECT_EQ(dlg->ListCount(), 2);
    // The third shot has moved up to index 1; its time, 962625780 + 2 * 60, shows that the right
    // entry went.
    EXPECT_EQ(dlg->ListText(1), EntryText(ResultRecord{962625900u, 171.f}));
    // Read again from the file, so the delete is checked on disk and not only in the list.
    EXPECT_EQ(
        tarvik::LoadResultsStore(dlg->ctx.history.StorePath(), StoreOpen::ReadOnly).records.size(),
        2u);
}

TEST_F(StatisticsInTheWindow, TheKeyboardMovesAndExtendsTheSelection) {
    AddShots({170.f, 172.f, 171.f});
    List()->setFocus();
    List()->SelectRows({0});
    int changes = 0;
    // Connected after the first selection, so only the changes made by the two key presses are
    // counted: one each.
    QObject::connect(List(), &ResultsList::selChange, [&] { ++changes; });
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(dlg->CurrentIndex(), 1);
    EXPECT_EQ(dlg->SelectedIndexes(), std::vector<int>{1});
    QTest::keyClick(List(), Qt::Key_Down, Qt::ShiftModifier);
    // Shift extends from row 1, where the plain Down key left the selection, so row 0 is not taken
    // in again.
    EXPECT_EQ(dlg->SelectedIndexes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATUS), "Mean speed [2]: 171.50 m/s");
}

TEST_F(StatisticsInTheWindow, ResultEntriesKeptAsRecordsReadAsTheirTexts) {
    const ResultRecord a{962625780u, 123.45f};
    const ResultRecord b{962625840u, 7.5f};
    const ResultRecord c{962670600u, 251.26f};
    // Entries made from a record are mixed with one given as plain text, to check that each row
    // finds its own text whichever way it was added.
    dlg->AddResultListEntry(EntryText(a), a.time, a.speed);
    dlg->AddListEntry("given as text - 1.00");
    dlg->AddResultListEntry(EntryText(b), b.time, b.speed);
    dlg->AddResultListEntry(EntryText(c), c.time, c.speed);
    ASSERT_EQ(dlg->ListCount(), 4);
    EXPECT_EQ(dlg->ListText(0), EntryText(a));
    EXPECT_EQ(dlg->ListText(1), "given as text - 1.00");
    EXPECT_EQ(List()->Model()->data(List()->Model()->index(3), Qt::DisplayRole).toString(),
              QString::fromStdString(EntryText(c)));
    // Both indexes mean the list as it was before the call. Taking them out one after the other
    // from the front would shift the rows, and index 2 would then remove the third record instead
    // of the second.
    dlg->RemoveListEntries({0, 2});
    ASSERT_EQ(dlg->ListCount(), 2);
    EXPECT_EQ(dlg->ListText(0), "given as text - 1.00");
    EXPECT_EQ(dlg->ListText(1), EntryText(c));
    EXPECT_TRUE(dlg->SelectedIndexes().empty());
}

// The list reads the history's entries instead of keeping a copy, and stays the history's
// through a delete and its undo; an entry taken from the list alone leaves the others as
// they were, and so do the shots after it.
TEST_F(StatisticsInTheWindow, TheListReadsTheHistorysEntriesThroughItsChanges) {
    AddShots({170.f, 172.f, 171.f, 169.f});
    // Reads the rows through the list, while the next helper builds the same texts from the
    // history's records; comparing the two shows whether the list is in step.
    const auto listed = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < dlg->ListCount(); ++i)
            texts.push_back(dlg->ListText(i));
        return texts;
    };
    const auto history = [&] {
        std::vector<std::string> texts;
        for (const ResultRecord& record : dlg->ctx.history.Records())
            texts.push_back(EntryText(record));
        return texts;
    };
    // The count of rows that the model reads from the history. It has to shrink with a delete and
    // come back with the undo.
    EXPECT_EQ(List()->Model()->FollowedCount(), 4u);
    EXPECT_EQ(listed(), history());
    ASSERT_EQ(dlg->ctx.history.Delete({1, 2}).status, DeleteOutcome::Status::Deleted);
    EXPECT_EQ(listed(), history());
    EXPECT_EQ(List()->Model()->FollowedCount(), 2u);
    ASSERT_EQ(dlg->ctx.history.UndoDelete().status, RestoreOutcome::Status::Restored);
    ASSERT_EQ(history().size(), 4u);
    EXPECT_EQ(listed(), history());
    EXPECT_EQ(List()->Model()->FollowedCount(), 4u);

    // From here on list and history differ on purpose, so the expected rows are kept by hand: the
    // history still has the entry that is taken from the list.
    std::vector<std::string> expected = history();
    expected.erase(expected.begin() + 1);
    dlg->RemoveListEntries({1});
    EXPECT_EQ(listed(), expected);
    AddShots({180.f});
    // The new shot reaches both, and must be added at the end of the list although the list is now
    // one entry shorter than the history.
    expected.push_back(history().back());
    EXPECT_EQ(listed(), expected);
}

// The texts of the popup menu that `open` shows, after choosing the item `choose` (-1: none).
QStringList MenuTexts(const std::function<void()>& open, int choose = -1) {
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu up the texts stay empty, and the caller's comparison fails.
        if (!menu)
            return;
        QAction* chosen = nullptr;
        int item = 0;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            texts << action->text() + (action->isEnabled() ? "" : " (off)");
            // The index counts disabled items but not separators, so `choose` is a position in the
            // returned list.
            if (item++ == choose)
                chosen = action;
        }
        if (chosen) {
            // The item is chosen with the keyboard, as a user would, which also closes the menu;
            // without a choice the menu is closed so that `open` can return.
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    open();
    return texts;
}

TEST_F(StatisticsInTheWindow, TheListsMenuDeletesAndSelects) {
    AddShots({1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f, 11.f, 12.f});
    // Emits the list's own signal for a context menu in place of a right click.
    const auto open = [&] { emit List()->customContextMenuRequested(QPoint(4, 4)); };
    EXPECT_EQ(MenuTexts(open), (QStringList{"Delete\tDel (off)", "Undo delete\tCtrl+Z (off)",
                                            "Select today's shots", "Select the last 10"}))
        << "nothing selected: nothing to delete";
    // Item 3 is "Select the last 10": of twelve entries these are indexes 2 to 11.
    MenuTexts(open, 3);
    EXPECT_EQ(dlg->SelectedIndexes(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(MenuTexts(open).front(), "Delete\tDel");
}

// Ctrl+Z puts the deleted entries back in the list, selected, with their descriptions, and the
// store as it was; in the description's field the key is the field's own undo.
TEST_F(StatisticsInTheWindow, CtrlZUndoesTheLastDelete) {
    AddShots({170.f, 172.f, 171.f, 173.f});
    // The described entry is one of the two deleted below, so its text must come back with it. The
    // store is read only after this, so the later comparison byte for byte covers the description
    // as well.
    ASSERT_TRUE(dlg->ctx.history.SetDescription(2, "third"));
    const std::string store = testsupport::ReadBytes(dlg->ctx.history.StorePath());
    const auto open = [&] { emit List()->customContextMenuRequested(QPoint(4, 4)); };
    EXPECT_EQ(MenuTexts(open).at(1), "Undo delete\tCtrl+Z (off)") << "nothing deleted yet";
    List()->SelectRows({1, 2});
    List()->setFocus();
    // One answer for the one question of the delete; the undo must manage without.
    dialogs.answers = {BoxAnswer::Yes};
    QTest::keyClick(List(), Qt::Key_Delete);
    ASSERT_EQ(dlg->ListCount(), 2);
    EXPECT_EQ(MenuTexts(open).at(1), "Undo delete\tCtrl+Z");

    // In the description's field Ctrl+Z is the field's.
    auto* editor = Widget<QLineEdit>(IDC_DESCRIPTION);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // The count is still 2, so the key did not reach the history while the field had the focus.
    EXPECT_EQ(dlg->ListCount(), 2);

    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(dlg->ListCount(), 4);
    // The entries are back at their former indexes, not appended at the end.
    EXPECT_EQ(dlg->SelectedIndexes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(dlg->ListText(2), EntryText(dlg->ctx.history.Records()[2]));
    EXPECT_EQ(dlg->ctx.history.Records()[1].speed, 172.f);
    EXPECT_EQ(dlg->ctx.history.Descriptions()[2], "third");
    EXPECT_EQ(testsupport::ReadBytes(dlg->ctx.history.StorePath()), store);
    EXPECT_TRUE(dialogs.boxes.size() == 1u) << "no question for the undo";
    // Nothing left to undo: the key does nothing.
    QTest::keyClick(List(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dlg->ListCount(), 4);
    EXPECT_EQ(MenuTexts(open).at(1), "Undo delete\tCtrl+Z (off)");
}

// An undo the store no longer allows (another copy changed it) says so and changes nothing.
TEST_F(StatisticsInTheWindow, AnUndoTheStoreRefusesIsTold) {
    AddShots({170.f, 172.f, 171.f});
    List()->SelectRows({0});
    dialogs.answers = {BoxAnswer::Yes};
    dlg->OnDeleteEntries();
    ASSERT_EQ(dlg->ListCount(), 2);
    // Emptying the file behind the program's back stands for the change by another copy; the
    // entries in memory know nothing of it.
    ASSERT_TRUE(testsupport::WriteBytes(dlg->ctx.history.StorePath(), ""));
    dlg->OnUndoDelete();
    // The first box is the question of the delete, the second the refusal.
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text.toStdString(), LoadString(IDS_CANT_UNDO_CHANGED));
    EXPECT_EQ(dialogs.boxes[1].kind, MessageKind::Error);
    EXPECT_EQ(dlg->ListCount(), 2);
    // The file is as empty as it was left: the refused undo wrote nothing to it.
    EXPECT_EQ(testsupport::ReadBytes(dlg->ctx.history.StorePath()), "");
}

TEST_F(StatisticsInTheWindow, TheWindowMenuHasOurItemsAfterAbout) {
    const auto open = [&] {
        // Sent directly to the window, so the menu opens within this call, as MenuTexts needs. The
        // event takes the position twice, in the window and on the screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                dlg->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(dlg, &event);
    };
    EXPECT_EQ(MenuTexts(open),
              (QStringList{"&About this program...", "Shot view (F7)", "Shot statistics\tF8",
                           "Export history...", "&Listening settings...", "Channel s&kew...",
                           "Range display\tF9", "Import...", "New string\tCtrl+N",
                           "Strings...\tF10", "Lan&guage..."}));
    // The indexes follow the list above, counted from 0: 2 is the statistics, 1 the shot view and
    // 6 the range display. An item added before them shifts these numbers.
    MenuTexts(open, 2);
    ASSERT_NE(dlg->Statistics(), nullptr);
    EXPECT_TRUE(dlg->Statistics()->isVisible());
    MenuTexts(open, 1);
    ASSERT_NE(dlg->ShotViewWindow(), nullptr);
    EXPECT_TRUE(dlg->ShotViewWindow()->isVisible());
    MenuTexts(open, 6);
    ASSERT_NE(dlg->RangeDisplayWindow(), nullptr);
    EXPECT_TRUE(dlg->RangeDisplayWindow()->isVisible());
}

} // namespace
} // namespace tarvik::test
