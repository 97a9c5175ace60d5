#pragma once
// The commands of the shot log's strings: "New string", the strings window's changes (a name,
// the gun, the pellet and its weight, the notes), its export and the shots of one string for
// the statistics window. Each goes through the log the history opened beside the store and reads
// the strings model again, so that the strings window follows; a log that refuses says so in a box,
// and the store is never touched.
#include "commands/MeterContext.h"
#include "exchange/LogImport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Starts a string named by the moment, with the statistics' pellet weight, and makes it the
// one new shots join; the status line names it.
void OnNewString(MeterContext& ctx);

// Reads the strings model again from the log over the history's entries; false when the log
// could not be read (the model keeps its last reading and says why).
bool RefreshStrings(MeterContext& ctx);

// Every field of the string `edited.id` but its id, created time and source, as edited; false
// (after a box) when the log refused.
bool OnEditString(MeterContext& ctx, const LogString& edited);

// The shots of one string as the statistics window takes them: the stored speeds of the
// entries that pair with its rows, in list order, then its imported shots, and beside each its
// precise speed where one is known.
struct StringShots {
    std::vector<float> speeds;
    std::vector<std::optional<float>> precise;
};
StringShots StringSpeeds(MeterContext& ctx, std::int64_t id);

// The strings window's "Export...": the strings `ids` in `layout` (speeds in `unit` where the
// layout has a choice) to the file asked for; the status line names the files written.
void OnExportStrings(MeterContext& ctx, const std::vector<std::int64_t>& ids, ExportLayout layout,
                     SpeedUnit unit);

} // namespace tarvik
