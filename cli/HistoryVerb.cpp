#include "cli/HistoryVerb.h"

#include "cli/Json.h"
#include "core/Format.h"
#include "history/HistoryCsv.h"
#include "history/HistoryFiles.h"
#include "history/ResultsList.h"
#include "history/ShotStatistics.h"
#include "log/LogHistory.h"
#include "res/StringTable.h"
#include "res/Translate.h"

#include <algorithm>
#include <ctime>

namespace tarvik::cli {
namespace {

constexpr char kStoreName[] = "tarvik.dat";
// Output goes out in pieces of this size as it is formed: no write per line, and no table held
// whole.
constexpr std::size_t kOutputPiece = 64 * 1024;

class PieceWriter {
public:
    explicit PieceWriter(std::ostream& out) : out_(out) { piece_.reserve(kOutputPiece + 1024); }
    std::string& Piece() { return piece_; }
    // Sends the piece on once it is full; false when the output failed.
    bool Step() { return piece_.size() < kOutputPiece || Flush(); }
    bool Flush() {
        out_.write(piece_.data(), static_cast<std::streamsize>(piece_.size()));
        piece_.clear();
        return static_cast<bool>(out_);
    }

private:
    std::ostream& out_;
    std::string piece_;
};

// The store read as the window reads it at start-up, without writing anything (a folder
// without a store has an empty history), the archive's state told as the window tells it, and
// the log opened only when it is there.
bool StoreReadable(const StoreLoad& store, const ArchiveLoad& archive, const Console& console) {
    if (!store.opened && !store.missing) {
        PrintMessage(console, Message{IDS_CANT_OPEN_STORE, MessageKind::Warning});
        return false;
    }
    if (archive.status == ArchiveLoad::Status::Unreadable)
        PrintMessage(console, UnreadableArchiveMessage(archive));
    return true;
}

ShotLog OpenLogToRead(const Console& console) {
    ShotLog log = ShotLog::Open(LogPathBeside(kStoreName), ShotLog::Mode::ReadOnly,
                                static_cast<std::int64_t>(std::time(nullptr)));
    if (!log.Problem().empty())
        console.err << KindPrefix(MessageKind::Warning) << log.Problem() << '\n' << std::flush;
    return log;
}

// The history for one pass: the records, the descriptions left in the archive's bytes.
struct Scan {
    HistoryScan files;
    ShotLog log; // read only; not open when there is none

    const std::vector<ResultRecord>& Records() const { return files.store.records; }
};

std::optional<Scan> ScanHistory(const Console& console) {
    Scan scan;
    scan.files = tarvik::ScanHistory(kStoreName, StoreOpen::ReadOnly);
    if (!StoreReadable(scan.files.store, scan.files.archive, console))
        return std::nullopt;
    scan.log = OpenLogToRead(console);
    return scan;
}

// The whole history, descriptions decoded, for the commands that change or pick from it.
struct History {
    HistoryLoad load;
    ShotLog log; // read only; not open when there is none

    const std::vector<ResultRecord>& Records() const { return load.store.records; }
    const std::vector<std::string>& Descriptions() const { return load.descriptions; }
};

std::optional<History> LoadHistory(const Console& console) {
    History history;
    history.load = tarvik::LoadHistory(kStoreName, StoreOpen::ReadOnly);
    if (!StoreReadable(history.load.store, history.load.archive, console))
        return std::nullopt;
    history.log = OpenLogToRead(console);
    return history;
}

std::string DescriptionOf(const History& history, int index) {
    if (!IsValidDescriptionIndex(index, history.Descriptions().size()))
        return {};
    return history.Descriptions()[static_cast<std::size_t>(index)];
}

// Each entry's text and its description after a tab, where it has one.
void PrintEntries(const Scan& scan, const Console& console) {
    auto descriptions = scan.files.Descriptions();
    std::string description;
    PieceWriter writer(console.out);
    std::string& piece = writer.Piece();
    for (const ResultRecord& record : scan.Records()) {
        AppendEntryText(piece, record);
        if (descriptions && descriptions->Next(description) && !description.empty()) {
            piece += '\t';
            piece += description;
        }
        piece += '\n';
        if (!writer.Step())
            return;
    }
    writer.Flush();
}

void PrintCsv(Scan& scan, const CliOptions& options, const Console& console) {
    const CsvStyle style{options.exchange.decimalComma, options.exchange.bom};
    const EntryLog entryLog = ReadEntryLog(scan.log, scan.Records());
    const std::vector<bool> numeric = LogCsvNumeric();
    auto descriptions = scan.files.Descriptions();
    PieceWriter writer(console.out);
    AppendHistoryCsvHeader(writer.Piece(), options.weight, style, LogCsvNames());
    HistoryCsvRow row;
    for (std::size_t i = 0; i < scan.Records().size(); ++i) {
        const ResultRecord& record = scan.Records()[i];
        row.time = IsoLocalTime(record.time);
        row.speed = record.speed;
        if (!descriptions || !descriptions->Next(row.description))
            row.description.clear();
        AppendHistoryCsvLine(writer.Piece(), i, row, options.weight, style,
                             LogCsvFields(entryLog, i), numeric);
        if (!writer.Step())
            return;
    }
    writer.Flush();
}

// The status line for a selection of these entries: the mean speed of two or more, the
// description of a single one.
std::string SelectionStatus(const History& history, const std::vector<int>& selected) {
    if (selected.size() >= 2) {
        std::vector<std::string> texts;
        for (int index : selected)
            texts.push_back(EntryText(history.Records()[static_cast<std::size_t>(index)]));
        return MeanSpeedText(texts);
    }
    return DescriptionOf(history, selected.front());
}

// A usage error: the entry named lies beyond the history.
std::string NoSuchEntry(const char* what, std::int64_t entry, std::size_t count) {
    return FormatText(
        count == 1
            ? TranslateText("HistoryVerb",
                            "%s: there is no entry %lld (the history holds %zu entry, numbered "
                            "from 0)")
                  .c_str()
            : TranslateText("HistoryVerb",
                            "%s: there is no entry %lld (the history holds %zu entries, "
                            "numbered from 0)")
                  .c_str(),
        what, static_cast<long long>(entry), count);
}

// Each entry once, in list order; none when one lies outside the list (said on stderr).
std::optional<std::vector<std::size_t>> Selection(std::vector<int> indexes, std::size_t count,
                                                  const char* what, const Console& console) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (!indexes.empty() && static_cast<std::size_t>(indexes.back()) >= count) {
        console.err << "tarvik-cli: " << NoSuchEntry(what, indexes.back(), count) << '\n'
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
        console.err << "tarvik-cli: " << NoSuchEntry(what, last, count) << '\n' << std::flush;
        return std::nullopt;
    }
    return list.Entries(count);
}

int RunMean(const History& history, const std::vector<int>& mean, const Console& console) {
    const auto selected = Selection(mean, history.Records().size(), "history --mean", console);
    if (!selected)
        return 2;
    console.out << SelectionStatus(history, std::vector<int>(selected->begin(), selected->end()))
                << '\n'
                << std::flush;
    return 0;
}

int RunDelete(const History& history, const EntryList& remove, const Console& console) {
    const auto selected = Selection(remove, history.Records().size(), "history --delete", console);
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
            console.err << KindPrefix(MessageKind::Warning) << log.Problem() << '\n' << std::flush;
    }
    return 0;
}

} // namespace

int RunHistory(const CliOptions& options, const Console& console) {
    if (options.mean || options.remove) {
        std::optional<History> history = LoadHistory(console);
        if (!history)
            return 1;
        if (options.mean)
            return RunMean(*history, *options.mean, console);
        return RunDelete(*history, *options.remove, console);
    }
    std::optional<Scan> scan = ScanHistory(console);
    if (!scan)
        return 1;
    if (options.csv) {
        PrintCsv(*scan, options, console);
        console.out << std::flush;
        return console.out ? 0 : 1;
    }
    PrintEntries(*scan, console);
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
    std::optional<Scan> scan = ScanHistory(console);
    if (!scan)
        return 1;
    // The descriptions were read only to tell of an unreadable archive.
    std::string().swap(scan->files.archiveBytes);
    std::optional<std::vector<std::size_t>> entries;
    if (options.select) {
        entries = Selection(*options.select, scan->Records().size(), "stats --select", console);
        if (!entries)
            return 2;
    }
    const EntryLog log = ReadEntryLog(scan->log, scan->Records());
    if (options.stringId && !log.StringOf(*options.stringId)) {
        console.err << "tarvik-cli: "
                    << FormatText(TranslateText("HistoryVerb",
                                                "stats --string: there is no string %lld "
                                                "(tarvik-cli strings lists them)")
                                      .c_str(),
                                  static_cast<long long>(*options.stringId))
                    << '\n'
                    << std::flush;
        return 2;
    }
    const std::vector<float> speeds =
        entries ? FigureSpeeds(log, scan->Records(), *entries, options.figure, options.stringId)
                : FigureSpeeds(log, scan->Records(), options.figure, options.stringId);
    const ShotStatistics stats =
        ComputeStatistics(speeds, options.weight, std::nullopt, StatisticsDetail::FiguresOnly);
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
