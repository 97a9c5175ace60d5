#include "ui/commands/ResultsHistoryCommands.h"

#include "history/DescriptionsArchive.h"
#include "history/ResultsStore.h"
#include "res/StringTable.h"
#include "ui/commands/Commands.h"

namespace tarvik {

void LoadResultsStore(MeterContext& ctx) {
    const StoreLoad load = LoadResultsStore(ctx.storeName);
    if (!load.opened) {
        // The program runs on without a history: no path, so no archive is read or written.
        ctx.window.MessageBox(IDS_CANT_OPEN_STORE, MessageKind::Warning);
        return;
    }
    ctx.storePath = load.storePath;
    for (const ResultRecord& record : load.records)
        AddResultEntry(ctx, record.time, record.speed);
    LoadDescriptions(ctx);
}

void AddResultEntry(MeterContext& ctx, std::uint32_t time, float speed) {
    ctx.window.AddListEntry(EntryText(ResultRecord{time, speed}));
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
        // As if there were none, but the user learns that the stored texts were not read.
        {
            const Message message = UnreadableArchiveMessage(archive);
            ctx.window.MessageBox(message.id, message.kind);
        }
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
