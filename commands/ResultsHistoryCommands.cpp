#include "commands/ResultsHistoryCommands.h"

#include "commands/Commands.h"
#include "history/DescriptionsArchive.h"
#include "res/StringTable.h"

namespace tarvik {

namespace {

void TellUnreadable(MeterContext& ctx, const ArchiveLoad& archive) {
    // As if there were none, but the user learns that the stored texts were not read, and no
    // delete may write over them (the history marked its archive so).
    const Message message = UnreadableArchiveMessage(archive);
    ctx.window.MessageBox(message.id, message.kind);
}

} // namespace

void LoadResultsStore(MeterContext& ctx) {
    const HistoryOpen open = ctx.history.Open(ctx.storeName);
    if (!open.opened) {
        // The program runs on without a history: no path, so no archive is read or written.
        ctx.window.MessageBox(IDS_CANT_OPEN_STORE, MessageKind::Warning);
        return;
    }
    if (open.archive.status == ArchiveLoad::Status::Unreadable)
        TellUnreadable(ctx, open.archive);
}

void AddResultEntry(MeterContext& ctx, std::uint32_t time, float speed,
                    std::optional<float> preciseSpeed) {
    ctx.history.Append(ResultRecord{time, speed}, preciseSpeed);
}

void LoadDescriptions(MeterContext& ctx) {
    // A missing archive leaves the empty description of every record.
    const ArchiveLoad archive = ctx.history.ReloadDescriptions();
    if (archive.status == ArchiveLoad::Status::Unreadable)
        TellUnreadable(ctx, archive);
}

bool SaveDescriptions(MeterContext& ctx) {
    switch (ctx.history.SaveDescriptions()) {
    case ArchiveSave::Written:
    case ArchiveSave::NoStore:
        return true;
    case ArchiveSave::CannotWrite:
        break;
    }
    return ctx.window.MessageBox(IDS_CANT_SAVE_DESC, MessageKind::Information) == BoxAnswer::Yes;
}

void AppendResult(MeterContext& ctx, const ResultRecord& record) {
    if (!ctx.history.WriteToStore(record))
        ctx.window.MessageBox(IDS_CANT_OPEN_STORE, MessageKind::Warning);
}

} // namespace tarvik
