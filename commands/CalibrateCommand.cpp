#include "commands/Commands.h"
#include "commands/RunningCapture.h"
#include "core/Calibration.h"
#include "res/ControlIds.h"

namespace tarvik {

void OnCalibrate(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    // Calibrating would show the refused value back as if it had been taken, and spend the
    // recording's one calibration.
    if (!window.UpdateData(true))
        return;
    StopListening(ctx);
    FinishRunningCapture(ctx);
    const CalibrationResult r = Calibrate(ctx.state.View(), ctx.state.markPos, window);
    // Not limited to the settings' ranges: the panel shows them and the next read objects.
    ctx.state.settings.Noise = r.noise;
    ctx.state.settings.Skip = r.skip;
    window.SetStatusText({});
    // Once per recording: a second run would measure the same silence.
    window.EnableControl(IDC_CALIBRATE, false);
    window.UpdateData(false);
}

} // namespace tarvik
