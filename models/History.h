#pragma once
// The results history as one model: each entry's stored record, its description and the
// precise speed this run measured for it, with where the store lives and whether its archive
// could be read. Appending and removing go through here and keep everything in step; every
// change is announced as a HistoryChange, so the results list and the statistics follow it
// instead of being told by each command.
//
// Responsible for: the entries in memory, in list order, and calling the history/ functions that
// read and write the two files (the file formats and their locking stay theirs). Not
// responsible for: which entries are selected (the window's), what the figures of a string are
// (history/ShotStatistics), messages to the user (the commands').
#include "history/DescriptionsArchive.h"
#include "history/HistoryFiles.h"
#include "history/ResultRecord.h"
#include "log/ShotLog.h"
#include "models/DescriptionSlots.h"
#include "models/PreciseSlots.h"
#include "models/Publisher.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

struct HistoryChange {
    enum class Kind {
        Appended,            // `count` entries added at the end, from `first`
        Removed,             // the entries at `removed` (ascending, as they were numbered) gone
        DescriptionEdited,   // the description of entry `first` changed
        PreciseChanged,      // the precise speed of entry `first` changed
        Reloaded,            // every entry replaced (the store opened); `previousSize` were there
        DescriptionsReloaded // the descriptions replaced, the entries the same
    };
    Kind kind = Kind::Appended;
    std::size_t first = 0, count = 0;
    std::vector<std::size_t> removed;
    std::size_t previousSize = 0;
};

// What opening the store found, for the caller's messages.
struct HistoryOpen {
    bool opened = false;
    ArchiveLoad archive;    // its descriptions are the model's now
    std::string logProblem; // the shot log's, for the user; "" when there was none
};

class History {
public:
    History() = default;
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // One record per entry, in list order: the stored speeds and what a delete must find at
    // the start of the store.
    const std::vector<ResultRecord>& Records() const { return records_; }
    // One description per entry, matched by position; the archive may hold more or fewer.
    const DescriptionSlots& Descriptions() const { return descriptions_; }
    // Beside each record its precise speed in m/s when this run measured one; always as long as
    // Records(). The store keeps only the threshold figure, so loaded entries have none.
    const PreciseSlots& PreciseSpeeds() const { return preciseSpeeds_; }
    // The precise speeds of entries from earlier runs come from the shot log, whose rows pair
    // with entries by time and stored speed.
    std::size_t Size() const { return records_.size(); }
    // The store's full path as opened; empty when it was not opened (nothing is then written).
    const std::string& StorePath() const { return storePath_; }
    // False when the archive could not be read: a delete must not write over it.
    bool ArchiveReadable() const { return archiveReadable_; }

    // Reads the store `name` and its archive as one pair; the entries are replaced (Reloaded)
    // when it opened, with the precise speeds the shot log beside it keeps (opened for writing
    // at `now`, the entries from before it adopted). Unopened, the history stays empty and
    // without a path, and no log is opened.
    HistoryOpen Open(const std::string& name, std::int64_t now = 0);
    // Reads the archive again: its strings become the descriptions when it was loaded; an
    // unreadable one marks the archive so, and a missing one leaves the descriptions.
    ArchiveLoad ReloadDescriptions();
    // Merges this run's edits (the descriptions that differ from those read or last written)
    // into the archive as it is now; `error` gets the system's reason of a failure.
    ArchiveSave SaveDescriptions(int* error = nullptr);

    // A new entry at the end with an empty description (Appended); memory only.
    void Append(const ResultRecord& record, std::optional<float> preciseSpeed = std::nullopt);
    // Adds the record to the store's file and its empty description to the archive, both or
    // neither (AppendEntry). NoStore when the store was not opened.
    AppendOutcome WriteToStore(const ResultRecord& record);
    // The shot's row in the shot log, after its record was stored; false (LogProblem() says
    // why) when the log is not open or refused it. The store is never touched.
    bool WriteToLog(const LogShot& row, std::int64_t now);
    const std::string& LogProblem() const { return log_.Problem(); }
    // The log itself, for its strings; not open when it could not be opened. Its page check is
    // waited for first (FinishLogCheck).
    ShotLog& Log() {
        FinishLogCheck(true);
        return log_;
    }
    // The shot log's check of every page, which opening begins and does not wait for, finished
    // (waited for with `wait`): false while it runs. Everything that writes the log waits for it.
    // A log it found damaged was moved aside, as at opening, and a new one took the entries
    // read at opening; their figures read from the damaged log are gone (PreciseChanged each),
    // and TakeLogNotice() gives the text for the user once. `now` names the aside copy (0: the
    // clock's).
    bool FinishLogCheck(bool wait, std::int64_t now = 0);
    std::string TakeLogNotice() { return std::exchange(logNotice_, {}); }
    // Deletes the entries at `indexes` (any order; out-of-range ones ignored) from both files
    // and then from memory (Removed). Nothing changes unless the outcome is Deleted.
    DeleteOutcome Delete(const std::vector<int>& indexes);
    // Whether a delete of this run can be undone: the last one not undone yet.
    bool CanUndoDelete() const { return !deletes_.empty(); }
    // Puts the entries of the last delete not undone back where they were, in both files
    // (RestoreEntries), their precise speeds and their shot log rows with them (Reloaded); the
    // outcome says what stopped it, and nothing changes then. `restored` gets their indexes.
    RestoreOutcome UndoDelete(std::vector<std::size_t>* restored = nullptr, std::int64_t now = 0);
    // Sets an existing description slot (DescriptionEdited); false when the entry has none.
    bool SetDescription(std::size_t index, std::string text);

    // For start-up and tests: the whole history set at once (Reloaded), or the descriptions
    // alone (DescriptionsReloaded), the store's path, or the archive's state.
    void Replace(std::vector<ResultRecord> records, std::vector<std::string> descriptions,
                 std::vector<std::optional<float>> preciseSpeeds = {});
    void ReplaceDescriptions(std::vector<std::string> descriptions);
    void SetStorePath(std::string path) { storePath_ = std::move(path); }
    void SetArchiveReadable(bool readable) { archiveReadable_ = readable; }
    // The precise speed of an entry already there (PreciseChanged); ignored out of range.
    void SetPreciseSpeed(std::size_t index, std::optional<float> speed);

    Publisher<HistoryChange>& Changes() { return changes_; }

private:
    void ReplaceAll(std::vector<ResultRecord> records, DescriptionSlots descriptions,
                    PreciseSlots preciseSpeeds);

    std::vector<ResultRecord> records_;
    DescriptionSlots descriptions_;
    // The descriptions as read or last written: the base of the merge at close.
    DescriptionSlots storedDescriptions_;
    ArchiveTail archiveTail_; // where the archive ended after this run's last append
    PreciseSlots preciseSpeeds_;
    std::string storePath_;
    bool archiveReadable_ = true;
    ShotLog log_;
    // While the log's check runs, how many entries at the front were read at opening: no
    // delete or undo comes before the check is finished, so they are still in their places.
    std::size_t checkedEntries_ = 0;
    std::string logNotice_;
    // What each delete of this run took, the last one at the back, for its undo. Forgotten
    // when the entries are replaced (the store opened again).
    struct TakenEntries {
        std::vector<std::size_t> indexes; // ascending, as numbered before the delete
        std::vector<ResultRecord> records;
        std::vector<std::optional<std::string>> descriptions; // none: the entry had no slot
        std::vector<std::optional<float>> preciseSpeeds;
        std::vector<LogShot> rows;
    };
    std::vector<TakenEntries> deletes_;
    Publisher<HistoryChange> changes_;
};

} // namespace tarvik
