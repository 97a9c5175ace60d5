#include "cli/HistoryVerb.h"

#include "cli/Json.h"
#include "history/HistoryCsv.h"
#include "history/HistoryFiles.h"
#include "history/ResultsList.h"
#include "history/ShotStatistics.h"
#include "log/LogHistory.h"
#include "res/StringTable.h"

#include <algorithm>
#include <ctime>

namespace tarvik::cli {
namespace {

constexpr char kStoreName[] = "tarvik.dat";

struct History {
    HistoryLoad load;
    std::vector<std::string> entries;
    ShotLog log; // read only; not open when there is none

    const std::vector<ResultRecord>& Records() const { return load.store.records; }
    const std::vector<std::string>& Descriptions() const { return load.descriptions; }
};

// The results list and its descriptions as the window builds them at start-up, read without
// writing anything: a folder without a store has an empty history.
std::optional<History> LoadHistory(const Console& console) {
    // Read by history and stats, which never create a file: the log only when it is there.
    History history;
    history.load = tarvik::LoadHistory(kStoreName, StoreOpen::ReadOnly);
    if (!history.load.store.opened && !history.load.store.missing) {
        PrintMessage(console, Message{IDS_CANT_OPEN_STORE, MessageKind::Warning});
        return std::nullopt;
    }
    if (history.load.archive.status == ArchiveLoad::Status::Unreadable)
        PrintMessage(console, UnreadableArchiveMessage(history.load.archive));
    for (const ResultRecord& record : history.Records())
        history.entries.push_back(EntryText(record));
    history.log = ShotLog::Open(LogPathBeside(kStoreName), ShotLog::Mode::ReadOnly,
                                static_cast<std::int64_t>(std::time(nullptr)));
    if (!history.log.Problem().empty())
        console.err << "warning: " << history.log.Problem() << '\n' << std::flush;
    return history;
}

std::string DescriptionOf(const History& history, int index) {
    if (!IsValidDescriptionIndex(index, history.Descriptions().size()))
        return {};
    return history.Descriptions()[static_cast<std::size_t>(index)];
}

void PrintEntries(const History& history, const Console& console) {
    for (std::size_t i = 0; i < history.entries.size(); ++i) {
        console.out << history.entries[i];
        const std::string description = DescriptionOf(history, static_cast<int>(i));
        if (!description.empty())
            console.out << '\t' << description;
        console.out << '\n';
    }
}

// The status line for a selection of these entries: the mean speed of two or more, the
// description of a single one.
std::string SelectionStatus(const History& history, const std::vector<int>& selected) {
    if (selected.size() >= 2) {
        std::vector<std::string> texts;
        for (int index : selected)
            texts.push_back(history.entries[static_cast<std::size_t>(index)]);
        return MeanSpeedText(texts);
    }
    return DescriptionOf(history, selected.front());
}

// Each entry once, in list order; none when one lies outside the list (said on stderr).
std::optional<std::vector<std::size_t>> Selection(std::vector<int> indexes, std::size_t count,
                                                  const char* what, const Console& console) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (!indexes.empty() && static_cast<std::size_t>(indexes.back()) >= count) {
        console.err << "tarvik-cli: " << what << ": there is no entry " << indexes.back()
                    << " (the history holds " << count << (count == 1 ? " entry" : " entries")
                    << ", numbered from 0)\n"
                    << std::flush;
        return std::nullopt;
    }
    return std::vector<std::size_t>(indexes.begin(), indexes.end());
}

// The same for a LIST, checked against the count before it is expanded: a range of two
// thousand million entries costs no more than the history's own size.
std::optional<std::vector<std::size_t>> Selection(const EntryList& list, std::size_t count,
                                                  const char* what, const Console& console) {
    const std::int64_t last = list.Last();
    if (last >= 0 && static_cast<std::uint64_t>(last) >= count) {
        console.err << "tarvik-cli: " << what << ": there is no entry " << last
                    << " (the history holds " << count << (count == 1 ? " entry" : " entries")
                    << ", numbered from 0)\n"
                    << std::flush;
        return std::nullopt;
    }
    return list.Entries(count);
}

int RunMean(const History& history, const std::vector<int>& mean, const Console& console) {
    const auto selected = Selection(mean, history.entries.size(), "history --mean", console);
    if (!selected)
        return 2;
    console.out << SelectionStatus(history, std::vector<int>(selected->begin(), selected->end()))
                << '\n'
                << std::flush;
    return 0;
}

int RunDelete(const History& history, const EntryList& remove, const Console& console) {
    const auto selected = Selection(remove, history.entries.size(), "history --delete", console);
    if (!selected)
        return 2;
    DeleteRequest request;
    request.storePath = history.load.store.storePath;
    request.records = history.Records();
    request.descriptions = history.Descriptions();
    request.archiveReadable = history.load.archive.status != ArchiveLoad::Status::Unreadable;
    request.indexes = *selected;
    const DeleteOutcome outcome = DeleteEntries(request);
    if (!outcome.Deleted()) {
        PrintMessage(console, outcome.message());
        return 1;
    }
    // The rows go after the store and archive were replaced: a failure here leaves rows that
    // pair with nothing, never an entry without its row.
    if (history.log.IsOpen()) {
        ShotLog log = ShotLog::Open(LogPathBeside(request.storePath), ShotLog::Mode::Write,
                                    static_cast<std::int64_t>(std::time(nullptr)));
        if (!log.RemoveEntries(request.records, request.indexes))
            console.err << "warning: " << log.Problem() << '\n' << std::flush;
    }
    return 0;
}

} // namespace

int RunHistory(const CliOptions& options, const Console& console) {
    std::optional<History> history = LoadHistory(console);
    if (!history)
        return 1;
    if (options.mean)
        return RunMean(*history, *options.mean, console);
    if (options.remove)
        return RunDelete(*history, *options.remove, console);
    if (options.csv) {
        const CsvStyle style{options.exchange.decimalComma, options.exchange.bom};
        const EntryLog log = ReadEntryLog(history->log, history->Records());
        console.out << HistoryCsv(history->Records(), history->Descriptions(), options.weight,
                                  style, LogCsvColumns(log, history->Records().size()))
                    << std::flush;
        return console.out ? 0 : 1;
    }
    PrintEntries(*history, console);
    console.out << std::flush;
    return 0;
}

namespace {

// Numbers in m/s, J and their feet and foot-pound forms; null where a figure has none (the SD
// of one shot, everything of none).
std::string StatisticsJson(const ShotStatistics& s, bool weighed) {
    JsonObject json;
    json.AddInteger("n", static_cast<std::int64_t>(s.count));
    const auto number = [&](const char* key, std::optional<double> value) {
        if (value && s.count > 0)
            json.AddNumber(key, *value);
        else
            json.AddNull(key);
    };
    const auto fps = [](std::optional<double> v) -> std::optional<double> {
        return v ? std::optional<double>(FeetPerSecond(*v)) : std::nullopt;
    };
    number("mean", s.mean);
    number("sd", s.sd);
    number("es", s.es);
    number("min", s.min);
    number("max", s.max);
    number("meanFps", fps(s.mean));
    number("sdFps", fps(s.sd));
    number("esFps", fps(s.es));
    if (weighed) {
        const auto ftlbf = [](std::optional<double> v) -> std::optional<double> {
            return v ? std::optional<double>(FootPounds(*v)) : std::nullopt;
        };
        number("energyMean", s.energyMean);
        number("energyMax", s.energyMax);
        number("energyMeanFtLbf", ftlbf(s.energyMean));
        number("energyMaxFtLbf", ftlbf(s.energyMax));
    }
    return json.Text();
}

} // namespace

int RunStats(const CliOptions& options, const Console& console) {
    std::optional<History> history = LoadHistory(console);
    if (!history)
        return 1;
    std::vector<std::size_t> entries;
    if (options.select) {
        const auto selected =
            Selection(*options.select, history->entries.size(), "stats --select", console);
        if (!selected)
            return 2;
        entries = *selected;
    } else {
        for (std::size_t i = 0; i < history->Records().size(); ++i)
            entries.push_back(i);
    }
    const EntryLog log = ReadEntryLog(history->log, history->Records());
    if (options.stringId && !log.StringOf(*options.stringId)) {
        console.err << "tarvik-cli: stats --string: there is no string " << *options.stringId
                    << " (tarvik-cli strings lists them)\n"
                    << std::flush;
        return 2;
    }
    const std::vector<float> speeds =
        FigureSpeeds(log, history->Records(), entries, options.figure, options.stringId);
    const ShotStatistics stats = ComputeStatistics(speeds, options.weight);
    if (options.analysis.json) {
        console.out << StatisticsJson(stats, options.weight.has_value()) << '\n' << std::flush;
        return 0;
    }
    for (const auto& [label, value] : StatisticsLines(stats))
        console.out << label << ':' << (value.empty() ? "" : " ") << value << '\n';
    console.out << std::flush;
    return 0;
}

} // namespace tarvik::cli
