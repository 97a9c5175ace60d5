#include "commands/MeterContext.h"

#include <numeric>

namespace tarvik {
namespace {

void AddEntries(WindowOps& window, const History& history, std::size_t first, std::size_t count) {
    const std::vector<ResultRecord>& records = history.Records();
    for (std::size_t i = first; i < first + count && i < records.size(); ++i)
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
