#include "commands/Commands.h"
#include "commands/FileDialogs.h"
#include "commands/OutputTarget.h"
#include "commands/RunningCapture.h"
#include "core/Format.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "wavefile/WaveWriter.h"

namespace tarvik {

void OnSaveWave(MeterContext& ctx) {
    FinishRunningCapture(ctx);
    WindowOps& window = ctx.window;
    const auto choice = window.AskFileName(WaveSaveDialog(ctx.state.fileTitle));
    if (!choice || OutputRefused(ctx, choice->path, IDS_CANT_SAVE_WAVE))
        return;
    window.SetStatusText(FormatString(IDS_SAVING, choice->fileName.c_str()));
    window.BeginWaitCursor();
    if (SaveWave(choice->path, ctx.state) != SaveResult::Saved) {
        // Not created, a failed write and a failed flush alike: a file there before stays as
        // it was and the button stays enabled, so the user can try another place.
        window.MessageBox(IDS_CANT_SAVE_WAVE, MessageKind::Error);
        window.SetStatusText({});
        window.EndWaitCursor();
        return;
    }
    ctx.state.fileTitle = choice->fileTitle;
    ctx.wave.SetSourcePath(choice->path);
    window.SetTitle(FormatString(IDS_TITLE, ctx.state.fileTitle.c_str()));
    window.AddTool(IDC_FILE_INFO, choice->path);
    window.SetStatusText({});
    window.EnableCommand(ID_SAVE_WAVE, false);
    window.EndWaitCursor();
}

} // namespace tarvik
