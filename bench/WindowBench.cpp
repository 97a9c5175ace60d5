// The main window brought up over a history of a million or ten million entries, as the
// program starts: the store read, its records put into the results list, the window shown and
// painted. Beside it the reference: the same million texts in a QListWidget, one item each, as
// the list was built before. Each reports the process's resident memory with the window up.
#include "bench/BenchFiles.h"
#include "commands/SettingsStore.h"
#include "history/ResultRecord.h"
#include "history/ResultsStore.h"
#include "ui/CMeterDlg.h"
#include "ui/DialogScript.h"

#include <QApplication>
#include <QListWidget>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tarvik::bench {
namespace {

// The run's application, made by main before the first case.
QApplication& Application() {
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

// Resident memory of the process in MiB (/proc/self/statm).
double ResidentMiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

class MapSettings final : public SettingsStore {
public:
    int GetInt(std::string_view name, int defaultValue) override {
        const auto it = values_.find(std::string(name));
        return it == values_.end() ? defaultValue : it->second;
    }
    void WriteInt(std::string_view name, int value) override { values_[std::string(name)] = value; }

private:
    std::map<std::string, int> values_;
};

// Start-up shows no dialog with a whole store and no archive; any question is answered No.
class NoDialogs final : public DialogScript {
public:
    BoxAnswer ShowBox(QWidget*, const QString&, MessageKind) override { return BoxAnswer::No; }
    std::optional<QString> AskFileName(QWidget*, const FileDialogRequest&) override {
        return std::nullopt;
    }
    bool OpenAddress(const QString&) override { return false; }
};

// A folder holding a store of `records` records and, with `descriptions`, the run's archive
// of 100,000 descriptions beside it; its shot log is made by the first, untimed start (or
// copied from the folder of the same store without or with the archive).
const std::string& WindowFolder(std::size_t records, bool descriptions) {
    static std::map<std::pair<std::size_t, bool>, std::string> folders;
    const auto key = std::make_pair(records, descriptions);
    if (const auto it = folders.find(key); it != folders.end())
        return it->second;
    std::string dir =
        BenchPath("window-" + std::to_string(records) + (descriptions ? "-desc" : "-nodesc"));
    if (::access(dir.c_str(), F_OK) != 0 && ::mkdir(dir.c_str(), 0755) != 0)
        std::exit(1);
    const std::string store = dir + "/tarvik.dat";
    if (::access(store.c_str(), F_OK) != 0) {
        if (records == kStoreRecords) {
            if (::link(BenchPath(kStoreName).c_str(), store.c_str()) != 0)
                std::exit(1);
        } else {
            std::FILE* out = std::fopen(store.c_str(), "wb");
            const std::string bytes = MakeStoreBytes(records);
            if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
                std::fclose(out) != 0)
                std::exit(1);
        }
    }
    // The shot log that adopted the same store in the other folder serves here too: adopting
    // ten million records takes minutes.
    const std::string log = dir + "/tarvik.db";
    const std::string twin =
        BenchPath("window-" + std::to_string(records) + (descriptions ? "-nodesc" : "-desc")) +
        "/tarvik.db";
    std::error_code ignored;
    if (::access(log.c_str(), F_OK) != 0 && ::access(twin.c_str(), F_OK) == 0)
        std::filesystem::copy_file(twin, log, ignored);
    const std::string archive = store + ".desc";
    if (descriptions && ::access(archive.c_str(), F_OK) != 0 &&
        ::link((BenchPath(kStoreName) + ".desc").c_str(), archive.c_str()) != 0)
        std::exit(1);
    return folders[key] = dir;
}

// The window's start in a process of its own (this program run with --window-start): its time
// and the process's resident memory with the window up and at its peak, in MiB. The measuring
// process's own memory (the generated files, the earlier starts, the heap they leave) is
// not in these figures.
struct FreshStart {
    double milliseconds = 0, residentMiB = 0, peakMiB = 0;
};

std::optional<FreshStart> StartInFreshProcess(const std::string& folder) {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return std::nullopt;
    self[length] = '\0';
    const std::string command = "'" + std::string(self) + "' --window-start '" + folder + "'";
    std::FILE* child = ::popen(command.c_str(), "r");
    if (!child)
        return std::nullopt;
    FreshStart start;
    const int read =
        std::fscanf(child, "%lf %lf %lf", &start.milliseconds, &start.residentMiB, &start.peakMiB);
    if (::pclose(child) != 0 || read != 3)
        return std::nullopt;
    return start;
}

// The real main window started (offscreen) in a folder holding a store of `entries` records
// (and an archive of 100,000 descriptions with `descriptions:1`), shown and painted: the store
// read, the shot log opened and paired, the list filled, the first rows formed and drawn.
// Timed in this process; its memory also measured in fresh processes (fresh_*).
void BM_WindowWithEntries(benchmark::State& state) {
    QApplication& app = Application();
    const auto records = static_cast<std::size_t>(state.range(0));
    const std::string folder = WindowFolder(records, state.range(1) != 0);
    char previous[4096];
    if (!::getcwd(previous, sizeof previous) || ::chdir(folder.c_str()) != 0) {
        state.SkipWithError("cannot enter the window's folder");
        return;
    }
    MapSettings settings;
    NoDialogs dialogs;
    {
        // The first start adopts the store's records into a new shot log; a later one reads it.
        auto window = std::make_unique<CMeterDlg>(settings, dialogs, nullptr);
        window.reset();
        app.processEvents();
    }
    double resident = 0;
    const double before = ResidentMiB();
    for (auto _ : state) {
        auto window = std::make_unique<CMeterDlg>(settings, dialogs, nullptr);
        window->show();
        window->repaint();
        app.processEvents();
        state.PauseTiming();
        if (window->ListCount() != static_cast<int>(records))
            state.SkipWithError("the list does not hold the whole store");
        resident = std::max(resident, ResidentMiB());
        window.reset();
        app.processEvents();
        state.ResumeTiming();
    }
    state.counters["resident_MiB"] = resident;
    state.counters["before_window_MiB"] = before;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records));
    if (::chdir(previous) != 0)
        state.SkipWithError("cannot go back");
    // Three fresh starts: the median time, the largest memory.
    std::vector<FreshStart> fresh;
    for (int i = 0; i < 3; ++i)
        if (const auto start = StartInFreshProcess(folder))
            fresh.push_back(*start);
    if (fresh.size() != 3) {
        state.SkipWithError("a fresh start failed");
        return;
    }
    std::sort(fresh.begin(), fresh.end(), [](const FreshStart& a, const FreshStart& b) {
        return a.milliseconds < b.milliseconds;
    });
    state.counters["fresh_ms"] = fresh[1].milliseconds;
    for (const FreshStart& start : fresh) {
        state.counters["fresh_resident_MiB"] =
            std::max<double>(state.counters["fresh_resident_MiB"], start.residentMiB);
        state.counters["fresh_peak_MiB"] =
            std::max<double>(state.counters["fresh_peak_MiB"], start.peakMiB);
    }
}

// The reference: a QListWidget of the same million entry texts, one item each, shown.
void BM_ListWidgetReference(benchmark::State& state) {
    QApplication& app = Application();
    const StoreLoad load = LoadResultsStore(BenchPath(kStoreName));
    double resident = 0;
    for (auto _ : state) {
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(load.records.size()));
        for (const ResultRecord& record : load.records)
            texts << QString::fromStdString(EntryText(record));
        auto list = std::make_unique<QListWidget>();
        list->setUniformItemSizes(true);
        list->addItems(texts);
        list->show();
        list->repaint();
        app.processEvents();
        state.PauseTiming();
        resident = std::max(resident, ResidentMiB());
        list.reset();
        state.ResumeTiming();
    }
    state.counters["resident_MiB"] = resident;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kStoreRecords));
}

// VmHWM of /proc/self/status in MiB: the largest resident set so far.
double PeakMiB() {
    double kib = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1)
                break;
        std::fclose(status);
    }
    return kib / 1024.0;
}

} // namespace

int RunWindowStart(const char* folder) {
    if (::chdir(folder) != 0)
        return 1;
    QApplication& app = Application();
    MapSettings settings;
    NoDialogs dialogs;
    const auto begin = std::chrono::steady_clock::now();
    auto window = std::make_unique<CMeterDlg>(settings, dialogs, nullptr);
    window->show();
    window->repaint();
    app.processEvents();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    std::printf("%.3f %.3f %.3f\n", took.count(), ResidentMiB(), PeakMiB());
    window.reset();
    return 0;
}

// The window first: the reference's memory is not all given back to the system.
BENCHMARK(BM_WindowWithEntries)
    ->ArgNames({"entries", "descriptions"})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Args({10'000'000, 0})
    ->Args({10'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_ListWidgetReference)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace tarvik::bench
