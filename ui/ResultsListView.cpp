#include "ui/ResultsListView.h"

#include "history/ResultRecord.h"

#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tarvik {

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : published_;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= published_)
        return {};
    return QString::fromStdString(Text(index.row()));
}

void ResultsModel::Stage(std::string_view text) {
    rows_.push_back(Row{static_cast<std::uint32_t>(texts_.size()), 0});
    isText_.push_back(true);
    texts_.emplace_back(text);
}

void ResultsModel::StageResult(std::uint32_t time, float speed) {
    rows_.push_back(Row{time, speed});
    isText_.push_back(false);
}

void ResultsModel::Publish() {
    const int staged = static_cast<int>(rows_.size());
    if (staged == published_)
        return;
    beginInsertRows(QModelIndex(), published_, staged - 1);
    published_ = staged;
    endInsertRows();
}

void ResultsModel::Reserve(std::size_t more) {
    // Growing by at least doubling: a shot at a time must not copy the whole list each time.
    if (rows_.capacity() - rows_.size() >= more)
        return;
    const std::size_t room = std::max(rows_.size() + more, 2 * rows_.capacity());
    rows_.reserve(room);
    isText_.reserve(room);
}

std::string ResultsModel::Text(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size())
        return {};
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (isText_[static_cast<std::size_t>(row)])
        return texts_[r.time];
    return EntryText(ResultRecord{r.time, r.speed});
}

void ResultsModel::Remove(const std::vector<int>& rows) {
    Publish();
    if (rows.empty())
        return;
    std::vector<Row> kept;
    std::vector<bool> keptIsText;
    std::vector<std::string> keptTexts;
    kept.reserve(rows_.size());
    keptIsText.reserve(rows_.size());
    std::size_t next = 0;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (next < rows.size() && static_cast<std::size_t>(rows[next]) == row) {
            ++next;
            continue;
        }
        Row r = rows_[row];
        if (isText_[row]) {
            keptTexts.push_back(std::move(texts_[r.time]));
            r.time = static_cast<std::uint32_t>(keptTexts.size() - 1);
        }
        kept.push_back(r);
        keptIsText.push_back(isText_[row]);
    }
    beginResetModel();
    rows_ = std::move(kept);
    isText_ = std::move(keptIsText);
    texts_ = std::move(keptTexts);
    published_ = static_cast<int>(rows_.size());
    endResetModel();
}

ResultsList::ResultsList(QWidget* parent) : QListView(parent), model_(new ResultsModel(this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ResultsList::OnSelectionChanged);
}

void ResultsList::BeginGathering() {
    gathering_ = true;
}

void ResultsList::EndGathering() {
    gathering_ = false;
    Flush();
}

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

void ResultsList::Reserve(std::size_t more) {
    model_->Reserve(more);
}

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
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int ResultsList::FocusRow() {
    Flush();
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ResultsList::RemoveRows(const std::vector<int>& rows) {
    Flush();
    model_->Remove(rows);
}

void ResultsList::SelectRows(const std::vector<int>& rows) {
    Flush();
    QItemSelection selection;
    // Runs of neighbouring rows as one range each.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(model_->index(rows[i]), model_->index(rows[j]));
        i = j + 1;
    }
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
    inUserInput_ = true;
    QListView::mousePressEvent(event);
    inUserInput_ = false;
    if (event->button() == Qt::LeftButton && OnEntry(event->position().toPoint()))
        emit selChange();
}

void ResultsList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !OnEntry(event->position().toPoint())) {
        QListView::mouseDoubleClickEvent(event);
        return;
    }
    // The second click selects like the first; the editor opens after it.
    inUserInput_ = true;
    QListView::mousePressEvent(event);
    inUserInput_ = false;
    emit selChange();
    emit dblClk();
}

void ResultsList::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (!hasFocus())
        return;
    // The old list boxes' focus frame: a dotted rectangle around the entry the keys move, or
    // around the first line of an empty list. Drawn here because the desktop styles draw
    // none around an item, so a focused list looked like any other.
    const QModelIndex current = currentIndex();
    const QRect line = current.isValid()
                           ? visualRect(current)
                           : QRect(0, 0, viewport()->width(), fontMetrics().height() + 2);
    const bool onSelection = current.isValid() && selectionModel()->isSelected(current);
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(onSelection ? QPalette::HighlightedText : QPalette::Text),
                        1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(line.adjusted(0, 0, -1, -1));
}

void ResultsList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deleteRequested();
        event->accept();
        return;
    }
    const int before = FocusRow();
    changedDuringInput_ = false;
    inUserInput_ = true;
    QListView::keyPressEvent(event);
    inUserInput_ = false;
    if (changedDuringInput_ || FocusRow() != before)
        emit selChange();
}

} // namespace tarvik
