#include "capture/CaptureController.h"

#include "res/StringTable.h"

#include <cstring>
#include <limits>

namespace tarvik {

namespace {

using Result = CaptureOutcome::Result;

CaptureOutcome Failed(Result result, std::uint32_t messageId) {
    return CaptureOutcome{result, Message{messageId, MessageKind::Error}};
}

// Only the format's own fields: the rest of the head stays as the previous wave left it, as the
// older program kept it, and the writer sets the tags and sizes when the wave is saved. A head
// made whole from a capture format is HeaderFor's (capture/CaptureSizing.h).
void WriteFormat(WaveHeader& header, const CaptureFormat& format) {
    header.nChannels = format.nChannels;
    header.nSamplesPerSec = format.nSamplesPerSec;
    header.nAvgBytesPerSec = format.nAvgBytesPerSec;
    header.nBlockAlign = format.nBlockAlign;
    header.wBitsPerSample = format.wBitsPerSample;
}

} // namespace

CaptureController::CaptureController(CaptureService& service) : service_(service) {}

CaptureController::~CaptureController() {
    StopForClose();
}

CaptureOutcome CaptureController::Open(const CaptureFormat& format, std::uint64_t capacity,
                                       MeasurementState& state, CaptureNotice& endSink) {
    if (deviceOpen_)
        return Failed(Result::Refused, IDS_CANT_OPEN_RECORD);
    CaptureOutcome outcome;
    if (!DeviceIsStereo(outcome))
        return outcome;
    // A byte count beyond 32 bits cannot be a wave; refused before anything changes.
    if (capacity > std::numeric_limits<std::uint32_t>::max())
        return Failed(Result::Refused, IDS_NO_MEMORY);
    if (service_.Open(format, endSink) != kCaptureOk)
        return Failed(Result::Refused, IDS_CANT_OPEN_RECORD);
    deviceOpen_ = true;
    state_ = &state;
    WriteFormat(state.header, format);

    const auto bytes = static_cast<std::uint32_t>(capacity);
    header_ = CaptureBuffer{};
    state.ReleaseWave();
    if (!AllocateSamples(state, bytes)) {
        state.ReleaseWave();
        // Closed rather than left open with nothing queued, so the next press starts afresh.
        CloseDevice();
        return Failed(Result::NoMemory, IDS_NO_MEMORY);
    }
    state.SetDataLength(bytes);
    return QueueBuffer(bytes);
}

bool CaptureController::DeviceIsStereo(CaptureOutcome& outcome) {
    DeviceCaps caps;
    if (service_.GetDevCaps(caps) != kCaptureOk) {
        outcome = Failed(Result::Refused, IDS_CANT_SET_PARAMS);
        return false;
    }
    if (caps.channels != 2) {
        outcome = Failed(Result::Refused, IDS_NEED_STEREO);
        return false;
    }
    return true;
}

bool CaptureController::AllocateSamples(MeasurementState& state, std::size_t capacity) {
    return state.AllocateWave(capacity);
}

CaptureOutcome CaptureController::QueueBuffer(std::uint32_t capacity) {
    MeasurementState& state = *state_;
    header_.data = state.SampleData();
    header_.bufferLength = capacity;
    header_.bytesRecorded = 0;
    header_.flags = 0;
    const bool prepared = service_.Prepare(header_) == kCaptureOk;
    if (prepared && service_.AddBuffer(header_) == kCaptureOk)
        return CaptureOutcome{Result::Opened, std::nullopt};
    if (prepared)
        service_.Unprepare(header_);
    CloseDevice();
    // The new buffer stays the wave at its full length; zeros rather than whatever the
    // allocator left, since nothing was recorded into it.
    std::memset(state.SampleData(), 0, capacity);
    return Failed(Result::BufferRefused, IDS_CANT_WORK_BUFFER);
}

CaptureOutcome CaptureController::Start() {
    if (!deviceOpen_)
        return CaptureOutcome{Result::NotRunning, std::nullopt};
    // A refused start leaves the buffer queued: the next Stop resets the device, which gives
    // the buffer back, and the capture ends with nothing recorded.
    if (service_.Start() != kCaptureOk)
        return Failed(Result::StartRefused, IDS_CANT_RECORD);
    return CaptureOutcome{Result::Started, std::nullopt};
}

void CaptureController::Stop() {
    if (deviceOpen_)
        service_.Reset();
}

CaptureOutcome CaptureController::Finish() {
    if (!deviceOpen_)
        return CaptureOutcome{Result::NotRunning, std::nullopt};
    CaptureOutcome outcome{Result::Ended, std::nullopt};
    if (service_.Unprepare(header_) != kCaptureOk)
        outcome.message = Message{IDS_CANT_WORK_BUFFER, MessageKind::Error};
    state_->SetDataLength(header_.bytesRecorded);
    CloseDevice();
    return outcome;
}

void CaptureController::StopForClose() {
    if (!deviceOpen_)
        return;
    // Marked closed first, so that a notice coming from Reset finds nothing to end.
    deviceOpen_ = false;
    service_.Reset();
    service_.Unprepare(header_);
    service_.Close();
    state_ = nullptr;
}

void CaptureController::CloseDevice() {
    service_.Close();
    deviceOpen_ = false;
    state_ = nullptr;
}

} // namespace tarvik
