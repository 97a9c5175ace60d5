/*
 * Plays a capture device step by step, with no hardware and no thread of its own. Open stores the
 * notice, whose presence marks the device as open for the calls that need it; after that a queued
 * buffer, a sink or both, plus Start, let the test push data through. Completing or resetting
 * hands the queued buffer back through one shared path that stops the device and posts the notice.
 */
#include "tests/support/FakeCaptureService.h"

#include <algorithm>
#include <vector>

namespace tarvik {

bool FakeCaptureService::Record(std::uint32_t bytes) {
    if (!started_ || (!queued_ && !stream_))
        return false;
    std::uint32_t count = bytes;
    if (queued_) {
        CaptureBuffer& buffer = *queued_;
        // The room left caps the request: 100 bytes asked of a 64-byte buffer that holds 40
        // records 24. A full buffer gives a count of 0, which skips the sink and still returns
        // true.
        count = std::min(bytes, buffer.bufferLength - buffer.bytesRecorded);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t at = buffer.bytesRecorded + i;
            buffer.data[at] = PatternByte(at);
        }
        buffer.bytesRecorded += count;
    }
    if (stream_ && count > 0) {
        std::vector<std::uint8_t> block(count);
        // The sink's pattern follows streamed_, not the buffer offset, as each restarts at 0 on
        // its own occasion.
        for (std::uint32_t i = 0; i < count; ++i)
            block[i] = PatternByte(streamed_ + i);
        // Counted before the call, so a Record made from within TakeBlock continues the pattern
        // instead of repeating it.
        streamed_ += count;
        stream_->TakeBlock(block.data(), block.size());
    }
    return true;
}

bool FakeCaptureService::Stream(const std::uint8_t* data, std::size_t size) {
    if (!started_ || !stream_)
        return false;
    stream_->TakeBlock(data, size);
    return true;
}

void FakeCaptureService::EndStream() {
    started_ = false;
    if (stream_)
        stream_->StreamEnded();
}

bool FakeCaptureService::Complete(std::uint32_t bytes) {
    if (!queued_ || !started_)
        return false;
    // Only the missing part is recorded: with 60 bytes present, asking for 100 adds 40, while
    // asking for 50 adds none and gives back all 60.
    if (bytes > queued_->bytesRecorded)
        Record(bytes - queued_->bytesRecorded);
    GiveBack();
    return true;
}

int FakeCaptureService::GetDevCaps(DeviceCaps& caps) {
    // Logged ahead of the refusal check, so a refused call still appears in the log.
    calls.push_back("GetDevCaps");
    if (Refuses(CaptureStep::GetDevCaps))
        return refusal;
    caps.channels = channels;
    return kCaptureOk;
}

int FakeCaptureService::Open(const CaptureFormat& format, CaptureNotice& notice) {
    calls.push_back("Open");
    if (Refuses(CaptureStep::Open))
        return refusal;
    if (notice_)
        return kCaptureAllocated;
    openedFormat = format;
    notice_ = &notice;
    return kCaptureOk;
}

int FakeCaptureService::Prepare(CaptureBuffer& buffer) {
    calls.push_back("Prepare");
    if (Refuses(CaptureStep::Prepare))
        return refusal;
    if (!notice_)
        return kCaptureInvalidHandle;
    buffer.flags |= kBufferPrepared;
    return kCaptureOk;
}

int FakeCaptureService::AddBuffer(CaptureBuffer& buffer) {
    calls.push_back("AddBuffer");
    if (Refuses(CaptureStep::AddBuffer))
        return refusal;
    if (!notice_)
        return kCaptureInvalidHandle;
    if ((buffer.flags & kBufferPrepared) == 0)
        return kCaptureUnprepared;
    if (queued_)
        return kCaptureInvalidParam;
    // The prepared flag survives, so a buffer that came back can be queued again without another
    // Prepare; its count restarts at 0.
    buffer.flags = (buffer.flags & ~kBufferDone) | kBufferInQueue;
    buffer.bytesRecorded = 0;
    queued_ = &buffer;
    return kCaptureOk;
}

int FakeCaptureService::Start() {
    calls.push_back("Start");
    if (Refuses(CaptureStep::Start))
        return refusal;
    if (!notice_)
        return kCaptureInvalidHandle;
    started_ = true;
    return kCaptureOk;
}

void FakeCaptureService::Reset() {
    calls.push_back("Reset");
    started_ = false;
    if (queued_)
        GiveBack();
}

int FakeCaptureService::Unprepare(CaptureBuffer& buffer) {
    calls.push_back("Unprepare");
    if (Refuses(CaptureStep::Unprepare))
        return refusal;
    if (!notice_)
        return kCaptureInvalidHandle;
    if (buffer.flags & kBufferInQueue)
        return kCaptureStillRecording;
    buffer.flags &= ~kBufferPrepared;
    return kCaptureOk;
}

void FakeCaptureService::Close() {
    calls.push_back("Close");
    // A buffer still queued at close is dropped without a notice, as the device is gone.
    queued_ = nullptr;
    stream_ = nullptr;
    started_ = false;
    notice_ = nullptr;
}

int FakeCaptureService::AddStream(BlockSink& sink) {
    calls.push_back("AddStream");
    if (!notice_)
        return kCaptureInvalidHandle;
    if (stream_)
        return kCaptureAllocated;
    stream_ = &sink;
    streamed_ = 0;
    return kCaptureOk;
}

void FakeCaptureService::RemoveStream() {
    calls.push_back("RemoveStream");
    stream_ = nullptr;
}

// Needs a queued buffer, which both callers check. The notice is then set too, since AddBuffer
// demands it and Close clears both.
void FakeCaptureService::GiveBack() {
    CaptureBuffer& buffer = *queued_;
    // Detached before the notice goes out, so a handler that queues the next buffer at once finds
    // the place free.
    queued_ = nullptr;
    started_ = false;
    buffer.flags = (buffer.flags & ~kBufferInQueue) | kBufferDone;
    ++noticesPosted;
    // Last: the notice may reach the controller at once and close the device.
    notice_->PostCaptureDone();
}

} // namespace tarvik
