#include "cli/RecordVerb.h"

#include "cli/Interrupt.h"

#include "capture/CaptureController.h"
#include "capture/CaptureSizing.h"
#include "capture_qt/QtCaptureService.h"
#include "res/StringTable.h"
#include "res/Translate.h"
#include "wavefile/WaveWriter.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace tarvik::cli {
namespace {

// The end notice, posted to the event loop as the window posts itself an event, so that the
// end never runs inside a call of the service. A notice that finds nothing to end is ignored.
class PostedNotice : public CaptureNotice {
public:
    PostedNotice(CaptureController& controller, const Console& console)
        : controller_(controller), console_(console) {}
    bool Ended() const { return ended_; }
    void PostCaptureDone() override {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this] {
                if (!controller_.HasEnded())
                    return;
                const CaptureOutcome outcome = controller_.Finish();
                if (outcome.message)
                    PrintMessage(console_, *outcome.message);
                ended_ = true;
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    }

private:
    CaptureController& controller_;
    const Console& console_;
    bool ended_ = false;
};

// How long past the time-out the device may take to give the buffer back before the
// recording is stopped as by the Record button.
constexpr int kDeliveryGraceMs = 10000;

// Qt Multimedia's PulseAudio layer can block the event loop for good when the server takes the
// connection but never answers (a stopped server, PipeWire without its session manager), and
// then the grace timer never runs. This thread ends the tool when the grace is over, whatever
// the loop does; a recording that ends in time disarms it before the wave is saved.
class DeliveryWatchdog {
public:
    explicit DeliveryWatchdog(std::chrono::milliseconds limit)
        : thread_([this, limit, line = AbandonedLine()] {
              std::unique_lock lock(mutex_);
              if (done_.wait_for(lock, limit, [this] { return disarmed_; }))
                  return;
              // The loop's thread may be inside any library call: only a write and an exit.
              [[maybe_unused]] const ssize_t written =
                  ::write(STDERR_FILENO, line.data(), line.size());
              std::_Exit(1);
          }) {}
    ~DeliveryWatchdog() { Disarm(); }
    DeliveryWatchdog(const DeliveryWatchdog&) = delete;
    DeliveryWatchdog& operator=(const DeliveryWatchdog&) = delete;

    // Formed before the thread starts, which can then only write it.
    static std::string AbandonedLine() {
        return KindPrefix(MessageKind::Error) +
               TranslateText("RecordVerb", "the sound input delivered nothing in time and does "
                                           "not answer; recording abandoned") +
               '\n';
    }

    void Disarm() {
        if (!thread_.joinable())
            return;
        {
            std::lock_guard lock(mutex_);
            disarmed_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool disarmed_ = false;
    std::thread thread_; // last: it starts with the others in place
};

// The watchdog's limit beyond the loop's own grace: room for the loop's timer to come first.
constexpr int kWatchdogMarginMs = 2000;

bool SaveRecording(const std::string& path, MeasurementState& state, const Console& console) {
    if (SaveWave(path, state) != SaveResult::Saved) {
        PrintMessage(console, Message{IDS_CANT_SAVE_WAVE, MessageKind::Error});
        return false;
    }
    return true;
}

} // namespace

int RunRecord(const CliOptions& options, const Console& console) {
    int argc = 1;
    char name[] = "tarvik-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    const RecordOptions& record = options.record;
    DeliveryWatchdog watchdog(std::chrono::milliseconds(static_cast<std::int64_t>(record.timeOut) +
                                                        kDeliveryGraceMs + kWatchdogMarginMs));
    MeasurementState state;
    QtCaptureService service;
    service.ChooseInput(options.record.device);
    CaptureController controller(service);
    PostedNotice notice(controller, console);

    // Ctrl+C is the Record button: a running capture is reset, and its end follows.
    InterruptGuard interrupt([&] { controller.Stop(); });
    if (!interrupt.Ok()) {
        console.err << KindPrefix(MessageKind::Error)
                    << TranslateText("RecordVerb", "cannot watch for Ctrl+C") << '\n'
                    << std::flush;
        return 1;
    }

    const CaptureFormat format =
        MakeCaptureFormat(static_cast<int>(record.bits), static_cast<int>(record.rate));
    const CaptureOutcome opened = controller.Open(
        format, CaptureCapacity(format.nAvgBytesPerSec, static_cast<std::uint32_t>(record.timeOut)),
        state, notice);
    if (opened.message) {
        PrintMessage(console, *opened.message);
        return 1;
    }
    // Tells that the capture runs, as the window's status line does.
    console.err << LoadString(IDS_RECORDING) << '\n' << std::flush;
    const CaptureOutcome started = controller.Start();
    if (started.message) {
        PrintMessage(console, *started.message);
        controller.StopForClose();
        return 1;
    }
    QTimer grace;
    grace.setSingleShot(true);
    QObject::connect(&grace, &QTimer::timeout, [&] {
        if (!notice.Ended() && controller.IsRunning()) {
            console.err << KindPrefix(MessageKind::Warning)
                        << TranslateText("RecordVerb",
                                         "the sound input delivered too little; recording stopped")
                        << '\n'
                        << std::flush;
            controller.Stop();
        }
    });
    grace.start(static_cast<int>(record.timeOut) + kDeliveryGraceMs);
    if (!notice.Ended())
        app.exec();
    watchdog.Disarm();

    if (!SaveRecording(options.files[0], state, console))
        return 1;
    console.out << InfoLine(state.header, state.DataLength()) << '\n' << std::flush;
    return 0;
}

int RunDevices(const CliOptions&, const Console& console) {
    int argc = 1;
    char name[] = "tarvik-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const std::vector<InputDevice> inputs = ListInputs();
    if (inputs.empty()) {
        console.err << KindPrefix(MessageKind::Error)
                    << TranslateText("RecordVerb", "the sound server offers no input") << '\n'
                    << std::flush;
        return 1;
    }
    for (const InputDevice& input : inputs) {
        console.out << input.name << '\t' << input.description;
        if (input.isDefault)
            console.out << "\tdefault";
        console.out << '\n';
    }
    console.out << std::flush;
    return 0;
}

} // namespace tarvik::cli
