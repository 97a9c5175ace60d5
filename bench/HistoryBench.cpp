// The start-up with a large history: a results store of a million records turned into list
// entries, and an archive of a hundred thousand descriptions read, and written back as at
// close. Each step alone and the whole start-up together, so the slow one shows.
#include "bench/BenchFiles.h"
#include "history/DescriptionsArchive.h"
#include "history/HistoryFiles.h"
#include "history/ResultRecord.h"
#include "history/ResultsStore.h"
#include "history/ShotStatistics.h"
#include "log/LogHistory.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <vector>

namespace tarvik::bench {
namespace {

std::int64_t FileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

// What the window does with the store at start-up: one entry text per record, in order.
bool LoadStoreEntries(const std::string& storePath, std::vector<std::string>& entries) {
    const StoreLoad load = LoadResultsStore(storePath);
    if (!load.opened || load.records.size() != kStoreRecords)
        return false;
    entries.clear();
    entries.reserve(load.records.size());
    for (const ResultRecord& record : load.records)
        entries.push_back(EntryText(record));
    return true;
}

bool LoadArchive(const std::string& storePath, std::vector<std::string>& descriptions) {
    ArchiveLoad load = LoadDescriptions(storePath);
    if (load.status != ArchiveLoad::Status::Loaded || load.descriptions.size() != kDescriptions)
        return false;
    descriptions = std::move(load.descriptions);
    return true;
}

void BM_LoadResultsStore(benchmark::State& state) {
    const std::string store = BenchPath(kStoreName);
    for (auto _ : state) {
        const StoreLoad load = LoadResultsStore(store);
        if (load.records.size() != kStoreRecords) {
            state.SkipWithError("the store did not load whole");
            break;
        }
        benchmark::DoNotOptimize(load.records.data());
    }
    state.SetBytesProcessed(state.iterations() * FileSize(store));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kStoreRecords));
}

void BM_EntryTexts(benchmark::State& state) {
    const StoreLoad load = LoadResultsStore(BenchPath(kStoreName));
    std::vector<std::string> entries;
    entries.reserve(load.records.size());
    for (auto _ : state) {
        entries.clear();
        for (const ResultRecord& record : load.records)
            entries.push_back(EntryText(record));
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(load.records.size()));
}

void BM_StoreEntries(benchmark::State& state) {
    const std::string store = BenchPath(kStoreName);
    std::vector<std::string> entries;
    for (auto _ : state) {
        if (!LoadStoreEntries(store, entries)) {
            state.SkipWithError("the store did not load whole");
            break;
        }
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kStoreRecords));
}

void BM_LoadDescriptions(benchmark::State& state) {
    const std::string store = BenchPath(kStoreName);
    std::vector<std::string> descriptions;
    for (auto _ : state) {
        if (!LoadArchive(store, descriptions)) {
            state.SkipWithError("the archive did not load");
            break;
        }
        benchmark::DoNotOptimize(descriptions.data());
    }
    state.SetBytesProcessed(state.iterations() * FileSize(ArchivePath(store)));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kDescriptions));
}

// Written beside the store of its own name, so the archive the loads read stays as made.
void BM_SaveDescriptions(benchmark::State& state) {
    std::vector<std::string> descriptions;
    if (!LoadArchive(BenchPath(kStoreName), descriptions)) {
        state.SkipWithError("the archive did not load");
        return;
    }
    const std::string target = BenchPath("saved.dat");
    for (auto _ : state) {
        if (SaveDescriptions(target, descriptions) != ArchiveSave::Written) {
            state.SkipWithError("the archive was not written");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * FileSize(ArchivePath(target)));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kDescriptions));
}

void BM_StartUp(benchmark::State& state) {
    const std::string store = BenchPath(kStoreName);
    std::vector<std::string> entries;
    std::vector<std::string> descriptions;
    for (auto _ : state) {
        if (!LoadStoreEntries(store, entries) || !LoadArchive(store, descriptions)) {
            state.SkipWithError("the history did not load");
            break;
        }
        benchmark::DoNotOptimize(entries.data());
        benchmark::DoNotOptimize(descriptions.data());
    }
}

// What `tarvik-cli history` does over the million entries: the store and the archive's bytes
// read under the lock, each entry's text and description formed into a 64 KiB piece that is
// dropped when full (where the tool writes it), no description kept.
void BM_ListingScan(benchmark::State& state) {
    const std::string store = BenchPath(kStoreName);
    std::string piece;
    piece.reserve(64 * 1024 + 1024);
    std::string description;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const HistoryScan scan = ScanHistory(store, StoreOpen::ReadOnly);
        auto descriptions = scan.Descriptions();
        if (scan.store.records.size() != kStoreRecords || !descriptions) {
            state.SkipWithError("the history did not load whole");
            break;
        }
        for (const ResultRecord& record : scan.store.records) {
            AppendEntryText(piece, record);
            if (descriptions->Next(description) && !description.empty()) {
                piece += '\t';
                piece += description;
            }
            piece += '\n';
            if (piece.size() >= 64 * 1024) {
                bytes += piece.size();
                benchmark::DoNotOptimize(piece.data());
                piece.clear();
            }
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kStoreRecords));
}

// What `tarvik-cli stats` does: the same read, the speeds of every entry and their figures.
void BM_StatsScan(benchmark::State& state) {
    const std::string store = BenchPath(kStoreName);
    for (auto _ : state) {
        HistoryScan scan = ScanHistory(store, StoreOpen::ReadOnly);
        std::string().swap(scan.archiveBytes);
        const std::vector<float> speeds =
            FigureSpeeds(EntryLog{}, scan.store.records, Figure::Threshold, std::nullopt);
        const ShotStatistics stats =
            ComputeStatistics(speeds, std::nullopt, std::nullopt, StatisticsDetail::FiguresOnly);
        if (stats.count != kStoreRecords) {
            state.SkipWithError("not every record counted");
            break;
        }
        benchmark::DoNotOptimize(stats.sd);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kStoreRecords));
}

BENCHMARK(BM_LoadResultsStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntryTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDescriptions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDescriptions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsScan)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvik::bench
