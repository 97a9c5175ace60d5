#pragma once
// Finds the shots in a continuous stereo stream as its blocks arrive, and measures each one
// with the analysis of a recorded wave. The stream goes into a ring of fixed size, so memory
// stays the same however long the listening lasts.
//
// An event starts on the first frame whose sample on either channel is above the noise
// threshold, once the skip time (counted from the start of the stream) is over and both
// channels have been quiet for the pre-trigger. Its window runs from the pre-trigger before
// that frame to the longest flight over the sensor distance at the minimum speed, plus a
// margin. The window is a wave of its own and is analysed with a skip of 0, so its numbers are
// those of an analysis of that wave.
//
// What the event was is told from its window. A sound whose onset stays loud longer than an
// impulse does, or a hiss that crosses the threshold again and again, is noise: it lasts until
// the stream has been quiet for a while, is told once with its length, and hides nothing after
// it. An impulse the same delay apart
// as the result before it, fainter, within a second of it, is an echo of it. One that starts
// inside the hold-off of a shot (counted from its trigger) is told as such and never a shot.
// What remains is a shot: a result when both channels have an impulse at a plausible speed,
// else a miss with its reason. Nothing but shots is numbered, counted or stored.
//
// The detector neither captures nor shows nor stores anything: the caller feeds it the
// device's blocks and the device's losses, and gets each shot, miss and loss told.
#include "core/Analysis.h"
#include "core/MeterSettings.h"
#include "core/SampleAccess.h"
#include "core/SettingsCatalogue.h"
#include "core/WaveHeader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarvik {

// The settings of listening that the seven meter settings do not hold.
struct ListenSettings {
    // m/s: the slowest shot whose second impulse fits the window
    std::uint32_t MinSpeed = std::uint32_t(settings::kListenMinSpeed.intDefault);
    // ms from a trigger during which no new shot starts
    std::uint32_t HoldOff = std::uint32_t(settings::kListenHoldOff.intDefault);
    // m/s: no air gun's pellet is faster; two impulses closer than this are one sound.
    std::uint32_t MaxSpeed = std::uint32_t(settings::kListenMaxSpeed.intDefault);
    // A shot whose 2nd sensor fired first is a miss: it came from the other side, or the
    // sensors' cables are swapped.
    bool ExpectedDirectionOnly = false;
};
inline constexpr Range kMaxSpeedRange{std::uint32_t(settings::kListenMaxSpeed.min),
                                      std::uint32_t(settings::kListenMaxSpeed.max)};
inline constexpr Range kMinSpeedRange{std::uint32_t(settings::kListenMinSpeed.min),
                                      std::uint32_t(settings::kListenMinSpeed.max)};
inline constexpr Range kHoldOffRange{std::uint32_t(settings::kListenHoldOff.min),
                                     std::uint32_t(settings::kListenHoldOff.max)};

// What became of one detected shot.
enum class ShotKind {
    Measured,   // both impulses found: a result
    OneChannel, // only one channel crossed the threshold in the window
    PeaksEqual, // both impulses in the same frame
    Overrun,    // frames of the window were lost, so it cannot be timed
    TooFast,    // both impulses, closer than the fastest plausible shot
    WrongWay,   // the 2nd sensor first, while only the expected direction counts
};

// What became of an event that is not a shot.
enum class EventKind {
    Noise,   // a sustained sound: its start and length
    Echo,    // the delay of the result before it, fainter, within a second
    HeldOff, // inside the hold-off of the shot before
};

struct HeardEvent {
    EventKind kind = EventKind::Noise;
    std::uint64_t frame = 0; // stream frame where it starts
    double at = 0;           // frame in seconds
    double seconds = 0;      // a noise's length
    std::uint32_t after = 0; // the number of the shot before it (0 for none)
    // The analysis of an echo's or a held-off event's window (NoPeak for a noise), its texts
    // not formed (FormResultTexts).
    AnalysisResult result;
};

struct DetectedShot {
    std::uint32_t number = 0; // 1, 2, ... over results and misses alike
    ShotKind kind = ShotKind::Measured;
    std::uint64_t windowStart = 0;  // stream frame of the window's first frame
    std::uint64_t triggerFrame = 0; // stream frame that started the shot
    // Stream frame of the first impulse (the earlier channel); the trigger for a miss.
    std::uint64_t firstImpulse = 0;
    double at = 0; // firstImpulse in seconds from the start of the stream
    // The analysis of the window (outcome NoPeak for an overrun). Its texts are not formed, as
    // no one may show them: CompleteShot or FormResultTexts forms them.
    AnalysisResult result;
    // The window as a wave: the capture format's header and its frames. Valid only during the
    // call that reports the shot; empty for an overrun.
    WaveView wave;
};

// Frames the device dropped or the program could not take.
struct StreamLoss {
    std::uint64_t frame = 0;      // stream frame at which the loss starts
    std::uint64_t lostFrames = 0; // how many frames are missing there
    double at = 0;                // frame in seconds
};

class ShotListener {
public:
    virtual ~ShotListener() = default;
    virtual void OnShot(const DetectedShot& shot) = 0;
    virtual void OnLoss(const StreamLoss& loss) = 0;
    virtual void OnEvent(const HeardEvent& event) = 0;
};

// The layout of one detector, fixed for the life of a listening.
struct ShotWindowLayout {
    std::uint32_t preTrigger = 0; // frames before the trigger, quiet on both channels
    std::uint32_t flight = 0;     // frames of the longest flight at the minimum speed
    std::uint32_t margin = 0;     // frames after that
    std::uint32_t frames = 0;     // the whole window
    std::uint64_t skip = 0;       // stream frames before the first possible trigger
    std::uint64_t holdOff = 0;    // frames from a trigger to the next possible shot
    std::uint32_t impulse = 0;    // frames of an impulse and its ring
    std::uint32_t gap = 0;        // quiet frames that end a sound
    std::uint32_t noiseQuiet = 0; // quiet frames that end a noise
    std::uint32_t sustained = 0;  // frames of sound from an onset that make it noise
    std::uint32_t maxSpeed = 0;   // m/s
    bool expectedDirectionOnly = false;
    std::uint32_t ringFrames = 0; // frames the ring holds
    std::uint32_t frameSize = 0;  // bytes per frame
};

// The pre-trigger: 1 ms, and never fewer than 8 frames, so that the first impulse is never
// frame 0 of the window (the analysis takes frame 0 for "no impulse").
std::uint32_t PreTriggerFrames(std::uint32_t rate);
// The margin after the longest flight: 10 ms, for the second impulse's rise and ring-down.
std::uint32_t MarginFrames(std::uint32_t rate);
// Whether a speed is one a shot can have. The one place listening asks it, so that it can
// follow the meter's own plausibility rule.
bool PlausibleSpeed(float speed, const ListenSettings& listen);

// The layout for a stereo 8- or 16-bit format; nullopt for any other format, for a rate or
// minimum speed of 0, and for a window that would not fit a wave's 32-bit length. The ring
// holds at least twice the window and one block of the block test, rounded up to a power of
// two; a larger one asked for is rounded up the same way.
std::optional<ShotWindowLayout> LayOutShotWindow(const WaveHeader& format,
                                                 const MeterSettings& meter,
                                                 const ListenSettings& listen,
                                                 std::uint32_t ringFrames = 0);

class ShotDetector {
public:
    // `layout` from LayOutShotWindow for the same format and settings. The ring and the window
    // buffer are allocated here, once.
    ShotDetector(const WaveHeader& format, const MeterSettings& meter,
                 const ShotWindowLayout& layout, ShotListener& listener);

    ShotDetector(const ShotDetector&) = delete;
    ShotDetector& operator=(const ShotDetector&) = delete;

    // The next bytes of the stream, of any length: a frame may be split between two calls.
    // Shots whose windows end in these bytes are reported before it returns.
    void Feed(const std::uint8_t* data, std::size_t bytes);
    // `frames` were lost at the current end of the stream; a partly received frame is lost
    // with them. A window under way is reported as an overrun miss, and the next shot needs
    // the pre-trigger of quiet after the loss. Reported to the listener at once.
    void Lose(std::uint64_t frames);
    // The stream goes on, but not from where it was (the program itself was stopped): a
    // window under way is an overrun miss, and the next shot needs the pre-trigger of quiet.
    void Break();
    // The stream has ended: a window under way is measured on the frames it has.
    void Finish();

    const ShotWindowLayout& Layout() const { return layout_; }
    std::uint64_t FramesSeen() const { return written_ / layout_.frameSize; } // losses included
    std::uint32_t Shots() const { return shots_; }                            // results and misses
    std::uint32_t Misses() const { return misses_; }                          // misses only
    std::uint32_t Events() const { return events_; } // noises, echoes, held-off ones
    std::uint64_t LostFrames() const { return lost_; }
    // Bytes the detector holds, the same from start to end.
    std::size_t MemoryBytes() const { return ring_.capacity() + window_.capacity(); }

private:
    void Scan(std::uint64_t to, bool all);
    std::uint64_t FindLoud(std::uint64_t from, std::uint64_t to) const;
    void Trigger(std::uint64_t frame);
    // The window's end: the frame the scan goes on from (before `end` when the frames after
    // the trigger are to be looked at again).
    std::uint64_t EndWindow(std::uint64_t end);
    void DropWindow(); // a window under way whose frames are not all there
    void EndNoise();   // the noise went quiet, and may start again
    void TellNoise();  // a noise that went quiet and did not start again
    void Report(DetectedShot& shot);
    void Tell(HeardEvent& event);
    bool Loud(std::size_t frame, int channel) const; // a frame of window_
    // Frames of window_ from `onset` on through which `channel` stays loud, gaps shorter
    // than the layout's gap bridged.
    std::uint32_t SoundLength(std::uint32_t onset, std::uint32_t length, int channel) const;
    // Sounds on `channel` from `onset` on, apart by more than an impulse's length.
    std::uint32_t Sounds(std::uint32_t onset, std::uint32_t length, int channel) const;
    // The largest magnitude of `channel` in the impulse from `onset` on.
    std::int32_t PeakAfter(std::uint32_t onset, std::uint32_t length, int channel) const;

    WaveHeader header_;
    MeterSettings meter_;
    ShotWindowLayout layout_;
    ShotListener& listener_;
    std::int32_t threshold_;
    unsigned frameShift_; // log2 of the frame size
    std::vector<std::uint8_t> ring_;
    std::vector<std::uint8_t> window_;         // a window that wraps round the ring, put together
    const std::uint8_t* windowData_ = nullptr; // the window being ended, in the ring or window_
    std::uint64_t written_ = 0;                // stream bytes, lost ones included
    std::uint64_t scanned_ = 0;                // stream frames looked at
    std::uint64_t armAt_ = 0;                  // first frame that may start a new shot
    std::uint64_t quietSince_ = 0;
    bool collecting_ = false;
    std::uint64_t windowStart_ = 0, trigger_ = 0;
    bool held_ = false; // the window under way started inside the hold-off
    std::uint64_t noiseJoin_;
    bool noise_ = false;     // in a noise
    bool noiseHeld_ = false; // a noise went quiet at noiseEnd_, not yet told
    std::uint64_t noiseStart_ = 0, noiseEnd_ = 0;
    std::uint32_t shots_ = 0, misses_ = 0, events_ = 0;
    // The last result, for telling its echoes.
    bool hasLast_ = false;
    std::uint64_t lastTrigger_ = 0;
    std::int64_t lastDelay_ = 0; // frames from channel 0's impulse to channel 1's
    std::int32_t lastPeak_ = 0;
    std::uint64_t lost_ = 0;
    std::array<std::uint32_t, 2> markPos_{};
};

} // namespace tarvik
