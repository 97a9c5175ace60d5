/*
 * Switches listening on and off and moves its data along. OnListen is a toggle: it stops a running
 * session, or else reads the format from the controls, starts the session and shows fresh counts.
 * While it runs, OnListenData drains the stream, and the session reports to the listenEvents given
 * at the start. StopListening is also called by other commands.
 */
#include "capture/CaptureSizing.h"
#include "commands/Commands.h"
#include "commands/ListenDisplay.h"
#include "commands/RunningCapture.h"
#include "core/Format.h"
#include "listen/ListenSession.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "wavefile/ShotWaves.h"

namespace tarvik {
namespace {

// Both pointers are checked because OnListen dereferences the events when it starts the session.
bool CanListen(const MeterContext& ctx) {
    return ctx.listening != nullptr && ctx.listenEvents != nullptr;
}

} // namespace

void OnListen(MeterContext& ctx) {
    if (!CanListen(ctx))
        return;
    if (ctx.listening->IsRunning()) {
        StopListening(ctx);
        return;
    }
    WindowOps& window = ctx.window;
    // A refused value has been shown to the user; shots measured with it are not wanted.
    if (!window.UpdateData(true))
        return;
    // Recording and listening share one sound input, so a running capture is finished before the
    // session starts.
    FinishRunningCapture(ctx);
    const CaptureFormat format =
        MakeCaptureFormat(window.GetDlgItemInt(IDC_BITS), window.GetDlgItemInt(IDC_RATE));
    ListenSettings listen;
    listen.MinSpeed = ctx.listenSettings.minSpeed;
    listen.HoldOff = ctx.listenSettings.holdOff;
    listen.MaxSpeed = ctx.listenSettings.maxSpeed;
    listen.ExpectedDirectionOnly = ctx.listenSettings.expectedDirectionOnly;
    window.BeginWaitCursor();
    const ListenOutcome started =
        ctx.listening->Start(format, ctx.state.settings, listen, *ctx.listenEvents);
    window.EndWaitCursor();
    // A message means that listening did not start: the counts and the command's pressed state
    // stay as they were.
    if (started.message) {
        window.MessageBox(started.message->id, started.message->kind);
        return;
    }
    // Cleared only after a successful start; the range figures also use the measured count to find
    // this session's shots in the history.
    ctx.listenCounts = {};
    window.PressCommand(ID_LISTEN, true);
    ShowListenCounts(ctx);
}

void OnListenData(MeterContext& ctx) {
    if (CanListen(ctx))
        ctx.listening->Drain();
}

// Does nothing when no session runs, so a caller such as OnLoadWave need not check first.
void StopListening(MeterContext& ctx) {
    if (!CanListen(ctx) || !ctx.listening->IsRunning())
        return;
    // A shot under way is measured and shown before the end is told.
    ctx.listening->Stop();
    ctx.window.PressCommand(ID_LISTEN, false);
    ctx.window.SetStatusText(ListenEndedText(ctx.listenCounts));
}

} // namespace tarvik
