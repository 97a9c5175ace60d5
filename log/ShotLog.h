#pragma once
// The shot log: an SQLite database beside the results store that keeps what the store's 8-byte
// records cannot, for each entry this program writes: the precise figure and its conditions, the
// kept wave and the string of shots it belongs to. The store stays the record of the threshold
// figure and is never touched here; a log row belongs to a store entry only when the two agree
// on time and stored speed (see PairRows). Every failure of the log is reported as a text and
// leaves the store to its caller, who writes it whatever the log does.
#include "history/ResultRecord.h"
#include "history/ShotStatistics.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace tarvik {

inline constexpr std::string_view kLogFileName = "tarvik.db";
// The schema this build writes, kept in PRAGMA user_version. A database of a higher version is
// refused; a lower one is migrated step by step.
inline constexpr int kLogSchemaVersion = 1;

// The log's path in the folder of `storePath` (a bare store name: the current folder).
std::string LogPathBeside(const std::string& storePath);

// One shot as the log keeps it. Unknown figures are empty and stored as NULL.
struct LogShot {
    std::int64_t id = 0;                         // the row's id, given by the log
    std::uint32_t time = 0;                      // the store entry's moment, seconds since 1970
    float speed = 0;                             // the store entry's speed, m/s, exactly as stored
    std::optional<double> precise, preciseError; // m/s
    std::optional<double> delay;                 // frames, skew removed
    std::optional<double> skew, skewError;       // frames
    std::optional<bool> agrees;
    std::optional<std::string> warning;
    std::optional<bool> reversed; // channel 1's impulse came first
    std::optional<std::uint32_t> rate, bits, distance, noise, skip;
    std::optional<std::string> waveFile; // the kept wave's file name
    std::int64_t stringId = 0;           // 0 when adding: the current string
    bool imported = false;               // from another chronograph: never in the store

    bool operator==(const LogShot&) const = default;
};

struct LogString {
    std::int64_t id = 0;
    std::string name;
    std::int64_t created = 0; // seconds since 1970
    std::string gun, pellet;
    std::optional<PelletWeight> weight;
    std::string notes;
    std::string source; // the device an imported string came from; "" for our own

    bool operator==(const LogString&) const = default;
};

// A file taken in by an import, known by its identity (a hash of its bytes, say).
struct LogImport {
    std::string identity;
    std::string fileName;
    std::int64_t stringId = 0;
    std::int64_t time = 0; // when it was imported
};

// A string's figures over the rows that count (paired with an entry, or imported).
struct StringSummary {
    LogString string;
    std::size_t shots = 0;
    ShotStatistics threshold; // over the stored speeds
    ShotStatistics precise;   // over the shots that have a precise figure
    // The first and last moment of the shots that have one; 0 when none has.
    std::uint32_t firstTime = 0, lastTime = 0;
};

// For each entry of `entries`, the index in `rows` of the row that belongs to it, or none.
// A row belongs to an entry only when time and stored speed match exactly; among equal pairs
// the n-th entry takes the n-th row (rows in id order). Imported rows never pair; rows that
// match nothing are left alone.
std::vector<std::optional<std::size_t>> PairRows(const std::vector<ResultRecord>& entries,
                                                 const std::vector<LogShot>& rows);

// "12.03.2026" for a moment's local date, or "12.03.2026 - 30.12.2026" for a range.
std::string DateName(std::uint32_t first, std::uint32_t last);

class ShotLog {
public:
    enum class Mode {
        Write,    // created when missing; a broken one is moved aside and started anew
        ReadOnly, // nothing is ever created, moved or changed
    };
    enum class State {
        Open,
        Missing,     // ReadOnly found no log: no figures, no message
        Unavailable, // cannot be opened or created (folder, rights, lock, disk)
        Newer,       // written by a newer build: refused
        Broken,      // not a database or corrupt (ReadOnly: left as it is)
    };

    ShotLog();
    ~ShotLog();
    ShotLog(ShotLog&&) noexcept;
    ShotLog& operator=(ShotLog&&) noexcept;
    ShotLog(const ShotLog&) = delete;
    ShotLog& operator=(const ShotLog&) = delete;

    // When the check of every page runs. A log of millions of rows takes seconds to read
    // whole, which a window's start should not wait for.
    enum class Check {
        AtOpen, // before Open returns: a damaged log is never open
        Later,  // for writing: on a connection of its own in a thread of its own, begun by
                // Open, while the log is read; see FinishCheck. A reader checks at opening.
    };
    enum class CheckState {
        Done,     // the log was found sound, or it was checked at opening
        Pending,  // still reading
        Replaced, // found damaged: handled as Open handles a damaged log (Problem() says how)
    };

    // Opens the log at `path`. `now` is the moment a new string or an aside copy is named by.
    static ShotLog Open(const std::string& path, Mode mode, std::int64_t now,
                        Check check = Check::AtOpen);

    bool IsOpen() const { return db_ != nullptr; }
    State state() const { return state_; }
    const std::string& Path() const { return path_; }
    // The text of the last problem, for the user: "" when there was none. Opening a broken
    // log in Write mode leaves the note of where it was moved here while the log is open.
    const std::string& Problem() const { return problem_; }
    // Where a broken log was moved at opening; "" when none was.
    const std::string& MovedAside() const { return movedAside_; }

    // The outcome of a check begun by Open(..., Check::Later), waiting for it with `wait`.
    // Found damaged, the log is closed, moved aside and a new one opened (named by `now`),
    // exactly as at opening; what was read from it before is the caller's to forget. Replaced
    // is given once; Done after it and for a log checked at opening. Write only once it is no
    // longer Pending, so that no shot goes into a log found damaged afterwards.
    CheckState FinishCheck(bool wait, std::int64_t now);
    bool CheckPending() const;

    // Adds one shot's row in one transaction; 0 stringId joins the current string (one named
    // by the date of `now` is started when there is none). False with Problem() set.
    bool AddShot(LogShot shot, std::int64_t now);
    // Several shots in one transaction: all of them or none.
    bool AddShots(std::vector<LogShot> shots, std::int64_t now);
    // Removes the rows of the entries at `indexes` of `entries` (the list before the delete),
    // as PairRows pairs them. Call after the store and archive were replaced.
    // `removed`, when given, gets the rows taken, in the order of `indexes`.
    bool RemoveEntries(const std::vector<ResultRecord>& entries,
                       const std::vector<std::size_t>& indexes,
                       std::vector<LogShot>* removed = nullptr);
    // Rows a removal took, back as they were, ids and strings included, in one transaction
    // (an undone delete): a row whose id was given to another since, or whose string is gone,
    // comes back under a new id, in the current string for a string that is gone.
    bool RestoreShots(const std::vector<LogShot>& shots, std::int64_t now);
    // Entries that have no row yet join one string named by their dates, once: when the log
    // has no row at all. True when there was nothing to do or they joined.
    bool AdoptEntries(const std::vector<ResultRecord>& entries, std::int64_t now);

    // Every row, in id order.
    std::optional<std::vector<LogShot>> Shots();
    // The precise figures of `entries`, as (entry, figure) with entries ascending, for those
    // whose row has one, paired as PairRows pairs them, without reading the rows that hold no
    // precise figure: a log of millions of adopted entries costs a look into the index of the
    // rows that hold one, not a LogShot per row, and its answer nothing per entry without one.
    std::optional<std::vector<std::pair<std::size_t, float>>>
    PreciseOfEntries(const std::vector<ResultRecord>& entries);

    // Strings. NewString makes the new one current; CreateString does not.
    std::optional<std::int64_t> NewString(LogString string);
    std::optional<std::int64_t> CreateString(LogString string);
    std::optional<std::int64_t> CurrentString();
    bool SetCurrentString(std::int64_t id);
    bool UpdateString(const LogString& string); // by id: every field but id and created
    bool RenameString(std::int64_t id, const std::string& name);
    std::optional<std::vector<LogString>> Strings();
    std::optional<LogString> FindString(std::int64_t id);

    // Each string with its figures over the rows that pair with `entries` and the imported
    // ones, in id order.
    std::optional<std::vector<StringSummary>> Summaries(const std::vector<ResultRecord>& entries);

    // Imports: a string of shots that never enter the store, and the file they came from, in
    // one transaction. The shots' stringId is ignored and `imported` set.
    std::optional<std::int64_t>
    AddImportedShots(LogString string, const std::vector<LogShot>& shots, const LogImport& file);
    // Several such strings, as one file of several gives them, in one transaction: every one
    // or none. Their ids in order.
    struct ImportedStrings {
        LogString string;
        std::vector<LogShot> shots;
        LogImport file;
    };
    std::optional<std::vector<std::int64_t>>
    AddImportedStrings(const std::vector<ImportedStrings>& strings);
    std::optional<LogImport> FindImport(const std::string& identity);

    int SchemaVersion();
    // How long a write waits for another copy's transaction before it gives up.
    void SetBusyTimeout(int milliseconds);

private:
    bool Exec(const char* sql);
    bool Fail(std::string_view what);
    bool Begin();
    bool Commit();
    void Rollback();
    std::optional<std::int64_t> InsertString(const LogString& string);
    std::optional<std::int64_t> CurrentOrNewString(std::int64_t now);
    bool InsertShot(const LogShot& shot, bool keepId = false);
    std::optional<std::int64_t> InsertImported(const ImportedStrings& imported);
    bool Migrate(int from);
    static ShotLog StartAnew(ShotLog broken, std::int64_t now);

    class PageCheck;

    sqlite3* db_ = nullptr;
    State state_ = State::Unavailable;
    std::string path_;
    std::string problem_;
    std::string movedAside_;
    Mode mode_ = Mode::Write;
    // The file found at opening, so that a log moved aside is the one found damaged and not one
    // another copy has just started in its place.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> identity_;
    std::unique_ptr<PageCheck> check_;
};

} // namespace tarvik
