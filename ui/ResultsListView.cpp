/*
 * Lists entries by the million without storing a layout for them. The model numbers its rows in
 * two parts: first the followed records, read in place from a vector owned elsewhere, then the
 * entries kept in rows_. Staged entries stay unknown to the view until Publish(), which the
 * reading calls reach through Flush(). The view works out positions from one common entry size and
 * the vertical bar's value, which counts entries and not pixels. Interfaces for screen readers are
 * made per row on request and dropped when the rows change.
 */
#include "ui/ResultsListView.h"

#include "history/ResultRecord.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCursor>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <unordered_map>

namespace tarvik {
namespace {

// An int for Qt's coordinates; far rows of a huge list lie beyond what the viewport can show.
int Clamped(std::int64_t value) {
    // Halving the int range leaves room for sums such as top plus height. Row 200,000,000 at 20
    // pixels would lie at 4,000,000,000, beyond an int, and comes out as 1,073,741,823.
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN / 2, INT_MAX / 2));
}

} // namespace

int ResultsModel::rowCount(const QModelIndex& parent) const {
    // Counts published entries only: views must not see a staged row before it has been announced
    // to them. Entries have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : published_;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= published_)
        return {};
    return QString::fromStdString(Text(index.row()));
}

// Before the source changes, the entries read from the old records are copied into rows_, so the
// rows on show keep their number and text. The old vector must therefore still exist, with its
// entries, when this is called. Only the pointer is held, so the new vector has to outlive its use
// here.
void ResultsModel::Follow(const std::vector<ResultRecord>* records) {
    if (records == records_)
        return;
    if (followed_ > 0)
        KeepFollowed({});
    records_ = records;
}

// Moves the followed entries, except the positions in `gone`, to the front of rows_ and follows
// none from then on. `gone` must be ascending with each position once, because a single cursor
// walks along it. With 4 followed and `gone` holding 1, records 0, 2 and 3 become the first three
// of rows_, and the entries already there come after them. No view is told; that is left to the
// caller.
void ResultsModel::KeepFollowed(const std::vector<int>& gone) {
    std::vector<Row> kept;
    std::vector<bool> keptIsText;
    kept.reserve(followed_ + rows_.size());
    keptIsText.reserve(kept.capacity());
    std::size_t next = 0;
    for (std::size_t row = 0; row < followed_; ++row) {
        if (next < gone.size() && static_cast<std::size_t>(gone[next]) == row) {
            ++next;
            continue;
        }
        const ResultRecord& record = (*records_)[row];
        kept.push_back(Row{record.time, record.speed});
        keptIsText.push_back(false);
    }
    // The text entries can move freely: they refer to texts_ by index, and texts_ is not touched
    // here.
    kept.insert(kept.end(), rows_.begin(), rows_.end());
    keptIsText.insert(keptIsText.end(), isText_.begin(), isText_.end());
    rows_ = std::move(kept);
    isText_ = std::move(keptIsText);
    followed_ = 0;
}

// A text entry uses the time field of its Row as an index into texts_. Only the flag in isText_
// tells it from a result, so rows_ and isText_ must stay equally long and in the same order.
void ResultsModel::Stage(std::string_view text) {
    rows_.push_back(Row{static_cast<std::uint32_t>(texts_.size()), 0});
    isText_.push_back(true);
    texts_.emplace_back(text);
}

// With 5 entries followed out of 6 records, a result equal to record 5 only raises the count to 6
// and takes no memory of its own. A different one goes into rows_.
void ResultsModel::StageResult(std::uint32_t time, float speed) {
    // The next of the followed records (its speed to the bit: 0 and -0 are two entries) is read
    // from there; once an entry is kept here, the ones after it are too, in their order.
    if (rows_.empty() && records_ && followed_ < records_->size()) {
        const ResultRecord& next = (*records_)[followed_];
        if (next.time == time &&
            std::bit_cast<std::uint32_t>(next.speed) == std::bit_cast<std::uint32_t>(speed)) {
            ++followed_;
            return;
        }
    }
    rows_.push_back(Row{time, speed});
    isText_.push_back(false);
}

// Takes a run of records as a whole or not at all. It has to start exactly where the followed
// entries end and come before any entry kept in rows_, or the row numbers would no longer match
// the records. The last test subtracts so that a huge count cannot wrap round: from 10 in 12
// records, a count of 3 exceeds the 2 left and is refused.
bool ResultsModel::StageFollowed(std::size_t first, std::size_t count) {
    if (!records_ || !rows_.empty() || first != followed_ || first > records_->size() ||
        count > records_->size() - first)
        return false;
    followed_ += count;
    return true;
}

// One insertion covers everything staged since the last call: with 3 published and 5 staged in
// all, rows 3 to 4 are announced. The count changes between the begin and end calls, as Qt's
// models require, and when nothing is new no signal goes out.
void ResultsModel::Publish() {
    const int staged = static_cast<int>(Size());
    if (staged == published_)
        return;
    beginInsertRows(QModelIndex(), published_, staged - 1);
    published_ = staged;
    endInsertRows();
}

void ResultsModel::Reserve(std::size_t more) {
    // Only what is kept here grows; the followed records are their owner's. Growing by at least
    // doubling: a shot at a time must not copy the whole list each time.
    if (records_ && rows_.empty())
        return;
    if (rows_.capacity() - rows_.size() >= more)
        return;
    // With 100 entries in room for 100 and one more asked for, the larger of 101 and 200 is taken,
    // so the next 99 single additions find room without copying.
    const std::size_t room = std::max(rows_.size() + more, 2 * rows_.capacity());
    rows_.reserve(room);
    isText_.reserve(room);
}

// Rows below followed_ are read from the records, later ones from rows_ after subtracting
// followed_: with 100 followed, row 103 is rows_[3]. A row outside the list gives an empty text.
std::string ResultsModel::Text(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= Size())
        return {};
    const auto at = static_cast<std::size_t>(row);
    // The owner may already have shortened its records while followed_ still counts the former
    // ones. Until Remove() catches up, the rows past the end read as empty.
    if (at < followed_)
        return at < records_->size() ? tarvik::EntryText((*records_)[at]) : std::string();
    const Row& r = rows_[at - followed_];
    if (isText_[at - followed_])
        return texts_[r.time];
    return tarvik::EntryText(ResultRecord{r.time, r.speed});
}

// `rows` are the numbers from before the removal, ascending and each once; the split below and the
// cursor in the loop both depend on that order. Staged entries are published first so that those
// numbers cover them too.
void ResultsModel::Remove(const std::vector<int>& rows) {
    Publish();
    if (rows.empty())
        return;
    const std::size_t before = followed_;
    // Splits the sorted rows where the followed entries end: with 10 followed and rows 3, 8 and 12
    // to remove, two belong to the records and one to rows_.
    const auto ofFollowed = static_cast<std::size_t>(
        std::lower_bound(rows.begin(), rows.end(), static_cast<int>(before)) - rows.begin());
    std::size_t keptFollowed = 0; // the followed entries now at the front of rows_
    if (ofFollowed > 0) {
        // The owner of the records removes first and tells after, so its records are fewer now
        // than the entries read from them. When they are not, the entries were taken from the
        // list alone (the records still hold them): the rest are kept here from now on.
        if (records_->size() < before) {
            // The records have closed up by now, so a smaller count is enough: 10 less 2 leaves
            // rows 0 to 7 reading the 8 remaining records. This holds only if the owner removed
            // the same entries.
            followed_ -= ofFollowed;
        } else {
            KeepFollowed(std::vector<int>(rows.begin(), rows.begin() + ofFollowed));
            keptFollowed = before - ofFollowed;
        }
    }
    std::vector<Row> kept;
    std::vector<bool> keptIsText;
    std::vector<std::string> keptTexts;
    kept.reserve(rows_.size());
    keptIsText.reserve(rows_.size());
    std::size_t next = ofFollowed;
    // In the example above, had the records kept their entries, rows_ would now begin with 8
    // former followed ones. Then rows_[10] was row 10 + (10 - 8) = 12 and is dropped. Had the
    // records shrunk, row 12 would be rows_[2].
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // An entry of our own was numbered `before` and up before the removal.
        if (row >= keptFollowed && next < rows.size() &&
            static_cast<std::size_t>(rows[next]) == before + (row - keptFollowed)) {
            ++next;
            continue;
        }
        Row r = rows_[row];
        if (isText_[row]) {
            // Remaining texts move to a fresh vector and are numbered anew, which lets go of the
            // removed ones. Of three texts with the second removed, the third changes from index 2
            // to 1.
            keptTexts.push_back(std::move(texts_[r.time]));
            r.time = static_cast<std::uint32_t>(keptTexts.size() - 1);
        }
        kept.push_back(r);
        keptIsText.push_back(isText_[row]);
    }
    // A reset covers any pattern of removed rows with one signal. The view's selection and current
    // entry go with it, and ResultsList::reset() measures and sets the scroll bars again.
    beginResetModel();
    rows_ = std::move(kept);
    isText_ = std::move(keptIsText);
    texts_ = std::move(keptTexts);
    published_ = static_cast<int>(Size());
    endResetModel();
}

namespace {

// What a screen reader finds in the list: a list of entries, each with its text, selected or
// not, the keys' entry focused, as Qt gives its own list views; read from the view when asked,
// so that ten million entries cost nothing until one is asked for.
class EntryAccessible final : public QAccessibleInterface {
public:
    EntryAccessible(ResultsList* list, int row) : list_(list), row_(row) {}

    // An interface can outlive both its list and its row. The QPointer turns null when the list is
    // destroyed, and the row is checked against the present count.
    bool isValid() const override { return list_ && row_ < list_->Model()->rowCount(); }
    // An entry has no QObject behind it; that is why it is registered and looked up by an id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return {};
        return list_->Model()->data(Index(), Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = list_->visualRect(Index());
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid())
            return st;
        const QModelIndex index = Index();
        if (!list_->viewport()->rect().intersects(list_->visualRect(index)))
            st.invisible = true;
        if (list_->selectionModel()->isSelected(index))
            st.selected = true;
        if (list_->selectionModel()->currentIndex() == index)
            st.focused = true;
        st.selectable = true;
        st.focusable = true;
        st.extSelectable = list_->selectionMode() == QAbstractItemView::ExtendedSelection;
        return st;
    }
    int Row() const { return row_; }

private:
    // Needs a living list, so the methods that use it ask isValid() first.
    QModelIndex Index() const { return list_->Model()->index(row_); }

    QPointer<ResultsList> list_;
    int row_;
};

// Presents the list to screen readers as a table of one column, with the row number as the child
// number. Each interface handed out is kept by id in entries_, so asking twice for a row gives the
// same object. modelChange() and the destructor let them all go.
class ListAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListAccessible(ResultsList* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~ListAccessible() override { Forget(); }

    // With two base classes the table part has its own address within the object, so the cast must
    // be made before the pointer becomes a void pointer.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    int childCount() const override { return rowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= rowCount())
            return nullptr;
        if (const auto it = entries_.find(index); it != entries_.end())
            return QAccessible::accessibleInterface(it->second);
        auto* entry = new EntryAccessible(List(), index);
        // Registering hands the object over to Qt's accessibility cache. It is freed by id in
        // Forget(), not deleted directly.
        entries_[index] = QAccessible::registerAccessibleInterface(entry);
        return entry;
    }
    // An interface of another kind, a null one, or one whose row has since gone gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* entry = dynamic_cast<const EntryAccessible*>(child);
        return entry && entry->isValid() ? entry->Row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Screen readers ask in screen coordinates, while indexAt() expects those of the viewport.
        const QPoint at = List()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = List()->indexAt(at);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* cellAt(int row, int column) const override {
        return column == 0 ? child(row) : nullptr;
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return List()->Model()->rowCount(); }
    int selectedCellCount() const override { return selectedRowCount(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override {
        int count = 0;
        for (const QItemSelectionRange& range : List()->selectionModel()->selection())
            count += range.height();
        return count;
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (int row : selectedRows())
            cells.push_back(child(row));
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> rows;
        // SelectedRows() publishes staged entries first, so this question can itself make the list
        // longer. Its rows come ascending and each once.
        for (int row : List()->SelectedRows())
            rows.push_back(row);
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        return List()->selectionModel()->isSelected(List()->Model()->index(row));
    }
    bool selectRow(int row) override { return Select(row, QItemSelectionModel::Select); }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override { return Select(row, QItemSelectionModel::Deselect); }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { Forget(); }

private:
    ResultsList* List() const { return static_cast<ResultsList*>(widget()); }
    // Adds one row to the selection or takes it out; `how` carries no clearing flag, so the other
    // rows stay as they are. The model returns an invalid index for a row outside the list, which
    // is refused.
    bool Select(int row, QItemSelectionModel::SelectionFlag how) {
        const QModelIndex index = List()->Model()->index(row);
        if (!index.isValid())
            return false;
        List()->selectionModel()->select(index, how);
        return true;
    }
    // The entries' interfaces are numbered by row: after a change of the rows they are made
    // again when asked for.
    void Forget() {
        for (const auto& [row, id] : entries_)
            QAccessible::deleteAccessibleInterface(id);
        entries_.clear();
    }

    mutable std::unordered_map<int, QAccessible::Id> entries_;
};

// Qt tries an object's class name and then those of its base classes, so a class derived from
// ResultsList is served as well. A null result leaves the object to other factories.
QAccessibleInterface* ListAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(ResultsList::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new ListAccessible(static_cast<ResultsList*>(object));
    return nullptr;
}

} // namespace

ResultsList::ResultsList(QWidget* parent)
    : QAbstractItemView(parent), model_(new ResultsModel(this)) {
    // The initialiser of a static runs once, so the factory is installed with the first list and
    // not again for later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(&ListAccessibleFactory);
        return true;
    }();
    (void)accessible;
    // Setting the model creates the selection model that the connection below uses, so this has to
    // come first. Another model set later would bring a new selection model without that
    // connection.
    setModel(model_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ResultsList::OnSelectionChanged);
}

// The size is measured on first need and kept until an insertion, a reset or a change of font or
// style makes it invalid. An empty list has no size, which RowHeight() reports as 0; callers must
// check for that before dividing.
QSize ResultsList::ItemSize() const {
    if (!itemSize_.isValid()) {
        const int rows = model_->rowCount();
        if (rows == 0)
            return {};
        // As a list view with uniform item sizes measures: the last entry, likely the widest.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        itemSize_ = itemDelegate()->sizeHint(option, model_->index(rows - 1));
        itemSize_.setHeight(std::max(1, itemSize_.height()));
    }
    return itemSize_;
}

int ResultsList::RowHeight() const {
    const QSize size = ItemSize();
    return size.isValid() ? size.height() : 0;
}

// Counts whole entries only: 110 pixels at 20 each give 5. The result is at least 1, so paging and
// scrolling still work in a very low window or an empty list.
int ResultsList::RowsInView() const {
    const int height = RowHeight();
    return height > 0 ? std::max(1, viewport()->height() / height) : 1;
}

// Adds the scrolled distance to y and divides by the entry height. With entries of 20 pixels and
// the bar at 1000, y 45 becomes 20,045, which is row 1002. The product is taken in 64 bits because
// a long list exceeds an int in pixels.
int ResultsList::RowAt(int y) const {
    const int height = RowHeight();
    if (height <= 0)
        return -1;
    const std::int64_t at = static_cast<std::int64_t>(y) +
                            static_cast<std::int64_t>(verticalScrollBar()->value()) * height;
    // The sign is tested before dividing, because integer division rounds towards zero and would
    // put a point just above the first entry on row 0.
    if (at < 0 || at / height >= model_->rowCount())
        return -1;
    return static_cast<int>(at / height);
}

// Measuring in ItemSize() and drawing in paintEvent() both start from this option, so entries are
// drawn with the settings they were measured with.
void ResultsList::initViewItemOption(QStyleOptionViewItem* option) const {
    QAbstractItemView::initViewItemOption(option);
    // What a list view in list mode sets beside the item views' own.
    if (!iconSize().isValid()) {
        const int extent = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
        option->decorationSize = QSize(extent, extent);
    }
    option->decorationPosition = QStyleOptionViewItem::Left;
}

// The rectangle may lie outside the viewport, and scrollTo() relies on that to tell which way to
// go. With the bar at 1000 and entries of 20 pixels, row 1002 has its top at 40 and row 999 at
// -20. An index that is invalid, foreign or past the last row gives an empty rectangle.
QRect ResultsList::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model_ || index.row() >= model_->rowCount())
        return {};
    const QSize size = ItemSize();
    // Every entry is as wide as the list, or as the entries when they are wider.
    const std::int64_t top =
        static_cast<std::int64_t>(index.row() - verticalScrollBar()->value()) * size.height();
    return QRect(-horizontalOffset(), Clamped(top), std::max(size.width(), viewport()->width()),
                 size.height());
}

QModelIndex ResultsList::indexAt(const QPoint& point) const {
    const int row = RowAt(point.y());
    if (row < 0)
        return {};
    const QModelIndex index = model_->index(row);
    return visualRect(index).contains(point) ? index : QModelIndex();
}

int ResultsList::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int ResultsList::verticalOffset() const {
    // The vertical bar counts entries, as a list view's does.
    return Clamped(static_cast<std::int64_t>(verticalScrollBar()->value()) * RowHeight());
}

// An entry wholly in view is only repainted. Otherwise the list moves as little as it can: an
// entry above comes to the top, one below to the bottom. One that is merely wider than the
// viewport fails contains() but neither vertical test, and nothing moves.
void ResultsList::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    if (hint == EnsureVisible) {
        if (rect.top() < area.top())
            hint = PositionAtTop;
        else if (rect.bottom() > area.bottom())
            hint = PositionAtBottom;
        else
            return;
    }
    const int row = index.row();
    // With 5 entries in view, row 50 at the bottom sets the bar to 50 - 5 + 1 = 46, and in the
    // centre to 50 - 2 = 48. Near the start the count is cut to the entries there are: for row 2
    // it is 3, which gives 0 and not a negative value.
    const int inView = std::min(RowsInView(), row + 1);
    switch (hint) {
    case PositionAtTop:
        verticalScrollBar()->setValue(row);
        break;
    case PositionAtBottom:
        verticalScrollBar()->setValue(row - inView + 1);
        break;
    case PositionAtCenter:
        verticalScrollBar()->setValue(row - inView / 2);
        break;
    case EnsureVisible:
        break;
    }
}

// Only answers where a key would lead; the base class moves the current entry and selects. Targets
// are held within the list: with 10 entries in view a page is 9, so Page Up from row 3 stops at 0.
// Without a current entry any move leads to the first, and in an empty list to none.
QModelIndex ResultsList::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = model_->rowCount();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return rows > 0 ? model_->index(0) : QModelIndex();
    const int row = current.row();
    // A page moves by one entry less than the viewport shows, as a list view's does.
    const int page = std::max(1, RowsInView() - 1);
    switch (action) {
    case MoveUp:
    case MovePrevious:
        return model_->index(std::max(0, row - 1));
    case MoveDown:
    case MoveNext:
        return model_->index(std::min(rows - 1, row + 1));
    case MovePageUp:
        return model_->index(std::max(0, row - page));
    case MovePageDown:
        return model_->index(std::min(rows - 1, row + page));
    case MoveHome:
        return model_->index(0);
    case MoveEnd:
        return model_->index(rows - 1);
    case MoveLeft:
    case MoveRight:
        break;
    }
    return current;
}

// Turns a viewport rectangle into at most one range of rows. When no entry is found the empty
// selection is still passed on, so that a clearing command clears what was selected.
void ResultsList::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const int rows = model_->rowCount();
    const int height = RowHeight();
    QItemSelection selection;
    // Rows as a list view finds them for a selection: a point below the last entry finds the
    // last, one above the first finds none.
    const auto rowOf = [&](int y) -> int {
        // With entries of 20 pixels and the bar at 10, y 35 becomes 235, which is row 11. In a
        // list of 12 entries, y 500 would be row 35 and is cut to 11.
        const std::int64_t at = static_cast<std::int64_t>(y) + verticalOffset();
        if (at < 0 || height <= 0)
            return -1;
        return static_cast<int>(std::min<std::int64_t>(rows - 1, at / height));
    };
    if (rows > 0) {
        int first = -1, last = -1;
        if (rect.width() == 1 && rect.height() == 1) {
            first = last = rowOf(rect.top());
        } else if (state() == DragSelectingState) {
            // Every entry the dragged rectangle touches.
            const QRect band = rect.normalized();
            // A drag upwards gives a rectangle whose bottom lies above its top, hence the
            // normalising. The upper edge is then lowered to the list's first pixel if it lies
            // above it, so the band selects from the first entry on. A band wholly above the list
            // selects nothing.
            last = rowOf(band.bottom());
            first = last < 0 ? -1 : std::max(0, rowOf(std::max(band.top(), -verticalOffset())));
        } else {
            // From the entry at one corner to the entry at the other (the keys, a shift click).
            const int from = rowOf(rect.top()), to = rowOf(rect.bottom());
            if (from >= 0 && to >= 0) {
                // Selecting upwards gives the corners in reverse: from row 7 to row 3 becomes the
                // range 3 to 7.
                first = std::min(from, to);
                last = std::max(from, to);
            }
        }
        if (first >= 0 && last >= first)
            selection.select(model_->index(first), model_->index(last));
    }
    selectionModel()->select(selection, command);
}

QRegion ResultsList::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const QRect area = viewport()->rect();
    const int height = RowHeight();
    const std::int64_t offset = static_cast<std::int64_t>(verticalScrollBar()->value()) * height;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent().isValid())
            continue;
        // Within a row of the viewport: a range of a million entries is one rectangle.
        const std::int64_t top = static_cast<std::int64_t>(range.top()) * height - offset;
        // Take entries of 20 pixels, a viewport 100 high, the bar at 1000 and rows 0 to 999,999
        // selected. The range runs from -20,000 to 19,980,000 and is cut to -20 and 120. The
        // corner then lies at 119, because QRect's corner points are part of the rectangle.
        const std::int64_t bottom = static_cast<std::int64_t>(range.bottom() + 1) * height - offset;
        const QRect rect(
            QPoint(-horizontalOffset(), Clamped(std::max<std::int64_t>(top, -height))),
            QPoint(std::max(ItemSize().width(), area.width()) - 1 - horizontalOffset(),
                   Clamped(std::min<std::int64_t>(bottom, area.height() + height)) - 1));
        if (area.intersects(rect))
            region += rect;
    }
    return region;
}

void ResultsList::updateGeometries() {
    const int rows = model_->rowCount();
    const QSize size = ItemSize();
    if (geometry().isEmpty() || rows <= 0 || !size.isValid()) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    } else {
        const int width = viewport()->width();
        horizontalScrollBar()->setSingleStep(size.width());
        horizontalScrollBar()->setPageStep(width);
        horizontalScrollBar()->setRange(0, std::max(0, size.width() - width));
        // The bar counts entries: its last value shows the last whole page.
        const int inView = viewport()->height() / size.height();
        // With 100 entries of 20 pixels in a viewport of 110, 5 fit whole and the bar runs from 0
        // to 95. When all of them fit, the page is one more than the entries, so the range closes
        // to 0.
        const bool fits = static_cast<std::int64_t>(rows) * size.height() <= viewport()->height();
        const int page = fits ? rows + 1 : inView;
        verticalScrollBar()->setSingleStep(1);
        verticalScrollBar()->setPageStep(page);
        verticalScrollBar()->setRange(0, std::max(0, rows - page));
    }
    QAbstractItemView::updateGeometries();
}

// The bar going from 10 to 13 gives a dy of -3, passed on as -60 with entries of 20 pixels.
void ResultsList::scrollContentsBy(int dx, int dy) {
    // dy comes in entries, the bar's unit; the viewport moves by pixels.
    QAbstractItemView::scrollContentsBy(
        dx, Clamped(static_cast<std::int64_t>(dy) * std::max(1, RowHeight())));
}

void ResultsList::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    // ItemSize() measures the last entry, which is now another one, so the old size is dropped
    // before the scroll bars are worked out from it.
    itemSize_ = QSize();
    updateGeometries();
    viewport()->update();
}

void ResultsList::reset() {
    QAbstractItemView::reset();
    itemSize_ = QSize();
    updateGeometries();
    viewport()->update();
}

void ResultsList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The size must be dropped first, since updateGeometries() measures again with the new
        // font or style.
        itemSize_ = QSize();
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}

void ResultsList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Tells screen readers only while the list has the keyboard focus, so a current entry set by
    // the program in the background is not read out. The row serves as child number, as
    // ListAccessible::child() expects.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void ResultsList::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    if (QAccessible::isActive()) {
        // The first entry of each change, as Qt's list views tell it; a range is not spread
        // into its entries.
        if (!selected.isEmpty()) {
            QAccessibleEvent event(this, QAccessible::SelectionAdd);
            event.setChild(selected.first().top());
            QAccessible::updateAccessibility(&event);
        }
        if (!deselected.isEmpty()) {
            QAccessibleEvent event(this, QAccessible::SelectionRemove);
            event.setChild(deselected.first().top());
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

void ResultsList::BeginGathering() {
    gathering_ = true;
}

void ResultsList::EndGathering() {
    gathering_ = false;
    Flush();
}

// The entry is staged in either case; gathering only puts off telling the view. Entries therefore
// keep the order of the calls, also when gathering starts or ends between them.
void ResultsList::Append(std::string_view text) {
    model_->Stage(text);
    if (gathering_)
        return;
    model_->Publish();
    // A result just added is the one the user looks for.
    scrollTo(model_->index(model_->rowCount() - 1));
}

void ResultsList::AppendResult(std::uint32_t time, float speed) {
    model_->StageResult(time, speed);
    if (gathering_)
        return;
    model_->Publish();
    scrollTo(model_->index(model_->rowCount() - 1));
}

// On false nothing was taken and the caller has to add the entries another way. A count of 0 on an
// empty list succeeds: the index is then invalid and scrollTo() leaves the bar alone.
bool ResultsList::AppendFollowed(std::size_t first, std::size_t count) {
    if (!model_->StageFollowed(first, count))
        return false;
    if (!gathering_) {
        model_->Publish();
        scrollTo(model_->index(model_->rowCount() - 1));
    }
    return true;
}

void ResultsList::Reserve(std::size_t more) {
    model_->Reserve(more);
}

// The calls that take or return row numbers begin with this, so their numbers include entries
// still being gathered. Painting and the cursor keys' own moves work on the published entries
// alone.
void ResultsList::Flush() {
    model_->Publish();
}

int ResultsList::EntryCount() {
    Flush();
    return model_->rowCount();
}

std::string ResultsList::EntryText(int index) {
    Flush();
    return model_->Text(index);
}

std::vector<int> ResultsList::SelectedRows() {
    Flush();
    // By ranges: a selection of the whole history is a single range, not a million indexes.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    // Should two ranges share a row, sorting has put the copies side by side, where unique finds
    // them. RemoveRows() needs each row once.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int ResultsList::FocusRow() {
    Flush();
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

// For entries read from followed records, the owner should remove them from its records first:
// Remove() compares the sizes to see whether that has happened.
void ResultsList::RemoveRows(const std::vector<int>& rows) {
    Flush();
    model_->Remove(rows);
}

void ResultsList::SelectRows(const std::vector<int>& rows) {
    Flush();
    QItemSelection selection;
    // Runs of neighbouring rows as one range each.
    for (std::size_t i = 0; i < rows.size();) {
        // Rows 2, 3, 4 and 9 become the ranges 2 to 4 and 9 to 9. Runs are found only where the
        // rows are ascending.
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(model_->index(rows[i]), model_->index(rows[j]));
        i = j + 1;
    }
    // The current entry moves first and without touching the selection; the whole selection is
    // then replaced in one step, so a change is announced once. Empty `rows` clear the selection
    // and leave the current entry where it was.
    if (!rows.empty())
        selectionModel()->setCurrentIndex(model_->index(rows.back()),
                                          QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty())
        scrollTo(model_->index(rows.back()));
}

bool ResultsList::OnEntry(const QPoint& pos) const {
    return indexAt(pos).isValid();
}

void ResultsList::OnSelectionChanged() {
    // User input announces itself once when it is done; other changes announce here.
    if (inUserInput_)
        changedDuringInput_ = true;
    else
        emit selChange();
}

void ResultsList::mousePressEvent(QMouseEvent* event) {
    // While this is set, OnSelectionChanged() holds its signal back, so a press on an entry is
    // announced once, after the base class is done.
    inUserInput_ = true;
    QAbstractItemView::mousePressEvent(event);
    inUserInput_ = false;
    // Sent without asking whether anything changed: a second click on the only selected entry
    // counts too.
    if (event->button() == Qt::LeftButton && OnEntry(event->position().toPoint()))
        emit selChange();
}

void ResultsList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !OnEntry(event->position().toPoint())) {
        QAbstractItemView::mouseDoubleClickEvent(event);
        return;
    }
    // The second click selects like the first; the editor opens after it.
    inUserInput_ = true;
    QAbstractItemView::mousePressEvent(event);
    inUserInput_ = false;
    // The selection is announced before the double click, so whoever acts on dblClk already knows
    // which entry is meant.
    emit selChange();
    emit dblClk();
}

void ResultsList::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int rows = model_->rowCount();
    const QModelIndex current = currentIndex();
    if (rows > 0) {
        // Only the entries the damaged area crosses are formed and drawn.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QStyle::State state = option.state;
        const bool enabled = (state & QStyle::State_Enabled) != 0;
        const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
        const QModelIndex hover = viewport()->underMouse()
                                      ? indexAt(viewport()->mapFromGlobal(QCursor::pos()))
                                      : QModelIndex();
        const QRect damaged = event->rect();
        // RowAt() gives -1 both above and below the entries. Above the list drawing starts at row
        // 0; below it the start is set past the last row and the loop does not run. With 3 entries
        // of 20 pixels and damage from 0 to 99, the bottom finds no entry and rows 0 to 2 are
        // drawn.
        int first = RowAt(damaged.top());
        if (first < 0)
            first = damaged.top() < 0 ? 0 : rows;
        const int bottom = RowAt(damaged.bottom());
        const int last = bottom < 0 ? rows - 1 : bottom;
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = model_->index(row);
            option.rect = visualRect(index);
            // The option is reused from row to row, so its state starts afresh each time;
            // otherwise one selected entry would make the following ones look selected.
            option.state = state;
            if (selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            if (enabled) {
                if ((model_->flags(index) & Qt::ItemIsEnabled) == 0) {
                    option.state &= ~QStyle::State_Enabled;
                    option.palette.setCurrentColorGroup(QPalette::Disabled);
                } else {
                    option.palette.setCurrentColorGroup(QPalette::Normal);
                }
            }
            if (focus && index == current) {
                option.state |= QStyle::State_HasFocus;
                if (this->state() == EditingState)
                    option.state |= QStyle::State_Editing;
            }
            if (index == hover)
                option.state |= QStyle::State_MouseOver;
            else
                option.state &= ~QStyle::State_MouseOver;
            itemDelegate()->paint(&painter, option, index);
        }
    }
    if (!hasFocus())
        return;
    // The old list boxes' focus frame: a dotted rectangle around the entry the keys move, or
    // around the first line of an empty list. Drawn here because the desktop styles draw
    // none around an item, so a focused list looked like any other.
    const QRect line = current.isValid()
                           ? visualRect(current)
                           : QRect(0, 0, viewport()->width(), fontMetrics().height() + 2);
    // On a selected entry the frame takes the colour of highlighted text, so that it shows against
    // the highlight.
    const bool onSelection = current.isValid() && selectionModel()->isSelected(current);
    painter.setPen(QPen(palette().color(onSelection ? QPalette::HighlightedText : QPalette::Text),
                        1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with a pen one pixel wide reaches one pixel past the rectangle's width and
    // height, so it is made smaller to stay within the entry.
    painter.drawRect(line.adjusted(0, 0, -1, -1));
}

void ResultsList::keyPressEvent(QKeyEvent* event) {
    // The list removes nothing by itself: it passes the wish on, and the listener decides. With a
    // modifier held, the key takes the ordinary way below.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deleteRequested();
        event->accept();
        return;
    }
    // The focus row is compared as well, because Ctrl with an arrow key moves the focus and leaves
    // the selection alone. The flag is cleared next, since a mouse press may have left it set.
    const int before = FocusRow();
    changedDuringInput_ = false;
    inUserInput_ = true;
    QAbstractItemView::keyPressEvent(event);
    inUserInput_ = false;
    if (changedDuringInput_ || FocusRow() != before)
        emit selChange();
}

} // namespace tarvik
