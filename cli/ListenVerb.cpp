#include "cli/ListenVerb.h"

#include "capture/CaptureSizing.h"
#include "capture_qt/ListeningCaptureService.h"
#include "cli/AnalyzeVerb.h"
#include "cli/HistoryRecording.h"
#include "cli/Interrupt.h"
#include "cli/Json.h"
#include "cli/LoopWatchdog.h"
#include "core/Format.h"
#include "core/ShotMeasurement.h"
#include "listen/ListenSession.h"
#include "listen/ListenTexts.h"
#include "res/StringTable.h"
#include "res/Translate.h"
#include "wavefile/ShotWaves.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <optional>

namespace tarvik::cli {
namespace {

// The loop beats at least once a round; twelve rounds without a beat end the tool, well after
// the session's own five seconds for a device that stops delivering.
constexpr int kWatchdogRoundMs = 1000;
constexpr int kWatchdogRounds = 12;

std::string AbandonedLines(const ListenCounts& counts) {
    std::string lines =
        KindPrefix(MessageKind::Error) +
        TranslateText("ListenVerb", "the sound input does not answer; listening abandoned") + '\n';
    lines += ListenEndedText(counts);
    return lines;
}

// "shot 3 (2.503 s): ", in front of the lines of a shot in the text form.
std::string ShotPrefix(const DetectedShot& shot) {
    return FormatText(TranslateText("ListenVerb", "shot %u (%.3f s): ").c_str(), shot.number,
                      shot.at);
}

Message MissMessage(const DetectedShot& shot) {
    if (shot.kind == ShotKind::Overrun || !shot.result.message)
        return Message{IDS_LOST_IN_WINDOW, MessageKind::Error};
    return *shot.result.message;
}

class CliListener : public ListenEvents {
public:
    CliListener(const CliOptions& options, const Console& console, ListenSession& session,
                LoopWatchdog& watchdog)
        : options_(options), console_(console), session_(session), watchdog_(watchdog) {
        if (options.analysis.record)
            history_.emplace(console);
    }

    bool Failed() const { return failed_; }
    const ListenCounts& Counts() const { return counts_; }
    // Standard output was closed: nothing more can be shown.
    bool OutputClosed() const { return outputClosed_; }

    void PostStreamData() override {
        // Aimed at an object of this listener, so that a call still queued when the listening
        // is over goes with it instead of finding the listener gone.
        QMetaObject::invokeMethod(
            &context_, [this] { session_.Drain(); }, Qt::QueuedConnection);
    }

    void OnDeviceLost() override {
        PrintMessage(console_, Message{IDS_LISTEN_DEVICE_LOST, MessageKind::Error});
        failed_ = true;
        QCoreApplication::quit();
    }

    void OnDeviceSilent(double seconds) override {
        console_.out << std::flush;
        console_.err << KindPrefix(MessageKind::Error)
                     << FormatString(IDS_LISTEN_DEVICE_SILENT, seconds) << '\n'
                     << std::flush;
        failed_ = true;
        QCoreApplication::quit();
    }

    void OnStall(double at, double seconds) override {
        ++counts_.stalls;
        counts_.stalledSeconds += seconds;
        Counted();
        console_.out << std::flush;
        console_.err << KindPrefix(MessageKind::Warning)
                     << FormatString(IDS_LISTEN_STALL, seconds, at) << '\n'
                     << std::flush;
    }

    void OnLoss(const StreamLoss& loss) override {
        console_.out << std::flush;
        console_.err << KindPrefix(MessageKind::Warning)
                     << FormatString(IDS_LISTEN_LOSS,
                                     static_cast<unsigned long long>(loss.lostFrames), loss.at)
                     << '\n'
                     << std::flush;
    }

    void OnShot(const DetectedShot& shot) override {
        // The blocks of one drain may hold shots after the last one asked for.
        if (done_)
            return;
        const std::int64_t now = std::time(nullptr);
        const std::string kept = Keep(shot, now);
        if (shot.kind == ShotKind::Measured)
            ShowResult(shot, kept, now);
        else
            ShowMiss(shot);
        Counted();
        CheckOutput();
        if (options_.listen.shots != 0 && counts_.measured >= options_.listen.shots)
            End();
    }

    void OnEvent(const HeardEvent& event) override {
        if (done_)
            return;
        ++counts_.others;
        Counted();
        const std::string text = HeardEventText(event);
        if (options_.analysis.json) {
            JsonObject json;
            json.AddString("event", EventName(event.kind)).AddNumber("at", event.at);
            if (event.kind == EventKind::Noise)
                json.AddNumber("duration", event.seconds);
            else
                json.AddInteger("of", event.after);
            json.AddString("message", HeardEventSource(event)).AddString("kind", "warning");
            console_.out << json.Text() << '\n';
        } else {
            console_.out << std::flush;
            console_.err << KindPrefix(MessageKind::Warning) << text << '\n' << std::flush;
        }
        CheckOutput();
    }

private:
    static std::string_view EventName(EventKind kind) {
        switch (kind) {
        case EventKind::Noise:
            return "noise";
        case EventKind::Echo:
            return "echo";
        case EventKind::HeldOff:
            break;
        }
        return "hold-off";
    }

    void End() {
        done_ = true;
        QCoreApplication::quit();
    }

    // The summary the watchdog gives if the sound library blocks the loop from here on.
    void Counted() { watchdog_.SetLine(AbandonedLines(counts_)); }

    // A reader that went away (a pipe into `head`) ends the listening; what was measured is
    // stored all the same.
    void CheckOutput() {
        console_.out << std::flush;
        if (console_.out.fail() && !outputClosed_) {
            outputClosed_ = true;
            End();
        }
    }

    void ShowResult(const DetectedShot& shot, const std::string& kept, std::int64_t now) {
        ++counts_.measured;
        // The window is a wave of its own, analysed from its first frame.
        MeterSettings window;
        window.Skip = 0;
        window.Distance = options_.analysis.distance;
        const ShotMeasurement measured =
            CompleteShot(shot.result, shot.wave, window,
                         SkewSetting{options_.analysis.skew, options_.analysis.skewErr,
                                     options_.analysis.skewSet, options_.analysis.skewOffset},
                         ModelText(options_.analysis.model));
        FileAnalysis analysis;
        analysis.result = measured.threshold;
        analysis.comparison = measured.comparison;
        analysis.precise = measured.precise;
        if (options_.analysis.json) {
            JsonObject json = ResultJsonObject(kept, analysis);
            json.AddInteger("shot", shot.number).AddNumber("at", shot.at);
            console_.out << json.Text() << '\n';
        } else {
            console_.out << ResultLines(analysis, ShotPrefix(shot));
        }
        // Shown before the store is written, which may take a while.
        console_.out << std::flush;
        ShotConditions conditions =
            ConditionsOf(options_.analysis, options_.record.rate, options_.record.bits);
        conditions.waveFile = std::filesystem::path(kept).filename().string();
        if (history_ && !history_->Record(now, shot.result.speed, analysis.precise, conditions))
            failed_ = true;
    }

    void ShowMiss(const DetectedShot& shot) {
        ++counts_.missed;
        const Message message = MissMessage(shot);
        if (options_.analysis.json) {
            JsonObject json;
            json.AddInteger("shot", shot.number)
                .AddNumber("at", shot.at)
                .AddString("error", SourceString(message.id))
                .AddString("kind", KindName(message.kind));
            console_.out << json.Text() << '\n';
        } else {
            console_.out << std::flush;
            PrintMessage(console_, message, ShotPrefix(shot));
        }
    }

    // The shot's wave as a file in the --keep-waves folder; its path, empty when none.
    std::string Keep(const DetectedShot& shot, std::int64_t now) {
        if (options_.listen.keepWaves.empty() || shot.wave.length == 0)
            return {};
        const KeptWave kept = KeepShotWave(options_.listen.keepWaves, now, shot.number, shot.wave);
        if (kept.result == SaveResult::Saved)
            return kept.path;
        console_.out << std::flush;
        console_.err << KindPrefix(MessageKind::Error)
                     << FormatString(IDS_CANT_KEEP_WAVE_WHY, shot.number, kept.path.c_str(),
                                     kept.reason.c_str())
                     << '\n'
                     << std::flush;
        failed_ = true;
        return {};
    }

    const CliOptions& options_;
    const Console& console_;
    ListenSession& session_;
    LoopWatchdog& watchdog_;
    QObject context_;
    std::optional<HistoryRecorder> history_;
    ListenCounts counts_;
    bool failed_ = false;
    bool done_ = false;
    bool outputClosed_ = false;
};

} // namespace

int RunListen(const CliOptions& options, const Console& console) {
    int argc = 1;
    char name[] = "tarvik-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    if (!options.listen.keepWaves.empty()) {
        const std::string problem = WaveFolderProblem(options.listen.keepWaves);
        if (!problem.empty()) {
            console.err << KindPrefix(MessageKind::Error)
                        << FormatString(IDS_CANT_USE_WAVE_FOLDER, options.listen.keepWaves.c_str(),
                                        problem.c_str())
                        << '\n'
                        << std::flush;
            return 1;
        }
    }

    // From before the first call into the sound library (finding the input may wait for a
    // server that does not answer) to the end of the last one.
    LoopWatchdog watchdog(std::chrono::milliseconds(kWatchdogRoundMs), kWatchdogRounds,
                          AbandonedLines({}));
    ListeningCaptureService service;
    service.ChooseInput(options.record.device);
    ListenSession session(service);
    CliListener listener(options, console, session, watchdog);

    InterruptGuard interrupt([&] { QCoreApplication::quit(); });
    // A closed standard output is a failed write, found after the line it cut, not a death.
    std::signal(SIGPIPE, SIG_IGN);
    if (!interrupt.Ok()) {
        console.err << KindPrefix(MessageKind::Error)
                    << TranslateText("ListenVerb", "cannot watch for Ctrl+C") << '\n'
                    << std::flush;
        return 1;
    }

    const MeterSettings meter = SettingsFor(options.analysis);
    ListenSettings listen;
    listen.MinSpeed = options.listen.minSpeed;
    listen.HoldOff = options.listen.holdOff;
    listen.MaxSpeed = options.listen.maxSpeed;
    listen.ExpectedDirectionOnly = options.listen.expectedDirectionOnly;
    const CaptureFormat format = MakeCaptureFormat(static_cast<int>(options.record.bits),
                                                   static_cast<int>(options.record.rate));
    const ListenOutcome started = session.Start(format, meter, listen, listener);
    if (started.message) {
        PrintMessage(console, *started.message);
        return 1;
    }
    console.err << FormatString(IDS_LISTENING, 0u, 0u) << '\n' << std::flush;

    // The loop's heartbeat, by which the session tells a stop of the program from a silent
    // device, and the watchdog sees the loop run. A session whose device thread beats for it
    // needs only the watchdog's, and the watchdog's rounds can be as long for the same twelve
    // seconds: each wake-up of a thread costs about what a fragment of the stream does.
    int beatMs = 200;
    if (session.HasOwnHeartbeat()) {
        beatMs = kWatchdogRoundMs * kWatchdogRounds / 4;
        watchdog.SetRounds(std::chrono::milliseconds(beatMs), 4);
    }
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        watchdog.Beat();
        session.Tick();
    });
    heartbeat.start(beatMs);

    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::quit(); });
    if (options.listen.timeOut != 0)
        timeout.start(static_cast<int>(options.listen.timeOut));
    app.exec();

    // What the device had delivered is measured before the end is told.
    watchdog.Beat();
    session.Stop();
    watchdog.Disarm();
    console.out << std::flush;
    console.err << ListenEndedText(listener.Counts()) << '\n' << std::flush;
    return listener.Failed() ? 1 : 0;
}

} // namespace tarvik::cli
