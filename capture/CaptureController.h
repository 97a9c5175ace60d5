#pragma once
// Records one stereo wave from the default sound input into the measurement state: the
// Record/Stop command and the end of a capture, with their messages and window states.
// It owns the device's open/closed state and the one buffer header; the service does the
// recording and the window delivers the end notice on the user-interface thread. It does not
// decide what other commands do while a capture runs; StopAndFinish lets them end it first.
#include "capture/CaptureService.h"
#include "core/MeasurementState.h"
#include "ui/WindowOps.h"

#include <cstddef>
#include <cstdint>

namespace tarvik {

class CaptureController {
public:
    // The notice target is the window itself when it implements CaptureNotice (it posts
    // itself an event that calls OnCaptureDone); otherwise the notice is handled at once,
    // which suits a service that already calls it on the user-interface thread from the
    // event loop or from Reset, as QtCaptureService does.
    CaptureController(CaptureService& service, WindowOps& window, MeasurementState& state);
    // With an explicit notice target that ends up calling OnCaptureDone on this thread.
    CaptureController(CaptureService& service, WindowOps& window, MeasurementState& state,
                      CaptureNotice& notice);
    // A capture still running is stopped as for closing: the device must never outlive the
    // controller while it writes into the state's buffer.
    virtual ~CaptureController();

    CaptureController(const CaptureController&) = delete;
    CaptureController& operator=(const CaptureController&) = delete;

    void OnRecord();      // command 32780: start, or reset a running capture
    void OnCaptureDone(); // the end notice, on the UI thread; ignored when no device is open
    bool IsRunning() const { return deviceOpen_; } // a device is open
    // Ends a running capture at once (reset, then the end processing) so that a command that
    // needs the wave can go on; later notices find no device and are ignored. No-op when idle.
    void StopAndFinish();
    // For closing the window: reset, unprepare, close; no end processing. The caller releases
    // the buffer afterwards.
    void StopForClose();

protected:
    // The one allocation of a capture, into the state whose previous wave is already
    // released. Overridden by tests to show what a refused allocation does.
    virtual bool AllocateSamples(std::size_t capacity);

private:
    class ImmediateNotice : public CaptureNotice {
    public:
        explicit ImmediateNotice(CaptureController& owner) : owner_(owner) {}
        void PostCaptureDone() override { owner_.OnCaptureDone(); }

    private:
        CaptureController& owner_;
    };

    void StartCapture();
    bool DeviceIsStereo();
    bool OpenDevice(const CaptureFormat& format);
    bool AllocateBuffer(std::uint32_t capacity);
    bool QueueBuffer(std::uint32_t capacity);
    void StartDevice();
    void FinishCapture();
    void ShowRecordedWave();
    void CloseDevice();
    void Fail(std::uint32_t messageId);

    CaptureService& service_;
    WindowOps& window_;
    MeasurementState& state_;
    ImmediateNotice immediate_;
    CaptureNotice& notice_;
    CaptureBuffer header_;
    bool deviceOpen_ = false;
};

} // namespace tarvik
