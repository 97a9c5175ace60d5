/*
 * Takes shots from other files into the shot log and sums up the outcome in one status line.
 * OnImport asks for a single file and hands it on to OnImportFiles, which opens the log once for
 * the whole batch and passes the bytes of each readable file to ImportIntoLog. During the loop the
 * strings made and the notes on the other files gather in two lists. The refresh of the strings,
 * the status line and the error box wait until the loop is over, so a batch gives at most one box.
 */
#include "commands/ImportCommand.h"

#include "commands/FileDialogs.h"
#include "commands/StringsCommands.h"
#include "core/File.h"
#include "core/Format.h"
#include "exchange/LogImport.h"
#include "log/ShotLog.h"
#include "res/StringTable.h"
#include "res/Translate.h"

namespace tarvik {
namespace {

// A path without a slash is returned whole; "/a/b.csv" gives "b.csv".
std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One shot has a text of its own because the pattern is a plural: 1 gives "1 shot", 0 gives "0
// shots", before translation.
std::string Shots(std::size_t n) {
    if (n == 1)
        return TranslateText("ImportCommand", "1 shot");
    return FormatText(TranslateText("ImportCommand", "%zu shots").c_str(), n);
}

} // namespace

void OnImport(MeterContext& ctx) {
    const std::optional<FileChoice> choice =
        ctx.window.AskFileName({false, "csv", "", kCsvFilter, "import"});
    if (choice)
        OnImportFiles(ctx, {choice->path});
}

void OnImportFiles(MeterContext& ctx, const std::vector<std::string>& paths) {
    WindowOps& window = ctx.window;
    // Returns before the log is opened, so an empty list leaves the status line as it was.
    if (paths.empty())
        return;
    window.BeginWaitCursor();
    ShotLog log = ShotLog::Open(LogPathBeside(ctx.storeName), ShotLog::Mode::Write, ctx.now());
    // Without an open log no file is read. The wait cursor has to end here too, since this path
    // leaves before the call after the loop.
    if (!log.IsOpen()) {
        window.EndWaitCursor();
        window.SetStatusText(log.Problem());
        window.MessageBox(IDS_CANT_IMPORT_LOG, MessageKind::Error);
        return;
    }
    std::vector<LoggedString> made;
    std::vector<std::string> notes; // what did not go in, one a file
    // Set for an unreadable file, a malformed one or a log failure. A file imported before leaves
    // a note but does not set it, so it brings up no box.
    bool failed = false;
    for (const std::string& path : paths) {
        const std::string name = BaseName(path);
        const auto bytes = ReadWholeFile(path, kLargestImport);
        if (!bytes) {
            notes.push_back(FormatText(TranslateText("ImportCommand", "%s: cannot be read").c_str(),
                                       name.c_str()));
            failed = true;
            continue;
        }
        const LogImportOutcome outcome = ImportIntoLog(log, *bytes, name, ctx.now());
        // Done before the status is looked at, so strings that come with a failed outcome are
        // still counted and shown.
        made.insert(made.end(), outcome.strings.begin(), outcome.strings.end());
        switch (outcome.status) {
        case LogImportOutcome::Status::Imported:
            break;
        case LogImportOutcome::Status::ImportedBefore:
            notes.push_back(FormatText(
                TranslateText("ImportCommand", "%s: imported before (string %lld)").c_str(),
                name.c_str(), static_cast<long long>(outcome.earlierString)));
            break;
        case LogImportOutcome::Status::Malformed:
            notes.push_back(name + ": " + outcome.shownMessage);
            failed = true;
            break;
        case LogImportOutcome::Status::LogFailed:
            notes.push_back(name + ": " + outcome.shownMessage);
            failed = true;
            break;
        }
    }
    window.EndWaitCursor();
    if (!made.empty() && ctx.strings.Watched())
        RefreshStrings(ctx);
    std::string status;
    // A single string is named with its source and shots; several are only totalled: strings of 10
    // and 5 shots give "Imported 2 strings, 15 shots".
    if (made.size() == 1) {
        status =
            FormatText(TranslateText("ImportCommand", "Imported %s (%s, %s)").c_str(),
                       made[0].name.c_str(), made[0].source.c_str(), Shots(made[0].shots).c_str());
    } else if (!made.empty()) {
        std::size_t shots = 0;
        for (const LoggedString& s : made)
            shots += s.shots;
        status = FormatText(TranslateText("ImportCommand", "Imported %zu strings, %s").c_str(),
                            made.size(), Shots(shots).c_str());
    }
    // With no string made the first note starts the line; otherwise "; " parts it from what stands
    // before.
    for (const std::string& note : notes)
        status += (status.empty() ? "" : "; ") + note;
    window.SetStatusText(status);
    if (failed)
        window.MessageBox(IDS_CANT_IMPORT, MessageKind::Error);
}

} // namespace tarvik
