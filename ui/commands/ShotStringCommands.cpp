/*
 * Works on the results history: deletes, exports and selects entries, gathers speeds for the
 * statistics, and stores the pellet settings. The window's list, ctx.records and ctx.descriptions
 * are matched by position, so a list index also addresses a record, and a deletion has to change
 * all three. Commands that change the selection finish with OnResultSelChange.
 */
#include "ui/commands/ShotStringCommands.h"

#include "history/HistoryCsv.h"
#include "history/HistoryFiles.h"
#include "history/ResultsList.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/commands/Commands.h"

#include <cmath>

namespace tarvik {
namespace {

constexpr std::size_t kLastCount = 10;

} // namespace

void OnDeleteEntries(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    const std::vector<int> selected = window.SelectedIndexes();
    if (selected.empty())
        return;
    if (window.MessageBox(IDS_DELETE_QUESTION, MessageKind::Information) != BoxAnswer::Yes)
        return;
    // The deletion works from this request, and ctx keeps its records and descriptions until the
    // outcome is known.
    DeleteRequest request;
    request.storePath = ctx.storePath;
    request.records = ctx.records;
    request.descriptions = ctx.descriptions;
    request.archiveReadable = ctx.archiveReadable;
    request.indexes.assign(selected.begin(), selected.end());
    window.BeginWaitCursor();
    DeleteOutcome outcome = DeleteEntries(request);
    window.EndWaitCursor();
    // A failed deletion returns before the records, the descriptions or the list change, so the
    // three still match.
    if (!outcome.Deleted()) {
        const Message message = outcome.message();
        window.MessageBox(message.id, message.kind);
        return;
    }
    ctx.records = std::move(outcome.records);
    ctx.descriptions = std::move(outcome.descriptions);
    window.RemoveListEntries(selected);
    OnResultSelChange(ctx);
}

// Exports the whole history, whatever is selected; a cancelled dialog writes nothing.
void OnExportHistory(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    const std::optional<FileChoice> choice = window.AskFileName(
        {true, "csv", "tarvik-history.csv", "CSV files (*.csv)|*.csv|All Files (*.*)|*.*||"});
    if (!choice)
        return;
    window.BeginWaitCursor();
    const CsvExport result =
        ExportHistoryCsv(choice->path, ctx.records, ctx.descriptions, ctx.pellet);
    window.EndWaitCursor();
    if (result != CsvExport::Written)
        window.MessageBox(IDS_CANT_EXPORT_HISTORY, MessageKind::Error);
}

void OnSelectToday(MeterContext& ctx) {
    ctx.window.SelectListEntries(EntriesOfTheDay(ctx.records, ctx.now()));
    OnResultSelChange(ctx);
}

void OnSelectLast(MeterContext& ctx) {
    ctx.window.SelectListEntries(LastEntries(ctx.records.size(), kLastCount));
    OnResultSelChange(ctx);
}

// Fewer than two selected entries count as no choice: of 50 records, a selection of 0 or 1 gives
// all 50 speeds, a selection of 3 gives those 3. Indexes outside the records are skipped, a
// negative one included, since the cast makes it huge.
std::vector<float> StatisticsSpeeds(const MeterContext& ctx) {
    std::vector<float> speeds;
    const std::vector<int> selected = ctx.window.SelectedIndexes();
    if (selected.size() >= 2) {
        for (int index : selected)
            if (static_cast<std::size_t>(index) < ctx.records.size())
                speeds.push_back(ctx.records[static_cast<std::size_t>(index)].speed);
        return speeds;
    }
    speeds.reserve(ctx.records.size());
    for (const ResultRecord& record : ctx.records)
        speeds.push_back(record.speed);
    return speeds;
}

// The store holds integers only, so weight and limit are kept in thousandths: 547 is read as
// 0.547. Zero, a negative number or a missing entry leaves the value unset, and a unit other than
// 1 means grams.
void ReadPelletSettings(SettingsStore& store, MeterContext& ctx) {
    const int weight = store.GetInt("Pellet/Weight", 0);
    const int unit = store.GetInt("Pellet/Unit", 0);
    const int limit = store.GetInt("Pellet/Limit", 0);
    ctx.pellet.reset();
    ctx.energyLimit.reset();
    if (weight > 0)
        ctx.pellet = PelletWeight{weight / 1000.0, unit == 1 ? MassUnit::Grains : MassUnit::Grams};
    if (limit > 0)
        ctx.energyLimit = limit / 1000.0;
}

// Rounds instead of truncating, because a decimal fraction is rarely exact in binary: 1.005 * 1000
// comes out just below 1005 and would be cut to 1004. An unset value is written as 0, which
// ReadPelletSettings takes as unset again.
void WritePelletSettings(SettingsStore& store, const MeterContext& ctx) {
    store.WriteInt("Pellet/Weight",
                   ctx.pellet ? static_cast<int>(std::lround(ctx.pellet->value * 1000)) : 0);
    store.WriteInt("Pellet/Unit", ctx.pellet && ctx.pellet->unit == MassUnit::Grains ? 1 : 0);
    store.WriteInt("Pellet/Limit",
                   ctx.energyLimit ? static_cast<int>(std::lround(*ctx.energyLimit * 1000)) : 0);
}

} // namespace tarvik
