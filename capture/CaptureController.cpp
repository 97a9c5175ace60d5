#include "capture/CaptureController.h"

#include "capture/CaptureSizing.h"
#include "core/Format.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"

#include <cstring>
#include <limits>
#include <string>

namespace tarvik {

namespace {

CaptureNotice& WindowNoticeOr(WindowOps& window, CaptureNotice& fallback) {
    auto* notice = dynamic_cast<CaptureNotice*>(&window);
    return notice ? *notice : fallback;
}

void WriteFormat(WaveHeader& header, const CaptureFormat& format) {
    header.nChannels = format.nChannels;
    header.nSamplesPerSec = format.nSamplesPerSec;
    header.nAvgBytesPerSec = format.nAvgBytesPerSec;
    header.nBlockAlign = format.nBlockAlign;
    header.wBitsPerSample = format.wBitsPerSample;
}

} // namespace

CaptureController::CaptureController(CaptureService& service, WindowOps& window,
                                     MeasurementState& state)
    : service_(service), window_(window), state_(state), immediate_(*this),
      notice_(WindowNoticeOr(window, immediate_)) {}

CaptureController::CaptureController(CaptureService& service, WindowOps& window,
                                     MeasurementState& state, CaptureNotice& notice)
    : service_(service), window_(window), state_(state), immediate_(*this), notice_(notice) {}

CaptureController::~CaptureController() {
    StopForClose();
}

void CaptureController::OnRecord() {
    // A failed validation has shown its prompt; the capture goes on with the panel as it is.
    window_.UpdateData(true);
    if (deviceOpen_) {
        // Stopping: the device gives the buffer back and the notice ends the capture.
        service_.Reset();
        return;
    }
    StartCapture();
}

void CaptureController::StartCapture() {
    if (!DeviceIsStereo())
        return;
    const int bits = window_.GetDlgItemInt(IDC_BITS);
    const int rate = window_.GetDlgItemInt(IDC_RATE);
    const int timeout = window_.GetDlgItemInt(IDC_TIMEOUT);
    const CaptureFormat format = MakeCaptureFormat(bits, rate);
    const std::uint64_t capacity =
        CaptureCapacity(format.nAvgBytesPerSec, static_cast<std::uint32_t>(timeout));
    // A byte count beyond 32 bits cannot be a wave; refused before anything changes.
    if (capacity > std::numeric_limits<std::uint32_t>::max()) {
        Fail(IDS_NO_MEMORY);
        return;
    }
    if (!OpenDevice(format))
        return;
    const auto bytes = static_cast<std::uint32_t>(capacity);
    if (!AllocateBuffer(bytes) || !QueueBuffer(bytes))
        return;
    StartDevice();
}

bool CaptureController::DeviceIsStereo() {
    DeviceCaps caps;
    if (service_.GetDevCaps(caps) != kCaptureOk) {
        Fail(IDS_CANT_SET_PARAMS);
        return false;
    }
    if (caps.channels != 2) {
        Fail(IDS_NEED_STEREO);
        return false;
    }
    return true;
}

bool CaptureController::OpenDevice(const CaptureFormat& format) {
    if (service_.Open(format, notice_) != kCaptureOk) {
        Fail(IDS_CANT_OPEN_RECORD);
        return false;
    }
    deviceOpen_ = true;
    WriteFormat(state_.header, format);
    return true;
}

bool CaptureController::AllocateBuffer(std::uint32_t capacity) {
    header_ = CaptureBuffer{};
    state_.ReleaseWave();
    if (!AllocateSamples(capacity)) {
        state_.ReleaseWave();
        // Closed rather than left open with nothing queued, so the next press starts afresh.
        CloseDevice();
        Fail(IDS_NO_MEMORY);
        window_.SetStatusText("");
        return false;
    }
    state_.SetDataLength(capacity);
    return true;
}

bool CaptureController::AllocateSamples(std::size_t capacity) {
    return state_.AllocateWave(capacity);
}

bool CaptureController::QueueBuffer(std::uint32_t capacity) {
    header_.data = state_.SampleData();
    header_.bufferLength = capacity;
    header_.bytesRecorded = 0;
    header_.flags = 0;
    const bool prepared = service_.Prepare(header_) == kCaptureOk;
    if (prepared && service_.AddBuffer(header_) == kCaptureOk)
        return true;
    if (prepared)
        service_.Unprepare(header_);
    CloseDevice();
    // The new buffer stays the wave at its full length; zeros rather than whatever the
    // allocator left, since nothing was recorded into it.
    std::memset(state_.SampleData(), 0, capacity);
    Fail(IDS_CANT_WORK_BUFFER);
    return false;
}

void CaptureController::StartDevice() {
    window_.BeginWaitCursor();
    window_.SetStatusText(LoadString(IDS_RECORDING));
    window_.PressCommand(ID_RECORD, true);
    // A refused start leaves the buffer queued: the next press resets the device, which gives
    // the buffer back, and the capture ends with nothing recorded.
    if (service_.Start() != kCaptureOk)
        Fail(IDS_CANT_RECORD);
    window_.EndWaitCursor();
}

void CaptureController::OnCaptureDone() {
    // A notice with no device, or with the buffer not yet given back, belongs to a capture
    // that StopAndFinish or StopForClose already ended.
    if (!deviceOpen_ || (header_.flags & kBufferDone) == 0)
        return;
    FinishCapture();
}

void CaptureController::StopAndFinish() {
    if (!deviceOpen_)
        return;
    service_.Reset();
    // The notice may have been handled inside Reset already.
    if (deviceOpen_)
        FinishCapture();
}

void CaptureController::StopForClose() {
    if (!deviceOpen_)
        return;
    // Marked closed first, so that a notice coming from Reset is ignored.
    deviceOpen_ = false;
    service_.Reset();
    service_.Unprepare(header_);
    service_.Close();
}

void CaptureController::FinishCapture() {
    window_.SetStatusText(LoadString(IDS_STEP2));
    window_.PressCommand(ID_RECORD, false);
    window_.UpdateData(true);
    if (service_.Unprepare(header_) != kCaptureOk)
        Fail(IDS_CANT_WORK_BUFFER);
    state_.SetDataLength(header_.bytesRecorded);
    CloseDevice();
    ShowRecordedWave();
}

void CaptureController::ShowRecordedWave() {
    const WaveHeader& header = state_.header;
    const std::uint32_t ms = RecordedMilliseconds(state_.DataLength(), header.nAvgBytesPerSec);
    window_.SetDlgItemText(IDC_FILE_INFO,
                           FormatString(IDS_INFO_LINE, static_cast<unsigned>(header.nSamplesPerSec),
                                        static_cast<int>(header.wBitsPerSample),
                                        static_cast<int>(header.nChannels),
                                        static_cast<unsigned long>(ms)));
    window_.EnableCommand(ID_SAVE_WAVE, true);
    window_.EnableCommand(ID_EXPORT_WAVE, true);
    window_.EnableCommand(ID_ANALYZE, true);
    window_.EnableControl(IDC_CALIBRATE, true);
    window_.SetTitle(FormatString(IDS_TITLE, std::string(kNoFileTitle).c_str()));
    // The tooltip of the info line keeps the path of the last load or save.
    state_.fileTitle.clear();
}

void CaptureController::CloseDevice() {
    service_.Close();
    deviceOpen_ = false;
}

void CaptureController::Fail(std::uint32_t messageId) {
    window_.MessageBox(messageId, MessageKind::Error);
}

} // namespace tarvik
