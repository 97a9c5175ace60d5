/*
 * Carries out the user's actions on the strings of the shot log: starting, editing, gathering
 * speeds and exporting. Actions that change the log check that it is open, make the change under a
 * wait cursor, and then either report the refusal or go on to reload the strings model. Gathering
 * speeds joins the log's rows with the history's records, and exporting leaves both the log's
 * model and the history as they are.
 */
#include "commands/StringsCommands.h"

#include "commands/FileDialogs.h"
#include "core/Format.h"
#include "log/LogHistory.h"
#include "res/StringTable.h"
#include "res/Translate.h"

namespace tarvik {
namespace {

// The box of a change the log refused: its own reason, and that the history is safe.
void TellRefused(MeterContext& ctx, const std::string& what) {
    // The log's own reason comes first; the start-up text is used only when the log gives none and
    // is not open. With neither, the box holds just `what` and the closing sentence.
    const std::string& problem = ctx.history.Log().Problem();
    std::string text = what;
    // Piece by piece: GCC 12 at -O3 warns falsely on " " + std::string.
    if (!problem.empty()) {
        text += ' ';
        text += problem;
    } else if (!ctx.history.Log().IsOpen()) {
        text += ' ';
        text += TranslateText("StringsCommands",
                              "The shot log tarvik.db could not be opened at start-up.");
    }
    text += ' ';
    text += TranslateText("StringsCommands", "The history is stored all the same.");
    ctx.window.MessageBoxText(IDS_CANT_CHANGE_STRINGS, text, MessageKind::Error);
}

// A name that makes a file name: no folder separators or control characters.
std::string SafeFileName(const std::string& name) {
    // The cast to unsigned char matters where char is signed: bytes of 0x80 and above, as in UTF-8
    // letters, would be negative and turn into underscores. So "a/b" gives "a_b" while accented
    // letters stay. An empty name, "." and ".." cannot name a file and become "string".
    std::string safe;
    for (char c : name)
        safe += c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 ? '_' : c;
    return safe.empty() || safe == "." || safe == ".." ? "string" : safe;
}

} // namespace

void OnNewString(MeterContext& ctx) {
    ShotLog& log = ctx.history.Log();
    // Taken once, so that the name and the created time stand for the same moment.
    const std::int64_t now = ctx.now();
    LogString string;
    string.name = FormatText(TranslateText("StringsCommands", "String %s").c_str(),
                             FormatLocalTime(now, "%d.%m.%Y %H:%M").c_str());
    string.created = now;
    string.weight = ctx.pellet;
    ctx.window.BeginWaitCursor();
    // A closed log and a refused insert both end as nullopt, so one branch below handles the two.
    const std::optional<std::int64_t> id = log.IsOpen() ? log.NewString(string) : std::nullopt;
    ctx.window.EndWaitCursor();
    if (!id) {
        TellRefused(ctx, TranslateText("StringsCommands", "Can't start a new string."));
        return;
    }
    ctx.window.SetStatusText(FormatText(
        TranslateText("StringsCommands", "New string \"%s\": the next shots join it").c_str(),
        string.name.c_str()));
    RefreshStrings(ctx);
}

bool RefreshStrings(MeterContext& ctx) {
    return ctx.strings.Reload(ctx.history.Log(), ctx.history.Records());
}

bool OnEditString(MeterContext& ctx, const LogString& edited) {
    ShotLog& log = ctx.history.Log();
    // The log's current row is the base and only the five editable fields are copied over it, so
    // other fields in `edited` have no effect. A closed log, a string no longer found and a
    // refused update all leave `written` false and lead to the same box.
    std::optional<LogString> string = log.IsOpen() ? log.FindString(edited.id) : std::nullopt;
    bool written = false;
    if (string) {
        string->name = edited.name;
        string->gun = edited.gun;
        string->pellet = edited.pellet;
        string->weight = edited.weight;
        string->notes = edited.notes;
        ctx.window.BeginWaitCursor();
        written = log.UpdateString(*string);
        ctx.window.EndWaitCursor();
    }
    // The box comes before the reload, so the reason is read from the log before the log is used
    // again.
    if (!written)
        TellRefused(ctx, TranslateText("StringsCommands", "Can't change the string."));
    // Read again either way: what the window shows is then what the log holds.
    RefreshStrings(ctx);
    return written;
}

// Every speed added is matched by one precise entry, empty where none is known, so the two lists
// stay the same length and share an index. Two paired entries and one imported shot give three of
// each.
StringShots StringSpeeds(MeterContext& ctx, std::int64_t id) {
    StringShots shots;
    const std::vector<ResultRecord>& records = ctx.history.Records();
    const EntryLog entries = ReadEntryLog(ctx.history.Log(), records);
    for (const auto& [i, row] : entries.paired) {
        // The pairing's index points into the history's records, so it is checked before it is
        // used on them.
        if (row.stringId != id || i >= records.size())
            continue;
        shots.speeds.push_back(records[i].speed);
        // This run's figure where the log has none (a row written before the log was open).
        std::optional<float> precise = ctx.history.PreciseSpeeds()[i];
        // The log's figure wins over this run's; it is narrowed to float to suit the list.
        if (row.precise)
            precise = static_cast<float>(*row.precise);
        shots.precise.push_back(precise);
    }
    // Imported shots have no history record, so the speed comes from the row itself and there is
    // no figure of this run to fall back on.
    for (const LogShot& row : entries.imported) {
        if (row.stringId != id)
            continue;
        shots.speeds.push_back(row.speed);
        shots.precise.push_back(row.precise ? std::optional<float>(static_cast<float>(*row.precise))
                                            : std::nullopt);
    }
    return shots;
}

void OnExportStrings(MeterContext& ctx, const std::vector<std::int64_t>& ids, ExportLayout layout,
                     SpeedUnit unit) {
    if (ids.empty())
        return;
    WindowOps& window = ctx.window;
    ShotLog& log = ctx.history.Log();
    if (!log.IsOpen()) {
        window.MessageBox(IDS_CANT_EXPORT_STRINGS, MessageKind::Error);
        return;
    }
    // A string's own name proposes the file of one; several go as numbered files beside it.
    std::string proposed = "strings.csv";
    // With a single id the model may still not hold it; the general name then stays.
    if (ids.size() == 1)
        if (const StringSummary* s = ctx.strings.Find(ids[0]))
            proposed = SafeFileName(s->string.name) + ".csv";
    const std::optional<FileChoice> choice =
        window.AskFileName({true, "csv", proposed, kCsvFilter, "export-strings"});
    if (!choice)
        return;
    // Set only after the file dialog has closed, so the wait cursor covers just the export.
    window.BeginWaitCursor();
    const StringsExport result = ExportStrings(log, ids, layout, unit, CsvStyle{}, choice->path);
    window.EndWaitCursor();
    std::string written;
    for (const std::string& path : result.written) {
        // Only the part after the last slash is listed: "out/a.csv" shows as "a.csv", and a path
        // without a slash is shown whole.
        const auto slash = path.rfind('/');
        written += (written.empty() ? "" : ", ") +
                   (slash == std::string::npos ? path : path.substr(slash + 1));
    }
    // Success returns from inside the switch. The two failures break out of it, leaving the detail
    // in the status line and sharing the box at the end.
    switch (result.status) {
    case StringsExport::Status::Written:
        window.SetStatusText(FormatText(
            (ids.size() == 1 ? TranslateText("StringsCommands", "Exported %zu string to %s")
                             : TranslateText("StringsCommands", "Exported %zu strings to %s"))
                .c_str(),
            ids.size(), written.c_str()));
        return;
    case StringsExport::Status::NoSuchString:
        window.SetStatusText(FormatText(
            TranslateText("StringsCommands",
                          "The shot log has no string %lld (%s); nothing exported")
                .c_str(),
            static_cast<long long>(result.missing),
            (log.Problem().empty() ? TranslateText("StringsCommands", "deleted by another copy?")
                                   : log.Problem())
                .c_str()));
        break;
    // An export may fail after some files are finished, so those are named too; with none, that
    // part is left out.
    case StringsExport::Status::CannotWrite:
        window.SetStatusText(
            FormatText(TranslateText("StringsCommands", "%s cannot be written").c_str(),
                       result.path.c_str()) +
            (written.empty()
                 ? std::string()
                 : FormatText(TranslateText("StringsCommands", "; written before it: %s").c_str(),
                              written.c_str())));
        break;
    }
    window.MessageBox(IDS_CANT_EXPORT_STRINGS, MessageKind::Error);
}

} // namespace tarvik
