#pragma once
// The commands that read or replace the sample buffer may not do so while the sound device
// writes into it. Rather than refusing them during a recording, they end the recording first
// and then work on what was recorded.
#include "commands/MeterContext.h"

namespace tarvik {

// Ends a running capture at once, with the usual end-of-capture display; nothing when no
// capture is running or none is possible.
void FinishRunningCapture(MeterContext& ctx);

// A wave the sound card gave (a recording, or a shot heard while listening) as the current
// wave: its info line, the commands that work on a wave, the title without a file.
void ShowCapturedWave(MeterContext& ctx);

// Stops a running capture without processing its end, as the window goes away; no-op when
// none runs.
void StopRunningCaptureForClose(MeterContext& ctx);

} // namespace tarvik
