#pragma once
// Adding measurements to the results history of the working folder as the window does: the
// store is opened once as at start-up, and each result is appended by AppendEntry, its record
// and (where an archive is) its empty description together or not at all.
#include "cli/CliOptions.h"
#include "cli/Console.h"
#include "history/HistoryFiles.h"
#include "log/LogHistory.h"
#include "log/ShotLog.h"

#include <cstdint>
#include <string>

namespace tarvik::cli {

// The conditions a shot of `rate` and `bits` was measured under, from the tool's options; the
// skew's error only when a skew was given.
ShotConditions ConditionsOf(const AnalysisOptions& analysis, std::uint32_t rate,
                            std::uint32_t bits);

class HistoryRecorder {
public:
    // Opens the store in the working folder (creating it when missing); a store that cannot
    // be opened is reported now and makes every Record fail.
    explicit HistoryRecorder(const Console& console);

    // Appends the result; false (with the message shown and the system's reason) when the
    // history could not take it, which then is as it was. An archive that cannot be read is
    // left untouched, with a warning; the record is stored. The shot's row goes to the shot
    // log after the store took the record; a log that cannot take it is warned of and changes
    // nothing else.
    bool Record(std::int64_t time, float speed, const PreciseResult& precise,
                const ShotConditions& conditions);

private:
    const Console& console_;
    std::string storePath_;
    ArchiveTail tail_; // listening appends many: the archive's end is known from the last one
    bool toldUnreadable_ = false;
    ShotLog log_;
    bool logWarned_ = false;
};

} // namespace tarvik::cli
