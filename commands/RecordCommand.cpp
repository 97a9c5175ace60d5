#include "capture/CaptureController.h"
#include "capture/CaptureSizing.h"
#include "commands/Commands.h"
#include "commands/RunningCapture.h"
#include "core/Format.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <cstdint>
#include <string>

namespace tarvik {
namespace {

void Show(WindowOps& window, const CaptureOutcome& outcome) {
    if (outcome.message)
        window.MessageBox(outcome.message->id, outcome.message->kind);
}

void StartCapture(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    // The panel's texts, not the settings, decide the capture; a list without a selection
    // reads as 0.
    const CaptureFormat format =
        MakeCaptureFormat(window.GetDlgItemInt(IDC_BITS), window.GetDlgItemInt(IDC_RATE));
    const std::uint64_t capacity = CaptureCapacity(
        format.nAvgBytesPerSec, static_cast<std::uint32_t>(window.GetDlgItemInt(IDC_TIMEOUT)));
    const CaptureOutcome opened = ctx.capture->Open(format, capacity, ctx.state, *ctx.captureEnd);
    // The buffer belongs to the sound device until the capture ends.
    if (opened.result == CaptureOutcome::Result::Opened)
        ctx.wave.Withdrawn();
    else
        ctx.wave.Replaced();
    Show(window, opened);
    if (opened.result == CaptureOutcome::Result::NoMemory)
        window.SetStatusText("");
    if (opened.result != CaptureOutcome::Result::Opened)
        return;
    window.BeginWaitCursor();
    window.SetStatusText(LoadString(IDS_RECORDING));
    window.PressCommand(ID_RECORD, true);
    Show(window, ctx.capture->Start());
    window.EndWaitCursor();
}

} // namespace

void ShowCapturedWave(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    window.SetDlgItemText(IDC_FILE_INFO, InfoLine(ctx.state.header, ctx.state.DataLength()));
    window.EnableCommand(ID_SAVE_WAVE, true);
    window.EnableCommand(ID_EXPORT_WAVE, true);
    window.EnableCommand(ID_ANALYZE, true);
    window.EnableControl(IDC_CALIBRATE, true);
    window.SetTitle(
        FormatString(IDS_TITLE, TranslateText("StringTable", kNoFileTitle.data()).c_str()));
    // The tooltip of the info line keeps the path of the last load or save.
    ctx.state.fileTitle.clear();
}

namespace {

void EndCapture(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    window.SetStatusText(LoadString(IDS_STEP2));
    window.PressCommand(ID_RECORD, false);
    window.UpdateData(true);
    Show(window, ctx.capture->Finish());
    ShowCapturedWave(ctx);
    ctx.wave.Replaced();
}

bool CanCapture(const MeterContext& ctx) {
    return ctx.capture != nullptr && ctx.captureEnd != nullptr;
}

} // namespace

void OnRecord(MeterContext& ctx) {
    if (!CanCapture(ctx))
        return;
    const bool valid = ctx.window.UpdateData(true);
    StopListening(ctx);
    if (ctx.capture->IsRunning()) {
        // Stopping: the device gives the buffer back and the notice ends the capture. A refused
        // value must not keep the user from ending a recording.
        ctx.capture->Stop();
        return;
    }
    // A refused value has been shown to the user; a recording sized by it is not wanted.
    if (valid)
        StartCapture(ctx);
}

void OnCaptureDone(MeterContext& ctx) {
    // A notice with no device, or with the buffer not yet given back, belongs to a capture
    // that was already ended or stopped for closing.
    if (!CanCapture(ctx) || !ctx.capture->HasEnded())
        return;
    EndCapture(ctx);
}

void FinishRunningCapture(MeterContext& ctx) {
    if (!CanCapture(ctx) || !ctx.capture->IsRunning())
        return;
    ctx.capture->Stop();
    // The notice may have been handled inside the stop already.
    if (ctx.capture->IsRunning())
        EndCapture(ctx);
}

void StopRunningCaptureForClose(MeterContext& ctx) {
    if (ctx.capture != nullptr)
        ctx.capture->StopForClose();
}

} // namespace tarvik
