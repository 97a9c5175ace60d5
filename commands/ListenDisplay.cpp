#include "commands/ListenDisplay.h"

#include "commands/Commands.h"
#include "commands/RunningCapture.h"
#include "commands/SkewCalibration.h"
#include "core/Format.h"
#include "core/ShotMeasurement.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "wavefile/ShotWaves.h"

namespace tarvik {
namespace {

std::uint32_t MissText(ShotKind kind) {
    switch (kind) {
    case ShotKind::PeaksEqual:
        return IDS_MISS_PEAKS_EQUAL;
    case ShotKind::Overrun:
        return IDS_MISS_OVERRUN;
    case ShotKind::TooFast:
        return IDS_MISS_TOO_FAST;
    case ShotKind::WrongWay:
        return IDS_IMPLAUSIBLE_DIRECTION;
    default:
        return IDS_MISS_ONE_CHANNEL;
    }
}

} // namespace

void ShowListenCounts(MeterContext& ctx) {
    ctx.window.SetStatusText(ListeningText(ctx.listenCounts));
}

ListenDisplay::ListenDisplay(MeterContext& ctx, std::function<void()> post)
    : ctx_(ctx), post_(std::move(post)) {}

void ListenDisplay::PostStreamData() {
    post_();
}

void ListenDisplay::OnShot(const DetectedShot& shot) {
    MeterContext& ctx = ctx_;
    ctx.listenCounts.lastShot = shot.number;
    ctx.listenCounts.lastMissText = shot.kind == ShotKind::Measured ? 0 : MissText(shot.kind);
    if (shot.kind != ShotKind::Measured) {
        ++ctx.listenCounts.missed;
        Keep(shot);
        ctx.window.SetStatusText(FormatString(IDS_LISTEN_MISS, shot.number, shot.at,
                                              std::string(LoadString(MissText(shot.kind))).c_str(),
                                              ctx.listenCounts.missed));
        return;
    }
    ++ctx.listenCounts.measured;
    // The shot's wave is the current wave, so Save, Export and Save results work on it.
    if (ctx.wave.TakeHeardShot(shot.wave))
        ShowCapturedWave(ctx);
    // The window is a wave of its own, measured from its first frame.
    MeterSettings window = ctx.state.settings;
    window.Skip = 0;
    // Kept before the result is stored, so that the shot's row in the log names its file.
    std::string keptName, keepFailure;
    const bool kept = Keep(shot, &keptName, &keepFailure);
    ShowMeasuredResult(ctx,
                       CompleteShot(shot.result, shot.wave, window, FigureSkew(ctx),
                                    ctx.window.GetDlgItemText(IDC_BASE_MODEL)),
                       0, keptName);
    if (!kept) {
        ctx.window.SetStatusText(keepFailure); // in place of the counts: why it was not kept
        return;
    }
    ShowListenCounts(ctx);
}

bool ListenDisplay::Keep(const DetectedShot& shot, std::string* fileName, std::string* failure) {
    if (ctx_.listenSettings.keepWaves.empty() || shot.wave.length == 0)
        return true;
    const KeptWave kept =
        KeepShotWave(ctx_.listenSettings.keepWaves, ctx_.now(), shot.number, shot.wave);
    if (kept.result == SaveResult::Saved) {
        if (fileName) {
            const auto slash = kept.path.rfind('/');
            *fileName = slash == std::string::npos ? kept.path : kept.path.substr(slash + 1);
        }
        return true;
    }
    // A box would stall the stream: the status line tells it.
    const std::string text =
        FormatString(IDS_CANT_KEEP_WAVE_WHY, shot.number, kept.path.c_str(), kept.reason.c_str());
    if (failure)
        *failure = text;
    else
        ctx_.window.SetStatusText(text);
    return false;
}

void ListenDisplay::OnLoss(const StreamLoss& loss) {
    ctx_.window.SetStatusText(
        FormatString(IDS_LISTEN_LOSS, static_cast<unsigned long long>(loss.lostFrames), loss.at));
}

void ListenDisplay::OnEvent(const HeardEvent& event) {
    // Never stored and never the current wave: the line says what it was, the count keeps it.
    ++ctx_.listenCounts.others;
    ctx_.window.SetStatusText(HeardEventText(event));
}

void ListenDisplay::OnStall(double at, double seconds) {
    // Counted, so that the counts the next shot shows still tell it.
    ++ctx_.listenCounts.stalls;
    ctx_.listenCounts.stalledSeconds += seconds;
    ctx_.window.SetStatusText(FormatString(IDS_LISTEN_STALL, seconds, at));
}

void ListenDisplay::OnDeviceLost() {
    ctx_.window.PressCommand(ID_LISTEN, false);
    ctx_.window.SetStatusText(ListenEndedText(ctx_.listenCounts));
    // The listening is over, so a box stalls nothing.
    const std::string why = ctx_.listening ? ctx_.listening->EndReason() : std::string();
    if (why.empty())
        ctx_.window.MessageBox(IDS_LISTEN_DEVICE_LOST, MessageKind::Error);
    else
        ctx_.window.MessageBoxText(IDS_LISTEN_DEVICE_LOST,
                                   FormatString(IDS_LISTEN_DEVICE_LOST_WHY, why.c_str()),
                                   MessageKind::Error);
}

void ListenDisplay::OnDeviceSilent(double seconds) {
    ctx_.window.PressCommand(ID_LISTEN, false);
    ctx_.window.SetStatusText(ListenEndedText(ctx_.listenCounts));
    ctx_.window.MessageBoxText(IDS_LISTEN_DEVICE_SILENT,
                               FormatString(IDS_LISTEN_DEVICE_SILENT, seconds), MessageKind::Error);
}

} // namespace tarvik
