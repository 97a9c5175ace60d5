#pragma once
// Listening: the default input opened as a continuous stream, its blocks handed from the
// device's thread to the user-interface thread through a queue of fixed size, and fed there to
// the shot detector. Each step returns its outcome with the message the user must see; the
// caller shows it. What becomes of a shot (the window's display, the store, a file) is the
// caller's; the session only tells it.
//
// Frames that do not fit the queue (the user-interface thread did not come to take them in
// time) are dropped whole and told as a loss at their place in the stream. Frames the device
// or its server dropped are found against the clock: when the stream falls more than a second
// behind the time since its first block, the missing frames are told as a loss before the
// block that shows it. A stream that falls behind slowly is late, not lost: a sound card's
// clock runs a little slow or fast, so the expectation follows the stream over ten seconds at
// a time. When the program itself did not run (the loop's heartbeat stopped for more than a
// second), the stream's gap is a stall, told with its length, and no frames are made up for
// it: the times stay the stream's. A device that stops on its own (unplugged, its server gone)
// ends the listening and is told too, and so does one that stops delivering while the loop
// runs (a server that no longer answers keeps its stream open and sends nothing).
//
// A service that streams on a thread of its own (CaptureService::StreamsOnItsOwnThread) has
// the detector run there, block by block, and its beats stand for the loop's heartbeat; only
// what the detector tells (shots, misses, losses, stalls) and the end of the device wait for
// the user-interface thread, so that it wakes for those and not for every block. What is told
// and in which order is the same either way.
#include "capture/CaptureService.h"
#include "core/Message.h"
#include "listen/ChannelLevels.h"
#include "listen/ShotDetector.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tarvik {

class ListenEvents : public ShotListener {
public:
    // The device's thread has queued blocks (or stopped): call Drain on the user-interface
    // thread. Called from any thread, at most once until the next Drain; post, never drain
    // from inside it.
    virtual void PostStreamData() = 0;
    // The device stopped on its own; the session has already closed it.
    virtual void OnDeviceLost() = 0;
    // The program itself did not run for `seconds` (stopped, suspended, starved) up to `at`
    // in the stream: what the device had no room to keep in that time is lost, with the
    // shots in it.
    virtual void OnStall(double at, double seconds) = 0;
    // The device delivered nothing for `seconds` while the loop ran; the session has already
    // closed it and measured what it had.
    virtual void OnDeviceSilent(double seconds) = 0;
};

struct ListenOutcome {
    enum class Result {
        Started, // listening
        Refused, // nothing changed: a sound system that does not answer, no stereo input,
                 // open or start refused, a format or settings the detector cannot lay out
        NotRunning,
    };
    Result result = Result::Refused;
    std::optional<Message> message;
};

class ListenSession : private BlockSink {
public:
    // `queueMs` of stream may wait for the user-interface thread before frames are dropped.
    explicit ListenSession(CaptureService& service, std::uint32_t queueMs = 2000);
    ~ListenSession() override;

    ListenSession(const ListenSession&) = delete;
    ListenSession& operator=(const ListenSession&) = delete;

    // Opens the default input for `format` (stereo 8 or 16 bits), adds the stream and starts
    // it. `events` must outlive the listening.
    ListenOutcome Start(const CaptureFormat& format, const MeterSettings& meter,
                        const ListenSettings& listen, ListenEvents& events);
    // Feeds what the device has queued to the detector (or takes what the detector told on the
    // device's thread): shots, misses and losses are told to the events before it returns. On
    // the user-interface thread.
    void Drain();
    // Stops and closes the device, feeds what is left and measures a window under way. The
    // shots it gives are told before it returns. No-op when not listening.
    void Stop();

    bool IsRunning() const { return detector_ != nullptr && running_; }
    // Seconds of stream since the start, lost frames included.
    double ElapsedSeconds() const;
    // The level of each channel in the frames fed since the last call.
    ChannelLevels TakeLevels();
    // While no block can come (the device closed, or a service that hands blocks over).
    const ShotDetector* Detector() const { return detector_.get(); }
    const WaveHeader& Format() const { return header_; }
    // Why the device stopped on its own, in the service's words naming the input; empty when
    // it cannot tell.
    std::string EndReason() const { return service_.EndReason(); }
    // The loop is running: called by the caller's timer (every few hundred milliseconds) while
    // listening, so that a stall of the program is told from a device that delivered nothing.
    // Without it, every gap is the device's, and a device that stops delivering is not found.
    // Not needed when HasOwnHeartbeat.
    void Tick();
    // The device's own thread runs the detector and beats for the loop: the caller's timer need
    // not call Tick.
    bool HasOwnHeartbeat() const { return onDeviceThread_; }
    // The input the next Start uses, by name; empty: the system's default input.
    void ChooseInput(const std::string& name) { service_.ChooseInput(name); }
    // Milliseconds of a monotonic clock; tests drive their own.
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

private:
    struct Loss {
        std::uint64_t position; // stream bytes before it
        std::uint64_t bytes;
    };
    // What the detector told on the device's thread, kept for the user-interface thread.
    struct Told {
        enum class Kind { Shot, Loss, Event, Stall } kind = Kind::Shot;
        DetectedShot shot;              // its wave pointed at `wave` when told
        std::vector<std::uint8_t> wave; // the shot's window
        StreamLoss loss;
        HeardEvent event;
        double at = 0, seconds = 0; // a stall's
    };
    // The detector's listener on the device's thread: keeps what it is told.
    class Outbox : public ShotListener {
    public:
        explicit Outbox(ListenSession& session) : session_(session) {}
        void OnShot(const DetectedShot& shot) override;
        void OnLoss(const StreamLoss& loss) override;
        void OnEvent(const HeardEvent& event) override;

    private:
        ListenSession& session_;
    };

    void TakeBlock(const std::uint8_t* data, std::size_t size) override;
    void StreamEnded() override;
    void Beat() override;
    void FeedInOrder(const std::uint8_t* data, std::size_t size);
    void CheckAgainstClock(std::size_t arriving);
    void CloseDevice();
    void TellStall(double at, double seconds);
    // The device's thread: under mutex_.
    void Keep(Told told);
    // The loop ran at `now`; whether the device has delivered nothing for too long since.
    bool Heartbeat(std::int64_t now);
    void TellKept(); // on the user-interface thread

    CaptureService& service_;
    std::uint32_t queueMs_;
    ListenEvents* events_ = nullptr;
    WaveHeader header_;
    std::unique_ptr<ShotDetector> detector_;
    bool running_ = false;
    bool deviceOpen_ = false;

    // Shared with the device's thread, under mutex_.
    mutable std::mutex mutex_;
    std::vector<std::uint8_t> queue_;             // a ring
    std::uint64_t queuedFrom_ = 0, queuedTo_ = 0; // ring bytes taken and put, counted on
    std::uint64_t streamBytes_ = 0;               // bytes put and lost
    std::vector<Loss> losses_;
    bool posted_ = false;
    bool ended_ = false;
    // With the detector on the device's thread: whether it still feeds, what it told, and a
    // silence it found (seconds, or below 0 for none). The detector and everything below that
    // it uses are then under mutex_ too.
    bool onDeviceThread_ = false;
    bool feeding_ = false;
    std::vector<Told> told_;
    double silentFor_ = -1;
    Outbox outbox_{*this};

    // The user-interface thread's own.
    std::vector<std::uint8_t> scratch_;
    std::vector<Loss> takenLosses_;
    std::uint64_t fedBytes_ = 0; // stream bytes handed on, lost ones included
    std::uint64_t skip_ = 0;     // bytes of a frame cut by a loss, still to pass over
    std::function<std::int64_t()> clock_;
    bool anchored_ = false;
    std::int64_t anchorMs_ = 0;         // the clock at the first block
    std::int64_t anchorFrames_ = 0;     // the stream's frames then, that block included
    std::uint64_t clockLostFrames_ = 0; // told lost because the clock ran ahead
    std::int64_t driftFromMs_ = 0;      // the start of the ten seconds the drift is followed in
    std::int64_t leastBehind_ = 0;      // frames the stream was least behind in them
    bool heartbeat_ = false;            // Tick has been called
    std::int64_t aliveMs_ = 0;          // the clock when the loop last ran
    std::int64_t stalledMs_ = 0;        // a stall the heartbeat found, not yet told
    std::int64_t deliveredMs_ = 0;      // the clock when blocks were last seen, or the start
    std::uint64_t tickedBytes_ = 0;     // the stream's bytes then
    LevelMeter levels_;
};

} // namespace tarvik
