#pragma once
// The strings of shots as the strings window shows them: each string of the shot log with its
// figures over the entries of the history that pair with its rows and its imported shots, and
// which string new shots join. The log stays the only keeper of the strings; this model holds
// what was last read of it and announces each reading, so that a view draws what it holds and
// never reads the log itself.
#include "history/ResultRecord.h"
#include "log/ShotLog.h"
#include "models/Publisher.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

struct StringsChange {
    enum class Kind {
        Reloaded,   // the strings were read again
        Unreadable, // the log could not be read: the strings shown are those of the last reading
    };
    Kind kind = Kind::Reloaded;
};

class ShotStrings {
public:
    ShotStrings() = default;
    ShotStrings(const ShotStrings&) = delete;
    ShotStrings& operator=(const ShotStrings&) = delete;

    // Reads every string and the current one from `log` over `entries`; false (Problem() says
    // why, the strings held stay) when the log is not open or cannot be read.
    bool Reload(ShotLog& log, const std::vector<ResultRecord>& entries);

    // In the log's order, the oldest first.
    const std::vector<StringSummary>& Summaries() const { return summaries_; }
    const StringSummary* Find(std::int64_t id) const;
    // The string new shots join; none before the log has one.
    std::optional<std::int64_t> Current() const { return current_; }
    // Whether the strings were read at least once.
    bool Read() const { return read_; }
    const std::string& Problem() const { return problem_; }
    // Whether a view shows the strings now: the commands read them again after each change to
    // the history only then, since a reading walks the whole log.
    void SetWatched(bool watched) { watched_ = watched; }
    bool Watched() const { return watched_; }

    Publisher<StringsChange>& Changes() { return changes_; }

private:
    std::vector<StringSummary> summaries_;
    std::optional<std::int64_t> current_;
    bool read_ = false;
    bool watched_ = false;
    std::string problem_;
    Publisher<StringsChange> changes_;
};

} // namespace tarvik
