/*
 * Lists the strings of the shot log with their statistics, or creates or renames one. Both
 * commands load the results store first, since its records are handed to the log, then open the
 * log, warn of its problem and stop if it is not open. RunStrings opens the log read only and
 * prints one line per string; RunString changes the log and prints only a new string's id.
 */
#include "cli/StringsVerb.h"

#include "cli/Json.h"
#include "core/Format.h"
#include "history/ResultsStore.h"
#include "log/LogHistory.h"
#include "log/ShotLog.h"
#include "res/Translate.h"

#include <ctime>

namespace tarvik::cli {
namespace {

constexpr char kStoreName[] = "tarvik.dat";

std::int64_t Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void Warn(const Console& console, const std::string& problem) {
    if (!problem.empty())
        console.err << KindPrefix(MessageKind::Warning) << problem << '\n' << std::flush;
}

// Writes all three keys in every case, so each object has the same shape: figures when count is
// above 0, with null for an sd that has no value, and three nulls when count is 0.
void AddFigures(JsonObject& json, const ShotStatistics& s, const char* mean, const char* sd,
                const char* es) {
    if (s.count > 0) {
        json.AddNumber(mean, s.mean);
        if (s.sd)
            json.AddNumber(sd, *s.sd);
        else
            json.AddNull(sd);
        json.AddNumber(es, s.es);
    } else {
        json.AddNull(mean).AddNull(sd).AddNull(es);
    }
}

// "250.12" or "-" where a figure has none.
std::string Figure(const ShotStatistics& s, std::optional<double> value) {
    // A plain mean or es arrives as a filled optional, so for those only the count can give "-";
    // an sd can also be missing by itself.
    return s.count > 0 && value ? FixedText(*value, 2) : "-";
}

} // namespace

int RunStrings(const CliOptions& options, const Console& console) {
    // Read only, as history and stats: no log, no strings.
    const StoreLoad store = LoadResultsStore(kStoreName, StoreOpen::ReadOnly);
    ShotLog log = ShotLog::Open(LogPathBeside(kStoreName), ShotLog::Mode::ReadOnly, Now());
    Warn(console, log.Problem());
    // No log yet means no strings, so a missing one gives status 0 with nothing listed; any other
    // unopened state is a failure.
    if (!log.IsOpen())
        return log.state() == ShotLog::State::Missing ? 0 : 1;
    const auto summaries = log.Summaries(store.records);
    if (!summaries) {
        Warn(console, log.Problem());
        return 1;
    }
    for (const StringSummary& s : *summaries) {
        if (options.analysis.json) {
            JsonObject json;
            json.AddInteger("id", s.string.id)
                .AddString("name", s.string.name)
                .AddInteger("shots", static_cast<std::int64_t>(s.shots));
            AddFigures(json, s.threshold, "mean", "sd", "es");
            AddFigures(json, s.precise, "meanPrecise", "sdPrecise", "esPrecise");
            console.out << json.Text() << '\n';
            continue;
        }
        const ShotStatistics& t = s.threshold;
        const ShotStatistics& p = s.precise;
        console.out << FormatText(TranslateText("StringsVerb",
                                                "%lld\t%s\t%zu shots\tmean %s SD %s ES %s "
                                                "m/s\tprecise: mean %s SD %s ES %s m/s")
                                      .c_str(),
                                  static_cast<long long>(s.string.id), s.string.name.c_str(),
                                  s.shots, Figure(t, t.mean).c_str(), Figure(t, t.sd).c_str(),
                                  Figure(t, t.es).c_str(), Figure(p, p.mean).c_str(),
                                  Figure(p, p.sd).c_str(), Figure(p, p.es).c_str())
                    << '\n';
    }
    console.out << std::flush;
    // Checked after the flush, so a write that failed on the way out gives status 1.
    return console.out ? 0 : 1;
}

int RunString(const CliOptions& options, const Console& console) {
    const StoreLoad store = LoadResultsStore(kStoreName, StoreOpen::ReadOnly);
    ShotLog log = OpenLogBeside(kStoreName, store.records, Now());
    Warn(console, log.Problem());
    if (!log.IsOpen())
        return 1;
    // The first word picks the action: after rename come the id and the new name; with any other
    // word files[1] is the name of a new string.
    if (options.files[0] == "rename") {
        // The parser has checked that it is a number.
        if (!log.RenameString(std::stoll(options.files[1]), options.files[2])) {
            Warn(console, log.Problem());
            return 1;
        }
        return 0;
    }
    LogString string;
    string.name = options.files[1];
    string.created = Now();
    string.gun = options.gun;
    string.pellet = options.pellet;
    string.weight = options.weight;
    const auto id = log.NewString(string);
    if (!id) {
        Warn(console, log.Problem());
        return 1;
    }
    console.out << *id << '\n' << std::flush;
    return 0;
}

} // namespace tarvik::cli
