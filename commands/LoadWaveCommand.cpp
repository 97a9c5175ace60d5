#include "commands/Commands.h"
#include "commands/FileDialogs.h"
#include "commands/RunningCapture.h"
#include "core/Format.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "wavefile/WaveLoader.h"

namespace tarvik {
namespace {

// The failures after which the state holds no new wave: the box, then an empty status line.
void ShowLoadFailure(WindowOps& window, const LoadOutcome& outcome) {
    if (outcome.message)
        window.MessageBox(outcome.message->id, outcome.message->kind);
    window.SetStatusText({});
}

// The result on display belongs to the wave that was there before; beside the new file's
// info line it would read as the new wave's.
void ClearPreviousResult(WindowOps& window) {
    for (int id : {IDC_TIME1, IDC_TIME2, IDC_SPEED, IDC_TERR, IDC_SERR, IDC_METER, IDC_MODEL_NAME})
        window.SetDlgItemText(id, {});
    for (int id : {IDC_SPEED, IDC_TERR, IDC_SERR, IDC_MEASURED_BAR, IDC_REFERENCE_BAR})
        window.AddTool(id, {});
    window.ShowControl(IDC_MEASURED_BAR, false);
    window.ShowControl(IDC_REFERENCE_BAR, false);
    window.SetDlgItemText(IDC_PRECISE, {});
    window.SetDlgItemText(IDC_PRECISE_NOTE, {});
    window.AddTool(IDC_PRECISE, {});
    window.SetDlgItemText(IDC_PRECISE_WARNING, {});
}

// The window after a wave came in, whole or in part.
void ShowLoadedWave(MeterContext& ctx, const FileChoice& choice, const LoadOutcome& outcome) {
    WindowOps& window = ctx.window;
    ClearPreviousResult(window);
    window.SetDlgItemText(IDC_FILE_INFO, outcome.infoLine);
    ctx.state.fileTitle = choice.fileTitle;
    window.SetTitle(FormatString(IDS_TITLE, ctx.state.fileTitle.c_str()));
    window.SetStatusText(LoadString(IDS_STEP2));
    window.AddTool(IDC_FILE_INFO, choice.path);
    window.EnableCommand(ID_ANALYZE, true);
    window.EnableCommand(ID_EXPORT_WAVE, true);
    window.EnableControl(IDC_CALIBRATE, false);
}

} // namespace

void OnLoadWave(MeterContext& ctx) {
    StopListening(ctx);
    FinishRunningCapture(ctx);
    WindowOps& window = ctx.window;
    const auto choice = window.AskFileName(WaveOpenDialog());
    if (!choice)
        return;
    window.SetStatusText(FormatString(IDS_LOADING, choice->fileName.c_str()));
    window.BeginWaitCursor();
    const LoadOutcome outcome = LoadWave(choice->path, ctx.state);
    switch (outcome.result) {
    case LoadOutcome::Result::Refused:
    case LoadOutcome::Result::NoMemory:
        ShowLoadFailure(window, outcome);
        break;
    case LoadOutcome::Result::ShortRead:
        if (outcome.message)
            window.MessageBox(outcome.message->id, outcome.message->kind);
        ShowLoadedWave(ctx, *choice, outcome);
        break;
    case LoadOutcome::Result::Loaded:
        ShowLoadedWave(ctx, *choice, outcome);
        break;
    }
    // The new wave with its title, what was read of it, or none.
    ctx.wave.Replaced();
    if (outcome.result == LoadOutcome::Result::Loaded ||
        outcome.result == LoadOutcome::Result::ShortRead)
        ctx.wave.SetSourcePath(choice->path);
    window.EndWaitCursor();
}

} // namespace tarvik
