#include "commands/ResultsHistoryCommands.h"

#include "commands/Commands.h"
#include "commands/StringsCommands.h"
#include "history/DescriptionsArchive.h"
#include "res/StringTable.h"

#include <cstdio>
#include <cstring>

namespace tarvik {

namespace {

// The box keeps its text; the system's reason goes beside it to standard error.
void TellReason(const std::string& path, int error) {
    if (error != 0)
        std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(error));
}

void TellUnreadable(MeterContext& ctx, const ArchiveLoad& archive) {
    // As if there were none, but the user learns that the stored texts were not read, and no
    // delete may write over them (the history marked its archive so).
    const Message message = UnreadableArchiveMessage(archive);
    ctx.window.MessageBox(message.id, message.kind);
}

// The shot log's problems have no box of their own: the history goes on without the log.
void TellLogProblem(const std::string& problem) {
    if (!problem.empty())
        std::fprintf(stderr, "Tarvik Meter: %s\n", problem.c_str());
}

} // namespace

void LoadResultsStore(MeterContext& ctx) {
    const HistoryOpen open = ctx.history.Open(ctx.storeName, ctx.now());
    TellLogProblem(open.logProblem);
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
    int error = 0;
    switch (ctx.history.SaveDescriptions(&error)) {
    case ArchiveSave::Written:
    case ArchiveSave::NoStore:
        return true;
    case ArchiveSave::CannotWrite:
        break;
    }
    TellReason(ArchivePath(ctx.history.StorePath()), error);
    return ctx.window.MessageBox(IDS_CANT_SAVE_DESC, MessageKind::Information) == BoxAnswer::Yes;
}

void AppendResult(MeterContext& ctx, const ResultRecord& record, const LogShot& row) {
    // The record and its description slot together or neither: a failure leaves both files.
    const AppendOutcome outcome = ctx.history.WriteToStore(record);
    if (outcome.Stored()) {
        // A log that was not opened has said so at start-up.
        const bool logged = !ctx.history.Log().IsOpen() || ctx.history.WriteToLog(row, record.time);
        // The check the write waited for may have replaced a damaged log first.
        TellLogProblem(ctx.history.TakeLogNotice());
        if (!logged)
            TellLogProblem(ctx.history.LogProblem());
        // The shot's string has one more: the strings window shows it once its row is in.
        if (ctx.strings.Watched())
            RefreshStrings(ctx);
        return;
    }
    TellReason(ctx.history.StorePath(), outcome.error);
    ctx.window.MessageBox(IDS_CANT_OPEN_STORE, MessageKind::Warning);
}

bool FinishShotLogCheck(MeterContext& ctx, bool wait) {
    const bool finished = ctx.history.FinishLogCheck(wait, ctx.now());
    const std::string notice = ctx.history.TakeLogNotice();
    TellLogProblem(notice);
    if (!notice.empty() && ctx.strings.Watched())
        RefreshStrings(ctx);
    return finished;
}

} // namespace tarvik
