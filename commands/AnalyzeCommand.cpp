#include "commands/Commands.h"
#include "commands/ResultsHistoryCommands.h"
#include "commands/RunningCapture.h"
#include "commands/SkewCalibration.h"
#include "core/Analysis.h"
#include "core/Format.h"
#include "core/ModelComparison.h"
#include "core/Plausibility.h"
#include "core/PreciseTiming.h"
#include "core/ShotMeasurement.h"
#include "log/LogHistory.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {
namespace {

void ShowFailedAnalysis(WindowOps& window, const Message& message) {
    window.MessageBox(message.id, message.kind);
    ReportProgress(window, 0, true);
}

// The texts first, then each tooltip right after its text.
void ShowMeasurement(WindowOps& window, const AnalysisResult& r) {
    window.SetDlgItemText(IDC_TIME1, r.time1Text);
    window.SetDlgItemText(IDC_TIME2, r.time2Text);
    window.SetDlgItemText(IDC_SPEED, r.speedText);
    window.AddTool(IDC_SPEED, r.speedTip);
    window.SetDlgItemText(IDC_TERR, r.terrText);
    window.AddTool(IDC_TERR, r.terrTip);
    window.SetDlgItemText(IDC_SERR, r.serrText);
    window.AddTool(IDC_SERR, r.serrTip);
}

// The model's name, the meter text and the two bars, which share the reference bar's height.
void ShowComparison(WindowOps& window, const Comparison& c) {
    window.SetDlgItemText(IDC_MODEL_NAME, c.modelText);
    window.SetDlgItemText(IDC_METER, c.meterText);
    const int height = window.ControlHeight(IDC_REFERENCE_BAR);
    window.ShowControl(IDC_REFERENCE_BAR, true);
    window.ResizeControl(IDC_REFERENCE_BAR, c.referenceBar, height);
    window.AddTool(IDC_REFERENCE_BAR, c.referenceTip);
    window.ShowControl(IDC_MEASURED_BAR, true);
    window.ResizeControl(IDC_MEASURED_BAR, c.measuredBar, height);
    window.AddTool(IDC_MEASURED_BAR, c.measuredTip);
}

// The precise figure's line of our own, after the threshold figure's display and before its
// record is stored (whose warning, if any, stays the last thing the analysis shows): the speed with
// its own error, the mark and a note when the two disagree, the delay and skew in its tooltip;
// below, why it is in doubt and why the shot is not one listening would take. A wave without
// room for the windows leaves the lines empty.
void ShowPrecise(WindowOps& window, const PreciseResult& p, double skew,
                 const std::optional<std::string>& implausible) {
    if (!p.measured) {
        window.SetDlgItemText(IDC_PRECISE, {});
        window.SetDlgItemText(IDC_PRECISE_NOTE, {});
        window.AddTool(IDC_PRECISE, {});
        window.SetDlgItemText(IDC_PRECISE_WARNING, implausible.value_or(std::string()));
        window.AddTool(IDC_PRECISE_WARNING, implausible.value_or(std::string()));
        return;
    }
    window.SetDlgItemText(
        IDC_PRECISE,
        FormatString(p.agrees ? IDS_PRECISE_SPEED : IDS_PRECISE_DIFFERS, p.speed, p.speedError));
    window.SetDlgItemText(IDC_PRECISE_NOTE,
                          p.agrees ? std::string_view{} : LoadString(IDS_PRECISE_NOTE));
    std::string tip = FormatString(IDS_PRECISE_TIP, p.delay, p.delayError, skew);
    if (!p.agrees) {
        tip += '\n';
        tip += LoadString(IDS_PRECISE_EARLY);
    }
    window.AddTool(IDC_PRECISE, tip);
    // Beside the note of disagreement, never inside it: that note keeps its one text.
    std::string doubt = PreciseDoubtText(p);
    if (implausible) {
        if (!doubt.empty())
            doubt += ", ";
        doubt += *implausible;
    }
    window.SetDlgItemText(IDC_PRECISE_WARNING, doubt);
    window.AddTool(IDC_PRECISE_WARNING, doubt);
}

// What listening would have made of the shot: a loaded wave keeps its figures, and the line
// below the precise figure says why listening would have called it a miss. The direction
// once: a precise figure that came the other way says so already.
std::optional<std::string> ListeningWouldMiss(const MeterContext& ctx,
                                              const ShotMeasurement& shot) {
    ShotPlausibility range;
    range.minSpeed = ctx.listenSettings.minSpeed;
    range.maxSpeed = ctx.listenSettings.maxSpeed;
    range.expectedDirectionOnly =
        ctx.listenSettings.expectedDirectionOnly && !shot.precise.reversed;
    return ImplausibleReason(range, shot.threshold.speed, shot.threshold.i2 < shot.threshold.i1);
}

} // namespace

void OnAnalyze(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    // A refused value has been shown to the user; measuring with it would store a result the
    // user did not ask for.
    if (!window.UpdateData(true))
        return;
    StopListening(ctx);
    FinishRunningCapture(ctx);
    // A heard shot's wave is the window listening measured from its first frame; skipping the
    // panel's time in it would skip the shot. A loaded or recorded wave keeps the panel's.
    MeterSettings settings = ctx.state.settings;
    settings.Skip = ctx.wave.SkipMs();
    const ShotMeasurement shot =
        MeasureShot(ctx.state.View(), settings, ctx.state.markPos, FigureSkew(ctx),
                    window.GetDlgItemText(IDC_BASE_MODEL), window);
    if (!shot.Measured()) {
        ShowFailedAnalysis(window, *shot.threshold.message);
        ctx.wave.Analysed(shot, settings.Skip, ctx.skew);
        return;
    }
    ShowMeasuredResult(ctx, shot, settings.Skip);
}

void ShowMeasuredResult(MeterContext& ctx, const ShotMeasurement& shot, std::uint32_t skipMs,
                        const std::string& waveFile) {
    WindowOps& window = ctx.window;
    const AnalysisResult& r = shot.threshold;
    ShowMeasurement(window, r);

    const ResultRecord record{static_cast<std::uint32_t>(ctx.now()), r.speed};
    // The store keeps only the threshold figure; the precise one stays beside the entry.
    AddResultEntry(ctx, record.time, record.speed,
                   shot.precise.measured
                       ? std::optional<float>(static_cast<float>(shot.precise.speed))
                       : std::nullopt);
    ShowComparison(window, shot.comparison);
    window.SetStatusText(LoadString(IDS_STEP3));
    window.SetProgressPosition(0);
    window.EnableCommand(ID_SAVE_RESULTS, true);
    ReportProgress(window, 0, true);
    ShowPrecise(window, shot.precise, ctx.skew, ListeningWouldMiss(ctx, shot));
    ShotConditions conditions;
    conditions.rate = ctx.state.View().header.nSamplesPerSec;
    conditions.bits = ctx.state.View().header.wBitsPerSample;
    conditions.distance = ctx.state.settings.Distance;
    conditions.noise = ctx.state.settings.Noise;
    conditions.skip = skipMs;
    conditions.skew = ctx.skew;
    if (ctx.skewMeasured)
        conditions.skewError = ctx.skewError;
    conditions.waveFile = waveFile;
    AppendResult(ctx, record, MakeLogShot(record.time, record.speed, shot.precise, conditions));
    // The shot view learns of it once its outcome is on display.
    ctx.wave.Analysed(shot, skipMs, ctx.skew);
}

} // namespace tarvik
