#include "history/HistoryFiles.h"

#include "core/File.h"
#include "res/StringTable.h"

#include <algorithm>
#include <cerrno>

namespace tarvik {
namespace {

DeleteOutcome Refused(DeleteOutcome::Status status) {
    DeleteOutcome outcome;
    outcome.status = status;
    return outcome;
}

bool BeginsWith(const std::vector<ResultRecord>& stored, const std::vector<ResultRecord>& listed) {
    return stored.size() >= listed.size() &&
           std::equal(listed.begin(), listed.end(), stored.begin());
}

bool AnyText(const std::vector<std::string>& descriptions) {
    return std::any_of(descriptions.begin(), descriptions.end(),
                       [](const std::string& d) { return !d.empty(); });
}

} // namespace

HistoryLoad LoadHistory(const std::string& name, StoreOpen open) {
    HistoryLoad load;
    File lock;
    if (!OpenStore(lock, name, open)) {
        load.store.missing = open == StoreOpen::ReadOnly && lock.LastError() == ENOENT;
        return load;
    }
    load.store.opened = true;
    load.store.storePath = lock.FullPath();
    ReadStoreRecords(lock, load.store);
    load.descriptions.assign(load.store.records.size(), std::string());
    load.archive = LoadDescriptions(load.store.storePath);
    if (load.archive.status == ArchiveLoad::Status::Loaded)
        load.descriptions = std::move(load.archive.descriptions);
    return load;
}

void RemoveEntries(std::vector<ResultRecord>& records, std::vector<std::string>& descriptions,
                   const std::vector<std::size_t>& indexes) {
    // One pass each, keeping what is not named: a selection of thousands stays linear.
    const auto keep = [&](auto& items) {
        std::size_t out = 0;
        std::size_t next = 0; // into indexes
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (next < indexes.size() && indexes[next] == i) {
                ++next;
                continue;
            }
            if (out != i)
                items[out] = std::move(items[i]);
            ++out;
        }
        items.resize(out);
    };
    keep(records);
    keep(descriptions);
}

Message DeleteOutcome::message() const {
    switch (status) {
    case Status::Deleted:
        return {};
    case Status::NoStore:
        return Message{IDS_CANT_OPEN_STORE, MessageKind::Error};
    case Status::ArchiveUnreadable:
        return Message{IDS_CANT_DELETE_ARCHIVE, MessageKind::Error};
    case Status::StoreChanged:
        return Message{IDS_CANT_DELETE_CHANGED, MessageKind::Error};
    case Status::CannotReplace:
        break;
    }
    return Message{IDS_CANT_DELETE, MessageKind::Error};
}

DeleteOutcome DeleteEntries(const DeleteRequest& request) {
    using Status = DeleteOutcome::Status;
    if (request.storePath.empty())
        return Refused(Status::NoStore);
    if (!request.archiveReadable)
        return Refused(Status::ArchiveUnreadable);
    std::vector<std::size_t> indexes = request.indexes;
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    // An index past the list would take a description slot that no entry shows.
    indexes.erase(std::lower_bound(indexes.begin(), indexes.end(), request.records.size()),
                  indexes.end());
    if (indexes.empty()) {
        DeleteOutcome unchanged;
        unchanged.status = Status::Deleted;
        unchanged.records = request.records;
        unchanged.descriptions = request.descriptions;
        return unchanged;
    }

    // The store first, then the archive: the order in which every reader takes them.
    Replacement store;
    if (!store.Open(request.storePath, request.lockWait, /*mustExist=*/true))
        return Refused(store.LastError() == ENOENT ? Status::StoreChanged : Status::CannotReplace);
    StoreLoad stored;
    ReadStoreRecords(store.Current(), stored);
    if (stored.readError)
        return Refused(Status::CannotReplace);
    if (!BeginsWith(stored.records, request.records))
        return Refused(Status::StoreChanged);
    Replacement archive;
    if (!archive.Open(ArchivePath(request.storePath), request.lockWait))
        return Refused(Status::CannotReplace);

    // Records another copy appended after the listed ones stay, after the remaining ones.
    DeleteOutcome outcome;
    outcome.status = Status::Deleted;
    outcome.records = request.records;
    outcome.descriptions = request.descriptions;
    RemoveEntries(outcome.records, outcome.descriptions, indexes);
    std::vector<ResultRecord> kept = outcome.records;
    kept.insert(kept.end(),
                stored.records.begin() + static_cast<std::ptrdiff_t>(request.records.size()),
                stored.records.end());

    const std::string storeBytes = EncodeStore(kept);
    const bool ok = archive.Existed() || AnyText(outcome.descriptions)
                        ? CommitReplacements({{&store, storeBytes},
                                              {&archive, EncodeDescriptions(outcome.descriptions)}})
                        : CommitReplacements({{&store, storeBytes}});
    if (!ok)
        return Refused(Status::CannotReplace);
    return outcome;
}

} // namespace tarvik
