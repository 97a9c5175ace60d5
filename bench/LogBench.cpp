// The shot log: one shot's row appended (its own transaction, as each shot is written), beside
// the store's append of the same shot; and the strings list opened over 100,000 shots in 1,000
// strings (the store read, the log opened, every row paired and every string's figures
// computed), beside the store read alone; and the strings window opened over the same log.
#include "history/ResultsStore.h"
#include "log/ShotLog.h"

#ifdef TARVIK_BENCH_GUI
#include "models/ShotStrings.h"
#include "ui/StringsWindow.h"

#include <QApplication>
#include <QTableWidget>
#endif

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvik::bench {
namespace {

constexpr std::int64_t kNow = 1767092400;
constexpr std::size_t kLogShots = 100'000;
constexpr std::size_t kLogStrings = 1'000;

// A folder of the benchmark's own, removed at exit.
class LogFolder {
public:
    LogFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-logbench-XXXXXX");
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
    }
    ~LogFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

LogShot ShotAt(std::uint32_t time, float speed) {
    LogShot shot;
    shot.time = time;
    shot.speed = speed;
    shot.precise = speed + 0.0625;
    shot.preciseError = 0.3;
    shot.delay = 190.5;
    shot.skew = 0.4;
    shot.skewError = 0.05;
    shot.agrees = true;
    shot.reversed = false;
    shot.rate = 48000;
    shot.bits = 16;
    shot.distance = 250;
    shot.noise = 120;
    shot.skip = 15;
    shot.waveFile = "shot-20261230-110000-0001.wav";
    return shot;
}

void BM_LogAppendShot(benchmark::State& state) {
    LogFolder folder;
    ShotLog log = ShotLog::Open(folder / "tarvik.db", ShotLog::Mode::Write, kNow);
    std::uint32_t time = 1767000000;
    for (auto _ : state) {
        if (!log.AddShot(ShotAt(++time, 250.f), kNow)) {
            state.SkipWithError(log.Problem().c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StoreAppendShot(benchmark::State& state) {
    LogFolder folder;
    const std::string store = folder / "tarvik.dat";
    std::uint32_t time = 1767000000;
    for (auto _ : state) {
        if (!AppendResult(store, ResultRecord{++time, 250.f})) {
            state.SkipWithError("append failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The store and the log of 100,000 shots, ten a string's hundred, every string with its shots
// one after another as they were shot.
class LargeLog {
public:
    LargeLog() {
        std::vector<ResultRecord> records;
        records.reserve(kLogShots);
        ShotLog log = ShotLog::Open(folder_ / "tarvik.db", ShotLog::Mode::Write, kNow);
        std::uint32_t time = 1700000000;
        for (std::size_t s = 0; s < kLogStrings; ++s) {
            LogString string;
            string.name = "String " + std::to_string(s + 1);
            string.created = time;
            string.weight = PelletWeight{0.547, MassUnit::Grams};
            const auto id = log.CreateString(string);
            std::vector<LogShot> rows;
            for (std::size_t i = 0; i < kLogShots / kLogStrings; ++i) {
                time += 30;
                const float speed = 240.f + static_cast<float>((s * 7 + i * 13) % 200) / 10.f;
                records.push_back({time, speed});
                LogShot shot = ShotAt(time, speed);
                shot.stringId = *id;
                rows.push_back(shot);
            }
            // One transaction for the whole string, only to build the file quickly.
            log.AddShots(rows, kNow);
        }
        store_ = folder_ / "tarvik.dat";
        std::filesystem::remove(store_);
        for (const ResultRecord& r : records)
            AppendResult(store_, r);
    }
    const std::string& Store() const { return store_; }
    std::string Log() const { return folder_ / "tarvik.db"; }

private:
    LogFolder folder_;
    std::string store_;
};

const LargeLog& TheLargeLog() {
    static const LargeLog log;
    return log;
}

void BM_OpenStringsList(benchmark::State& state) {
    const LargeLog& files = TheLargeLog();
    for (auto _ : state) {
        const StoreLoad store = LoadResultsStore(files.Store(), StoreOpen::ReadOnly);
        ShotLog log = ShotLog::Open(files.Log(), ShotLog::Mode::Write, kNow);
        const auto summaries = log.Summaries(store.records);
        if (!summaries || summaries->size() != kLogStrings ||
            summaries->front().shots != kLogShots / kLogStrings) {
            state.SkipWithError("the strings did not come out whole");
            break;
        }
        benchmark::DoNotOptimize(summaries->data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLogShots));
}

void BM_LoadStoreOfTheStrings(benchmark::State& state) {
    const LargeLog& files = TheLargeLog();
    for (auto _ : state) {
        const StoreLoad store = LoadResultsStore(files.Store(), StoreOpen::ReadOnly);
        benchmark::DoNotOptimize(store.records.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLogShots));
}

#ifdef TARVIK_BENCH_GUI
// What F10 does the first time: the strings read into the window's model and the window built,
// its list filled with every string's figures and shown.
void BM_OpenStringsWindow(benchmark::State& state) {
    const LargeLog& files = TheLargeLog();
    for (auto _ : state) {
        const StoreLoad store = LoadResultsStore(files.Store(), StoreOpen::ReadOnly);
        ShotLog log = ShotLog::Open(files.Log(), ShotLog::Mode::Write, kNow);
        ShotStrings strings;
        StringsWindow window(strings);
        if (!strings.Reload(log, store.records) ||
            window.List()->rowCount() != static_cast<int>(kLogStrings)) {
            state.SkipWithError("the strings did not come out whole");
            break;
        }
        window.show();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLogShots));
}
#endif

} // namespace

BENCHMARK(BM_LogAppendShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreAppendShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenStringsList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStoreOfTheStrings)->Unit(benchmark::kMillisecond);
#ifdef TARVIK_BENCH_GUI
BENCHMARK(BM_OpenStringsWindow)->Unit(benchmark::kMillisecond);
#endif

} // namespace tarvik::bench
