#pragma once
// A scripted capture service for tests: a chosen channel count, one step that refuses, a log
// of the calls, and a device that records only when told to. It checks the order of the calls
// the way the platform would (prepare before queue, unprepare only after the buffer came
// back, one buffer at a time), so a controller that gets the order wrong sees a failure. A
// stream sink, when added, gets what the device records, as the real adapter's does.
#include "capture/CaptureService.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

enum class CaptureStep { GetDevCaps, Open, Prepare, AddBuffer, Start, Unprepare };

class FakeCaptureService : public CaptureService {
public:
    std::uint16_t channels = 2;
    std::optional<CaptureStep> refuse; // the step that returns `refusal`
    int refusal = kCaptureError;
    bool answers = true;    // what Answers says
    std::string endReason;  // what EndReason says
    bool ownThread = false; // what StreamsOnItsOwnThread says

    // "GetDevCaps", "Open", "Prepare", "AddBuffer", "Start", "Reset", "Unprepare", "Close",
    // "AddStream", "RemoveStream".
    std::vector<std::string> calls;
    CaptureFormat openedFormat;
    int noticesPosted = 0;

    bool IsOpen() const { return notice_ != nullptr; }
    bool IsStarted() const { return started_; }
    const CaptureBuffer* Queued() const { return queued_; }

    // The byte the device writes at offset `i` of a capture, so a test can check the data.
    static std::uint8_t PatternByte(std::uint32_t i) {
        return static_cast<std::uint8_t>(i * 7 + 3);
    }

    // The running device records `bytes` more (up to the buffer's end, when one is queued)
    // without giving the buffer back; a stream sink gets the same bytes. False when the device
    // is not started or has neither a buffer nor a stream.
    bool Record(std::uint32_t bytes);
    // The running device delivers these bytes to the stream sink as one block, as they are:
    // a test's own stream. False when the device is not started or has no stream.
    bool Stream(const std::uint8_t* data, std::size_t size);
    // The device stops on its own (unplugged): the stream sink is told, nothing follows.
    void EndStream();
    // Records until `bytes` are in the buffer (at most its length) and gives it back with its
    // notice, as a full buffer comes back. False when nothing is queued or not started.
    bool Complete(std::uint32_t bytes);

    int GetDevCaps(DeviceCaps& caps) override;
    int Open(const CaptureFormat& format, CaptureNotice& notice) override;
    int Prepare(CaptureBuffer& buffer) override;
    int AddBuffer(CaptureBuffer& buffer) override;
    int Start() override;
    void Reset() override;
    int Unprepare(CaptureBuffer& buffer) override;
    void Close() override;
    int AddStream(BlockSink& sink) override;
    void RemoveStream() override;
    bool Answers() override { return answers; }
    std::string EndReason() const override { return endReason; }
    bool StreamsOnItsOwnThread() const override { return ownThread; }

private:
    bool Refuses(CaptureStep step) const { return refuse == step; }
    void GiveBack();

    CaptureNotice* notice_ = nullptr;
    CaptureBuffer* queued_ = nullptr;
    BlockSink* stream_ = nullptr;
    std::uint32_t streamed_ = 0; // bytes recorded since the stream was added
    bool started_ = false;
};

} // namespace tarvik
