#include "commands/Commands.h"
#include "commands/RunningCapture.h"
#include "listen/ListenSession.h"

namespace tarvik {

bool OnClose(MeterContext& ctx, SettingsStore& settings) {
    // A shot still being measured joins the list before the archive is written.
    StopListening(ctx);
    if (!SaveDescriptions(ctx))
        return false;            // the user chose to stay: nothing else is given up
    ctx.window.UpdateData(true); // a failed validation still closes, with the values as read
    WriteStoredSettings(settings, ctx.state.settings);
    // The device must let go of the buffer before the buffer goes.
    StopRunningCaptureForClose(ctx);
    ctx.state.ReleaseWave();
    ctx.wave.Replaced();
    return true;
}

bool OnCancel(MeterContext& ctx) {
    // Mid-string, Escape is the way out of listening, not out of the program: the window, its
    // wave and the panel's changes stay.
    if (ctx.listening && ctx.listening->IsRunning()) {
        StopListening(ctx);
        return false;
    }
    // The descriptions typed in this run are the user's work: kept as at a close. The settings
    // are not: Escape is the way to leave without keeping changed settings.
    StopListening(ctx);
    if (!SaveDescriptions(ctx))
        return false;
    StopRunningCaptureForClose(ctx);
    ctx.state.ReleaseWave();
    ctx.wave.Replaced();
    return true;
}

} // namespace tarvik
