#include "ui/commands/RunningCapture.h"

namespace tarvik {

// No capture controller is linked in yet, so there is never a capture to end.
void FinishRunningCapture(MeterContext&) {}
void StopRunningCaptureForClose(MeterContext&) {}

} // namespace tarvik
