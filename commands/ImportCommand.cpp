#include "commands/ImportCommand.h"

#include "commands/StringsCommands.h"
#include "core/File.h"
#include "exchange/LogImport.h"
#include "log/ShotLog.h"
#include "res/StringTable.h"

namespace tarvik {
namespace {

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Shots(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " shot" : " shots");
}

} // namespace

void OnImport(MeterContext& ctx) {
    const std::optional<FileChoice> choice = ctx.window.AskFileName(
        {false, "csv", "", "CSV files (*.csv)|*.csv|All Files (*.*)|*.*||", "import"});
    if (choice)
        OnImportFiles(ctx, {choice->path});
}

void OnImportFiles(MeterContext& ctx, const std::vector<std::string>& paths) {
    WindowOps& window = ctx.window;
    if (paths.empty())
        return;
    window.BeginWaitCursor();
    ShotLog log = ShotLog::Open(LogPathBeside(ctx.storeName), ShotLog::Mode::Write, ctx.now());
    if (!log.IsOpen()) {
        window.EndWaitCursor();
        window.SetStatusText(log.Problem());
        window.MessageBox(IDS_CANT_IMPORT_LOG, MessageKind::Error);
        return;
    }
    std::vector<LoggedString> made;
    std::vector<std::string> notes; // what did not go in, one a file
    bool failed = false;
    for (const std::string& path : paths) {
        const std::string name = BaseName(path);
        const auto bytes = ReadWholeFile(path, kLargestImport);
        if (!bytes) {
            notes.push_back(name + ": cannot be read");
            failed = true;
            continue;
        }
        const LogImportOutcome outcome = ImportIntoLog(log, *bytes, name, ctx.now());
        made.insert(made.end(), outcome.strings.begin(), outcome.strings.end());
        switch (outcome.status) {
        case LogImportOutcome::Status::Imported:
            break;
        case LogImportOutcome::Status::ImportedBefore:
            notes.push_back(name + ": imported before (string " +
                            std::to_string(outcome.earlierString) + ")");
            break;
        case LogImportOutcome::Status::Malformed:
            notes.push_back(name + ": " + outcome.message);
            failed = true;
            break;
        case LogImportOutcome::Status::LogFailed:
            notes.push_back(name + ": " + outcome.message);
            failed = true;
            break;
        }
    }
    window.EndWaitCursor();
    if (!made.empty() && ctx.strings.Watched())
        RefreshStrings(ctx);
    std::string status;
    if (made.size() == 1) {
        status =
            "Imported " + made[0].name + " (" + made[0].source + ", " + Shots(made[0].shots) + ")";
    } else if (!made.empty()) {
        std::size_t shots = 0;
        for (const LoggedString& s : made)
            shots += s.shots;
        status = "Imported " + std::to_string(made.size()) + " strings, " + Shots(shots);
    }
    for (const std::string& note : notes)
        status += (status.empty() ? "" : "; ") + note;
    window.SetStatusText(status);
    if (failed)
        window.MessageBox(IDS_CANT_IMPORT, MessageKind::Error);
}

} // namespace tarvik
