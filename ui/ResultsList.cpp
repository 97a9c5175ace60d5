/*
 * Shows result texts in a list widget and announces selection changes to its listeners. While
 * gathering, appended texts wait in pending_ and enter the widget in one step, and the calls that
 * read entries or rows flush first, so their numbers include the waiting texts. The mouse and key
 * handlers raise inUserInput_ around the base class's work, which holds back the widget's own
 * selection signal until the handler decides whether to send selChange.
 */
#include "ui/ResultsList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace tarvik {

ResultsList::ResultsList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(1000);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    connect(this, &QListWidget::itemSelectionChanged, this, &ResultsList::OnSelectionChanged);
}

void ResultsList::BeginGathering() {
    gathering_ = true;
}

void ResultsList::EndGathering() {
    gathering_ = false;
    Flush();
}

void ResultsList::Append(const QString& text) {
    if (gathering_) {
        pending_ << text;
        return;
    }
    addItem(text);
}

void ResultsList::Flush() {
    if (pending_.isEmpty())
        return;
    // Repainting is off while the texts go in, so the viewport is drawn once for the whole batch.
    setUpdatesEnabled(false);
    addItems(pending_);
    pending_.clear();
    setUpdatesEnabled(true);
}

int ResultsList::EntryCount() {
    Flush();
    return count();
}

QString ResultsList::EntryText(int index) {
    Flush();
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

std::vector<int> ResultsList::SelectedRows() {
    Flush();
    std::vector<int> rows;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    rows.reserve(std::size_t(selected.size()));
    for (const QModelIndex& index : selected)
        rows.push_back(index.row());
    // The selection model lists indexes in the order of its ranges, not by row, so the ascending
    // order is made here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int ResultsList::FocusRow() {
    Flush();
    return currentRow();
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
    QListWidget::mousePressEvent(event);
    inUserInput_ = false;
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        emit selChange();
}

void ResultsList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !itemAt(event->position().toPoint())) {
        QListWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The second click selects like the first; the editor opens after it.
    inUserInput_ = true;
    QListWidget::mousePressEvent(event);
    inUserInput_ = false;
    emit selChange();
    emit dblClk();
}

void ResultsList::keyPressEvent(QKeyEvent* event) {
    // Ctrl with an arrow key moves the current row without touching the selection, so the row is
    // compared as well as the changed flag.
    const int before = currentRow();
    changedDuringInput_ = false;
    inUserInput_ = true;
    QListWidget::keyPressEvent(event);
    inUserInput_ = false;
    if (changedDuringInput_ || currentRow() != before)
        emit selChange();
}

} // namespace tarvik
