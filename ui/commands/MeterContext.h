#pragma once
// What the main window owns apart from its widgets: the measurement state, the results
// history in memory, and the window seam; beside them the capture controller it is given. Every
// command handler works on one of these and nothing else, so the handlers run the same against the
// real window and against a test recorder.
#include "capture/CaptureService.h"
#include "core/MeasurementState.h"
#include "seam/WindowOps.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace tarvik {

class CaptureController;

struct MeterContext {
    explicit MeterContext(WindowOps& w) : window(w) {}

    WindowOps& window;
    MeasurementState state;
    // The results store's full path as opened at start-up; empty when it was not opened.
    std::string storePath;
    // One description per results list entry, matched by position (the sizes may differ).
    std::vector<std::string> descriptions;
    // Null where no capture is possible (tests of other commands).
    CaptureController* capture = nullptr;
    // Where the sound service's end notice goes. The window posts itself an event there that
    // calls OnCaptureDone on its own thread, also while a message box runs its own loop.
    CaptureNotice* captureEnd = nullptr;
    // Whole seconds since 1970; replaceable so tests control the moment of a result.
    std::function<std::int64_t()> now = [] {
        return static_cast<std::int64_t>(std::time(nullptr));
    };
    // The store's bare name, looked up in the current folder at start-up.
    std::string storeName = "tarvik.dat";
};

} // namespace tarvik
