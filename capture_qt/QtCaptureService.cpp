#include "capture_qt/QtCaptureService.h"

#include "capture_pulse/SoundServerCheck.h"
#include "core/Format.h"
#include "res/Translate.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>

namespace tarvik {

std::optional<QAudioFormat> QtFormatFor(const CaptureFormat& format) {
    if (format.wFormatTag != 1 || format.nChannels != 2 || format.nSamplesPerSec == 0)
        return std::nullopt;
    QAudioFormat qt;
    switch (format.wBitsPerSample) {
    case 8:
        qt.setSampleFormat(QAudioFormat::UInt8);
        break;
    case 16:
        qt.setSampleFormat(QAudioFormat::Int16);
        break;
    default:
        return std::nullopt;
    }
    const std::uint32_t block = format.nChannels * format.wBitsPerSample / 8u;
    if (format.nBlockAlign != block ||
        format.nAvgBytesPerSec != std::uint64_t{block} * format.nSamplesPerSec)
        return std::nullopt;
    if (format.nSamplesPerSec > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    qt.setChannelCount(2);
    qt.setSampleRate(static_cast<int>(format.nSamplesPerSec));
    return qt;
}

const char* ErrorName(QAudio::Error error) {
    switch (error) {
    case QAudio::NoError:
        return "";
    case QAudio::OpenError:
        return TARVIK_TRANSLATE_NOOP("SoundInput", "the device would not open");
    case QAudio::IOError:
        return TARVIK_TRANSLATE_NOOP("SoundInput", "reading from the device failed");
    case QAudio::UnderrunError:
        return TARVIK_TRANSLATE_NOOP("SoundInput", "the device delivered no data");
    case QAudio::FatalError:
        return TARVIK_TRANSLATE_NOOP("SoundInput", "the device failed");
    }
    return TARVIK_TRANSLATE_NOOP("SoundInput", "unknown error");
}

std::string ShownErrorName(QAudio::Error error) {
    return TranslateText("SoundInput", ErrorName(error));
}

std::uint16_t ReportedChannels(const QAudioDevice& device) {
    // The wave mapper reports the default device's own channel count, and stereo means
    // exactly 2. Qt lists devices that take more channels than that; here a device counts
    // as stereo when it can record a two-channel format, and as mono otherwise.
    QAudioFormat stereo = device.preferredFormat();
    stereo.setChannelCount(2);
    stereo.setSampleFormat(QAudioFormat::Int16);
    if (device.maximumChannelCount() >= 2 && device.isFormatSupported(stereo))
        return 2;
    return static_cast<std::uint16_t>(std::clamp(device.maximumChannelCount(), 0, 1));
}

std::vector<InputDevice> ListInputs() {
    const QAudioDevice chosen = FindInput({});
    std::vector<InputDevice> list;
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        list.push_back({device.id().toStdString(), device.description().toStdString(),
                        device.id() == chosen.id()});
    return list;
}

QAudioDevice FindInput(const std::string& name) {
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    const std::string wanted = name.empty() ? DefaultSourceName() : name;
    for (const QAudioDevice& device : inputs)
        if (!wanted.empty() && device.id().toStdString() == wanted)
            return device;
    if (!name.empty())
        return {};
    // The server's default is a monitor (Qt lists none) or the server did not say.
    return QMediaDevices::defaultAudioInput();
}

QtCaptureService::QtCaptureService(QObject* parent) : QObject(parent) {
    // The server moves a stream whose input is removed, or whose default changed, to another
    // input without a word, and Qt 6.4 updates its list of inputs without telling
    // (audioInputsChanged never comes on PulseAudio), so the list and the source watch's
    // findings are looked at while a device is open: the shots must not come from somewhere
    // else.
    inputWatch_.setInterval(500);
    connect(&inputWatch_, &QTimer::timeout, this, &QtCaptureService::WatchInput);
    connect(&sink_, &CaptureBufferSink::Filled, this, &QtCaptureService::OnFilled,
            Qt::QueuedConnection);
    // The buffer sink stays attached: whether it keeps bytes is decided by its Attach/Detach.
    device_.AddSink(sink_);
}

QtCaptureService::~QtCaptureService() {
    Close();
    // Sources closed earlier wait for the event loop; they go now, while the sink they were
    // started on still exists.
    qDeleteAll(findChildren<QAudioSource*>(QString(), Qt::FindDirectChildrenOnly));
    // Qt Multimedia ends its PulseAudio connection in an exit handler of its own, after main,
    // and disconnects it before it stops the thread that reads from it. A packet the server
    // sends then, the answer to the end of the last stream or the source going idle, is read
    // on that thread from a connection already freed, and the client library aborts. Those
    // packets follow a stream's end within milliseconds: waiting a little here, after the last
    // stream ended and before the exit, lets them arrive while the connection is whole.
    if (streamed_)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

bool QtCaptureService::Answers() {
    return TellIfUnreachable(SoundServerProblem());
}

int QtCaptureService::GetDevCaps(DeviceCaps& caps) {
    const QAudioDevice device = FindInput(input_);
    if (device.isNull()) {
        TellNoInput(input_);
        return kCaptureBadDevice;
    }
    caps.channels = ReportedChannels(device);
    return kCaptureOk;
}

int QtCaptureService::Open(const CaptureFormat& format, CaptureNotice& notice) {
    if (source_)
        return kCaptureAllocated;
    const std::optional<QAudioFormat> qt = QtFormatFor(format);
    if (!qt)
        return kCaptureBadFormat;
    const QAudioDevice device = FindInput(input_);
    if (device.isNull()) {
        TellNoInput(input_);
        return kCaptureBadDevice;
    }
    if (!device.isFormatSupported(*qt)) {
        TellSoundInputFailure(
            FormatText(TranslateText("SoundInput", "the input %s does not take the format").c_str(),
                       device.id().toStdString().c_str()));
        return kCaptureBadFormat;
    }
    endReason_.clear();
    source_ = new QAudioSource(device, *qt, this);
    streamed_ = true;
    openDevice_ = device;
    inputWatch_.start();
    sourceWatch_.Watch(device.id().toStdString());
    // A short period, so that what the server holds back from the buffer when a capture is
    // stopped stays short too.
    source_->setBufferSize(qt->bytesForDuration(50000));
    connect(source_, &QAudioSource::stateChanged, this, &QtCaptureService::OnSourceState);
    notice_ = &notice;
    return kCaptureOk;
}

int QtCaptureService::Prepare(CaptureBuffer& buffer) {
    if (!source_)
        return kCaptureInvalidHandle;
    if (!buffer.data && buffer.bufferLength != 0)
        return kCaptureInvalidParam;
    buffer.flags |= kBufferPrepared;
    return kCaptureOk;
}

int QtCaptureService::AddBuffer(CaptureBuffer& buffer) {
    if (!source_)
        return kCaptureInvalidHandle;
    if ((buffer.flags & kBufferPrepared) == 0)
        return kCaptureUnprepared;
    // One buffer at a time: the capture is one buffer long.
    if (queued_)
        return kCaptureInvalidParam;
    buffer.bytesRecorded = 0;
    buffer.flags = (buffer.flags & ~kBufferDone) | kBufferInQueue;
    queued_ = &buffer;
    sink_.Attach(buffer.data, buffer.bufferLength);
    return kCaptureOk;
}

int QtCaptureService::Start() {
    if (!source_)
        return kCaptureInvalidHandle;
    if (queued_ && queued_->bufferLength == 0) {
        // Nothing to fill: the buffer is full at once and comes back from the event loop,
        // as a filled one does.
        const quint32 generation = sink_.Generation();
        QMetaObject::invokeMethod(
            this, [this, generation] { OnFilled(generation); }, Qt::QueuedConnection);
        return kCaptureOk;
    }
    if (source_->state() != QAudio::StoppedState)
        return kCaptureOk;
    source_->start(&device_);
    if (source_->error() != QAudio::NoError) {
        TellSoundInputFailure(TranslateText("SoundInput", "the recording would not start"),
                              ShownErrorName(source_->error()));
        source_->stop();
        return kCaptureError;
    }
    return kCaptureOk;
}

void QtCaptureService::Reset() {
    StopSource();
    if (queued_)
        GiveBack();
}

int QtCaptureService::Unprepare(CaptureBuffer& buffer) {
    if (!source_)
        return kCaptureInvalidHandle;
    if (buffer.flags & kBufferInQueue)
        return kCaptureStillRecording;
    buffer.flags &= ~kBufferPrepared;
    return kCaptureOk;
}

void QtCaptureService::Close() {
    if (!source_)
        return;
    StopSource();
    // A buffer still queued is dropped without its notice: after Close nobody listens.
    if (queued_) {
        sink_.Detach();
        queued_ = nullptr;
    }
    RemoveStream();
    source_->disconnect(this);
    // Close can run inside the source's own state signal (a failed device ends the capture,
    // whose end closes the device), so the source goes when control is back in the loop;
    // as a child it goes with this object at the latest.
    source_->deleteLater();
    source_ = nullptr;
    notice_ = nullptr;
    openDevice_ = QAudioDevice();
    inputWatch_.stop();
    sourceWatch_.Stop();
}

int QtCaptureService::AddStream(BlockSink& sink) {
    if (!source_)
        return kCaptureInvalidHandle;
    if (stream_)
        return kCaptureAllocated;
    stream_ = &sink;
    device_.AddSink(sink);
    return kCaptureOk;
}

void QtCaptureService::RemoveStream() {
    if (!stream_)
        return;
    device_.RemoveSink(*stream_);
    stream_ = nullptr;
}

void QtCaptureService::OnFilled(quint32 generation) {
    // A fill said before a Reset, or for an earlier buffer, is stale.
    if (!queued_ || generation != sink_.Generation())
        return;
    StopSource();
    GiveBack();
}

void QtCaptureService::OnSourceState(QAudio::State state) {
    // A device or sound server that fails mid-way ends the capture with what it has, so that
    // a capture never waits for a buffer that cannot fill.
    if (state == QAudio::StoppedState && source_ && source_->error() != QAudio::NoError) {
        TellSoundInputFailure(TranslateText("SoundInput", "the recording stopped"),
                              ShownErrorName(source_->error()));
        endReason_ =
            QCoreApplication::translate("QtCaptureService", "the input %1 failed (%2)")
                .arg(openDevice_.id(), QString::fromStdString(ShownErrorName(source_->error())))
                .toStdString();
        EndCapture();
    }
}

void QtCaptureService::WatchInput() {
    if (!source_ || openDevice_.isNull())
        return;
    std::string movedTo;
    const SourceWatch::Finding found = sourceWatch_.Found(&movedTo);
    bool listed = false;
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        listed = listed || device.id() == openDevice_.id();
    if (listed && found != SourceWatch::Finding::Gone && found != SourceWatch::Finding::Moved)
        return;
    const std::string input =
        openDevice_.id().toStdString() + " (" + openDevice_.description().toStdString() + ")";
    const QString named = QString::fromStdString(input);
    std::string line;
    if (listed && found == SourceWatch::Finding::Moved) {
        line = FormatText(TranslateText("SoundInput", "the sound server moved the recording from "
                                                      "the input %s to %s; the recording stopped")
                              .c_str(),
                          input.c_str(), movedTo.c_str());
        endReason_ =
            QCoreApplication::translate(
                "QtCaptureService", "the sound server moved the recording from the input %1 to %2")
                .arg(named, QString::fromStdString(movedTo))
                .toStdString();
    } else {
        line = FormatText(
            TranslateText("SoundInput", "the input %s went away; the recording stopped").c_str(),
            input.c_str());
        endReason_ = QCoreApplication::translate("QtCaptureService", "the input %1 went away")
                         .arg(named)
                         .toStdString();
    }
    line = SoundInputLine(line);
    std::fprintf(stderr, "%s\n", line.c_str());
    openDevice_ = QAudioDevice();
    inputWatch_.stop();
    StopSource();
    EndCapture();
}

void QtCaptureService::EndCapture() {
    if (stream_)
        stream_->StreamEnded();
    if (queued_)
        GiveBack();
}

void QtCaptureService::StopSource() {
    if (source_ && source_->state() != QAudio::StoppedState)
        source_->stop();
}

void QtCaptureService::GiveBack() {
    CaptureBuffer& buffer = *queued_;
    queued_ = nullptr;
    buffer.bytesRecorded = sink_.Detach();
    buffer.flags = (buffer.flags & ~kBufferInQueue) | kBufferDone;
    // Last: the notice may end the capture at once, closing this device.
    if (notice_)
        notice_->PostCaptureDone();
}

} // namespace tarvik
