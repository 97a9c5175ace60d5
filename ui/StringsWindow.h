#pragma once
// The strings window: the shot log's strings with their figures (shots, mean, SD, ES, dates) in
// the figure chosen, the one selected edited (name, gun, pellet and weight, notes), two or more
// selected compared side by side in a table and a chart of mean ± SD, and the chosen strings
// exported or one shown in the statistics window. It draws what the strings model holds and
// follows its notices; every change goes out as a request for the main window's commands.
#include "log/ShotLog.h"
#include "models/Publisher.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tarvik {

class ShotStrings;

class StringsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StringsWindow(ShotStrings& model, QWidget* parent = nullptr);

    // The strings selected in the list, in the list's order.
    std::vector<std::int64_t> SelectedStrings() const;
    void SelectStrings(const std::vector<std::int64_t>& ids);
    bool PreciseFigure() const;
    void SetPreciseFigure(bool precise);
    // Feet per second instead of metres per second, in the figures and the export.
    bool FeetPerSecond() const;
    // The export's layout: Garmin Xero's ShotView (one file a string) or our history CSV.
    bool TarvikLayout() const;

    QTableWidget* List() const { return list_; }
    QTableWidget* Comparison() const { return comparison_; }
    QChart* Chart() const;
    // The model's problem as shown; empty when the strings were read.
    QString ProblemText() const;
    // The fields of the one string selected, as edited.
    LogString EditedString() const;
    QLineEdit* NameField() const { return name_; }

    // The list's columns.
    enum Column { Name, Source, Shots, Mean, Sd, PopulationSd, Es, Dates, ColumnCount };

signals:
    void newStringRequested();
    void editRequested(const tarvik::LogString& string);
    void statisticsRequested(qint64 id);
    void exportRequested();
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Fill();
    void OnSelection();
    void ShowDetails();
    void ShowComparison();
    void DrawChart(const std::vector<const StringSummary*>& chosen);
    const ShotStatistics& FigureOf(const StringSummary& s) const;
    QString Speed(double metresPerSecond) const;
    std::vector<const StringSummary*> Chosen() const;

    ShotStrings& model_;
    Subscription notices_;
    bool filling_ = false;
    QComboBox* figure_ = nullptr;
    QComboBox* units_ = nullptr;
    QComboBox* layout_ = nullptr;
    QTableWidget* list_ = nullptr;
    QGroupBox* details_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* gun_ = nullptr;
    QLineEdit* pellet_ = nullptr;
    QDoubleSpinBox* weight_ = nullptr;
    QComboBox* weightUnit_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* statistics_ = nullptr;
    QPushButton* export_ = nullptr;
    QLabel* compareHint_ = nullptr;
    QTableWidget* comparison_ = nullptr;
    QChartView* chartView_ = nullptr;
    QLabel* problem_ = nullptr;
};

} // namespace tarvik
