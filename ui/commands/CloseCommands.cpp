#include "ui/commands/Commands.h"
#include "ui/commands/RunningCapture.h"

namespace tarvik {

bool OnClose(MeterContext& ctx, SettingsStore& settings) {
    if (!SaveDescriptions(ctx))
        return false;            // the user chose to stay: nothing else is given up
    ctx.window.UpdateData(true); // a failed validation still closes, with the values as read
    WriteStoredSettings(settings, ctx.state.settings);
    // The device must let go of the buffer before the buffer goes.
    StopRunningCaptureForClose(ctx);
    ctx.state.ReleaseWave();
    return true;
}

void OnCancel(MeterContext& ctx) {
    StopRunningCaptureForClose(ctx);
    ctx.state.ReleaseWave();
}

} // namespace tarvik
