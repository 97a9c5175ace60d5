#pragma once
// The capture service on Qt Multimedia: a QAudioSource on the chosen audio input (by default the
// sound server's own default input), stereo
// unsigned 8-bit or signed 16-bit PCM at the format's rate, pushing its data through one block
// device into the one queued buffer and into the stream sink, when there is one. The buffer comes
// back when it is full or on Reset, and the notice is then called exactly once, always on the
// thread that owns this object (from the event loop for a full buffer, from Reset itself for a
// reset). Needs a QCoreApplication and a running event loop; it lives on the user-interface thread.
#include "capture/CaptureService.h"
#include "capture_qt/BlockDevice.h"
#include "capture_qt/CaptureBufferSink.h"
#include "capture_qt/SourceWatch.h"

#include <QAudio>
#include <QAudioFormat>
#include <QObject>
#include <QTimer>

#include <QAudioDevice>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QAudioSource;

namespace tarvik {

// The Qt format for a capture format: 2 channels of 8 bits (unsigned) or 16 bits (signed),
// with a consistent block and byte rate; nullopt for anything else.
std::optional<QAudioFormat> QtFormatFor(const CaptureFormat& format);

// Words for standard error for a Qt audio error; empty for none. In English, marked for
// translation; ShownErrorName gives them in the interface's language.
const char* ErrorName(QAudio::Error error);
std::string ShownErrorName(QAudio::Error error);

// The channel count reported for `device`; see GetDevCaps.
std::uint16_t ReportedChannels(const QAudioDevice& device);

// An input as the sound server names it.
struct InputDevice {
    std::string name;        // what --device and the settings take
    std::string description; // for people
    bool isDefault = false;  // the server's default input
};
std::vector<InputDevice> ListInputs();

// The input named `name`, or the server's default input for an empty name: its own default
// (`pactl set-default-source`) asked of the server, as Qt's default may lag behind it or be
// the first input listed. Null when there is none by that name.
QAudioDevice FindInput(const std::string& name);

class QtCaptureService : public QObject, public CaptureService {
    Q_OBJECT
public:
    explicit QtCaptureService(QObject* parent = nullptr);
    ~QtCaptureService() override;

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
    // The input the next Open takes, by name; empty: the server's default input.
    void ChooseInput(const std::string& name) override { input_ = name; }
    // Asks the sound server on a connection of its own, without Qt, whose audio layer waits
    // half a minute for a server that does not answer; tells standard error when it does not.
    bool Answers() override;
    std::string EndReason() const override { return endReason_; }

    // The bytes the device has put into the queued buffer so far; 0 when none is queued.
    std::uint32_t BytesRecorded() const { return queued_ ? sink_.BytesTaken() : 0; }

private:
    void OnFilled(quint32 generation);
    void OnSourceState(QAudio::State state);
    void WatchInput();
    void EndCapture(); // the device cannot deliver any more
    void StopSource();
    void GiveBack();

    CaptureBufferSink sink_;
    BlockDevice device_;
    BlockSink* stream_ = nullptr;
    QAudioSource* source_ = nullptr; // a child of this object
    CaptureNotice* notice_ = nullptr;
    CaptureBuffer* queued_ = nullptr;
    bool streamed_ = false;   // a source was opened on the sound server
    std::string input_;       // as chosen
    std::string endReason_;   // why the device last stopped on its own
    QAudioDevice openDevice_; // the input opened, watched for going away
    QTimer inputWatch_;       // while a device is open
    SourceWatch sourceWatch_; // where the server has the recording, while a device is open
};

} // namespace tarvik
