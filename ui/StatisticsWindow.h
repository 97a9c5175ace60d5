#pragma once
// The statistics window: the figures of a string of shots, each shot's difference from the
// mean and energy, a chart of speed per shot with the mean and a band of one standard
// deviation either side, and a histogram beside it. It shows the speeds it is given and keeps
// nothing else of the history; the main window gives it the list's selection as it changes.
// The pellet weight and the energy limit are edited here and announced for storing. The figures
// are either of the threshold speeds or of the precise ones, over the shots that have one.
#include "history/ShotStatistics.h"

#include <QWidget>

#include <optional>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QTableWidget;

namespace tarvik {

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsWindow(QWidget* parent = nullptr);

    // The string in the order the list holds it, in m/s, and beside each shot its precise speed
    // where one was measured (a shorter list: none for the rest).
    void SetShots(std::vector<float> speeds, std::vector<std::optional<float>> precise = {});
    // Whether the figures, table and charts are of the precise speeds; announced when the user
    // changes it.
    void SetPreciseFigure(bool precise);
    bool PreciseFigure() const;
    // How many of the string have no precise speed, as shown; empty with the threshold figure or
    // when every shot has one.
    QString WithoutPreciseText() const;
    void SetPellet(std::optional<PelletWeight> pellet, std::optional<double> energyLimit);
    std::optional<PelletWeight> Pellet() const;
    std::optional<double> EnergyLimit() const; // joules

    const ShotStatistics& Statistics() const { return stats_; }
    // The figures as shown: label and value of each line.
    std::vector<std::pair<QString, QString>> FigureTexts() const;
    QChart* SpeedChart() const;
    QChart* Histogram() const;
    QTableWidget* ShotTable() const { return table_; }

    // At most this many of the last shots are drawn and listed; the figures take them all.
    static constexpr int kMaxShown = 2000;

signals:
    // The user changed the weight, its unit or the limit.
    void pelletChanged();
    // The user chose the other figure.
    void figureChanged();
    // The window was hidden or closed.
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Refresh();
    void ShowFigures();
    void ShowTable();
    void DrawSpeeds();
    void DrawHistogram();
    void OnPelletEdited();

    std::vector<float> speeds_;
    std::vector<std::optional<float>> precise_;
    // The speeds of the chosen figure and each one's number in the string, from 1.
    std::vector<float> shown_;
    std::vector<int> numbers_;
    ShotStatistics stats_;
    bool settingPellet_ = false;
    QGridLayout* figures_ = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> figureLabels_;
    QComboBox* figure_ = nullptr;
    QLabel* without_ = nullptr;
    QDoubleSpinBox* weight_ = nullptr;
    QComboBox* unit_ = nullptr;
    QDoubleSpinBox* limit_ = nullptr;
    QTableWidget* table_ = nullptr;
    QChartView* speedView_ = nullptr;
    QChartView* histogramView_ = nullptr;
};

} // namespace tarvik
