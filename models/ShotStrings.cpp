/*
 * Copies the log's strings into the model in one step, so a failed reading changes only the
 * problem text.
 */
#include "models/ShotStrings.h"

#include <algorithm>

namespace tarvik {

bool ShotStrings::Reload(ShotLog& log, const std::vector<ResultRecord>& entries) {
    std::optional<std::vector<StringSummary>> summaries;
    if (log.IsOpen())
        summaries = log.Summaries(entries);
    if (!summaries) {
        problem_ = log.Problem().empty() ? "The shot log tarvik.db is not open." : log.Problem();
        changes_.Publish({StringsChange::Kind::Unreadable});
        return false;
    }
    problem_.clear();
    summaries_ = std::move(*summaries);
    current_ = log.CurrentString();
    read_ = true;
    // Published last, so handlers already see the new strings and current one.
    changes_.Publish({StringsChange::Kind::Reloaded});
    return true;
}

// Linear search; the pointer leads into `summaries_`, so the next successful Reload invalidates
// it.
const StringSummary* ShotStrings::Find(std::int64_t id) const {
    const auto found = std::find_if(summaries_.begin(), summaries_.end(),
                                    [id](const StringSummary& s) { return s.string.id == id; });
    return found == summaries_.end() ? nullptr : &*found;
}

} // namespace tarvik
