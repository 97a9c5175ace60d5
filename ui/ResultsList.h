#pragma once
// The results list 1013: a list view over a model of the entry texts, with extended selection,
// uniform rows, and the two notifications of the old list box. A selection change is announced
// on every press of the mouse or selecting key, also when the selection stays the same, and a
// double click follows its first click. The texts are kept packed in one buffer, so a history
// of a million entries costs tens of megabytes, not hundreds. Entries added during start-up
// are gathered and inserted in one step; an entry added later is scrolled into view. With the
// focus, the entry the keys move wears a dotted frame.
#include <QAbstractListModel>
#include <QListView>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The entries' texts (UTF-8) end to end in one buffer.
class ResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Appends texts without telling the views; Publish() tells them of everything appended.
    void Stage(std::string_view text);
    void Publish();
    std::string_view Text(int row) const;
    // Removes the rows, ascending and each once.
    void Remove(const std::vector<int>& rows);

private:
    std::string bytes_;
    std::vector<std::uint32_t> ends_; // end of each row's text in bytes_
    int published_ = 0;
};

class ResultsList : public QListView {
    Q_OBJECT
public:
    explicit ResultsList(QWidget* parent = nullptr);

    // While gathering, Append only collects; every reading call publishes what was gathered.
    void BeginGathering();
    void EndGathering();
    void Append(std::string_view text);
    int EntryCount();
    std::string EntryText(int index);
    std::vector<int> SelectedRows(); // ascending
    int FocusRow();                  // -1 when there is none
    // Removes the entries at `rows` (ascending); nothing stays selected.
    void RemoveRows(const std::vector<int>& rows);
    // Selects exactly `rows` and makes the last of them the focus entry, shown.
    void SelectRows(const std::vector<int>& rows);
    ResultsModel* Model() const { return model_; }

signals:
    void selChange();
    void dblClk();
    // The Delete key on the list.
    void deleteRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Flush();
    void OnSelectionChanged();
    bool OnEntry(const QPoint& pos) const;

    ResultsModel* model_ = nullptr;
    bool inUserInput_ = false;
    bool changedDuringInput_ = false;
    bool gathering_ = false;
};

} // namespace tarvik
