#include "commands/Commands.h"
#include "commands/FileDialogs.h"
#include "commands/OutputTarget.h"
#include "commands/RunningCapture.h"
#include "res/StringTable.h"
#include "wavefile/TextExport.h"

namespace tarvik {
namespace {

// The bar back at 0 and the progress text gone.
void ResetProgressDisplay(WindowOps& window) {
    ReportProgress(window, 0, false);
    window.SetStatusText({});
}

} // namespace

void OnExportWave(MeterContext& ctx) {
    FinishRunningCapture(ctx);
    WindowOps& window = ctx.window;
    const auto choice = window.AskFileName(TextSaveDialog(ctx.state.fileTitle, kExportWaveKind));
    if (!choice || OutputRefused(ctx, choice->path, IDS_CANT_CREATE_EXPORT))
        return;
    window.BeginWaitCursor();
    switch (ExportWave(choice->path, ctx.state, window)) {
    case ExportResult::CannotCreate:
        // Nothing was written, so the status line keeps what it said.
        window.MessageBox(IDS_CANT_CREATE_EXPORT, MessageKind::Error);
        break;
    case ExportResult::WriteFailed:
        // The scan had started: the progress it left on display would be a lie.
        window.MessageBox(IDS_CANT_CREATE_EXPORT, MessageKind::Error);
        ResetProgressDisplay(window);
        break;
    case ExportResult::Exported:
        ResetProgressDisplay(window);
        break;
    }
    window.EndWaitCursor();
}

} // namespace tarvik
