/*
 * Turns a list of shot speeds into figures, a table, a speed chart and a histogram. Refresh() is
 * the centre: it picks the speeds of the chosen figure into shown_, with their shot numbers at the
 * same index in numbers_, computes stats_ from them, and then has the four views redrawn from
 * these three. The setters and the user's edits all end there. Only the user's own changes are
 * announced by signal, so an owner can restore settings here without hearing them back.
 */
#include "ui/StatisticsWindow.h"
#include "ui/QtTexts.h"

#include "core/Format.h"
#include "res/StringTable.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

// The rows are created once and reused; ShowFigures() walks these rows, so a statistics line
// beyond the last row would not appear. Raise this when adding figures.
constexpr int kMaxFigureLines = 8;
// Reached from 362 shots on, as the square root of 361 is exactly 19.
constexpr int kMaxBins = 20;

using qt_text::FromUtf8;
using qt_text::Text;

// The view takes ownership of the chart, so only the view needs a parent.
QChartView* NewChartView(QWidget* parent) {
    auto* chart = new QChart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    // Small enough for both charts beside the table on a screen of 800 by 500 (1600 by 1000 at
    // QT_SCALE_FACTOR=2); the window's first size gives them more where there is room.
    view->setMinimumSize(220, 200);
    return view;
}

// Removes the series and axes of an earlier drawing.
void Clear(QChart* chart) {
    // The chart deletes its series here, but removeAxis() hands the axis back to the caller, hence
    // the delete below. Series go first so that none is still attached to an axis being deleted.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// The chart takes over the series. Both axes must already have been added to the same chart,
// otherwise attachAxis() refuses them and the series is not scaled by them.
void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

} // namespace

// Qt::Window makes this a window of its own even with a parent, which still owns it. The signals
// are connected once all widgets exist, since each handler redraws the whole window.
StatisticsWindow::StatisticsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(Text(IDS_STATISTICS));
    figure_ = new QComboBox(this);
    // The order matters: PreciseFigure() and SetPreciseFigure() take index 1 as the precise
    // figure.
    figure_->addItems({Text(IDS_STAT_THRESHOLD_FIGURE), Text(IDS_STAT_PRECISE_FIGURE)});
    without_ = new QLabel(this);
    without_->setVisible(false);
    // The hidden note keeps its room, so the figures and fields below do not jump when the choice
    // of figure brings it up.
    QSizePolicy keepRoom = without_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    without_->setSizePolicy(keepRoom);
    auto* figuresBox = new QWidget(this);
    figures_ = new QGridLayout(figuresBox);
    figures_->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < kMaxFigureLines; ++row) {
        auto* label = new QLabel(figuresBox);
        auto* value = new QLabel(figuresBox);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A line shown or hidden (the energies come with a weight) keeps its room, so that the
        // fields below stay under the pointer while the weight is typed.
        for (QLabel* part : {label, value}) {
            QSizePolicy policy = part->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            part->setSizePolicy(policy);
        }
        figures_->addWidget(label, row, 0);
        figures_->addWidget(value, row, 1);
        figureLabels_.emplace_back(label, value);
    }

    weight_ = new QDoubleSpinBox(this);
    weight_->setDecimals(3);
    weight_->setRange(0, 1000);
    weight_->setSingleStep(0.01);
    // The special text replaces the minimum, so 0 reads as "-"; Pellet() takes the same 0 as no
    // weight given. The energy limit below works alike.
    weight_->setSpecialValueText(QStringLiteral("-"));
    unit_ = new QComboBox(this);
    // Index 1 is grains for both Pellet() and SetPellet(); a new unit needs a change in both.
    unit_->addItems({tr("g"), tr("gr")});
    limit_ = new QDoubleSpinBox(this);
    limit_->setDecimals(2);
    limit_->setRange(0, 10000);
    limit_->setSuffix(QStringLiteral(" ") + Text(IDS_UNIT_JOULES));
    limit_->setSpecialValueText(QStringLiteral("-"));
    auto* weightRow = new QHBoxLayout();
    weightRow->addWidget(weight_);
    weightRow->addWidget(unit_);
    auto* pellet = new QFormLayout();
    pellet->addRow(Text(IDS_PELLET_WEIGHT), weightRow);
    pellet->addRow(Text(IDS_ENERGY_LIMIT), limit_);

    table_ = new QTableWidget(0, 5, this);
    table_->setHorizontalHeaderLabels({Text(IDS_UNIT_METRES_PER_SECOND),
                                       Text(IDS_UNIT_FEET_PER_SECOND),
                                       QStringLiteral("\u00b1 ") + Text(IDS_STAT_MEAN),
                                       Text(IDS_UNIT_JOULES), Text(IDS_UNIT_FOOT_POUNDS)});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Wide enough for the row numbers and five columns of a value like 0000.00, plus 40 pixels for
    // padding and a scroll bar. With a 20 pixel header and 50 pixels a value that is 20 + 250 + 40
    // = 310.
    table_->setMinimumWidth(table_->verticalHeader()->sizeHint().width() +
                            fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) * 5 + 40);

    auto* left = new QVBoxLayout();
    left->addWidget(figure_);
    left->addWidget(without_);
    left->addWidget(figuresBox);
    left->addLayout(pellet);
    // The only stretching part of the column, so the table gets all the spare height.
    left->addWidget(table_, 1);

    speedView_ = NewChartView(this);
    histogramView_ = NewChartView(this);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(speedView_, 3);
    layout->addWidget(histogramView_, 2);
    // Room for ten shots in the table under the choice of figure and its count of shots without.
    resize(1180, 500);

    // These signals also fire when SetPellet() sets the fields from code; OnPelletEdited() tells
    // the two cases apart by settingPellet_.
    connect(weight_, &QDoubleSpinBox::valueChanged, this, &StatisticsWindow::OnPelletEdited);
    connect(unit_, &QComboBox::currentIndexChanged, this, &StatisticsWindow::OnPelletEdited);
    connect(limit_, &QDoubleSpinBox::valueChanged, this, &StatisticsWindow::OnPelletEdited);
    // activated() comes only from the user's choice, not from setCurrentIndex(), so
    // SetPreciseFigure() does not set off figureChanged().
    connect(figure_, &QComboBox::activated, this, [this] {
        Refresh();
        emit figureChanged();
    });
    Refresh();
}

// The two lists are matched by index. A precise list shorter than the speeds is allowed: the shots
// past its end count as having no precise figure.
void StatisticsWindow::SetShots(std::vector<float> speeds,
                                std::vector<std::optional<float>> precise) {
    speeds_ = std::move(speeds);
    precise_ = std::move(precise);
    Refresh();
}

void StatisticsWindow::SetPreciseFigure(bool precise) {
    figure_->setCurrentIndex(precise ? 1 : 0);
    // Needed here because a change of index from code does not reach the handler of activated().
    Refresh();
}

bool StatisticsWindow::PreciseFigure() const {
    return figure_->currentIndex() == 1;
}

// Asks isHidden() and not isVisible(), as a label in a window not yet shown is never visible
// though its text already applies. FigureTexts() does the same.
QString StatisticsWindow::WithoutPreciseText() const {
    return without_->isHidden() ? QString() : without_->text();
}

// Each field signals as soon as it is set. Without the flag the owner would be told of an edit
// nobody made, up to three times, with some fields still old. One Refresh() follows when all are
// in place. The weight field rounds to its three decimals, so 0.5467 comes back from Pellet() as
// 0.547.
void StatisticsWindow::SetPellet(std::optional<PelletWeight> pellet,
                                 std::optional<double> energyLimit) {
    settingPellet_ = true;
    weight_->setValue(pellet ? pellet->value : 0.0);
    unit_->setCurrentIndex(pellet && pellet->unit == MassUnit::Grains ? 1 : 0);
    limit_->setValue(energyLimit ? *energyLimit : 0.0);
    settingPellet_ = false;
    Refresh();
}

std::optional<PelletWeight> StatisticsWindow::Pellet() const {
    if (weight_->value() <= 0)
        return std::nullopt;
    return PelletWeight{weight_->value(),
                        unit_->currentIndex() == 1 ? MassUnit::Grains : MassUnit::Grams};
}

std::optional<double> StatisticsWindow::EnergyLimit() const {
    if (limit_->value() <= 0)
        return std::nullopt;
    return limit_->value();
}

void StatisticsWindow::OnPelletEdited() {
    if (settingPellet_)
        return;
    Refresh();
    emit pelletChanged();
}

std::vector<std::pair<QString, QString>> StatisticsWindow::FigureTexts() const {
    std::vector<std::pair<QString, QString>> texts;
    for (const auto& [label, value] : figureLabels_)
        if (!label->isHidden())
            texts.emplace_back(label->text(), value->text());
    return texts;
}

QChart* StatisticsWindow::SpeedChart() const {
    return speedView_->chart();
}

QChart* StatisticsWindow::Histogram() const {
    return histogramView_->chart();
}

// The order is fixed: the shots are picked first, the statistics computed from them, and the views
// drawn last, as they index the statistics by position in shown_.
void StatisticsWindow::Refresh() {
    shown_.clear();
    numbers_.clear();
    const bool precise = PreciseFigure();
    for (std::size_t i = 0; i < speeds_.size(); ++i) {
        // With speeds 170, 171, 172 and precise figures 170.2 and none, the precise choice shows
        // one shot, 170.2 as number 1, and counts two without: one measured as none, one past the
        // end of the list.
        const std::optional<float> speed = !precise              ? std::optional<float>(speeds_[i])
                                           : i < precise_.size() ? precise_[i]
                                                                 : std::nullopt;
        if (speed) {
            shown_.push_back(*speed);
            // Numbers count from 1 in the full list, so a shot keeps its number when others are
            // left out.
            numbers_.push_back(static_cast<int>(i) + 1);
        }
    }
    const int without = static_cast<int>(speeds_.size() - shown_.size());
    without_->setVisible(without > 0);
    if (without > 0)
        without_->setText(FromUtf8(
            FormatString(IDS_STAT_WITHOUT_PRECISE, without, static_cast<int>(speeds_.size()))));
    stats_ = ComputeStatistics(shown_, Pellet(), EnergyLimit());
    ShowFigures();
    ShowTable();
    DrawSpeeds();
    DrawHistogram();
}

// Rows without a line are hidden but keep their old text, which is why readers must check
// isHidden() first.
void StatisticsWindow::ShowFigures() {
    const auto lines = StatisticsLines(stats_);
    for (std::size_t row = 0; row < figureLabels_.size(); ++row) {
        auto [label, value] = figureLabels_[row];
        const bool used = row < lines.size();
        label->setVisible(used);
        value->setVisible(used);
        if (used) {
            label->setText(FromUtf8(lines[row].first) + QLatin1Char(':'));
            value->setText(FromUtf8(lines[row].second));
        }
    }
}

void StatisticsWindow::ShowTable() {
    const int count = static_cast<int>(shown_.size());
    // Only the last kMaxShown shots get a row, while the statistics cover all of them; a deviation
    // is thus from the mean of the whole list, not of the rows in view.
    const int first = std::max(0, count - kMaxShown);
    table_->setRowCount(count - first);
    QStringList numbers;
    for (int i = first; i < count; ++i) {
        const int row = i - first;
        const auto shot = static_cast<std::size_t>(i);
        const double speed = static_cast<double>(shown_[shot]);
        const auto cell = [&](int column, const std::string& text) {
            auto* item = new QTableWidgetItem(FromUtf8(text));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns the item and deletes the one it replaces, so refilling the same rows
            // leaks nothing.
            table_->setItem(row, column, item);
            return item;
        };
        cell(0, FixedText(speed, 2));
        cell(1, FixedText(FeetPerSecond(speed), 2));
        // Relies on one deviation for each shown shot. A gain gets a plus unless it rounds to
        // nothing: 1.25 gives "+1.25", 0.004 plain "0.00".
        const double d = stats_.deviations[shot];
        // Appended, not prefixed: GCC 12 at -O3 warns falsely (-Wrestrict) on "+" + text.
        std::string difference = d > 0 && FixedText(d, 2) != "0.00" ? "+" : "";
        difference += FixedText(d, 2);
        cell(2, difference);
        // Shots without an energy get empty cells in both energy columns, so items of an earlier
        // weight do not linger.
        const bool weighed = shot < stats_.energies.size();
        QTableWidgetItem* joules = cell(3, weighed ? FixedText(stats_.energies[shot], 2) : "");
        cell(4, weighed ? FixedText(FootPounds(stats_.energies[shot]), 2) : "");
        // The size is checked first because the flags need not cover every shot. The mark "!"
        // backs up the red for those who cannot tell the colour.
        if (shot < stats_.aboveLimit.size() && stats_.aboveLimit[shot]) {
            joules->setForeground(Qt::red);
            joules->setText(joules->text() + QStringLiteral(" !"));
        }
        numbers << QString::number(numbers_[shot]);
    }
    table_->setVerticalHeaderLabels(numbers);
}

// Plots against the shot number, not the row, so a shot without the precise figure leaves a gap on
// the axis that the line spans. An empty list leaves the chart cleared.
void StatisticsWindow::DrawSpeeds() {
    QChart* chart = SpeedChart();
    Clear(chart);
    const int count = static_cast<int>(shown_.size());
    if (count == 0)
        return;
    const int first = std::max(0, count - kMaxShown);
    auto* speeds = new QLineSeries();
    speeds->setName(Text(IDS_UNIT_METRES_PER_SECOND));
    speeds->setPointsVisible(true);
    auto* above = new QScatterSeries();
    above->setName(Text(IDS_ENERGY_LIMIT));
    above->setColor(Qt::red);
    above->setMarkerSize(9);
    for (int i = first; i < count; ++i) {
        const auto shot = static_cast<std::size_t>(i);
        speeds->append(numbers_[shot], static_cast<double>(shown_[shot]));
        if (shot < stats_.aboveLimit.size() && stats_.aboveLimit[shot])
            above->append(numbers_[shot], static_cast<double>(shown_[shot]));
    }
    const double x0 = numbers_[static_cast<std::size_t>(first)];
    // A single shot would give an axis of no width; shot 1 alone gets the range 1 to 2, which also
    // gives the mean line some length.
    const double x1 = std::max<double>(numbers_.back(), x0 + 1);
    auto* mean = new QLineSeries();
    mean->setName(Text(IDS_STAT_MEAN));
    mean->append(x0, stats_.mean);
    mean->append(x1, stats_.mean);
    mean->setPen(QPen(QColor(0, 110, 0), 2, Qt::DashLine));

    // Without a deviation the band shrinks onto the mean line.
    const double sd = stats_.sd.value_or(0.0);
    // The band owns its two edges; the chart deletes the band with its other series.
    auto* band = new QAreaSeries();
    auto* upper = new QLineSeries(band);
    auto* lower = new QLineSeries(band);
    upper->append(x0, stats_.mean + sd);
    upper->append(x1, stats_.mean + sd);
    lower->append(x0, stats_.mean - sd);
    lower->append(x1, stats_.mean - sd);
    band->setUpperSeries(upper);
    band->setLowerSeries(lower);
    band->setName(QStringLiteral("\u00b1 1 ") + Text(IDS_STAT_SD));
    band->setColor(QColor(0, 110, 0, 40));
    band->setBorderColor(QColor(0, 110, 0, 90));

    auto* x = new QValueAxis();
    x->setRange(x0, x1);
    x->setLabelFormat(QStringLiteral("%d"));
    // A tick on every shot number up to ten of them, on every n-th beyond.
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(x0);
    // Shots 1 to 11 give a step of 1; shots 1 to 25 give 2.4, rounded up to 3, so ticks fall on 1,
    // 4, 7 and so on, always on whole shot numbers.
    x->setTickInterval(std::max(1.0, std::ceil((x1 - x0) / 10.0)));
    auto* y = new QValueAxis();
    // Minimum and maximum are those of all shots, so the scale can reach past the points when
    // older ones are no longer plotted.
    const double low = std::min(stats_.min, stats_.mean - sd);
    const double high = std::max(stats_.max, stats_.mean + sd);
    // At least 1 above and below, so that equal speeds still get a scale. From 168 to 172 the 15
    // percent are only 0.6, so the axis runs 167 to 173; a spread of 20 gets 3.
    const double pad = std::max((high - low) * 0.15, 1.0);
    y->setRange(low - pad, high + pad);
    y->setTitleText(Text(IDS_UNIT_METRES_PER_SECOND));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    Attach(chart, band, x, y);
    Attach(chart, mean, x, y);
    Attach(chart, speeds, x, y);
    // An empty series would still add an entry to the legend. Not handed to the chart, it has no
    // owner and must be deleted here.
    if (above->count() > 0)
        Attach(chart, above, x, y);
    else
        delete above;
}

// Counts all shown shots, not just the last ones that the table and the speed chart keep to.
void StatisticsWindow::DrawHistogram() {
    QChart* chart = Histogram();
    Clear(chart);
    chart->setTitle(Text(IDS_STAT_SHOTS));
    chart->legend()->hide();
    if (shown_.empty())
        return;
    // About the square root of the count in bins of equal width over the spread.
    const int bins =
        stats_.es > 0
            ? std::clamp(static_cast<int>(std::ceil(std::sqrt(shown_.size()))), 1, kMaxBins)
            : 1;
    // Ten shots have a square root of 3.16 and so get 4 bins; over a spread of 8 each is 2 wide.
    // Equal speeds fall into one bin, whose width of 1 only keeps the division below from being by
    // zero.
    const double width = stats_.es > 0 ? stats_.es / bins : 1.0;
    std::vector<int> counts(static_cast<std::size_t>(bins), 0);
    for (float v : shown_) {
        // The fastest shot lies on the upper edge of the last bin and would count as one past it.
        // With minimum 166, width 2 and 4 bins, 171.5 goes to bin 2, while 174 gives 4 and is
        // brought back to 3.
        const int bin =
            std::min(bins - 1, static_cast<int>((static_cast<double>(v) - stats_.min) / width));
        ++counts[static_cast<std::size_t>(bin)];
    }
    auto* set = new QBarSet(Text(IDS_STAT_SHOTS));
    QStringList categories;
    int most = 0;
    for (int b = 0; b < bins; ++b) {
        *set << counts[static_cast<std::size_t>(b)];
        most = std::max(most, counts[static_cast<std::size_t>(b)]);
        // Bins are labelled by their middle: 167.0, 169.0, 171.0 and 173.0 in that example. A
        // single bin of equal speeds is labelled with the speed itself.
        const double centre = stats_.es > 0 ? stats_.min + (b + 0.5) * width : stats_.min;
        categories << FromUtf8(FixedText(centre, 1));
    }
    auto* series = new QBarSeries();
    series->setBarWidth(0.95);
    series->append(set);
    auto* x = new QBarCategoryAxis();
    x->append(categories);
    x->setTitleText(Text(IDS_UNIT_METRES_PER_SECOND));
    // More than eight labels, which takes 65 shots, are turned upright to fit side by side.
    x->setLabelsAngle(categories.size() > 8 ? -90 : 0);
    auto* y = new QValueAxis();
    y->setRange(0, most);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTickCount(std::min(most, 5) + 1);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    Attach(chart, series, x, y);
}

// Closing the window hides it too, so the owner hears of both through this one signal.
void StatisticsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit hidden();
}

} // namespace tarvik
