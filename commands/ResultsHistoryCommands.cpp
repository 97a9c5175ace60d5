#include "commands/ResultsHistoryCommands.h"

#include "commands/Commands.h"
#include "history/DescriptionsArchive.h"
#include "history/HistoryFiles.h"
#include "history/ResultsStore.h"
#include "res/StringTable.h"

namespace tarvik {

namespace {

void TellUnreadable(MeterContext& ctx, const ArchiveLoad& archive) {
    // As if there were none, but the user learns that the stored texts were not read, and no
    // delete may write over them.
    ctx.archiveReadable = false;
    const Message message = UnreadableArchiveMessage(archive);
    ctx.window.MessageBox(message.id, message.kind);
}

} // namespace

void LoadResultsStore(MeterContext& ctx) {
    // The store and its archive as one pair: a delete by another copy lands before or after.
    HistoryLoad load = LoadHistory(ctx.storeName);
    if (!load.store.opened) {
        // The program runs on without a history: no path, so no archive is read or written.
        ctx.window.MessageBox(IDS_CANT_OPEN_STORE, MessageKind::Warning);
        return;
    }
    ctx.storePath = load.store.storePath;
    // An entry per record; the arrays are taken whole rather than grown, which keeps a history
    // of a million entries to the memory it needs.
    for (const ResultRecord& record : load.store.records)
        ctx.window.AddResultListEntry(EntryText(record), record.time, record.speed);
    ctx.records = std::move(load.store.records);
    ctx.preciseSpeeds.assign(ctx.records.size(), std::nullopt);
    // The archive's strings, or one empty description per record.
    ctx.descriptions = std::move(load.descriptions);
    if (load.archive.status == ArchiveLoad::Status::Unreadable)
        TellUnreadable(ctx, load.archive);
}

void AddResultEntry(MeterContext& ctx, std::uint32_t time, float speed) {
    const ResultRecord record{time, speed};
    ctx.window.AddResultListEntry(EntryText(record), time, speed);
    ctx.records.push_back(record);
    ctx.preciseSpeeds.emplace_back();
    ctx.descriptions.emplace_back();
}

void LoadDescriptions(MeterContext& ctx) {
    ArchiveLoad archive = LoadDescriptions(ctx.storePath);
    switch (archive.status) {
    case ArchiveLoad::Status::Missing:
        break; // the empty description of every record stays
    case ArchiveLoad::Status::Loaded:
        ctx.descriptions = std::move(archive.descriptions);
        break;
    case ArchiveLoad::Status::Unreadable:
        TellUnreadable(ctx, archive);
        break;
    }
}

bool SaveDescriptions(MeterContext& ctx) {
    switch (SaveDescriptions(ctx.storePath, ctx.descriptions)) {
    case ArchiveSave::Written:
    case ArchiveSave::NoStore:
        return true;
    case ArchiveSave::CannotWrite:
        break;
    }
    return ctx.window.MessageBox(IDS_CANT_SAVE_DESC, MessageKind::Information) == BoxAnswer::Yes;
}

void AppendResult(MeterContext& ctx, const ResultRecord& record) {
    if (!AppendResult(ctx.storePath, record))
        ctx.window.MessageBox(IDS_CANT_OPEN_STORE, MessageKind::Warning);
}

} // namespace tarvik
