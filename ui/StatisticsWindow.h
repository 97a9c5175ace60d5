#pragma once
// The statistics window: the figures of a string of shots, each shot's difference from the
// mean and energy, a chart of speed per shot with the mean and a band of one standard
// deviation either side, and a histogram beside it. It shows the speeds it is given and keeps
// nothing else of the history; the main window gives it the list's selection as it changes.
// The pellet weight and the energy limit are edited here and announced for storing.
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

    // The string in the order the list holds it, in m/s.
    void SetShots(std::vector<float> speeds);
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
    ShotStatistics stats_;
    bool settingPellet_ = false;
    QGridLayout* figures_ = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> figureLabels_;
    QDoubleSpinBox* weight_ = nullptr;
    QComboBox* unit_ = nullptr;
    QDoubleSpinBox* limit_ = nullptr;
    QTableWidget* table_ = nullptr;
    QChartView* speedView_ = nullptr;
    QChartView* histogramView_ = nullptr;
};

} // namespace tarvik
