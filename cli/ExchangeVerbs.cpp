/*
 * Moves strings between the shot log and files. Both verbs first open the log that belongs to the
 * store name, and give up with status 1 when it can't be used. Import then takes its files one by
 * one and carries on after a bad one, whereas export makes a single call for all the requested
 * strings and reports how that ended. Results go to standard output and problems to standard
 * error, with flushes that keep the two in order.
 */
#include "cli/ExchangeVerbs.h"

#include "cli/Json.h"
#include "core/File.h"
#include "core/Format.h"
#include "exchange/LogImport.h"
#include "log/ShotLog.h"
#include "res/Translate.h"

#include <charconv>
#include <cstring>
#include <ctime>

namespace tarvik::cli {
namespace {

constexpr char kStoreName[] = "tarvik.dat";

// Returns an open log or nothing; in the second case the reason has already been printed, so
// callers only return their status.
std::optional<ShotLog> OpenLog(ShotLog::Mode mode, const Console& console) {
    ShotLog log = ShotLog::Open(LogPathBeside(kStoreName), mode,
                                static_cast<std::int64_t>(std::time(nullptr)));
    if (!log.IsOpen()) {
        console.err << "tarvik-cli: "
                    << FormatText(
                           TranslateText("ExchangeVerbs", "the shot log %s cannot be used").c_str(),
                           LogPathBeside(kStoreName).c_str())
                    << (log.Problem().empty() ? std::string() : ": " + log.Problem()) << '\n'
                    << std::flush;
        return std::nullopt;
    }
    // The log is open at this point, so this is a notice and the verb goes on.
    if (!log.MovedAside().empty())
        console.err << "tarvik-cli: " << log.Problem() << '\n' << std::flush;
    return log;
}

// In JSON each string is an object on its own line, not an element of an array, so the output can
// be read line by line while an import is still running.
void PrintString(const LoggedString& s, bool json, const Console& console) {
    if (json) {
        JsonObject object;
        object.AddInteger("string", s.id);
        object.AddString("name", s.name);
        object.AddString("source", s.source);
        object.AddInteger("shots", static_cast<std::int64_t>(s.shots));
        console.out << object.Text() << '\n';
    } else {
        // Whole formats, not pieces: a language words the count its own way.
        const std::string format =
            s.shots == 1 ? TranslateText("ExchangeVerbs", "string %lld: %s (%s, 1 shot)")
                         : TranslateText("ExchangeVerbs", "string %lld: %s (%s, %zu shots)");
        console.out << FormatText(format.c_str(), static_cast<long long>(s.id), s.name.c_str(),
                                  s.source.c_str(), s.shots)
                    << '\n';
    }
}

} // namespace

// The exit status starts at 0 and is only ever raised to 1, so one failed file among several good
// ones makes the whole run report failure, though the later files are still imported.
int RunImport(const CliOptions& options, const Console& console) {
    auto log = OpenLog(ShotLog::Mode::Write, console);
    if (!log)
        return 1;
    int status = 0;
    // Taken once, so every file of this run is passed the same import time.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    for (const std::string& file : options.files) {
        int error = 0;
        const auto bytes = ReadWholeFile(file, kLargestImport, &error);
        if (!bytes) {
            console.err << "tarvik-cli: " << file << ": "
                        << TranslateText("ExchangeVerbs", "cannot be read") << ": "
                        << std::strerror(error) << '\n'
                        << std::flush;
            status = 1;
            // Goes to the next file, as there are no bytes to import from this one.
            continue;
        }
        const LogImportOutcome outcome = ImportIntoLog(*log, *bytes, file, now);
        switch (outcome.status) {
        case LogImportOutcome::Status::Malformed:
            console.err << "tarvik-cli: " << file << ": " << outcome.shownMessage << "; "
                        << TranslateText("ExchangeVerbs", "nothing imported from it") << '\n'
                        << std::flush;
            status = 1;
            break;
        // The status is left alone: importing the same file twice prints a notice but still counts
        // as success.
        case LogImportOutcome::Status::ImportedBefore:
            console.err << "tarvik-cli: " << file << ": "
                        << FormatText(TranslateText("ExchangeVerbs",
                                                    "imported before (string %lld); not "
                                                    "imported again")
                                          .c_str(),
                                      static_cast<long long>(outcome.earlierString))
                        << '\n'
                        << std::flush;
            break;
        case LogImportOutcome::Status::LogFailed:
            console.err << "tarvik-cli: " << file << ": "
                        << TranslateText("ExchangeVerbs", "the shot log refused it") << ": "
                        << outcome.shownMessage << '\n'
                        << std::flush;
            status = 1;
            break;
        case LogImportOutcome::Status::Imported:
            break;
        }
        // Runs after every outcome and prints whatever strings it lists, which is why the cases
        // above break instead of continuing.
        for (const LoggedString& s : outcome.strings)
            PrintString(s, options.analysis.json, console);
        // Flushed per file, so this file's strings come out before a message about the next one.
        console.out << std::flush;
    }
    return status;
}

// The last positional argument is the output and those before it are string numbers: "3 7 out.csv"
// gives ids 3 and 7 and writes to out.csv, while "out.csv" alone passes an empty id list. At least
// one argument must be present, because back() is called without a check.
int RunExportStrings(const CliOptions& options, const Console& console) {
    std::vector<std::int64_t> ids;
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < options.files.size(); ++i) {
        const std::string& text = options.files[i];
        std::int64_t id = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
        // from_chars stops at the first character it can't use, so "12x" succeeds with 12 and is
        // caught only by comparing the end pointer. A number too large for 64 bits sets ec, and
        // "0" and "-4" fail the last test.
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || id <= 0) {
            console.err << "tarvik-cli: "
                        << FormatText(TranslateText("ExchangeVerbs",
                                                    "export-strings: \"%s\" is not a string number")
                                          .c_str(),
                                      text.c_str())
                        << '\n'
                        << std::flush;
            // Returned before the log is opened, so a mistyped number is a usage error whatever
            // state the log is in.
            return 2;
        }
        ids.push_back(id);
    }
    const std::string& out = options.files.back();
    auto log = OpenLog(ShotLog::Mode::ReadOnly, console);
    if (!log)
        return 1;
    const StringsExport result = ExportStrings(
        *log, ids,
        options.exchange.layout == ExchangeOptions::Layout::Tarvik ? ExportLayout::Tarvik
                                                                   : ExportLayout::Shotview,
        options.exchange.units, CsvStyle{options.exchange.decimalComma, options.exchange.bom}, out);
    // Listed before the status is looked at, so paths reported as written are shown even when the
    // export then ended in an error.
    for (const std::string& path : result.written)
        console.out << path << '\n';
    switch (result.status) {
    case StringsExport::Status::Written:
        break;
    case StringsExport::Status::NoSuchString:
        console.err << "tarvik-cli: "
                    << FormatText(TranslateText("ExchangeVerbs",
                                                "export-strings: there is no string %lld in the "
                                                "shot log")
                                      .c_str(),
                                  static_cast<long long>(result.missing))
                    << '\n'
                    << std::flush;
        return 1;
    case StringsExport::Status::CannotWrite:
        // Puts the paths listed above ahead of the error on a shared terminal.
        console.out << std::flush;
        console.err << "tarvik-cli: " << result.path << ": "
                    << TranslateText("ExchangeVerbs", "cannot be written") << '\n'
                    << std::flush;
        return 1;
    }
    console.out << std::flush;
    return 0;
}

} // namespace tarvik::cli
