#pragma once
// The results list 1013: extended selection, uniform rows, and the two notifications of the
// old list box. A selection change is announced on every press of the mouse or selecting
// key, also when the selection stays the same, and a double click follows its first click.
// Entries added during start-up are gathered and inserted in one step.
#include <QListWidget>
#include <QStringList>

namespace tarvik {

class ResultsList : public QListWidget {
    Q_OBJECT
public:
    explicit ResultsList(QWidget* parent = nullptr);

    // While gathering, Append only collects; every reading call inserts what was gathered.
    void BeginGathering();
    void EndGathering();
    void Append(const QString& text);
    int EntryCount();
    QString EntryText(int index);
    std::vector<int> SelectedRows(); // ascending
    int FocusRow();                  // -1 when there is none

signals:
    void selChange();
    void dblClk();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Flush();
    void OnSelectionChanged();

    bool gathering_ = false;
    bool inUserInput_ = false;
    bool changedDuringInput_ = false;
    QStringList pending_;
};

} // namespace tarvik
