#include "models/History.h"

#include "history/ResultsStore.h"
#include "log/LogHistory.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace tarvik {

HistoryOpen History::Open(const std::string& name, std::int64_t now) {
    // The store and its archive as one pair: a delete by another copy lands before or after.
    HistoryLoad load = LoadHistory(name, StoreOpen::Create, EmptyDescriptions::Left);
    HistoryOpen open;
    open.opened = load.store.opened;
    if (!open.opened)
        return open;
    storePath_ = load.store.storePath;
    archiveReadable_ = load.archive.status != ArchiveLoad::Status::Unreadable;
    open.archive = std::move(load.archive);
    // The arrays are taken whole rather than grown, which keeps a history of a million entries
    // to the memory it needs.
    if (now == 0)
        now = static_cast<std::int64_t>(std::time(nullptr));
    // The log's check of every page would hold the window for seconds over millions of rows:
    // it runs beside the start, and every write waits for it.
    log_ = OpenLogBeside(storePath_, load.store.records, now, ShotLog::Check::Later);
    open.logProblem = log_.Problem();
    PreciseSlots::Figures precise;
    if (log_.IsOpen()) {
        auto figures = log_.PreciseOfEntries(load.store.records);
        // A log that cannot be read now is checked at once, as opening did before it ran
        // beside the start, so that a damaged one is told and replaced here.
        if (!figures && log_.FinishCheck(true, now) == ShotLog::CheckState::Replaced) {
            if (log_.IsOpen())
                log_.AdoptEntries(load.store.records, now);
            open.logProblem = log_.Problem();
            figures = log_.PreciseOfEntries(load.store.records);
        }
        if (figures)
            precise = std::move(*figures);
        if (open.logProblem.empty())
            open.logProblem = log_.Problem();
    }
    // Without a loaded archive every record has an empty slot, which takes no memory here.
    DescriptionSlots descriptions = open.archive.status == ArchiveLoad::Status::Loaded
                                        ? DescriptionSlots(std::move(load.descriptions))
                                        : DescriptionSlots(load.store.records.size());
    load.descriptions = {};
    const std::size_t count = load.store.records.size();
    ReplaceAll(std::move(load.store.records), std::move(descriptions),
               PreciseSlots(count, std::move(precise)));
    checkedEntries_ = records_.size();
    return open;
}

bool History::FinishLogCheck(bool wait, std::int64_t now) {
    if (now == 0)
        now = static_cast<std::int64_t>(std::time(nullptr));
    switch (log_.FinishCheck(wait, now)) {
    case ShotLog::CheckState::Pending:
        return false;
    case ShotLog::CheckState::Done:
        checkedEntries_ = 0;
        return true;
    case ShotLog::CheckState::Replaced:
        break;
    }
    const std::size_t loaded = std::min(std::exchange(checkedEntries_, 0), records_.size());
    if (log_.IsOpen())
        log_.AdoptEntries(std::vector<ResultRecord>(records_.begin(),
                                                    records_.begin() + static_cast<long>(loaded)),
                          now);
    logNotice_ = log_.Problem();
    std::vector<std::size_t> read;
    for (const auto& [index, figure] : preciseSpeeds_.WithFigure())
        if (index < loaded)
            read.push_back(index);
    for (const std::size_t index : read)
        SetPreciseSpeed(index, std::nullopt);
    return true;
}

ArchiveLoad History::ReloadDescriptions() {
    ArchiveLoad archive = LoadDescriptions(storePath_);
    switch (archive.status) {
    case ArchiveLoad::Status::Missing:
        break; // the descriptions there are stay
    case ArchiveLoad::Status::Loaded:
        ReplaceDescriptions(std::move(archive.descriptions));
        archive.descriptions.clear();
        break;
    case ArchiveLoad::Status::Unreadable:
        archiveReadable_ = false;
        break;
    }
    return archive;
}

ArchiveSave History::SaveDescriptions(int* error) {
    // Only this run's edits go into the archive as it is now: other copies' appends and
    // deletes since the start stay.
    DescriptionsMerge merge;
    merge.storePath = storePath_;
    merge.records = records_;
    merge.base = storedDescriptions_.ToVector();
    merge.descriptions = descriptions_.ToVector();
    const ArchiveSave saved = MergeDescriptions(merge, error);
    if (saved == ArchiveSave::Written)
        storedDescriptions_ = descriptions_;
    return saved;
}

void History::Append(const ResultRecord& record, std::optional<float> preciseSpeed) {
    records_.push_back(record);
    preciseSpeeds_.push_back(preciseSpeed);
    descriptions_.push_back({});
    storedDescriptions_.push_back({});
    HistoryChange change;
    change.kind = HistoryChange::Kind::Appended;
    change.first = records_.size() - 1;
    change.count = 1;
    changes_.Publish(change);
}

AppendOutcome History::WriteToStore(const ResultRecord& record) {
    // The record and its description slot together or neither.
    return AppendEntry(storePath_, record, &archiveTail_);
}

bool History::WriteToLog(const LogShot& row, std::int64_t now) {
    FinishLogCheck(true, now);
    return log_.IsOpen() && log_.AddShot(row, now);
}

DeleteOutcome History::Delete(const std::vector<int>& indexes) {
    FinishLogCheck(true);
    DeleteRequest request;
    request.storePath = storePath_;
    request.records = records_;
    request.descriptions = descriptions_.ToVector();
    request.base = storedDescriptions_.ToVector();
    request.archiveReadable = archiveReadable_;
    request.indexes.assign(indexes.begin(), indexes.end());
    DeleteOutcome outcome = DeleteEntries(request);
    if (!outcome.Deleted())
        return outcome;
    std::vector<std::size_t> gone;
    for (int index : indexes)
        if (index >= 0 && static_cast<std::size_t>(index) < records_.size())
            gone.push_back(static_cast<std::size_t>(index));
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    // Their rows go once both files were replaced; a failure leaves rows that pair with
    // nothing, never an entry with another's row.
    TakenEntries taken;
    if (log_.IsOpen())
        log_.RemoveEntries(request.records, gone, &taken.rows);
    taken.indexes = gone;
    for (std::size_t index : gone) {
        taken.records.push_back(records_[index]);
        taken.descriptions.push_back(index < descriptions_.size()
                                         ? std::optional<std::string>(descriptions_[index])
                                         : std::nullopt);
        taken.preciseSpeeds.push_back(preciseSpeeds_[index]);
    }
    if (!gone.empty())
        deletes_.push_back(std::move(taken));
    records_ = std::move(outcome.records);
    descriptions_ = DescriptionSlots(std::move(outcome.descriptions));
    storedDescriptions_ = descriptions_;
    preciseSpeeds_.Remove(gone);
    // The store may have grown behind the list (another copy appended); the delete keeps those
    // records, and the precise speeds stay as long as the records.
    preciseSpeeds_.resize(records_.size());
    HistoryChange change;
    change.kind = HistoryChange::Kind::Removed;
    change.removed = std::move(gone);
    changes_.Publish(change);
    return outcome;
}

RestoreOutcome History::UndoDelete(std::vector<std::size_t>* restored, std::int64_t now) {
    FinishLogCheck(true, now);
    if (deletes_.empty()) {
        RestoreOutcome nothing;
        nothing.status = RestoreOutcome::Status::Restored;
        nothing.records = records_;
        nothing.descriptions = descriptions_.ToVector();
        return nothing;
    }
    const TakenEntries& taken = deletes_.back();
    RestoreRequest request;
    request.storePath = storePath_;
    request.records = records_;
    request.descriptions = descriptions_.ToVector();
    request.base = storedDescriptions_.ToVector();
    request.archiveReadable = archiveReadable_;
    request.indexes = taken.indexes;
    request.restored = taken.records;
    request.restoredDescriptions = taken.descriptions;
    RestoreOutcome outcome = RestoreEntries(request);
    if (!outcome.Restored())
        return outcome;
    if (log_.IsOpen())
        log_.RestoreShots(taken.rows, now);
    HistoryChange change;
    change.kind = HistoryChange::Kind::Reloaded;
    change.previousSize = records_.size();
    // The precise speeds go back beside their records as the descriptions do.
    PreciseSlots::Figures precise;
    std::size_t slot = 0;   // in the list after the undo
    std::size_t from = 0;   // into the slots before it
    std::size_t figure = 0; // into their figures
    const PreciseSlots::Figures& before = preciseSpeeds_.WithFigure();
    const auto takeUpTo = [&](std::size_t end) {
        // Slots `from`.. of the list before the undo, until slot `end` of the list after it.
        for (; slot < end && from < preciseSpeeds_.size(); ++slot, ++from)
            for (; figure < before.size() && before[figure].first <= from; ++figure)
                if (before[figure].first == from)
                    precise.emplace_back(slot, before[figure].second);
    };
    for (std::size_t k = 0; k < taken.indexes.size(); ++k) {
        takeUpTo(taken.indexes[k]);
        if (taken.preciseSpeeds[k])
            precise.emplace_back(slot, *taken.preciseSpeeds[k]);
        ++slot;
    }
    takeUpTo(slot + preciseSpeeds_.size());
    records_ = std::move(outcome.records);
    descriptions_ = DescriptionSlots(outcome.descriptions);
    storedDescriptions_ = descriptions_;
    preciseSpeeds_ = PreciseSlots(slot, std::move(precise));
    preciseSpeeds_.resize(records_.size());
    outcome.records = records_;
    if (restored)
        *restored = taken.indexes;
    deletes_.pop_back();
    change.count = records_.size();
    changes_.Publish(change);
    return outcome;
}

bool History::SetDescription(std::size_t index, std::string text) {
    if (index >= descriptions_.size())
        return false;
    descriptions_.Set(index, std::move(text));
    HistoryChange change;
    change.kind = HistoryChange::Kind::DescriptionEdited;
    change.first = index;
    changes_.Publish(change);
    return true;
}

void History::Replace(std::vector<ResultRecord> records, std::vector<std::string> descriptions,
                      std::vector<std::optional<float>> preciseSpeeds) {
    ReplaceAll(std::move(records), DescriptionSlots(std::move(descriptions)),
               PreciseSlots(preciseSpeeds));
}

void History::ReplaceAll(std::vector<ResultRecord> records, DescriptionSlots descriptions,
                         PreciseSlots preciseSpeeds) {
    HistoryChange change;
    change.kind = HistoryChange::Kind::Reloaded;
    change.previousSize = records_.size();
    checkedEntries_ = 0;
    deletes_.clear();
    records_ = std::move(records);
    descriptions_ = std::move(descriptions);
    storedDescriptions_ = descriptions_;
    preciseSpeeds_ = std::move(preciseSpeeds);
    preciseSpeeds_.resize(records_.size());
    change.count = records_.size();
    changes_.Publish(change);
}

void History::ReplaceDescriptions(std::vector<std::string> descriptions) {
    descriptions_ = DescriptionSlots(std::move(descriptions));
    storedDescriptions_ = descriptions_;
    HistoryChange change;
    change.kind = HistoryChange::Kind::DescriptionsReloaded;
    changes_.Publish(change);
}

void History::SetPreciseSpeed(std::size_t index, std::optional<float> speed) {
    if (index >= preciseSpeeds_.size())
        return;
    preciseSpeeds_.Set(index, speed);
    HistoryChange change;
    change.kind = HistoryChange::Kind::PreciseChanged;
    change.first = index;
    changes_.Publish(change);
}

} // namespace tarvik
