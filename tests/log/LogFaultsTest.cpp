// The shot log under real failures: two running copies writing at once, a copy killed in the
// middle of its writes, a disk that fills, a folder it may not write and a database another
// copy holds. Every shot that was committed stays, the log stays readable, and each refusal
// says why.
#include "core/File.h"
#include "log/ShotLog.h"
#include "tests/faults/ProcessHelpers.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tarvik::faults {
namespace {

constexpr std::int64_t kNow = 1767092400;

LogShot ShotOf(int copy, std::uint32_t i) {
    LogShot shot;
    shot.time = static_cast<std::uint32_t>(copy + 1) * 1000000u + i;
    shot.speed = static_cast<float>(i) + 0.25f;
    shot.precise = i + 0.125;
    shot.preciseError = 0.5;
    shot.rate = 48000;
    shot.waveFile = "shot-" + std::to_string(copy) + "-" + std::to_string(i) + ".wav";
    return shot;
}

// The database's own check of every page and index.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string result = "no answer";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return result;
}

class LogFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ShotLog log = ShotLog::Open(path_, ShotLog::Mode::Write, kNow);
        ASSERT_TRUE(log.IsOpen()) << log.Problem();
        ASSERT_TRUE(log.AddShot(ShotOf(9, 0), kNow));
    }

    std::vector<LogShot> Rows() {
        ShotLog log = ShotLog::Open(path_, ShotLog::Mode::Write, kNow);
        EXPECT_TRUE(log.IsOpen()) << log.Problem();
        EXPECT_TRUE(log.MovedAside().empty());
        auto rows = log.Shots();
        return rows ? *rows : std::vector<LogShot>{};
    }

    ScratchFolder folder_;
    std::string path_ = folder_ / "tarvik.db";
};

TEST_F(LogFaults, TwoCopiesWritingAtOnceKeepEveryShot) {
    constexpr int kCopies = 2;
    constexpr std::uint32_t kShots = 150;
    Gate start;
    std::vector<std::unique_ptr<Child>> copies;
    for (int copy = 0; copy < kCopies; ++copy)
        copies.push_back(std::make_unique<Child>([&, copy] {
            start.WaitInChild();
            ShotLog log = ShotLog::Open(path_, ShotLog::Mode::Write, kNow);
            if (!log.IsOpen())
                return 97;
            int refused = 0;
            for (std::uint32_t i = 0; i < kShots; ++i)
                refused += log.AddShot(ShotOf(copy, i), kNow) ? 0 : 1;
            return std::min(refused, 90);
        }));
    start.Open();
    for (auto& copy : copies)
        EXPECT_EQ(copy->Wait(), 0) << "shots refused while the other copy wrote";

    EXPECT_EQ(IntegrityCheck(path_), "ok");
    const std::vector<LogShot> rows = Rows();
    ASSERT_EQ(rows.size(), 1 + kCopies * kShots);
    std::map<int, std::vector<std::uint32_t>> seen;
    for (const LogShot& row : rows)
        seen[static_cast<int>(row.time / 1000000u) - 1].push_back(row.time % 1000000u);
    for (int copy = 0; copy < kCopies; ++copy) {
        ASSERT_EQ(seen[copy].size(), kShots);
        for (std::uint32_t i = 0; i < kShots; ++i)
            EXPECT_EQ(seen[copy][i], i); // each copy's in its own order, once each
    }
    // Both joined the one current string, made by whichever came first.
    for (const LogShot& row : rows)
        EXPECT_EQ(row.stringId, rows.front().stringId);
}

TEST_F(LogFaults, ACopyKilledWhileWritingLosesNothingItCommitted) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::size_t before = Rows().size();
        Signal committed;
        Child writer([&] {
            ShotLog log = ShotLog::Open(path_, ShotLog::Mode::Write, kNow);
            for (std::uint32_t i = 0;; ++i) {
                if (!log.AddShot(ShotOf(round, i), kNow))
                    return 1;
                committed.Raise();
            }
        });
        // Killed somewhere in a later shot's transaction: 20 are known committed by then.
        ASSERT_TRUE(committed.Await(20 + round * 7));
        writer.Kill();
        EXPECT_EQ(writer.Wait(), 128 + SIGKILL);

        EXPECT_EQ(IntegrityCheck(path_), "ok");
        const std::vector<LogShot> rows = Rows();
        ASSERT_GE(rows.size(), before + 20 + round * 7);
        // Each row whole: its own time, speed and figures, nothing half-written.
        for (std::size_t i = before; i < rows.size(); ++i) {
            LogShot expected = ShotOf(round, static_cast<std::uint32_t>(i - before));
            expected.id = rows[i].id;
            expected.stringId = rows[i].stringId;
            EXPECT_EQ(rows[i], expected);
        }
    }
}

TEST_F(LogFaults, AFullDiskRefusesTheShotWithAMessageAndKeepsTheLog) {
    const std::size_t before = Rows().size();
    // The child's files may not grow: the first write that needs a new page fails as on a
    // full disk. The child reports how far it got through its exit code.
    const int code = RunInChild([&] {
        ShotLog log = ShotLog::Open(path_, ShotLog::Mode::Write, kNow);
        if (!log.IsOpen() || !LimitFileSize(FileSize(path_) + 4096))
            return kSetupFailed;
        for (std::uint32_t i = 0; i < 5000; ++i)
            if (!log.AddShot(ShotOf(1, i), kNow)) {
                const std::string& p = log.Problem();
                return p.find("disk") != std::string::npos ? 0 : 2;
            }
        return 3; // never refused
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(IntegrityCheck(path_), "ok");
    EXPECT_GE(Rows().size(), before);
    // With room again, shots are logged as before.
    ShotLog log = ShotLog::Open(path_, ShotLog::Mode::Write, kNow);
    EXPECT_TRUE(log.AddShot(ShotOf(2, 0), kNow)) << log.Problem();
}

TEST_F(LogFaults, AFolderItMayNotWriteGivesAMessageAndNoLog) {
    ScratchFolder readOnly; // readable by all, writable by its owner only
    const std::string path = readOnly / "tarvik.db";
    const int code = RunInChild([&] {
        if (!BecomeNobody())
            return kSetupFailed;
        ShotLog log = ShotLog::Open(path, ShotLog::Mode::Write, kNow);
        if (log.IsOpen() || log.state() != ShotLog::State::Unavailable)
            return 1;
        if (log.Problem().find("tarvik.db could not be opened") == std::string::npos)
            return 2;
        return log.AddShot(ShotOf(1, 0), kNow) ? 3 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(PathExists(path));
}

TEST_F(LogFaults, ALogHeldByAnotherCopyRefusesTheShotAndThenTakesTheNext) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ShotLog log = ShotLog::Open(path_, ShotLog::Mode::Write, kNow);
    ASSERT_TRUE(log.IsOpen()) << log.Problem();
    log.SetBusyTimeout(20);
    EXPECT_FALSE(log.AddShot(ShotOf(1, 0), kNow));
    EXPECT_NE(log.Problem().find("another copy of the program holds it"), std::string::npos)
        << log.Problem();

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(log.AddShot(ShotOf(1, 1), kNow)) << log.Problem();
    EXPECT_EQ(Rows().size(), 2u);
}

} // namespace
} // namespace tarvik::faults
