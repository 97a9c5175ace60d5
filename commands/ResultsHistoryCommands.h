#pragma once
// The results history as the commands use it, beyond the handlers in Commands.h.
#include "commands/MeterContext.h"
#include "history/ResultRecord.h"

namespace tarvik {

// Appends the record at the end of the store opened at start-up; a store that cannot be
// opened gets its warning, and the entry already in the list stays.
void AppendResult(MeterContext& ctx, const ResultRecord& record);

} // namespace tarvik
