/*
 * Ends a capture under way, either finishing it or stopping it for close; without a controller or
 * a running capture, nothing happens.
 */
#include "ui/commands/RunningCapture.h"

#include "capture/CaptureController.h"

namespace tarvik {

void FinishRunningCapture(MeterContext& ctx) {
    if (ctx.capture != nullptr && ctx.capture->IsRunning())
        ctx.capture->StopAndFinish();
}

void StopRunningCaptureForClose(MeterContext& ctx) {
    if (ctx.capture != nullptr && ctx.capture->IsRunning())
        ctx.capture->StopForClose();
}

} // namespace tarvik
