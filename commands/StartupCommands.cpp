/*
 * Puts the window and the context into their starting state. Commands that need a wave are
 * switched off first, then the stored settings and skew go into the context, and only after that
 * are the window's displays refreshed.
 */
#include "commands/Commands.h"
#include "commands/SkewCalibration.h"
#include "core/Format.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"

namespace tarvik {

void InitializeMeter(MeterContext& ctx, SettingsStore& settings) {
    WindowOps& window = ctx.window;
    // Nothing to save, export, report or analyse before there is a wave.
    window.EnableCommand(ID_SAVE_WAVE, false);
    window.EnableCommand(ID_EXPORT_WAVE, false);
    window.EnableCommand(ID_SAVE_RESULTS, false);
    window.EnableCommand(ID_ANALYZE, false);
    window.EnableControl(IDC_CALIBRATE, false);
    window.SetTitle(
        FormatString(IDS_TITLE, TranslateText("StringTable", kNoFileTitle.data()).c_str()));
    ReadStoredSettings(settings, ctx.state.settings);
    const SkewSetting skew = ReadStoredSkewSetting(settings);
    ctx.skew = skew.frames;
    ctx.skewError = skew.error;
    ctx.skewMeasured = skew.measured;
    ctx.skewOnsetOffset = skew.onsetOffset;
    // ShowSkewInUse is given only the context, so the four skew fields above must be filled before
    // it runs.
    ShowSkewInUse(ctx);
    window.UpdateData(false);
    LoadResultsStore(ctx);
}

} // namespace tarvik
