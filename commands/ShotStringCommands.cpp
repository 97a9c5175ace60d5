/*
 * Turns the list's selection into work on the history, and feeds the statistics from it. The
 * handlers that change the list or its selection end a successful run with OnResultSelChange, so
 * the status line and the description editor follow. Both speed readers choose their entries
 * through StatisticsEntries, so position i means the same shot in both results as long as neither
 * the selection nor the history changes between the two calls. The pellet functions convert
 * between the stored whole numbers and the optional values in the context.
 */
#include "commands/ShotStringCommands.h"

#include "commands/Commands.h"
#include "commands/FileDialogs.h"
#include "commands/OutputTarget.h"
#include "commands/StringsCommands.h"
#include "core/Format.h"
#include "history/HistoryCsv.h"
#include "history/HistoryFiles.h"
#include "history/ResultsList.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <cmath>

namespace tarvik {
namespace {

constexpr std::size_t kLastCount = 10;

// The list entries the statistics describe: the selection when it holds two or more.
std::vector<std::size_t> StatisticsEntries(const MeterContext& ctx) {
    // The result may hold fewer than two entries, even none: once two are selected there is no
    // falling back to the whole list. With five entries, selecting {3} gives 0 to 4, {1, 3} gives
    // 1 and 3, and {2, 7} gives 2 alone.
    std::vector<std::size_t> entries;
    const std::vector<int> selected = ctx.window.SelectedIndexes();
    if (selected.size() >= 2) {
        // Indexes outside the history are dropped here because the speed readers use the result as
        // subscripts without a further check.
        for (int index : selected)
            if (index >= 0 && static_cast<std::size_t>(index) < ctx.history.Size())
                entries.push_back(static_cast<std::size_t>(index));
        return entries;
    }
    entries.resize(ctx.history.Size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = i;
    return entries;
}

} // namespace

void OnDeleteEntries(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    const std::vector<int> selected = window.SelectedIndexes();
    if (selected.empty())
        return;
    // How many go, and of how many, so that a selection wider than meant is seen in time.
    const std::string question =
        FormatString(IDS_DELETE_COUNT_QUESTION, static_cast<unsigned>(selected.size()),
                     static_cast<unsigned>(ctx.history.Records().size()));
    if (window.MessageBoxText(IDS_DELETE_QUESTION, question, MessageKind::Information) !=
        BoxAnswer::Yes)
        return;
    // The list loses the entries as the history announces the delete.
    window.BeginWaitCursor();
    const DeleteOutcome outcome = ctx.history.Delete(selected);
    // The wait cursor ends before the outcome is looked at, so a refusal box never appears under
    // it.
    window.EndWaitCursor();
    if (!outcome.Deleted()) {
        const Message message = outcome.message();
        window.MessageBox(message.id, message.kind);
        return;
    }
    if (ctx.strings.Watched())
        RefreshStrings(ctx);
    // The status line may still show a deleted entry's description or a mean that included it, so
    // it is formed again from what is selected now.
    OnResultSelChange(ctx);
}

void OnUndoDelete(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    if (!ctx.history.CanUndoDelete())
        return;
    window.BeginWaitCursor();
    // Filled by the undo with the list positions of the returned entries, which become the new
    // selection below.
    std::vector<std::size_t> restored;
    const RestoreOutcome outcome = ctx.history.UndoDelete(&restored, ctx.now());
    window.EndWaitCursor();
    if (!outcome.Restored()) {
        const Message message = outcome.message();
        window.MessageBox(message.id, message.kind);
        return;
    }
    window.SelectListEntries(std::vector<int>(restored.begin(), restored.end()));
    OnResultSelChange(ctx);
}

void OnExportHistory(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    const std::optional<FileChoice> choice =
        window.AskFileName({true, "csv", "tarvik-history.csv", kCsvFilter, kExportHistoryKind});
    // The test for a choice must come first: a cancelled dialog leaves no path to check.
    if (!choice || OutputRefused(ctx, choice->path, IDS_CANT_EXPORT_HISTORY))
        return;
    window.BeginWaitCursor();
    const CsvExport result = ExportHistoryCsv(choice->path, ctx.history.Records(),
                                              ctx.history.Descriptions().ToVector(), ctx.pellet);
    window.EndWaitCursor();
    if (result != CsvExport::Written)
        window.MessageBox(IDS_CANT_EXPORT_HISTORY, MessageKind::Error);
}

void OnSelectToday(MeterContext& ctx) {
    ctx.window.SelectListEntries(EntriesOfTheDay(ctx.history.Records(), ctx.now()));
    OnResultSelChange(ctx);
}

void OnSelectLast(MeterContext& ctx) {
    ctx.window.SelectListEntries(LastEntries(ctx.history.Size(), kLastCount));
    OnResultSelChange(ctx);
}

std::vector<float> StatisticsSpeeds(const MeterContext& ctx) {
    const std::vector<std::size_t> entries = StatisticsEntries(ctx);
    std::vector<float> speeds;
    speeds.reserve(entries.size());
    // Reading Records() unchecked relies on StatisticsEntries giving valid positions only.
    for (std::size_t entry : entries)
        speeds.push_back(ctx.history.Records()[entry].speed);
    return speeds;
}

std::vector<std::optional<float>> StatisticsPreciseSpeeds(const MeterContext& ctx) {
    const std::vector<std::size_t> entries = StatisticsEntries(ctx);
    std::vector<std::optional<float>> speeds;
    speeds.reserve(entries.size());
    // The same position is used as for Records(), so the history must keep one precise slot per
    // record, empty where nothing was measured.
    for (std::size_t entry : entries)
        speeds.push_back(ctx.history.PreciseSpeeds()[entry]);
    return speeds;
}

void ReadPelletSettings(SettingsStore& store, MeterContext& ctx) {
    const int weight = ReadInt(store, settings::kPelletWeight);
    const int unit = ReadInt(store, settings::kPelletUnit);
    const int limit = ReadInt(store, settings::kPelletLimit);
    // Both values are cleared first, so a stored 0 removes a pellet or limit the context held
    // before.
    ctx.pellet.reset();
    ctx.energyLimit.reset();
    // A stored weight of 547 becomes 0.547, in grains when the unit is 1 and in grams for every
    // other unit value.
    if (weight > 0)
        ctx.pellet = PelletWeight{weight / 1000.0, unit == 1 ? MassUnit::Grains : MassUnit::Grams};
    if (limit > 0)
        ctx.energyLimit = limit / 1000.0;
}

void WritePelletSettings(SettingsStore& store, const MeterContext& ctx) {
    // Rounding rather than truncating keeps a weight whose product falls just under a whole number
    // from losing a thousandth at each save. A value of 0.5474 is stored as 547, and one below
    // 0.0005 is stored as 0, which reads back as no pellet.
    WriteInt(store, settings::kPelletWeight,
             ctx.pellet ? static_cast<int>(std::lround(ctx.pellet->value * 1000)) : 0);
    WriteInt(store, settings::kPelletUnit,
             ctx.pellet && ctx.pellet->unit == MassUnit::Grains ? 1 : 0);
    WriteInt(store, settings::kPelletLimit,
             ctx.energyLimit ? static_cast<int>(std::lround(*ctx.energyLimit * 1000)) : 0);
}

} // namespace tarvik
