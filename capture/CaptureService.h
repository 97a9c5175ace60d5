#pragma once
// The sound input service behind the capture controller, shaped like the platform's wave
// input table: capabilities of the default input, open with a notice target, prepare and queue
// one buffer header, start, reset, unprepare, close. Every operation that returns an int gives
// 0 on success; the controller treats anything else as failure.
//
// What every implementation guarantees:
// - A queued buffer is filled from its start, in device order, without gaps or repeats.
// - It is given back when it is full or when Reset is called, and never otherwise (except
//   that a service whose device fails mid-way gives it back with what it has). Giving back
//   sets bytesRecorded, clears kBufferInQueue and sets kBufferDone before the notice.
// - Reset gives the queued buffer back before it returns; its notice may come later.
// - The notice comes exactly once per queued buffer, and never after Close.
// - After Reset or Close the device writes nothing more into the buffer.
// - A stream sink, while one is added, gets every block the device records from Start to
//   Reset, in device order, whether or not a buffer is queued; nothing after RemoveStream.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvik {

// Result codes, after the platform's multimedia errors.
enum CaptureResult : int {
    kCaptureOk = 0,
    kCaptureError = 1,           // unspecified failure of the device or its server
    kCaptureBadDevice = 2,       // no default input device
    kCaptureAllocated = 4,       // the device is already open
    kCaptureInvalidHandle = 5,   // no device is open
    kCaptureNoDriver = 6,        // no sound system to talk to
    kCaptureInvalidParam = 11,   // a buffer without data, a second buffer
    kCaptureBadFormat = 32,      // the format cannot be recorded
    kCaptureStillRecording = 33, // the buffer is still queued
    kCaptureUnprepared = 34,     // the buffer was not prepared
};

// Flags of CaptureBuffer, as the platform's header carries them.
enum CaptureBufferFlag : std::uint32_t {
    kBufferDone = 0x01,     // given back by the device
    kBufferPrepared = 0x02, // prepared, until unprepared
    kBufferInQueue = 0x10,  // queued to the device, until given back
};

struct CaptureFormat {
    std::uint16_t wFormatTag = 1, nChannels = 2;
    std::uint32_t nSamplesPerSec = 0, nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0, wBitsPerSample = 0, cbSize = 0;

    bool operator==(const CaptureFormat&) const = default;
};

// The buffer header: the data pointer, the buffer length, the bytes recorded, the flags.
// The device sets bytesRecorded and flags; the owner sets the rest.
struct CaptureBuffer {
    std::uint8_t* data = nullptr;
    std::uint32_t bufferLength = 0;
    std::uint32_t bytesRecorded = 0;
    std::uint32_t user = 0, flags = 0, loops = 0;
};

class CaptureNotice {
public:
    virtual ~CaptureNotice() = default;
    // Called by the service when it gives the buffer back (full or reset), from any thread;
    // the window posts itself an event so that OnCaptureDone runs on the UI thread.
    virtual void PostCaptureDone() = 0;
};

// Where a continuous stream goes: each block of frames as the device delivers it, from the
// device's own thread. The one-buffer recording of the Qt adapter is a sink of this kind too,
// so that a stream and the buffer are fed by the same device.
class BlockSink {
public:
    virtual ~BlockSink() = default;
    virtual void TakeBlock(const std::uint8_t* data, std::size_t size) = 0;
    // The device stopped on its own (unplugged, its server gone) while the stream was added;
    // no block follows. From any thread.
    virtual void StreamEnded() {}
    // The device's thread runs though no block has come for a while: from a service that
    // streams on a thread of its own (CaptureService::StreamsOnItsOwnThread), on that thread,
    // a few times a second for as long as the stream stays silent.
    virtual void Beat() {}
};

struct DeviceCaps {
    std::uint16_t channels = 0;
};

class CaptureService {
public:
    virtual ~CaptureService() = default;
    virtual int GetDevCaps(DeviceCaps& caps) = 0;
    virtual int Open(const CaptureFormat& format, CaptureNotice& notice) = 0;
    virtual int Prepare(CaptureBuffer& buffer) = 0;
    virtual int AddBuffer(CaptureBuffer& buffer) = 0;
    virtual int Start() = 0;
    // Stops; the queued buffer is given back with its notice.
    virtual void Reset() = 0;
    virtual int Unprepare(CaptureBuffer& buffer) = 0;
    virtual void Close() = 0;

    // A stream beside the one buffer (or instead of it, when none is queued), on the open
    // device: one sink at a time; Close removes it as well.
    virtual int AddStream(BlockSink& sink) = 0;
    virtual void RemoveStream() = 0;

    // The input the next GetDevCaps and Open use, by the name its system gives it; empty: the
    // system's default input. A service with one input takes no choice.
    virtual void ChooseInput(const std::string& name) { (void)name; }

    // Whether the system behind the inputs answers at all, asked within a few seconds: one
    // that takes the connection and never answers can hold a caller's thread for long in the
    // calls above. A service that cannot tell says yes.
    virtual bool Answers() { return true; }

    // Why the device last stopped on its own, for the user, naming the input ("the input ...
    // went away"); empty when it has not or the service cannot tell. Kept until the next Open.
    virtual std::string EndReason() const { return {}; }

    // The stream sink's blocks, its end and its beats come from a thread of the service's own
    // that does nothing else, so that the sink may do its work there instead of handing every
    // block to another thread. Asked after Answers, which may choose how the service records.
    virtual bool StreamsOnItsOwnThread() const { return false; }
};

} // namespace tarvik
