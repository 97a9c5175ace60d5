/*
 * Keeps the window's results list in step with the history. The constructor subscribes to the
 * history's changes and turns each notice into removals and additions by index, so list positions
 * and record positions must stay the same. AddEntries hands new records over as a range if the
 * window accepts that, and one by one otherwise.
 */
#include "commands/MeterContext.h"

#include <algorithm>
#include <numeric>

namespace tarvik {
namespace {

// The range is cut to the records there are: first 8 and count 5 with 10 records adds entries 8
// and 9.
void AddEntries(WindowOps& window, const History& history, std::size_t first, std::size_t count) {
    const std::vector<ResultRecord>& records = history.Records();
    const std::size_t end = std::min(first + count, records.size());
    if (end <= first)
        return;
    // Ten million calls at start-up for entries the window can read where they are.
    if (window.AddHistoryListEntries(first, end - first))
        return;
    window.ReserveListEntries(end - first);
    // A window that does not want the texts gets empty ones, which saves forming a text for every
    // record.
    if (!window.WantsResultTexts()) {
        for (std::size_t i = first; i < end; ++i)
            window.AddResultListEntry({}, records[i].time, records[i].speed);
        return;
    }
    for (std::size_t i = first; i < end; ++i)
        window.AddResultListEntry(EntryText(records[i]), records[i].time, records[i].speed);
}

} // namespace

MeterContext::MeterContext(WindowOps& w) : window(w) {
    listFeed = history.Changes().Subscribe([this](const HistoryChange& change) {
        switch (change.kind) {
        case HistoryChange::Kind::Appended:
            AddEntries(window, history, change.first, change.count);
            break;
        case HistoryChange::Kind::Removed:
            window.RemoveListEntries(
                std::vector<int>(change.removed.begin(), change.removed.end()));
            break;
        case HistoryChange::Kind::Reloaded:
            // The history already holds the new records here, so the number of old entries must
            // come from the notice: a previous size of 3 removes 0, 1 and 2.
            if (change.previousSize > 0) {
                std::vector<int> all(change.previousSize);
                std::iota(all.begin(), all.end(), 0);
                window.RemoveListEntries(all);
            }
            AddEntries(window, history, 0, history.Size());
            break;
        case HistoryChange::Kind::DescriptionEdited:
        case HistoryChange::Kind::DescriptionsReloaded:
        case HistoryChange::Kind::PreciseChanged:
            break; // the entries' texts hold neither
        }
    });
}

} // namespace tarvik
