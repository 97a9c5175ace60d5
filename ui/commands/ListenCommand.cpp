/*
 * Starts and stops a listening session and shows in the window what it reports. OnListen works as
 * a toggle: it starts a session with ctx.listenEvents as the receiver, or ends the running one
 * through StopListening. PostStreamData only calls the function it was given, while OnListenData
 * drains the session. OnShot, OnLoss and OnDeviceLost turn reports into status texts. Both sides
 * share ctx.listenCounts, which a successful start resets and OnShot raises.
 */
#include "capture/CaptureSizing.h"
#include "capture/ListenSession.h"
#include "core/Format.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/commands/Commands.h"
#include "ui/commands/ListenDisplay.h"
#include "ui/commands/RunningCapture.h"
#include "wavefile/ShotWaves.h"

namespace tarvik {
namespace {

// Listening needs both the session and a receiver for its events; with either one null, the
// commands below do nothing.
bool CanListen(const MeterContext& ctx) {
    return ctx.listening != nullptr && ctx.listenEvents != nullptr;
}

// OnShot asks only for shots that were not measured, so the default covers the remaining kinds of
// miss.
std::uint32_t MissText(ShotKind kind) {
    switch (kind) {
    case ShotKind::PeaksEqual:
        return IDS_MISS_PEAKS_EQUAL;
    case ShotKind::Overrun:
        return IDS_MISS_OVERRUN;
    default:
        return IDS_MISS_ONE_CHANNEL;
    }
}

void ShowCounts(MeterContext& ctx) {
    ctx.window.SetStatusText(
        FormatString(IDS_LISTENING, ctx.listenCounts.measured, ctx.listenCounts.missed));
}

} // namespace

// The function must not be empty: PostStreamData calls it untested, and an empty std::function
// throws.
ListenDisplay::ListenDisplay(MeterContext& ctx, std::function<void()> post)
    : ctx_(ctx), post_(std::move(post)) {}

void ListenDisplay::PostStreamData() {
    post_();
}

void ListenDisplay::OnShot(const DetectedShot& shot) {
    MeterContext& ctx = ctx_;
    if (shot.kind != ShotKind::Measured) {
        ++ctx.listenCounts.missed;
        // A missed shot goes through scratch_, so the current wave in ctx.state stays that of an
        // earlier shot.
        Keep(shot, scratch_);
        ctx.window.SetStatusText(FormatString(IDS_LISTEN_MISS, shot.number, shot.at,
                                              std::string(LoadString(MissText(shot.kind))).c_str(),
                                              ctx.listenCounts.missed));
        return;
    }
    ++ctx.listenCounts.measured;
    // The shot's wave is the current wave, so Save, Export and Save results work on it.
    if (TakeShotWave(ctx.state, shot.wave))
        ShowCapturedWave(ctx);
    ShowMeasuredResult(ctx, shot.result, shot.wave, 0);
    if (!Keep(shot, ctx.state))
        return; // the status line says why
    ShowCounts(ctx);
}

// True also when there was nothing to keep: no folder set, an empty wave, or one that scratch_
// could not take. False means that saving failed and the status line already tells it, so the
// caller must not write over it.
bool ListenDisplay::Keep(const DetectedShot& shot, MeasurementState& state) {
    if (ctx_.listenSettings.keepWaves.empty() || shot.wave.length == 0)
        return true;
    // Only scratch_ is filled here; OnShot has already offered a measured shot's wave to
    // ctx.state.
    if (&state == &scratch_ && !TakeShotWave(scratch_, shot.wave))
        return true;
    const KeptWave kept =
        KeepShotWave(ctx_.listenSettings.keepWaves, ctx_.now(), shot.number, state);
    if (kept.result == SaveResult::Saved)
        return true;
    // A box would stall the stream: the status line tells it.
    ctx_.window.SetStatusText(FormatString(IDS_CANT_KEEP_WAVE, shot.number, kept.path.c_str()));
    return false;
}

void ListenDisplay::OnLoss(const StreamLoss& loss) {
    ctx_.window.SetStatusText(
        FormatString(IDS_LISTEN_LOSS, static_cast<unsigned long long>(loss.lostFrames), loss.at));
}

void ListenDisplay::OnDeviceLost() {
    ctx_.window.PressCommand(ID_LISTEN, false);
    ctx_.window.SetStatusText(
        FormatString(IDS_LISTEN_ENDED, ctx_.listenCounts.measured, ctx_.listenCounts.missed));
    // The listening is over, so a box stalls nothing.
    ctx_.window.MessageBox(IDS_LISTEN_DEVICE_LOST, MessageKind::Error);
}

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
    // This comes after the validation, so a refused value leaves a running capture alone.
    FinishRunningCapture(ctx);
    const CaptureFormat format =
        MakeCaptureFormat(window.GetDlgItemInt(IDC_BITS), window.GetDlgItemInt(IDC_RATE));
    ListenSettings listen;
    listen.MinSpeed = ctx.listenSettings.minSpeed;
    listen.HoldOff = ctx.listenSettings.holdOff;
    window.BeginWaitCursor();
    const ListenOutcome started =
        ctx.listening->Start(format, ctx.state.settings, listen, *ctx.listenEvents);
    window.EndWaitCursor();
    // A message means that no session started: the button and the earlier counts stay as they
    // were.
    if (started.message) {
        window.MessageBox(started.message->id, started.message->kind);
        return;
    }
    ctx.listenCounts = {};
    window.PressCommand(ID_LISTEN, true);
    ShowCounts(ctx);
}

void OnListenData(MeterContext& ctx) {
    if (CanListen(ctx))
        ctx.listening->Drain();
}

void StopListening(MeterContext& ctx) {
    if (!CanListen(ctx) || !ctx.listening->IsRunning())
        return;
    // A shot under way is measured and shown before the end is told.
    ctx.listening->Stop();
    // The counts are read after Stop, so a last shot is included: 4 measured before it can end as
    // 5.
    ctx.window.PressCommand(ID_LISTEN, false);
    ctx.window.SetStatusText(
        FormatString(IDS_LISTEN_ENDED, ctx.listenCounts.measured, ctx.listenCounts.missed));
}

} // namespace tarvik
