#include "log/ShotLog.h"

#include "core/Format.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace tarvik {
namespace {

// Long enough for another copy's shot (a few milliseconds) and its delete of thousands of
// rows; short enough that a copy stuck on the lock does not hold the window for long.
constexpr int kBusyTimeoutMs = 5000;

// Each step takes the schema from the version before it to its own number; a database is
// brought up through every step it lacks, each in its own transaction with the version.
const char* const kMigrations[] = {
    // 1: the first schema.
    "CREATE TABLE strings("
    " id INTEGER PRIMARY KEY, name TEXT NOT NULL, created INTEGER NOT NULL,"
    " gun TEXT NOT NULL DEFAULT '', pellet TEXT NOT NULL DEFAULT '',"
    " weight REAL, weight_unit TEXT CHECK (weight_unit IN ('g', 'gr')),"
    " notes TEXT NOT NULL DEFAULT '', source TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE shots("
    " id INTEGER PRIMARY KEY, time INTEGER NOT NULL, speed REAL NOT NULL,"
    " precise REAL, precise_err REAL, delay REAL, skew REAL, skew_err REAL,"
    " agrees INTEGER, warning TEXT, reversed INTEGER,"
    " rate INTEGER, bits INTEGER, distance INTEGER, noise INTEGER, skip INTEGER,"
    " wave TEXT, string_id INTEGER NOT NULL REFERENCES strings(id),"
    " imported INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX shots_by_string ON shots(string_id);"
    "CREATE INDEX shots_by_entry ON shots(time, speed);"
    "CREATE TABLE imports("
    " identity TEXT PRIMARY KEY, file_name TEXT NOT NULL, string_id INTEGER NOT NULL,"
    " time INTEGER NOT NULL);"
    "CREATE TABLE settings(key TEXT PRIMARY KEY, value);",
};
static_assert(std::size(kMigrations) == kLogSchemaVersion);

constexpr const char* kShotColumns =
    "id, time, speed, precise, precise_err, delay, skew, skew_err, agrees, warning, reversed,"
    " rate, bits, distance, noise, skip, wave, string_id, imported";

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    void Bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void Bind(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
    void Bind(int i, std::string_view v) {
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void BindNull(int i) { sqlite3_bind_null(stmt_, i); }
    template <typename T> void Bind(int i, const std::optional<T>& v) {
        if (!v)
            BindNull(i);
        else if constexpr (std::is_same_v<T, std::string>)
            Bind(i, std::string_view(*v));
        else if constexpr (std::is_floating_point_v<T>)
            Bind(i, static_cast<double>(*v));
        else
            Bind(i, static_cast<std::int64_t>(*v));
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(stmt_); }

    bool IsNull(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
    std::int64_t Int(int c) const { return sqlite3_column_int64(stmt_, c); }
    double Real(int c) const { return sqlite3_column_double(stmt_, c); }
    std::string Text(int c) const {
        const auto* p = sqlite3_column_text(stmt_, c);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt_, c)))
                 : std::string();
    }
    std::optional<double> OptReal(int c) const {
        return IsNull(c) ? std::nullopt : std::optional<double>(Real(c));
    }
    std::optional<std::uint32_t> OptUint(int c) const {
        return IsNull(c) ? std::nullopt : std::optional<std::uint32_t>(Int(c));
    }
    std::optional<bool> OptBool(int c) const {
        return IsNull(c) ? std::nullopt : std::optional<bool>(Int(c) != 0);
    }
    std::optional<std::string> OptText(int c) const {
        return IsNull(c) ? std::nullopt : std::optional<std::string>(Text(c));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

LogShot ReadShot(const Statement& s) {
    LogShot shot;
    shot.id = s.Int(0);
    shot.time = static_cast<std::uint32_t>(s.Int(1));
    shot.speed = static_cast<float>(s.Real(2));
    shot.precise = s.OptReal(3);
    shot.preciseError = s.OptReal(4);
    shot.delay = s.OptReal(5);
    shot.skew = s.OptReal(6);
    shot.skewError = s.OptReal(7);
    shot.agrees = s.OptBool(8);
    shot.warning = s.OptText(9);
    shot.reversed = s.OptBool(10);
    shot.rate = s.OptUint(11);
    shot.bits = s.OptUint(12);
    shot.distance = s.OptUint(13);
    shot.noise = s.OptUint(14);
    shot.skip = s.OptUint(15);
    shot.waveFile = s.OptText(16);
    shot.stringId = s.Int(17);
    shot.imported = s.Int(18) != 0;
    return shot;
}

LogString ReadString(const Statement& s) {
    LogString string;
    string.id = s.Int(0);
    string.name = s.Text(1);
    string.created = s.Int(2);
    string.gun = s.Text(3);
    string.pellet = s.Text(4);
    if (!s.IsNull(5) && s.Real(5) > 0)
        string.weight =
            PelletWeight{s.Real(5), s.Text(6) == "gr" ? MassUnit::Grains : MassUnit::Grams};
    string.notes = s.Text(7);
    string.source = s.Text(8);
    return string;
}

constexpr const char* kStringColumns =
    "id, name, created, gun, pellet, weight, weight_unit, notes, source";

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

bool IsBrokenCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Identity of the file under a name, so that a log moved aside is the one found broken and not
// one another copy has just started in its place.
std::optional<std::pair<std::uint64_t, std::uint64_t>> FileIdentity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return std::pair{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string DamagedText(const std::string& path) {
    return "The shot log " + FileName(path) + " could not be read: it is damaged.";
}

// The partial index on the rows that hold a precise figure, so that opening a log of millions
// of adopted rows without one reads only the few that have one. It is no step of the schema:
// builds that do not know it read and write a log that has it (SQLite keeps an index up to
// date for every writer), and a log without it is read by a scan as before.
constexpr const char* kPreciseIndex =
    "CREATE INDEX IF NOT EXISTS shots_with_precise ON shots(time, speed)"
    " WHERE precise IS NOT NULL AND imported = 0";

// Made once, by a connection that finds the log free: no waiting for another copy's lock. A
// failure leaves it to the next opening; the log is read by a scan meanwhile.
void AddPreciseIndex(sqlite3* db) {
    sqlite3_stmt* known = nullptr;
    bool there = false;
    if (sqlite3_prepare_v2(db,
                           "SELECT 1 FROM sqlite_master WHERE type = 'index'"
                           " AND name = 'shots_with_precise'",
                           -1, &known, nullptr) == SQLITE_OK)
        there = sqlite3_step(known) == SQLITE_ROW;
    sqlite3_finalize(known);
    if (there)
        return;
    sqlite3_busy_timeout(db, 0);
    sqlite3_exec(db, kPreciseIndex, nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

std::uint32_t FloatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

std::uint64_t PairKey(std::uint32_t time, float speed) {
    return (static_cast<std::uint64_t>(time) << 32) | FloatBits(speed);
}

} // namespace

// `PRAGMA quick_check` on a read-only connection of its own, in a thread of its own. Closing
// the log interrupts it; a check that could not finish (interrupted, the file gone, no
// connection) finds nothing.
class ShotLog::PageCheck {
public:
    explicit PageCheck(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
    ~PageCheck() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
            if (db_)
                sqlite3_interrupt(db_);
        }
        thread_.join();
    }
    PageCheck(const PageCheck&) = delete;
    PageCheck& operator=(const PageCheck&) = delete;

    // None while it runs; then whether it found the log damaged.
    std::optional<bool> Damaged(bool wait) {
        std::unique_lock lock(mutex_);
        if (wait)
            done_.wait(lock, [this] { return damaged_.has_value(); });
        return damaged_;
    }

private:
    void Run() {
        bool damaged = false;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            const bool stopped = !Connect(db);
            bool sound = false;
            if (!stopped) {
                Statement check(db, "PRAGMA quick_check(1)");
                const int rc = check.Ok() ? check.Step() : sqlite3_errcode(db);
                if (rc == SQLITE_ROW)
                    damaged = check.Text(0) != "ok";
                else
                    damaged = IsBrokenCode(sqlite3_extended_errcode(db));
                sound = rc == SQLITE_ROW && !damaged;
            }
            Disconnect(db);
            // A sound log gets the index of the precise figures, which opening leaves to here
            // so as to write nothing before the check; the log's own writes wait for this too.
            db = nullptr;
            if (sound &&
                sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                nullptr) == SQLITE_OK &&
                Connect(db))
                AddPreciseIndex(db);
            Disconnect(db);
        } else {
            sqlite3_close_v2(db);
        }
        {
            const std::lock_guard lock(mutex_);
            damaged_ = damaged;
        }
        done_.notify_all();
    }

    // The connection the interrupt reaches; false when the check was stopped already.
    bool Connect(sqlite3* db) {
        const std::lock_guard lock(mutex_);
        db_ = db;
        return !stopped_;
    }
    void Disconnect(sqlite3* db) {
        {
            const std::lock_guard lock(mutex_);
            db_ = nullptr;
        }
        sqlite3_close_v2(db);
    }

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable done_;
    sqlite3* db_ = nullptr; // while the check runs, for the interrupt
    bool stopped_ = false;
    std::optional<bool> damaged_;
    std::thread thread_; // last: it starts once everything above is made
};

std::string LogPathBeside(const std::string& storePath) {
    const std::filesystem::path store(storePath);
    return (store.parent_path() / std::string(kLogFileName)).string();
}

std::vector<std::optional<std::size_t>> PairRows(const std::vector<ResultRecord>& entries,
                                                 const std::vector<LogShot>& rows) {
    std::unordered_map<std::uint64_t, std::deque<std::size_t>> waiting;
    waiting.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].imported)
            waiting[PairKey(rows[i].time, rows[i].speed)].push_back(i);
    std::vector<std::optional<std::size_t>> pairs(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const auto it = waiting.find(PairKey(entries[e].time, entries[e].speed));
        if (it == waiting.end() || it->second.empty())
            continue;
        pairs[e] = it->second.front();
        it->second.pop_front();
    }
    return pairs;
}

std::string DateName(std::uint32_t first, std::uint32_t last) {
    const std::string a = FormatLocalTime(first, "%d.%m.%Y");
    const std::string b = FormatLocalTime(last, "%d.%m.%Y");
    return a == b ? a : a + " - " + b;
}

ShotLog::ShotLog() = default;

ShotLog::~ShotLog() {
    check_.reset();
    if (db_)
        sqlite3_close_v2(db_);
}

ShotLog::ShotLog(ShotLog&& other) noexcept {
    *this = std::move(other);
}

ShotLog& ShotLog::operator=(ShotLog&& other) noexcept {
    if (this != &other) {
        // A check of the log this one held ends with it.
        check_ = std::move(other.check_);
        if (db_)
            sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
        state_ = other.state_;
        path_ = std::move(other.path_);
        problem_ = std::move(other.problem_);
        movedAside_ = std::move(other.movedAside_);
        mode_ = other.mode_;
        identity_ = other.identity_;
    }
    return *this;
}

bool ShotLog::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    return Fail("");
}

// The user's text for the connection's last error: what the log could not do and why.
bool ShotLog::Fail(std::string_view what) {
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    std::string why;
    switch (code & 0xff) {
    case SQLITE_FULL:
        why = "the disk is full";
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        why = "another copy of the program holds it";
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        why = "it may not be written";
        break;
    case SQLITE_CANTOPEN:
        why = "it cannot be opened or created here";
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        why = "it is damaged";
        break;
    default:
        why = db_ ? sqlite3_errmsg(db_) : "it cannot be opened";
        break;
    }
    if (code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_FSYNC || code == SQLITE_IOERR_TRUNCATE)
        why = "writing failed (the disk may be full)";
    problem_ = "The shot log " + FileName(path_) + " " +
               std::string(what.empty() ? "could not be written" : what) + ": " + why + ".";
    return false;
}

bool ShotLog::Begin() {
    // IMMEDIATE takes the write lock at once, so a second copy waits in the busy handler here
    // instead of failing at its first write without waiting.
    return Exec("BEGIN IMMEDIATE");
}

bool ShotLog::Commit() {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    Fail("");
    Rollback();
    return false;
}

std::string ForeignTablesText(const std::string& path) {
    return "The shot log " + FileName(path) +
           " could not be read: its tables are not the ones this program writes.";
}

// The objects the schema steps up to `version` create, as SQLite keeps them in sqlite_master:
// a fresh in-memory database brought up by the same statements holds exactly their texts.
std::vector<std::array<std::string, 4>> ExpectedObjects(int version) {
    std::vector<std::array<std::string, 4>> objects;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) ==
        SQLITE_OK) {
        bool made = true;
        for (int v = 0; v < version && made; ++v)
            made = sqlite3_exec(db, kMigrations[v], nullptr, nullptr, nullptr) == SQLITE_OK;
        Statement s(db, "SELECT type, name, tbl_name, sql FROM sqlite_master"
                        " WHERE sql IS NOT NULL ORDER BY name");
        while (made && s.Ok() && s.Step() == SQLITE_ROW)
            objects.push_back({s.Text(0), s.Text(1), s.Text(2), s.Text(3)});
    }
    sqlite3_close_v2(db);
    return objects;
}

// Whether the log's tables and indexes are the ones its version's steps made, to the letter,
// and it has no trigger. A log whose shots table has lost its INTEGER PRIMARY KEY (a changed
// byte is enough) stores new rows without an id, where they cannot be told apart or deleted;
// a trigger would change rows behind the program's back. nullopt: the schema could not be
// read (the error is on the connection).
std::optional<bool> TablesAreOurs(sqlite3* db, int version) {
    // Nearly every log is of the current version: its objects are made once.
    static const auto current = ExpectedObjects(kLogSchemaVersion);
    const auto expected = version == kLogSchemaVersion ? current : ExpectedObjects(version);
    if (expected.empty())
        return false;
    for (const auto& object : expected) {
        Statement s(db, "SELECT type, tbl_name, sql FROM sqlite_master WHERE name = ?");
        if (!s.Ok())
            return std::nullopt;
        s.Bind(1, std::string_view(object[1]));
        const int rc = s.Step();
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            return std::nullopt;
        if (s.Text(0) != object[0] || s.Text(1) != object[2] || s.Text(2) != object[3])
            return false;
    }
    Statement triggers(db, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'");
    if (!triggers.Ok() || triggers.Step() != SQLITE_ROW)
        return std::nullopt;
    return triggers.Int(0) == 0;
}

void ShotLog::Rollback() {
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

int ShotLog::SchemaVersion() {
    if (!db_)
        return -1;
    Statement s(db_, "PRAGMA user_version");
    if (!s.Ok() || s.Step() != SQLITE_ROW)
        return -1;
    return static_cast<int>(s.Int(0));
}

void ShotLog::SetBusyTimeout(int milliseconds) {
    if (db_)
        sqlite3_busy_timeout(db_, milliseconds);
}

bool ShotLog::Migrate(int from) {
    if (!Begin())
        return false;
    // Another copy may have brought it up while this one waited for the lock.
    const int now = SchemaVersion();
    if (now < 0) {
        Fail("could not be read");
        Rollback();
        return false;
    }
    for (int v = now; v < kLogSchemaVersion; ++v)
        if (!Exec(kMigrations[v])) {
            Rollback();
            return false;
        }
    if (now < kLogSchemaVersion) {
        const std::string set = "PRAGMA user_version = " + std::to_string(kLogSchemaVersion);
        if (!Exec(set.c_str())) {
            Rollback();
            return false;
        }
    }
    (void)from;
    return Commit();
}

ShotLog ShotLog::Open(const std::string& path, Mode mode, std::int64_t now, Check check) {
    ShotLog log;
    log.path_ = path;
    log.mode_ = mode;
    // A reader's check would have to open the log as a writer does, leaving files behind.
    if (mode == Mode::ReadOnly)
        check = Check::AtOpen;
    const auto identity = FileIdentity(path);
    log.identity_ = identity;
    if (mode == Mode::ReadOnly && !identity) {
        log.state_ = State::Missing;
        return log;
    }

    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    std::string name = path;
    if (mode == Mode::Write) {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    } else {
        flags |= SQLITE_OPEN_READONLY;
        // A reader must leave no file behind. A log that no copy has open has no -wal file, and
        // a read-only connection would create one and its -shm; read it as an unchanging file
        // then. While a copy writes, the two files exist and are shared as usual.
        std::error_code ec;
        std::string uri = "file:";
        for (const char c : std::filesystem::absolute(path, ec).string()) {
            if (c == '?' || c == '#' || c == '%')
                uri += "%" + std::string(1, "0123456789ABCDEF"[(c >> 4) & 0xf]) +
                       std::string(1, "0123456789ABCDEF"[c & 0xf]);
            else
                uri += c;
        }
        const bool walExists = FileIdentity(path + "-wal").has_value();
        name = uri + (walExists ? "?mode=ro" : "?mode=ro&immutable=1");
    }
    if (sqlite3_open_v2(name.c_str(), &log.db_, flags, nullptr) != SQLITE_OK) {
        log.Fail("could not be opened");
        sqlite3_close_v2(log.db_);
        log.db_ = nullptr;
        log.state_ = State::Unavailable;
        return log;
    }
    sqlite3_extended_result_codes(log.db_, 1);
    sqlite3_busy_timeout(log.db_, kBusyTimeoutMs);

    auto close = [&log](State state) {
        sqlite3_close_v2(log.db_);
        log.db_ = nullptr;
        log.state_ = state;
        return std::move(log);
    };

    int version = log.SchemaVersion();
    if (version < 0) {
        const int code = sqlite3_extended_errcode(log.db_);
        log.Fail("could not be read");
        if (!IsBrokenCode(code))
            return close(State::Unavailable);
        version = -2; // broken: handled below
    }
    if (version > kLogSchemaVersion) {
        log.problem_ = "The shot log " + FileName(path) + " was written by a newer version of " +
                       "the program (schema " + std::to_string(version) +
                       "); this one does not use it, and shots are kept only in the history.";
        return close(State::Newer);
    }

    bool broken = version == -2;
    if (!broken && version > 0) {
        const std::optional<bool> ours = TablesAreOurs(log.db_, version);
        if (!ours) {
            const int code = sqlite3_extended_errcode(log.db_);
            log.Fail("could not be read");
            if (!IsBrokenCode(code))
                return close(State::Unavailable);
            broken = true;
        } else if (!*ours) {
            broken = true;
            log.problem_ = ForeignTablesText(path);
        }
    }
    if (!broken && check == Check::AtOpen) {
        // A damaged page shows here rather than in the middle of a shot later.
        Statement pages(log.db_, "PRAGMA quick_check(1)");
        const int rc = pages.Ok() ? pages.Step() : sqlite3_errcode(log.db_);
        if (rc == SQLITE_ROW) {
            broken = pages.Text(0) != "ok";
        } else if (IsBrokenCode(sqlite3_extended_errcode(log.db_))) {
            broken = true;
        } else {
            log.Fail("could not be read");
            return close(State::Unavailable);
        }
        if (broken)
            log.problem_ = DamagedText(path);
    }

    if (broken) {
        if (mode == Mode::ReadOnly)
            return close(State::Broken);
        return StartAnew(std::move(log), now);
    }

    if (mode == Mode::Write) {
        if (sqlite3_db_readonly(log.db_, "main") == 1) {
            log.problem_ = "The shot log " + FileName(path) +
                           " may not be written: shots are kept only in the history.";
            return close(State::Unavailable);
        }
        // WAL lets a reader and a writer work at once; NORMAL syncs at checkpoints only, which
        // keeps every committed shot through a killed process and costs no fsync a shot.
        if (!log.Exec("PRAGMA journal_mode = WAL") || !log.Exec("PRAGMA synchronous = NORMAL")) {
            log.Fail("could not be opened");
            return close(State::Unavailable);
        }
        if (version < kLogSchemaVersion && !log.Migrate(version))
            return close(State::Unavailable);
        // Nothing is written into a log before its check: a later one adds it.
        if (check == Check::AtOpen)
            AddPreciseIndex(log.db_);
    }
    log.state_ = State::Open;
    // Begun once the connection has set the log up: in WAL mode the check's own connection
    // reads the same pages as this one, another copy's writes included.
    if (check == Check::Later)
        log.check_ = std::make_unique<PageCheck>(path);
    return log;
}

// Never deleted: renamed with the moment beside it, with its -wal and -shm, and only when the
// name still holds the file found broken; a new log is opened in its place.
ShotLog ShotLog::StartAnew(ShotLog broken, std::int64_t now) {
    broken.check_.reset();
    if (broken.db_) {
        sqlite3_close_v2(broken.db_);
        broken.db_ = nullptr;
    }
    const std::string path = broken.path_;
    if (FileIdentity(path) == broken.identity_ || !broken.identity_) {
        std::string aside = path + ".broken-" + FormatLocalTime(now, "%Y%m%d-%H%M%S");
        for (int n = 2; FileIdentity(aside); ++n)
            aside =
                path + ".broken-" + FormatLocalTime(now, "%Y%m%d-%H%M%S") + "-" + std::to_string(n);
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            broken.problem_ += " It could not be moved aside, so shots are kept only in the "
                               "history.";
            broken.state_ = State::Broken;
            return broken;
        }
        for (const char* suffix : {"-wal", "-shm"})
            if (FileIdentity(path + suffix))
                ::rename((path + suffix).c_str(), (aside + suffix).c_str());
        broken.movedAside_ = aside;
    }
    const std::string note = broken.problem_ + " It was moved aside as " +
                             FileName(broken.movedAside_) + " and a new log was started.";
    ShotLog fresh = Open(path, Mode::Write, now);
    if (fresh.IsOpen()) {
        fresh.problem_ = note;
        fresh.movedAside_ = broken.movedAside_;
    }
    return fresh;
}

bool ShotLog::CheckPending() const {
    return check_ && !check_->Damaged(false).has_value();
}

ShotLog::CheckState ShotLog::FinishCheck(bool wait, std::int64_t now) {
    if (!check_)
        return CheckState::Done;
    const std::optional<bool> damaged = check_->Damaged(wait);
    if (!damaged)
        return CheckState::Pending;
    check_.reset();
    if (!*damaged || !db_)
        return CheckState::Done;
    problem_ = DamagedText(path_);
    *this = StartAnew(std::move(*this), now);
    return CheckState::Replaced;
}

std::optional<std::int64_t> ShotLog::InsertString(const LogString& string) {
    Statement s(db_, "INSERT INTO strings(name, created, gun, pellet, weight, weight_unit, notes,"
                     " source) VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    if (!s.Ok()) {
        Fail("");
        return std::nullopt;
    }
    s.Bind(1, std::string_view(string.name));
    s.Bind(2, string.created);
    s.Bind(3, std::string_view(string.gun));
    s.Bind(4, std::string_view(string.pellet));
    if (string.weight) {
        s.Bind(5, string.weight->value);
        s.Bind(6, std::string_view(string.weight->unit == MassUnit::Grains ? "gr" : "g"));
    } else {
        s.BindNull(5);
        s.BindNull(6);
    }
    s.Bind(7, std::string_view(string.notes));
    s.Bind(8, std::string_view(string.source));
    if (s.Step() != SQLITE_DONE) {
        Fail("");
        return std::nullopt;
    }
    return sqlite3_last_insert_rowid(db_);
}

bool ShotLog::InsertShot(const LogShot& shot, bool keepId) {
    Statement s(db_, keepId ? "INSERT INTO shots(time, speed, precise, precise_err, delay, skew,"
                              " skew_err, agrees, warning, reversed, rate, bits, distance, noise,"
                              " skip, wave, string_id, imported, id)"
                              " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                            : "INSERT INTO shots(time, speed, precise, precise_err, delay, skew,"
                              " skew_err, agrees, warning, reversed, rate, bits, distance, noise,"
                              " skip, wave, string_id, imported)"
                              " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!s.Ok())
        return Fail("");
    if (keepId)
        s.Bind(19, shot.id);
    s.Bind(1, static_cast<std::int64_t>(shot.time));
    s.Bind(2, static_cast<double>(shot.speed));
    s.Bind(3, shot.precise);
    s.Bind(4, shot.preciseError);
    s.Bind(5, shot.delay);
    s.Bind(6, shot.skew);
    s.Bind(7, shot.skewError);
    s.Bind(8, shot.agrees);
    s.Bind(9, shot.warning);
    s.Bind(10, shot.reversed);
    s.Bind(11, shot.rate);
    s.Bind(12, shot.bits);
    s.Bind(13, shot.distance);
    s.Bind(14, shot.noise);
    s.Bind(15, shot.skip);
    s.Bind(16, shot.waveFile);
    s.Bind(17, shot.stringId);
    s.Bind(18, static_cast<std::int64_t>(shot.imported ? 1 : 0));
    return s.Step() == SQLITE_DONE || Fail("");
}

bool ShotLog::AddShot(LogShot shot, std::int64_t now) {
    return AddShots({std::move(shot)}, now);
}

bool ShotLog::AddShots(std::vector<LogShot> shots, std::int64_t now) {
    if (!db_)
        return false;
    if (!Begin())
        return false;
    std::optional<std::int64_t> current;
    for (LogShot& shot : shots) {
        if (shot.stringId == 0) {
            // Inside the transaction, so that two copies starting at once make one string.
            if (!current)
                current = CurrentOrNewString(now);
            if (!current) {
                Rollback();
                return false;
            }
            shot.stringId = *current;
        }
        shot.imported = false;
        if (!InsertShot(shot)) {
            Rollback();
            return false;
        }
    }
    return Commit();
}

bool ShotLog::RemoveEntries(const std::vector<ResultRecord>& entries,
                            const std::vector<std::size_t>& indexes,
                            std::vector<LogShot>* removed) {
    if (removed)
        removed->clear();
    if (!db_)
        return false;
    if (!Begin())
        return false;
    // Paired inside the transaction: another copy's rows added meanwhile take part.
    const auto rows = Shots();
    if (!rows) {
        Rollback();
        return false;
    }
    const auto pairs = PairRows(entries, *rows);
    Statement del(db_, "DELETE FROM shots WHERE id = ?");
    if (!del.Ok()) {
        Fail("");
        Rollback();
        return false;
    }
    for (const std::size_t index : indexes) {
        if (index >= pairs.size() || !pairs[index])
            continue;
        sqlite3_reset(del.get());
        del.Bind(1, (*rows)[*pairs[index]].id);
        if (del.Step() != SQLITE_DONE) {
            Fail("");
            Rollback();
            return false;
        }
        if (removed)
            removed->push_back((*rows)[*pairs[index]]);
    }
    if (Commit())
        return true;
    if (removed)
        removed->clear();
    return false;
}

bool ShotLog::RestoreShots(const std::vector<LogShot>& shots, std::int64_t now) {
    if (!db_)
        return false;
    if (shots.empty())
        return true;
    if (!Begin())
        return false;
    const auto taken = [this](const char* sql, std::int64_t id) {
        Statement s(db_, sql);
        if (!s.Ok())
            return true;
        s.Bind(1, id);
        return s.Step() == SQLITE_ROW;
    };
    std::optional<std::int64_t> current;
    for (LogShot shot : shots) {
        const bool idFree = !taken("SELECT 1 FROM shots WHERE id = ?", shot.id);
        if (!taken("SELECT 1 FROM strings WHERE id = ?", shot.stringId)) {
            if (!current)
                current = CurrentOrNewString(now);
            if (!current) {
                Rollback();
                return false;
            }
            shot.stringId = *current;
        }
        if (!InsertShot(shot, idFree)) {
            Rollback();
            return false;
        }
    }
    return Commit();
}

bool ShotLog::AdoptEntries(const std::vector<ResultRecord>& entries, std::int64_t now) {
    if (!db_)
        return false;
    if (entries.empty())
        return true;
    // A log with rows of its own adopted before: no write, and no waiting for its check.
    {
        Statement any(db_, "SELECT EXISTS(SELECT 1 FROM shots WHERE imported = 0)");
        if (any.Ok() && any.Step() == SQLITE_ROW && any.Int(0) != 0)
            return true;
    }
    // No entries go into a log its check is about to find damaged; a replaced one is new.
    FinishCheck(true, now);
    if (!db_)
        return false;
    if (!Begin())
        return false;
    Statement any(db_, "SELECT EXISTS(SELECT 1 FROM shots WHERE imported = 0)");
    if (!any.Ok() || any.Step() != SQLITE_ROW) {
        Fail("");
        Rollback();
        return false;
    }
    if (any.Int(0) != 0) {
        Rollback();
        return true;
    }
    LogString string;
    string.name = DateName(entries.front().time, entries.back().time);
    string.created = now;
    const auto id = InsertString(string);
    if (!id) {
        Rollback();
        return false;
    }
    for (const ResultRecord& entry : entries) {
        LogShot shot;
        shot.time = entry.time;
        shot.speed = entry.speed;
        shot.stringId = *id;
        if (!InsertShot(shot)) {
            Rollback();
            return false;
        }
    }
    return Commit();
}

std::optional<std::vector<LogShot>> ShotLog::Shots() {
    if (!db_)
        return std::nullopt;
    Statement s(db_, (std::string("SELECT ") + kShotColumns + " FROM shots ORDER BY id").c_str());
    if (!s.Ok()) {
        Fail("could not be read");
        return std::nullopt;
    }
    std::vector<LogShot> shots;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW)
        shots.push_back(ReadShot(s));
    if (rc != SQLITE_DONE) {
        Fail("could not be read");
        return std::nullopt;
    }
    return shots;
}

std::optional<std::vector<std::pair<std::size_t, float>>>
ShotLog::PreciseOfEntries(const std::vector<ResultRecord>& entries) {
    if (!db_)
        return std::nullopt;
    // The rows with a figure, then for each of their pairs of time and stored speed every
    // row of that pair in id order (the index on both finds them), so that each figure's row
    // knows its place among its pair's rows: the entry of the same place is its own.
    Statement withFigure(db_, "SELECT time, speed FROM shots"
                              " WHERE precise IS NOT NULL AND imported = 0");
    Statement ofPair(db_, "SELECT speed, precise FROM shots"
                          " WHERE time = ? AND speed = ? AND imported = 0 ORDER BY id");
    if (!withFigure.Ok() || !ofPair.Ok()) {
        Fail("could not be read");
        return std::nullopt;
    }
    std::vector<std::pair<std::uint32_t, float>> pairs;
    int rc;
    while ((rc = withFigure.Step()) == SQLITE_ROW)
        pairs.emplace_back(static_cast<std::uint32_t>(withFigure.Int(0)),
                           static_cast<float>(withFigure.Real(1)));
    if (rc != SQLITE_DONE) {
        Fail("could not be read");
        return std::nullopt;
    }
    std::vector<std::pair<std::size_t, float>> precise;
    if (pairs.empty())
        return precise;
    // Per pair: each row's figure (or none) in id order.
    std::unordered_map<std::uint64_t, std::vector<std::optional<double>>> rows;
    for (const auto& [time, speed] : pairs) {
        const std::uint64_t key = PairKey(time, speed);
        if (rows.count(key))
            continue;
        std::vector<std::optional<double>>& figures = rows[key];
        sqlite3_reset(ofPair.get());
        ofPair.Bind(1, static_cast<std::int64_t>(time));
        ofPair.Bind(2, static_cast<double>(speed));
        while ((rc = ofPair.Step()) == SQLITE_ROW)
            // SQL finds 0 and -0 equal; the pairing tells them apart.
            if (FloatBits(static_cast<float>(ofPair.Real(0))) == FloatBits(speed))
                figures.push_back(ofPair.OptReal(1));
        if (rc != SQLITE_DONE) {
            Fail("could not be read");
            return std::nullopt;
        }
    }
    std::uint32_t earliest = pairs.front().first, latest = earliest;
    for (const auto& pair : pairs) {
        earliest = std::min(earliest, pair.first);
        latest = std::max(latest, pair.first);
    }
    std::unordered_map<std::uint64_t, std::size_t> taken;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        // Most entries of a long history are older than any figure: no lookup for them.
        if (entries[e].time < earliest || entries[e].time > latest)
            continue;
        const std::uint64_t key = PairKey(entries[e].time, entries[e].speed);
        const auto it = rows.find(key);
        if (it == rows.end())
            continue;
        const std::size_t place = taken[key]++;
        if (place < it->second.size() && it->second[place])
            precise.emplace_back(e, static_cast<float>(*it->second[place]));
    }
    return precise;
}

std::optional<std::int64_t> ShotLog::CurrentString() {
    if (!db_)
        return std::nullopt;
    Statement s(db_, "SELECT s.id FROM settings JOIN strings s ON s.id = settings.value"
                     " WHERE key = 'current_string'");
    if (s.Ok() && s.Step() == SQLITE_ROW)
        return s.Int(0);
    return std::nullopt;
}

bool ShotLog::SetCurrentString(std::int64_t id) {
    if (!db_)
        return false;
    Statement s(db_, "INSERT INTO settings(key, value) VALUES('current_string', ?)"
                     " ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!s.Ok())
        return Fail("");
    s.Bind(1, id);
    return s.Step() == SQLITE_DONE || Fail("");
}

// The string new shots join; with none yet, one named by the moment becomes it. The caller
// holds the transaction and rolls it back when this fails.
std::optional<std::int64_t> ShotLog::CurrentOrNewString(std::int64_t now) {
    if (const auto current = CurrentString())
        return current;
    LogString string;
    string.name = DateName(static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now));
    string.created = now;
    const auto id = InsertString(string);
    if (!id || !SetCurrentString(*id))
        return std::nullopt;
    return id;
}

std::optional<std::int64_t> ShotLog::NewString(LogString string) {
    if (!db_ || !Begin())
        return std::nullopt;
    const auto id = InsertString(string);
    if (!id || !SetCurrentString(*id)) {
        Rollback();
        return std::nullopt;
    }
    if (!Commit())
        return std::nullopt;
    return id;
}

std::optional<std::int64_t> ShotLog::CreateString(LogString string) {
    if (!db_)
        return std::nullopt;
    return InsertString(string);
}

bool ShotLog::UpdateString(const LogString& string) {
    if (!db_)
        return false;
    Statement s(db_, "UPDATE strings SET name = ?, gun = ?, pellet = ?, weight = ?,"
                     " weight_unit = ?, notes = ?, source = ? WHERE id = ?");
    if (!s.Ok())
        return Fail("");
    s.Bind(1, std::string_view(string.name));
    s.Bind(2, std::string_view(string.gun));
    s.Bind(3, std::string_view(string.pellet));
    if (string.weight) {
        s.Bind(4, string.weight->value);
        s.Bind(5, std::string_view(string.weight->unit == MassUnit::Grains ? "gr" : "g"));
    } else {
        s.BindNull(4);
        s.BindNull(5);
    }
    s.Bind(6, std::string_view(string.notes));
    s.Bind(7, std::string_view(string.source));
    s.Bind(8, string.id);
    if (s.Step() != SQLITE_DONE)
        return Fail("");
    if (sqlite3_changes(db_) == 0) {
        problem_ = "The shot log has no string " + std::to_string(string.id) + ".";
        return false;
    }
    return true;
}

bool ShotLog::RenameString(std::int64_t id, const std::string& name) {
    auto string = FindString(id);
    if (!string) {
        if (db_)
            problem_ = "The shot log has no string " + std::to_string(id) + ".";
        return false;
    }
    string->name = name;
    return UpdateString(*string);
}

std::optional<std::vector<LogString>> ShotLog::Strings() {
    if (!db_)
        return std::nullopt;
    Statement s(db_,
                (std::string("SELECT ") + kStringColumns + " FROM strings ORDER BY id").c_str());
    if (!s.Ok()) {
        Fail("could not be read");
        return std::nullopt;
    }
    std::vector<LogString> strings;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW)
        strings.push_back(ReadString(s));
    if (rc != SQLITE_DONE) {
        Fail("could not be read");
        return std::nullopt;
    }
    return strings;
}

std::optional<LogString> ShotLog::FindString(std::int64_t id) {
    if (!db_)
        return std::nullopt;
    Statement s(db_,
                (std::string("SELECT ") + kStringColumns + " FROM strings WHERE id = ?").c_str());
    if (!s.Ok())
        return std::nullopt;
    s.Bind(1, id);
    if (s.Step() != SQLITE_ROW)
        return std::nullopt;
    return ReadString(s);
}

std::optional<std::vector<StringSummary>>
ShotLog::Summaries(const std::vector<ResultRecord>& entries) {
    const auto strings = Strings();
    if (!strings)
        return std::nullopt;
    const auto rows = Shots();
    if (!rows)
        return std::nullopt;
    const auto pairs = PairRows(entries, *rows);
    std::vector<bool> counts(rows->size(), false);
    for (std::size_t i = 0; i < rows->size(); ++i)
        counts[i] = (*rows)[i].imported;
    for (const auto& p : pairs)
        if (p)
            counts[*p] = true;

    // Shots in entry order (the store's) for our own, then the imported ones in row order.
    std::map<std::int64_t, std::pair<std::vector<float>, std::vector<float>>> speeds;
    std::map<std::int64_t, std::pair<std::uint32_t, std::uint32_t>> times;
    auto take = [&](std::size_t i) {
        const LogShot& shot = (*rows)[i];
        auto& [threshold, precise] = speeds[shot.stringId];
        threshold.push_back(shot.speed);
        if (shot.precise)
            precise.push_back(static_cast<float>(*shot.precise));
        if (shot.time != 0) {
            auto& [first, last] = times[shot.stringId];
            first = first == 0 ? shot.time : std::min(first, shot.time);
            last = std::max(last, shot.time);
        }
    };
    for (const auto& p : pairs)
        if (p)
            take(*p);
    for (std::size_t i = 0; i < rows->size(); ++i)
        if ((*rows)[i].imported)
            take(i);

    std::vector<StringSummary> summaries;
    summaries.reserve(strings->size());
    for (const LogString& string : *strings) {
        StringSummary summary;
        summary.string = string;
        const auto it = speeds.find(string.id);
        if (it != speeds.end()) {
            summary.shots = it->second.first.size();
            summary.threshold = ComputeStatistics(it->second.first, string.weight);
            summary.precise = ComputeStatistics(it->second.second, string.weight);
        }
        if (const auto t = times.find(string.id); t != times.end())
            std::tie(summary.firstTime, summary.lastTime) = t->second;
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

std::optional<std::int64_t> ShotLog::AddImportedShots(LogString string,
                                                      const std::vector<LogShot>& shots,
                                                      const LogImport& file) {
    const auto ids = AddImportedStrings({{std::move(string), shots, file}});
    if (!ids)
        return std::nullopt;
    return ids->front();
}

std::optional<std::vector<std::int64_t>>
ShotLog::AddImportedStrings(const std::vector<ImportedStrings>& strings) {
    if (!db_ || !Begin())
        return std::nullopt;
    std::vector<std::int64_t> ids;
    for (const ImportedStrings& imported : strings) {
        const auto id = InsertImported(imported);
        if (!id) {
            Rollback();
            return std::nullopt;
        }
        ids.push_back(*id);
    }
    if (!Commit())
        return std::nullopt;
    return ids;
}

// One imported string inside the caller's transaction; none with Problem() set.
std::optional<std::int64_t> ShotLog::InsertImported(const ImportedStrings& imported) {
    const auto id = InsertString(imported.string);
    if (!id)
        return std::nullopt;
    for (LogShot shot : imported.shots) {
        shot.stringId = *id;
        shot.imported = true;
        if (!InsertShot(shot))
            return std::nullopt;
    }
    const LogImport& file = imported.file;
    Statement s(db_, "INSERT INTO imports(identity, file_name, string_id, time)"
                     " VALUES(?, ?, ?, ?)");
    if (!s.Ok()) {
        Fail("");
        return std::nullopt;
    }
    s.Bind(1, std::string_view(file.identity));
    s.Bind(2, std::string_view(file.fileName));
    s.Bind(3, *id);
    s.Bind(4, file.time);
    if (s.Step() == SQLITE_DONE)
        return id;
    if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_CONSTRAINT)
        problem_ = "The file " + file.fileName + " was imported before.";
    else
        Fail("");
    return std::nullopt;
}

std::optional<LogImport> ShotLog::FindImport(const std::string& identity) {
    if (!db_)
        return std::nullopt;
    Statement s(db_, "SELECT identity, file_name, string_id, time FROM imports WHERE identity = ?");
    if (!s.Ok())
        return std::nullopt;
    s.Bind(1, std::string_view(identity));
    if (s.Step() != SQLITE_ROW)
        return std::nullopt;
    return LogImport{s.Text(0), s.Text(1), s.Int(2), s.Int(3)};
}

} // namespace tarvik
