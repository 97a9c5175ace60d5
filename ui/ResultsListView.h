#pragma once
// The results list 1013: a view of its own over a model of the entries, with extended
// selection, uniform rows, and the two notifications of the old list box. A selection change is
// announced on every press of the mouse or selecting key, also when the selection stays the
// same, and a double click follows its first click. Entries added during start-up are gathered
// and inserted in one step; an entry added later is scrolled into view. With the focus, the
// entry the keys move wears a dotted frame.
//
// Why not QListView: even with uniform item sizes it lays out every row (a position and a
// model index for each, 8 bytes a row kept) whenever rows come or go, and its scrolling to an
// entry copies every position again, which was nearly half of the start over ten million
// entries and a relayout of all of them for each shot added. Here row i lies at i times the
// one row height, so only the rows in view are ever formed, drawn or asked for.
#include <QAbstractItemView>
#include <QAbstractListModel>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

struct ResultRecord;

// The entries of the list. The entries at the front are read from the records the list follows
// (the history's, Follow), so the window keeps no copy of them; an entry that is not the next
// of those records, and every entry after it, is kept here, a result as its eight bytes and a
// text entry as its text. A result's text is formed again whenever it is shown.
class ResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The records the front entries are read from; they must outlive the model or be followed
    // no longer (nullptr), which keeps a copy of the entries read from them. Whoever changes
    // them tells the list after the change: an entry appended there is appended here, one
    // removed there is removed here.
    void Follow(const std::vector<ResultRecord>* records);
    // Append without telling the views; Publish() tells them of everything appended.
    void Stage(std::string_view text);
    void StageResult(std::uint32_t time, float speed);
    // The followed records `first` to `first + count - 1` as the next entries; false (nothing
    // staged) unless they are the next ones to read and no entry is kept here.
    bool StageFollowed(std::size_t first, std::size_t count);
    void Publish();
    void Reserve(std::size_t more);
    std::string Text(int row) const;
    // Removes the rows, ascending and each once.
    void Remove(const std::vector<int>& rows);
    // How many entries are read from the followed records, not kept here.
    std::size_t FollowedCount() const { return followed_; }

private:
    struct Row {
        std::uint32_t time; // for a text entry: its index in texts_
        float speed;
    };
    std::size_t Size() const { return followed_ + rows_.size(); }
    // The followed entries kept here from now on, before `rows_`, but for those at `gone`.
    void KeepFollowed(const std::vector<int>& gone);

    const std::vector<ResultRecord>* records_ = nullptr;
    std::size_t followed_ = 0; // entries 0 to followed_ - 1 are records_'s
    std::vector<Row> rows_;    // the entries after them
    std::vector<bool> isText_;
    std::vector<std::string> texts_;
    int published_ = 0;
};

class ResultsList : public QAbstractItemView {
    Q_OBJECT
public:
    explicit ResultsList(QWidget* parent = nullptr);

    // While gathering, Append only collects; every reading call publishes what was gathered.
    void BeginGathering();
    void EndGathering();
    void Append(std::string_view text);
    // A result's entry; its text is EntryText of the record.
    void AppendResult(std::uint32_t time, float speed);
    // The followed records `first` to `first + count - 1` appended at once (StageFollowed).
    bool AppendFollowed(std::size_t first, std::size_t count);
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
    // The height of every entry; all entries are as high and as wide as the last one.
    int RowHeight() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

signals:
    void selChange();
    void dblClk();
    // The Delete key on the list.
    void deleteRequested();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Flush();
    void OnSelectionChanged();
    bool OnEntry(const QPoint& pos) const;
    // The size of the last entry, which every entry takes; empty without entries.
    QSize ItemSize() const;
    // The entry at `y` of the viewport, -1 below the last and above the first.
    int RowAt(int y) const;
    // How many whole entries the viewport shows, at least 1.
    int RowsInView() const;

    ResultsModel* model_ = nullptr;
    mutable QSize itemSize_; // ItemSize's, formed again after every change of the entries
    bool inUserInput_ = false;
    bool changedDuringInput_ = false;
    bool gathering_ = false;
};

} // namespace tarvik
