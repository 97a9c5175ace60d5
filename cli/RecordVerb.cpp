#include "cli/RecordVerb.h"

#include "cli/Interrupt.h"

#include "capture/CaptureController.h"
#include "capture/CaptureSizing.h"
#include "capture_qt/QtCaptureService.h"
#include "res/StringTable.h"
#include "wavefile/WaveWriter.h"

#include <QCoreApplication>
#include <QTimer>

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

    MeasurementState state;
    QtCaptureService service;
    service.ChooseInput(options.record.device);
    CaptureController controller(service);
    PostedNotice notice(controller, console);

    // Ctrl+C is the Record button: a running capture is reset, and its end follows.
    InterruptGuard interrupt([&] { controller.Stop(); });
    if (!interrupt.Ok()) {
        console.err << "error: cannot watch for Ctrl+C\n" << std::flush;
        return 1;
    }

    const RecordOptions& record = options.record;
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
            console.err << "warning: the sound input delivered too little; recording stopped\n"
                        << std::flush;
            controller.Stop();
        }
    });
    grace.start(static_cast<int>(record.timeOut) + kDeliveryGraceMs);
    if (!notice.Ended())
        app.exec();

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
        console.err << "error: the sound server offers no input\n" << std::flush;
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
