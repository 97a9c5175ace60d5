#pragma once
// The capture device as the program uses it: open the default input for a format with one
// buffer of a given capacity in the measurement state, start, stop, and finish once the
// device has given the buffer back. Every step returns its outcome with the message the user
// must see; the caller shows it. It owns the device's open/closed state and the one buffer
// header; the service does the recording. It knows no window: the end notice goes to the sink
// given at Open, and what the window shows of a capture is the Record command's business.
#include "capture/CaptureService.h"
#include "core/MeasurementState.h"
#include "core/Message.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tarvik {

struct CaptureOutcome {
    enum class Result {
        Opened,        // the device is open with the new buffer queued; Start comes next
        Started,       // recording into the buffer
        Ended,         // the buffer is the wave with the bytes recorded; the device is closed
        Refused,       // nothing changed: no stereo input, open refused, a size beyond 32 bits
        NoMemory,      // no wave; the device is closed again
        BufferRefused, // the new buffer, zeroed, is the wave at its full length; device closed
        StartRefused,  // the device stays open with the buffer queued; Stop ends it empty
        NotRunning,    // Start or Finish with no device open
    };
    Result result = Result::Refused;
    std::optional<Message> message; // the box to show (error), none when the step went through
};

class CaptureController {
public:
    explicit CaptureController(CaptureService& service);
    // A capture still running is stopped as for closing: the device must never outlive the
    // controller while it writes into a buffer.
    virtual ~CaptureController();

    CaptureController(const CaptureController&) = delete;
    CaptureController& operator=(const CaptureController&) = delete;

    // Asks for a stereo default input, opens it for `format` with its end notice going to
    // `endSink`, writes the format into the state's header, releases the previous wave and
    // lends the device a new buffer of `capacity` bytes as the state's wave (dataLength the
    // capacity). `endSink` must outlive the capture.
    CaptureOutcome Open(const CaptureFormat& format, std::uint64_t capacity,
                        MeasurementState& state, CaptureNotice& endSink);
    CaptureOutcome Start();
    // Stops a running capture: the device gives the buffer back and the end notice follows
    // (with some services from inside this call). No-op when idle.
    void Stop();
    // The input the next Open uses, by name; empty: the system's default input.
    void ChooseInput(const std::string& name) { service_.ChooseInput(name); }
    // The end of a capture: unprepare, the bytes recorded as dataLength, close. A refused
    // unprepare is reported and the end goes on.
    CaptureOutcome Finish();
    // For closing: reset, unprepare, close, without the end; the caller releases the buffer.
    void StopForClose();

    bool IsRunning() const { return deviceOpen_; } // a device is open
    // The device has given the buffer back and the end notice is due: Finish applies. False
    // for a notice of a capture already finished or stopped for closing.
    bool HasEnded() const { return deviceOpen_ && (header_.flags & kBufferDone) != 0; }

protected:
    // The one allocation of a capture, into the state whose previous wave is already
    // released. Overridden by tests to show what a refused allocation does.
    virtual bool AllocateSamples(MeasurementState& state, std::size_t capacity);

private:
    bool DeviceIsStereo(CaptureOutcome& outcome);
    CaptureOutcome QueueBuffer(std::uint32_t capacity);
    void CloseDevice();

    CaptureService& service_;
    MeasurementState* state_ = nullptr; // the state of the capture under way
    CaptureBuffer header_;
    bool deviceOpen_ = false;
};

} // namespace tarvik
