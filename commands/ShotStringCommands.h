#pragma once
// The commands of shot strings: deleting entries, exporting the history as CSV, selecting
// today's shots or the last ten, the speeds the statistics window is given, and the pellet
// settings that go with them. Each works on the MeterContext through the window seam.
#include "commands/MeterContext.h"
#include "commands/SettingsStore.h"

#include <optional>
#include <vector>

namespace tarvik {

// The Delete key and the list's menu: asks once, then removes the selected entries from the
// list, the store and the descriptions; a refusal is shown and changes nothing.
void OnDeleteEntries(MeterContext& ctx);
// Ctrl+Z and the list's menu: puts the entries of the last delete back where they were, with
// their descriptions and shot log rows, and selects them; a refusal is shown and changes
// nothing. Nothing happens when no delete of this run is left to undo.
void OnUndoDelete(MeterContext& ctx);
// "Export history...": the whole list as CSV, with energies when a pellet weight is set.
void OnExportHistory(MeterContext& ctx);
void OnSelectToday(MeterContext& ctx);
void OnSelectLast(MeterContext& ctx);

// The string the statistics describe: the selected entries' stored speeds when two or more
// are selected, every entry's otherwise, in list order.
std::vector<float> StatisticsSpeeds(const MeterContext& ctx);
// The precise speeds of the same entries, in the same order; none where an entry has none.
std::vector<std::optional<float>> StatisticsPreciseSpeeds(const MeterContext& ctx);

// The pellet in group "Pellet": "Weight" in thousandths of "Unit" (0 grams, 1 grains), 0 for
// none, and "Limit" in millijoules, 0 for none.
void ReadPelletSettings(SettingsStore& store, MeterContext& ctx);
void WritePelletSettings(SettingsStore& store, const MeterContext& ctx);

} // namespace tarvik
