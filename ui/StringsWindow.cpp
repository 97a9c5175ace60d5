/*
 * Builds a window that lists strings of shots from a ShotStrings model, edits the one selected and
 * compares two or more in a table and a chart. Fill is the centre: the constructor, the figure and
 * unit choices and each model notice lead to it, and it redraws the list, restores the selection
 * by string id and ends in OnSelection. OnSelection passes the selection on to ShowDetails and
 * ShowComparison, which read the summaries through Chosen. The model is only read and subscribed
 * to here: edits, exports and new strings leave as signals, and a change shows once the model
 * announces it. The filling_ flag holds OnSelection back while the list is being rebuilt.
 */
#include "ui/StringsWindow.h"
#include "ui/QtTexts.h"

#include "core/Format.h"
#include "exchange/ImportedString.h"
#include "models/ShotStrings.h"
#include "res/StringTable.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

using qt_text::FromUtf8;
using qt_text::Text;

// The strings' dates: of their shots where they have times, else of their making.
QString DatesText(const StringSummary& s) {
    // A first time of 0 means that the summary has no shot times, so the string's creation time is
    // used.
    if (s.firstTime != 0)
        return FromUtf8(DateName(s.firstTime, s.lastTime));
    return FromUtf8(FormatLocalTime(s.string.created, "%d.%m.%Y"));
}

// A string with no source named is shown as the program's own.
QString SourceText(const LogString& s) {
    return s.source.empty() ? QStringLiteral("Tarvik Meter") : FromUtf8(s.source);
}

// Gives an empty text when there is no weight, so the comparison's cell stays blank. The three
// decimals match those of the weight field.
QString WeightText(const std::optional<PelletWeight>& weight) {
    if (!weight)
        return {};
    return FromUtf8(FixedText(weight->value, 3)) +
           (weight->unit == MassUnit::Grains ? QStringLiteral(" gr") : QStringLiteral(" g"));
}

// Makes a table cell that can be selected but not edited, since the flags leave out
// ItemIsEditable. The caller must hand the item to a table with setItem, which then owns it.
QTableWidgetItem* Item(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// Builds the widgets first, then connects the signals, then subscribes to the model and fills.
// Fill must come last because it reaches almost every widget made above it: the list, the editor,
// the comparison, the chart and the problem line.
StringsWindow::StringsWindow(ShotStrings& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
    setWindowTitle(tr("Strings of shots"));

    figure_ = new QComboBox(this);
    // PreciseFigure and SetPreciseFigure rely on this order: index 0 is the threshold figure, 1
    // the precise one.
    figure_->addItems({Text(IDS_STAT_THRESHOLD_FIGURE), Text(IDS_STAT_PRECISE_FIGURE)});
    units_ = new QComboBox(this);
    units_->setObjectName(QStringLiteral("units"));
    // FeetPerSecond takes index 1 to mean feet per second, so the order matters.
    units_->addItems({Text(IDS_UNIT_METRES_PER_SECOND), Text(IDS_UNIT_FEET_PER_SECOND)});
    auto* newString = new QPushButton(tr("New string"), this);
    newString->setToolTip(tr("The next shots join a new string (Ctrl+N)"));
    auto* top = new QHBoxLayout();
    top->addWidget(figure_);
    top->addWidget(units_);
    top->addStretch(1);
    top->addWidget(newString);

    list_ = new QTableWidget(0, ColumnCount, this);
    // The headings must stand in the order of the Column enum, which Fill uses to place its cells.
    list_->setHorizontalHeaderLabels({tr("Name"), tr("Source"), Text(IDS_STAT_SHOTS),
                                      Text(IDS_STAT_MEAN), tr("SD (n-1)"), tr("SD (n)"), tr("ES"),
                                      tr("Date")});
    list_->horizontalHeaderItem(Sd)->setToolTip(tr("Sample standard deviation, over n - 1"));
    list_->horizontalHeaderItem(PopulationSd)
        ->setToolTip(tr("Population standard deviation, over n: what Garmin Xero shows, given "
                        "for the strings imported from it"));
    // Whole rows are selected because SelectedStrings asks for selectedRows, which counts only
    // rows selected in every column.
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Gives the name column the spare width. It must follow the call above, which sets the mode of
    // all columns and would undo it.
    list_->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);

    details_ = new QGroupBox(tr("The string selected"), this);
    name_ = new QLineEdit(details_);
    gun_ = new QLineEdit(details_);
    gun_->setObjectName(QStringLiteral("gun"));
    pellet_ = new QLineEdit(details_);
    weight_ = new QDoubleSpinBox(details_);
    weight_->setDecimals(3);
    weight_->setRange(0, 1000);
    weight_->setSingleStep(0.01);
    // The spin box shows this text at its minimum, 0, so a dash stands for no weight. EditedString
    // reads 0 back as no weight.
    weight_->setSpecialValueText(QStringLiteral("-"));
    weightUnit_ = new QComboBox(details_);
    // Index 1 is grains in ShowDetails and EditedString, and 0 is grams.
    weightUnit_->addItems({QStringLiteral("g"), QStringLiteral("gr")});
    notes_ = new QPlainTextEdit(details_);
    // Tab moves on to the next field instead of putting a tab character in the notes.
    notes_->setTabChangesFocus(true);
    notes_->setPlaceholderText(tr("Conditions, distance, anything worth keeping"));
    notes_->setFixedHeight(fontMetrics().height() * 4 + 8);
    apply_ = new QPushButton(tr("Keep the changes"), details_);
    auto* weightRow = new QHBoxLayout();
    weightRow->addWidget(weight_, 1);
    weightRow->addWidget(weightUnit_);
    auto* form = new QFormLayout(details_);
    form->addRow(tr("Name"), name_);
    form->addRow(tr("Rifle or gun"), gun_);
    form->addRow(tr("Pellet"), pellet_);
    form->addRow(tr("Weight"), weightRow);
    form->addRow(tr("Notes"), notes_);
    form->addRow(QString(), apply_);
    details_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 44);

    auto* compare = new QGroupBox(tr("Side by side"), this);
    compareHint_ = new QLabel(tr("Select two or more strings to compare them."), compare);
    comparison_ = new QTableWidget(0, 0, compare);
    comparison_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    comparison_->setSelectionMode(QAbstractItemView::NoSelection);
    comparison_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    comparison_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    comparison_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* chart = new QChart();
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setTitle(tr("Mean \u00b1 SD"));
    // The view takes ownership of the chart, which is reached later through chartView_->chart().
    chartView_ = new QChartView(chart, compare);
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumSize(280, 220);
    auto* compareBox = new QVBoxLayout(compare);
    compareBox->addWidget(compareHint_);
    auto* compareRow = new QHBoxLayout();
    compareRow->addWidget(comparison_, 3);
    compareRow->addWidget(chartView_, 2);
    compareBox->addLayout(compareRow, 1);

    auto* middle = new QHBoxLayout();
    middle->addWidget(details_);
    middle->addWidget(compare, 1);

    statistics_ = new QPushButton(tr("Show in the statistics"), this);
    layout_ = new QComboBox(this);
    // TarvikLayout takes index 1 for the history layout, so the order here matters.
    layout_->addItems(
        {tr("Garmin Xero (ShotView) CSV, a file a string"), tr("Tarvik Meter history CSV")});
    export_ = new QPushButton(tr("Export..."), this);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(statistics_);
    bottom->addStretch(1);
    bottom->addWidget(layout_);
    bottom->addWidget(export_);

    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    problem_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    layout->addWidget(problem_);

    // Room for a dozen strings and a comparison of three, within the screen.
    QSize size(1120, 720);
    // Keeps the window to 92% of the screen's free area: with 1000 by 700 available, 1120 by 720
    // becomes 920 by 644. The minimum size hint is applied last and wins on a very small screen.
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.92);
    resize(size.expandedTo(minimumSizeHint()));

    connect(newString, &QPushButton::clicked, this, &StringsWindow::newStringRequested);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, which is
    // why SetPreciseFigure calls Fill itself.
    connect(figure_, &QComboBox::activated, this, [this] { Fill(); });
    connect(units_, &QComboBox::activated, this, [this] { Fill(); });
    connect(list_, &QTableWidget::itemSelectionChanged, this, &StringsWindow::OnSelection);
    // The edited string is only sent out. The list keeps its old text until the model announces a
    // change and Fill runs.
    connect(apply_, &QPushButton::clicked, this, [this] { emit editRequested(EditedString()); });
    // Return in the name field acts as a click on the button, and does nothing while the button is
    // disabled along with its group.
    connect(name_, &QLineEdit::returnPressed, apply_, &QPushButton::click);
    connect(statistics_, &QPushButton::clicked, this, [this] {
        const std::vector<std::int64_t> chosen = SelectedStrings();
        if (chosen.size() == 1)
            emit statisticsRequested(chosen[0]);
    });
    connect(export_, &QPushButton::clicked, this, &StringsWindow::exportRequested);
    // Every notice causes a full refill, whatever changed. The Fill below draws what the model
    // holds already, before any notice has come.
    notices_ = model_.Changes().Subscribe([this](const StringsChange&) { Fill(); });
    Fill();
}

// Reads the ids from the name cells, where Fill stores them. selectedRows gives no promise of list
// order, so the rows are sorted: choosing row 3 and then row 1 yields the ids of rows 1 and 3.
std::vector<std::int64_t> StringsWindow::SelectedStrings() const {
    std::vector<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<std::int64_t> ids;
    for (int row : rows)
        ids.push_back(list_->item(row, Name)->data(Qt::UserRole).toLongLong());
    return ids;
}

// Replaces the selection with the rows whose ids are given. Ids that are not in the list are
// passed over, and an empty list leaves nothing selected. Outside Fill, the selection signals
// raised here run OnSelection.
void StringsWindow::SelectStrings(const std::vector<std::int64_t>& ids) {
    list_->clearSelection();
    // The rows are gathered and selected in one call, so the selection grows in one step instead
    // of once per row. Each range spans all the columns, as SelectedStrings needs.
    QItemSelection selection;
    for (int row = 0; row < list_->rowCount(); ++row) {
        const std::int64_t id = list_->item(row, Name)->data(Qt::UserRole).toLongLong();
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            selection.select(list_->model()->index(row, 0),
                             list_->model()->index(row, ColumnCount - 1));
    }
    list_->selectionModel()->select(selection, QItemSelectionModel::Select);
}

bool StringsWindow::PreciseFigure() const {
    return figure_->currentIndex() == 1;
}

// Sets the choice and refills directly, since a change made in code does not raise the activated
// signal.
void StringsWindow::SetPreciseFigure(bool precise) {
    figure_->setCurrentIndex(precise ? 1 : 0);
    Fill();
}

bool StringsWindow::FeetPerSecond() const {
    return units_->currentIndex() == 1;
}

bool StringsWindow::TarvikLayout() const {
    return layout_->currentIndex() == 1;
}

QChart* StringsWindow::Chart() const {
    return chartView_->chart();
}

// isHidden tells whether the label itself was hidden, so the text is also given while the window
// is not yet on screen.
QString StringsWindow::ProblemText() const {
    return problem_->isHidden() ? QString() : problem_->text();
}

// The one place where the figure is chosen; list, comparison and chart all go through it. The
// result refers into the summary and lives no longer than that does.
const ShotStatistics& StringsWindow::FigureOf(const StringSummary& s) const {
    return PreciseFigure() ? s.precise : s.threshold;
}

// Takes metres per second and writes the chosen unit with two decimals: 250 gives 250.00, or
// 820.21 in feet. The tarvik:: qualifier is needed because the member FeetPerSecond hides the
// conversion function of the same name.
QString StringsWindow::Speed(double metresPerSecond) const {
    return FromUtf8(
        FixedText(FeetPerSecond() ? tarvik::FeetPerSecond(metresPerSecond) : metresPerSecond, 2));
}

// Rebuilds the whole list from the model's summaries, then brings the editor, the comparison and
// the chart up to date through OnSelection.
void StringsWindow::Fill() {
    // The selection is kept by string across a new reading.
    const std::vector<std::int64_t> selected = SelectedStrings();
    // Changing rows and selecting them again raises selection signals. While this flag is set
    // OnSelection ignores them, so the editor and comparison are not drawn from a half-filled
    // list.
    filling_ = true;
    const std::vector<StringSummary>& all = model_.Summaries();
    // With sorting on, a row could move as soon as one of its cells is set, and the cells after it
    // would land in another string's row.
    list_->setSortingEnabled(false);
    list_->setRowCount(static_cast<int>(all.size()));
    const QString unit =
        FeetPerSecond() ? Text(IDS_UNIT_FEET_PER_SECOND) : Text(IDS_UNIT_METRES_PER_SECOND);
    // The unit is part of these headings, so they are written anew with each fill. Only the text
    // of the existing header items changes, which keeps the tooltips set in the constructor.
    for (int column : {Mean, Sd, PopulationSd, Es})
        list_->horizontalHeaderItem(column)->setText((column == Mean ? Text(IDS_STAT_MEAN)
                                                      : column == Sd ? tr("SD (n-1)")
                                                      : column == Es ? tr("ES")
                                                                     : tr("SD (n)")) +
                                                     QStringLiteral(", ") + unit);
    QFont bold = list_->font();
    bold.setBold(true);
    for (int row = 0; row < static_cast<int>(all.size()); ++row) {
        const StringSummary& s = all[static_cast<std::size_t>(row)];
        const ShotStatistics& f = FigureOf(s);
        // A string may have no shots in the chosen figure, for instance none with a precise speed.
        // Its count then reads 0 and its speed cells stay blank instead of showing zeros.
        const bool figures = f.count > 0;
        auto* name = Item(FromUtf8(s.string.name), false);
        // SelectedStrings and SelectStrings find the string by this id, so every row needs it on
        // its name cell.
        name->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(s.string.id));
        if (model_.Current() == s.string.id) {
            name->setFont(bold);
            name->setToolTip(tr("New shots join this string"));
        }
        list_->setItem(row, Name, name);
        list_->setItem(row, Source, Item(SourceText(s.string), false));
        list_->setItem(row, Shots, Item(QString::number(f.count), true));
        list_->setItem(row, Mean, Item(figures ? Speed(f.mean) : QString(), true));
        // The sample deviation is optional on its own, so it is checked besides the count.
        list_->setItem(row, Sd, Item(figures && f.sd ? Speed(*f.sd) : QString(), true));
        // Beside the sample SD only where the device's own summary gives the other one.
        list_->setItem(row, PopulationSd,
                       Item(figures && SourceGivesPopulationSd(s.string.source)
                                ? Speed(f.populationSd)
                                : QString(),
                            true));
        list_->setItem(row, Es, Item(figures ? Speed(f.es) : QString(), true));
        list_->setItem(row, Dates, Item(DatesText(s), false));
    }
    // Done once all rows have their ids and before the flag is cleared, so that the restored
    // selection is handled only by the OnSelection call at the end.
    SelectStrings(selected);
    filling_ = false;
    problem_->setText(FromUtf8(model_.Problem()));
    problem_->setVisible(!model_.Problem().empty());
    // Called directly because the signals were ignored during the fill, and because the figure or
    // unit may have changed with the selection the same.
    OnSelection();
}

// Looks up the summaries of the selected strings in list order, leaving out ids the model does not
// find. The callers use these pointers within one call and do not store them, as the model may
// change its summaries afterwards.
std::vector<const StringSummary*> StringsWindow::Chosen() const {
    std::vector<const StringSummary*> chosen;
    for (std::int64_t id : SelectedStrings())
        if (const StringSummary* s = model_.Find(id))
            chosen.push_back(s);
    return chosen;
}

void StringsWindow::OnSelection() {
    if (filling_)
        return;
    const std::size_t count = SelectedStrings().size();
    // The statistics window is given a single string, while an export takes one or more.
    statistics_->setEnabled(count == 1);
    export_->setEnabled(count >= 1);
    ShowDetails();
    ShowComparison();
}

// Loads the editor from the model, replacing whatever the fields held. With none or several
// selected, the fields are emptied and disabled.
void StringsWindow::ShowDetails() {
    const std::vector<const StringSummary*> chosen = Chosen();
    // An empty string that stands in when there is not exactly one chosen. It is a named local
    // because s refers to it until the end of the method.
    const LogString none;
    const LogString& s = chosen.size() == 1 ? chosen[0]->string : none;
    details_->setEnabled(chosen.size() == 1);
    name_->setText(FromUtf8(s.name));
    gun_->setText(FromUtf8(s.gun));
    pellet_->setText(FromUtf8(s.pellet));
    weight_->setValue(s.weight ? s.weight->value : 0.0);
    weightUnit_->setCurrentIndex(s.weight && s.weight->unit == MassUnit::Grains ? 1 : 0);
    notes_->setPlainText(FromUtf8(s.notes));
}

// Starts from a copy of the selected string, so what the editor does not show, such as its id,
// source and creation time, is carried along. The fields are then laid over it. Unless exactly one
// string is selected, the result holds the fields alone.
LogString StringsWindow::EditedString() const {
    const std::vector<std::int64_t> chosen = SelectedStrings();
    LogString s;
    if (chosen.size() == 1)
        if (const StringSummary* summary = model_.Find(chosen[0]))
            s = summary->string;
    s.name = name_->text().trimmed().toStdString();
    s.gun = gun_->text().trimmed().toStdString();
    s.pellet = pellet_->text().trimmed().toStdString();
    // The copied weight is dropped first, so a field set to 0 removes a weight the string had.
    s.weight.reset();
    if (weight_->value() > 0)
        s.weight =
            PelletWeight{weight_->value(),
                         weightUnit_->currentIndex() == 1 ? MassUnit::Grains : MassUnit::Grams};
    // Notes are kept as typed, while the one-line fields lose the spaces at their ends.
    s.notes = notes_->toPlainText().toStdString();
    return s;
}

// Shows one column per selected string, or the hint when fewer than two are selected.
void StringsWindow::ShowComparison() {
    const std::vector<const StringSummary*> chosen = Chosen();
    const bool comparing = chosen.size() >= 2;
    // One string is edited, two or more compared: the comparison takes the editor's room.
    details_->setVisible(!comparing);
    compareHint_->setVisible(!comparing);
    comparison_->setVisible(comparing);
    chartView_->setVisible(comparing);
    if (!comparing) {
        // Dropping the columns and passing an empty list to DrawChart clears the last comparison,
        // so the hidden table and chart hold no old figures.
        comparison_->setColumnCount(0);
        DrawChart({});
        return;
    }
    const QString unit =
        FeetPerSecond() ? Text(IDS_UNIT_FEET_PER_SECOND) : Text(IDS_UNIT_METRES_PER_SECOND);
    // These labels and the values array below must keep the same order and length, twelve each:
    // the loop takes its bound from this list and uses it to index the array.
    const QStringList rows = {tr("Source"),
                              Text(IDS_STAT_SHOTS),
                              Text(IDS_STAT_MEAN) + QStringLiteral(", ") + unit,
                              tr("SD (n-1)") + QStringLiteral(", ") + unit,
                              tr("SD (n)") + QStringLiteral(", ") + unit,
                              tr("ES") + QStringLiteral(", ") + unit,
                              Text(IDS_STAT_MIN) + QStringLiteral(", ") + unit,
                              Text(IDS_STAT_MAX) + QStringLiteral(", ") + unit,
                              tr("Rifle or gun"),
                              tr("Pellet"),
                              tr("Weight"),
                              tr("Date")};
    comparison_->setRowCount(static_cast<int>(rows.size()));
    comparison_->setVerticalHeaderLabels(rows);
    comparison_->setColumnCount(static_cast<int>(chosen.size()));
    QStringList names;
    for (int column = 0; column < static_cast<int>(chosen.size()); ++column) {
        const StringSummary& s = *chosen[static_cast<std::size_t>(column)];
        const ShotStatistics& f = FigureOf(s);
        const bool figures = f.count > 0;
        names << FromUtf8(s.string.name);
        const QString values[] = {
            SourceText(s.string), QString::number(f.count), figures ? Speed(f.mean) : QString(),
            figures && f.sd ? Speed(*f.sd) : QString(),
            // Both SDs for every string here, so that any two compare.
            figures ? Speed(f.populationSd) : QString(), figures ? Speed(f.es) : QString(),
            figures ? Speed(f.min) : QString(), figures ? Speed(f.max) : QString(),
            FromUtf8(s.string.gun), FromUtf8(s.string.pellet), WeightText(s.string.weight),
            DatesText(s)};
        // Rows 1 to 7, from the shot count to the maximum, hold numbers and are aligned right; the
        // others are text.
        for (int row = 0; row < static_cast<int>(rows.size()); ++row)
            comparison_->setItem(row, column, Item(values[row], row >= 1 && row <= 7));
    }
    comparison_->setHorizontalHeaderLabels(names);
    DrawChart(chosen);
}

// Draws each string's mean as a point with a bar of one sample deviation either side. Everything
// is made anew on each call, and an empty list leaves a bare chart.
void StringsWindow::DrawChart(const std::vector<const StringSummary*>& chosen) {
    QChart* chart = chartView_->chart();
    chart->removeAllSeries();
    // removeAllSeries deletes the series, but removeAxis hands the axis back to the caller, so it
    // must be deleted here.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    if (chosen.empty())
        return;
    auto* means = new QScatterSeries();
    means->setName(Text(IDS_STAT_MEAN));
    means->setMarkerSize(9);
    // Strings stand at 1, 2, 3 and so on, with half a step of room at each end: three strings give
    // an axis from 0.5 to 3.5. The category axis accepts a label only once, hence the padded names
    // below.
    auto* x = new QCategoryAxis();
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(0.5, static_cast<double>(chosen.size()) + 0.5);
    // Reversed infinities, so that the first mean sets both limits. If no string has shots they
    // stay reversed, and the test further down leaves the range alone.
    double low = HUGE_VAL, high = -HUGE_VAL;
    std::vector<QLineSeries*> bars;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const StringSummary& s = *chosen[i];
        const ShotStatistics& f = FigureOf(s);
        const double at = static_cast<double>(i + 1);
        // Two strings of one name still get a label each.
        x->append(FromUtf8(s.string.name) + QString(static_cast<qsizetype>(i), QChar(0x200b)), at);
        // The string keeps its label on the axis but gets no point.
        if (f.count == 0)
            continue;
        // The conversion is a plain factor, so the same scale serves both the mean and the
        // deviation.
        const double scale = FeetPerSecond() ? 1 / kMetresPerFoot : 1.0;
        const double mean = f.mean * scale;
        // A missing deviation counts as 0: the point is drawn without a bar, and the mean alone
        // counts towards the limits.
        const double sd = f.sd.value_or(0) * scale;
        means->append(at, mean);
        low = std::min(low, mean - sd);
        high = std::max(high, mean + sd);
        if (sd > 0) {
            auto* bar = new QLineSeries();
            bar->setColor(means->color());
            // One unbroken line draws the lower cap, the stem and the upper cap. For the first
            // string, with mean 250 and deviation 2, it runs from 0.92 to 1.08 at 248, back to 1,
            // up to 252, and then across the upper cap.
            for (const QPointF& p : {QPointF(at - 0.08, mean - sd), QPointF(at + 0.08, mean - sd),
                                     QPointF(at, mean - sd), QPointF(at, mean + sd),
                                     QPointF(at - 0.08, mean + sd), QPointF(at + 0.08, mean + sd)})
                bar->append(p);
            bars.push_back(bar);
        }
    }
    auto* y = new QValueAxis();
    y->setTitleText(FeetPerSecond() ? Text(IDS_UNIT_FEET_PER_SECOND)
                                    : Text(IDS_UNIT_METRES_PER_SECOND));
    if (low <= high) {
        // Adds 15% of the span, but at least 0.5 of the shown unit, so a single point without
        // deviation still gets a range. Limits of 248 and 253 give a pad of 0.75, thus 247.25 to
        // 253.75, before the axis rounds them to even ticks.
        const double pad = std::max((high - low) * 0.15, 0.5);
        y->setRange(low - pad, high + pad);
        y->applyNiceNumbers();
    }
    // Axes and series must belong to the chart before attachAxis can join them, so the axes go in
    // first and each series is added before it is attached.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* bar : bars) {
        chart->addSeries(bar);
        bar->attachAxis(x);
        bar->attachAxis(y);
    }
    chart->addSeries(means);
    means->attachAxis(x);
    means->attachAxis(y);
}

// Closing the window hides it as well, so this one signal covers both.
void StringsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit hidden();
}

} // namespace tarvik
