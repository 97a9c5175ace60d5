#pragma once
// The results history as the commands use it, beyond the handlers in Commands.h.
#include "commands/MeterContext.h"
#include "history/ResultRecord.h"
#include "log/ShotLog.h"

namespace tarvik {

// Appends the record at the end of the store opened at start-up; a store that cannot be
// opened gets its warning, and the entry already in the list stays.
// Then the shot's `row` goes to the shot log; a log that cannot take it is told on standard
// error and changes nothing else.
void AppendResult(MeterContext& ctx, const ResultRecord& record, const LogShot& row);

// Whether the shot log's check of every page, begun at start-up, has finished (waited for with
// `wait`). A log it found damaged was moved aside and a new one started, which is told as a
// problem at start-up is, and an open strings window shows the new log's strings.
bool FinishShotLogCheck(MeterContext& ctx, bool wait = false);

} // namespace tarvik
