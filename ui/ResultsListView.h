#pragma once
// The results list 1013: a list view over a model of the entries, with extended selection,
// uniform rows, and the two notifications of the old list box. A selection change is announced
// on every press of the mouse or selecting key, also when the selection stays the same, and a
// double click follows its first click. Only the rows in view are formed as text, so a history
// of a million entries costs megabytes, not hundreds of them. Entries added during start-up
// are gathered and inserted in one step; an entry added later is scrolled into view. With the
// focus, the entry the keys move wears a dotted frame.
#include <QAbstractListModel>
#include <QListView>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The entries of the list. A result's entry is kept as its record, eight bytes, and its text
// formed again when it is shown; an entry given as text alone keeps its text.
class ResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Append without telling the views; Publish() tells them of everything appended.
    void Stage(std::string_view text);
    void StageResult(std::uint32_t time, float speed);
    void Publish();
    void Reserve(std::size_t more);
    std::string Text(int row) const;
    // Removes the rows, ascending and each once.
    void Remove(const std::vector<int>& rows);

private:
    struct Row {
        std::uint32_t time; // for a text entry: its index in texts_
        float speed;
    };
    std::vector<Row> rows_;
    std::vector<bool> isText_;
    std::vector<std::string> texts_;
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
    // A result's entry; its text is EntryText of the record.
    void AppendResult(std::uint32_t time, float speed);
    // Room for `more` entries beyond those there, so a large history is not grown step by step.
    void Reserve(std::size_t more);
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
