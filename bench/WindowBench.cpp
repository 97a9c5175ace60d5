// The main window brought up over a history of a million entries, as the program starts: the
// store read, an entry formed per record and put into the results list, the window shown and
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
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// A folder holding only the million-record store, so the window reads no archive.
const std::string& WindowFolder() {
    static const std::string folder = [] {
        std::string dir = BenchPath("window");
        if (::access(dir.c_str(), F_OK) != 0 && ::mkdir(dir.c_str(), 0755) != 0)
            std::exit(1);
        const std::string store = dir + "/tarvik.dat";
        if (::access(store.c_str(), F_OK) != 0 &&
            ::link(BenchPath(kStoreName).c_str(), store.c_str()) != 0)
            std::exit(1);
        return dir;
    }();
    return folder;
}

void BM_WindowWithMillionEntries(benchmark::State& state) {
    QApplication& app = Application();
    const std::string folder = WindowFolder();
    char previous[4096];
    if (!::getcwd(previous, sizeof previous) || ::chdir(folder.c_str()) != 0) {
        state.SkipWithError("cannot enter the window's folder");
        return;
    }
    MapSettings settings;
    NoDialogs dialogs;
    double resident = 0;
    const double before = ResidentMiB();
    for (auto _ : state) {
        auto window = std::make_unique<CMeterDlg>(settings, dialogs, nullptr);
        window->show();
        window->repaint();
        app.processEvents();
        state.PauseTiming();
        if (window->ListCount() != static_cast<int>(kStoreRecords))
            state.SkipWithError("the list does not hold the whole store");
        resident = std::max(resident, ResidentMiB());
        window.reset();
        app.processEvents();
        state.ResumeTiming();
    }
    state.counters["resident_MiB"] = resident;
    state.counters["before_window_MiB"] = before;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kStoreRecords));
    if (::chdir(previous) != 0)
        state.SkipWithError("cannot go back");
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

} // namespace

// The window first: the reference's memory is not all given back to the system.
BENCHMARK(BM_WindowWithMillionEntries)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListWidgetReference)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace tarvik::bench
