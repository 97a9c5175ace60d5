#include "commands/Commands.h"
#include "commands/FileDialogs.h"
#include "commands/OutputTarget.h"
#include "core/Format.h"
#include "history/ResultsReport.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"

namespace tarvik {
namespace {

// The report repeats what the window shows now, which may stem from an earlier wave.
ReportFields ShownResult(const WindowOps& window) {
    ReportFields f;
    f.time1 = window.GetDlgItemText(IDC_TIME1);
    f.time2 = window.GetDlgItemText(IDC_TIME2);
    f.terr = window.GetDlgItemText(IDC_TERR);
    f.serr = window.GetDlgItemText(IDC_SERR);
    f.speed = window.GetDlgItemText(IDC_SPEED);
    f.meter = window.GetDlgItemText(IDC_METER);
    f.model = window.GetDlgItemText(IDC_MODEL_NAME);
    return f;
}

} // namespace

void OnSaveResults(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    const std::string initialName = FormatString(IDS_RESULT_NAME, ctx.state.fileTitle.c_str());
    const auto choice = window.AskFileName(TextSaveDialog(initialName, kSaveResultsKind));
    if (!choice || OutputRefused(ctx, choice->path, IDS_CANT_CREATE_SPEED))
        return;
    window.BeginWaitCursor();
    if (WriteReport(choice->path, ShownResult(window), ctx.now()) == ReportResult::Written)
        window.SetStatusText({});
    else
        // Not created and cut short alike (a file there before stays as it was); the status
        // line keeps what it said.
        window.MessageBox(IDS_CANT_CREATE_SPEED, MessageKind::Error);
    window.EndWaitCursor();
}

} // namespace tarvik
