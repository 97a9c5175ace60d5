#pragma once
// What the main window owns apart from its widgets: the measurement state, the results
// history model, the current wave model and the window seam; beside them the capture controller it
// is given. Every command handler works on one of these and nothing else, so the handlers run the
// same against the real window and against a test recorder. The window's results list follows the
// history's notices from here, so no handler adds or removes a list entry itself.
#include "capture/CaptureService.h"
#include "core/Analysis.h"
#include "core/MeasurementState.h"
#include "core/PreciseTiming.h"
#include "history/ResultRecord.h"
#include "history/ShotStatistics.h"
#include "listen/ListenTexts.h"
#include "listen/ShotDetector.h"
#include "models/CurrentWave.h"
#include "models/History.h"
#include "models/Publisher.h"
#include "models/ShotStrings.h"
#include "seam/WindowOps.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class CaptureController;
class ListenEvents;
class ListenSession;

// The settings of listening kept in the settings group "Listening/".
struct ListenPreferences {
    std::uint32_t minSpeed = ListenSettings{}.MinSpeed; // m/s
    std::uint32_t holdOff = ListenSettings{}.HoldOff;   // ms
    std::string keepWaves;                              // folder for each shot's wave; empty: none
    // The input of listening and recording by the sound server's name for it; empty: the
    // server's default input.
    std::string device;
    std::uint32_t maxSpeed = ListenSettings{}.MaxSpeed; // m/s; a shot faster is a miss
    bool expectedDirectionOnly = false; // a shot that reaches the 2nd sensor first is a miss

    bool operator==(const ListenPreferences&) const = default;
};

struct MeterContext {
    explicit MeterContext(WindowOps& w);
    MeterContext(const MeterContext&) = delete;
    MeterContext& operator=(const MeterContext&) = delete;

    WindowOps& window;
    // The current wave and its last analysis; every command that replaces, fills or analyses
    // the wave tells it, and the shot view follows its notices.
    CurrentWave wave;
    MeasurementState& state{wave.state};
    // The results list's entries: records, descriptions and precise speeds in step, the store's
    // path and whether its archive could be read.
    History history;
    // The shot log's strings as last read, for the strings window; read again by the commands
    // that change them and while that window is shown.
    ShotStrings strings;
    // The pellet of the statistics and the CSV export (none: no energies), and the energy limit
    // in joules above which a shot is marked.
    std::optional<PelletWeight> pellet;
    std::optional<double> energyLimit;
    // Null where no capture is possible (tests of other commands).
    CaptureController* capture = nullptr;
    // Where the sound service's end notice goes. The window posts itself an event there that
    // calls OnCaptureDone on its own thread, also while a message box runs its own loop.
    CaptureNotice* captureEnd = nullptr;
    // Listening, on the same sound input; null where it is not possible.
    ListenSession* listening = nullptr;
    // The window's: posts itself the event that calls OnListenData, shows each shot.
    ListenEvents* listenEvents = nullptr;
    ListenPreferences listenSettings;
    ListenCounts listenCounts;
    // Whole seconds since 1970; replaceable so tests control the moment of a result.
    std::function<std::int64_t()> now = [] {
        return static_cast<std::int64_t>(std::time(nullptr));
    };
    // Frames the sound card delays channel 1 behind channel 0, taken off the precise figure;
    // from the settings group "Timing".
    double skew = 0;
    // The skew's own error in frames; 0 while none has been measured (the skew is then only
    // assumed, and the window says so beside the precise line).
    double skewError = 0;
    bool skewMeasured = false;
    // Which extremum the calibration timed (SkewSetting::onsetOffset); NaN when none was kept.
    double skewOnsetOffset = std::numeric_limits<double>::quiet_NaN();
    // The store's bare name, looked up in the current folder at start-up.
    std::string storeName = "tarvik.dat";
    // The window's list kept as the history announces; the first of the history's subscribers,
    // so that every later one finds the list already changed.
    Subscription listFeed;
};

} // namespace tarvik
