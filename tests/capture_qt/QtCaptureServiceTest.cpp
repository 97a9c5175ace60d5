#include "capture_qt/QtCaptureService.h"
#include "capture/CaptureController.h"
#include "capture/CaptureSizing.h"
#include "core/ByteOrder.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEvent>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

TEST(QtFormatTest, StereoEightAndSixteenBitOnly) {
    const std::optional<QAudioFormat> eight = QtFormatFor(MakeCaptureFormat(8, 22050));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->sampleFormat(), QAudioFormat::UInt8);
    EXPECT_EQ(eight->channelCount(), 2);
    EXPECT_EQ(eight->sampleRate(), 22050);
    const std::optional<QAudioFormat> sixteen = QtFormatFor(MakeCaptureFormat(16, 48000));
    ASSERT_TRUE(sixteen);
    EXPECT_EQ(sixteen->sampleFormat(), QAudioFormat::Int16);

    EXPECT_FALSE(QtFormatFor(MakeCaptureFormat(12, 48000)));
    EXPECT_FALSE(QtFormatFor(MakeCaptureFormat(0, 48000)));
    EXPECT_FALSE(QtFormatFor(MakeCaptureFormat(16, 0)));
    CaptureFormat mono = MakeCaptureFormat(16, 48000);
    mono.nChannels = 1;
    EXPECT_FALSE(QtFormatFor(mono));
    CaptureFormat badBlock = MakeCaptureFormat(16, 48000);
    badBlock.nBlockAlign = 2;
    EXPECT_FALSE(QtFormatFor(badBlock));
}

TEST(QtCaptureServiceTest, RefusesBufferCallsWithoutADevice) {
    QtCaptureService service;
    std::uint8_t byte = 0;
    CaptureBuffer buffer{&byte, 1};
    EXPECT_EQ(service.Prepare(buffer), kCaptureInvalidHandle);
    EXPECT_EQ(service.AddBuffer(buffer), kCaptureInvalidHandle);
    EXPECT_EQ(service.Start(), kCaptureInvalidHandle);
    EXPECT_EQ(service.Unprepare(buffer), kCaptureInvalidHandle);
    service.Reset();
    service.Close();
}

// The window's way of taking the end notice: an event posted to itself, handled by the
// event loop on this thread, where the capture is finished.
class PostingNotice : public QObject, public CaptureNotice {
public:
    CaptureController* controller = nullptr;
    int delivered = 0;
    std::optional<CaptureOutcome> ended;

    void PostCaptureDone() override { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++delivered;
        if (controller && controller->HasEnded())
            ended = controller->Finish();
        return true;
    }
};

// The end notice counted as it comes, from whatever call of the service it comes.
class CountingNotice : public CaptureNotice {
public:
    int count = 0;
    void PostCaptureDone() override { ++count; }
};

constexpr int kRate = 48000;
constexpr std::uint32_t kLeadInFrames = 24000; // half a second
constexpr std::uint32_t kDelayFrames = 132;    // right after left
constexpr std::uint32_t kPulseFrames = 8;
constexpr std::uint32_t kShotFrames = kLeadInFrames + 2 * 24000;
constexpr int kWaitMs = 10000;

// A stereo 16-bit shot: silence, a short pulse on the left after `leadIn` frames, the same on
// the right 132 frames later, silence up to `frames`.
std::string ShotWave(std::uint32_t leadIn = kLeadInFrames, std::uint32_t frames = kShotFrames) {
    std::string data;
    for (std::uint32_t f = 0; f < frames; ++f) {
        const bool left = f >= leadIn && f < leadIn + kPulseFrames;
        const bool right = f >= leadIn + kDelayFrames && f < leadIn + kDelayFrames + kPulseFrames;
        AppendU16LE(data, left ? 20000 : 0);
        AppendU16LE(data, right ? 20000 : 0);
    }
    std::string wav;
    AppendTag(wav, "RIFF");
    AppendU32LE(wav, static_cast<std::uint32_t>(36 + data.size()));
    AppendTag(wav, "WAVE");
    AppendTag(wav, "fmt ");
    AppendU32LE(wav, 16);
    AppendU16LE(wav, 1);
    AppendU16LE(wav, 2);
    AppendU32LE(wav, kRate);
    AppendU32LE(wav, kRate * 4);
    AppendU16LE(wav, 4);
    AppendU16LE(wav, 16);
    AppendTag(wav, "data");
    AppendU32LE(wav, static_cast<std::uint32_t>(data.size()));
    return wav + data;
}

// The first frame whose sample on `channel` is louder than half the pulse; -1 when none.
long FirstLoudFrame(const MeasurementState& state, int channel) {
    const std::uint32_t frames = state.DataLength() / 4;
    for (std::uint32_t f = 0; f < frames; ++f) {
        const int v = ReadS16LE(state.SampleData() + f * 4 + 2 * channel);
        if (v > 10000 || v < -10000)
            return static_cast<long>(f);
    }
    return -1;
}

// A stream sink beside the buffer: counts what the device delivers and notes the frame, from
// the start of the capture, in which the left pulse arrives. Called on the device's thread.
class PulseWatch : public BlockSink {
public:
    std::atomic<std::int64_t> pulseFrame{-1};
    std::atomic<std::uint64_t> bytes{0};

    void TakeBlock(const std::uint8_t* data, std::size_t size) override {
        for (std::size_t i = 0; i < size; ++i) {
            // Blocks need not end on a frame: the low byte of a sample is carried over.
            const std::uint64_t at = bytes + i;
            if (at % 4 == 0)
                low_ = data[i];
            else if (at % 4 == 1 && pulseFrame < 0) {
                const auto v = static_cast<std::int16_t>(low_ | data[i] << 8);
                if (v > 10000 || v < -10000)
                    pulseFrame = static_cast<std::int64_t>(at / 4);
            }
        }
        bytes += size;
    }

private:
    std::uint8_t low_ = 0;
};

// Records through the real adapter from the private PulseAudio server, whose default input
// hears what is played into its default output.
class PulseCaptureTest : public ::testing::Test {
protected:
    PulseWatch watch; // first: it outlives the device that may feed it
    MeasurementState state;
    PostingNotice notice;
    std::unique_ptr<QtCaptureService> service;
    std::unique_ptr<CaptureController> controller;
    QString paplay;
    std::string folder;
    std::string shotPath;

    void SetUp() override {
        if (qEnvironmentVariable("TARVIK_NO_PULSE") == "1")
            GTEST_SKIP() << "no PulseAudio server could be started";
        // Only the private server: these tests play sound into the default output.
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            GTEST_SKIP() << "run through scripts/with-pulseaudio.sh";
        if (QMediaDevices::defaultAudioInput().isNull())
            GTEST_SKIP() << "no default audio input is listed";
        paplay = QStandardPaths::findExecutable("paplay");
        if (paplay.isEmpty())
            GTEST_SKIP() << "paplay is not installed";

        char pattern[] = "/tmp/tarvik-capture.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        shotPath = folder + "/shot.wav";
        std::ofstream(shotPath, std::ios::binary) << ShotWave();

        service = std::make_unique<QtCaptureService>();
        controller = std::make_unique<CaptureController>(*service);
        notice.controller = controller.get();
    }

    // Writes `wave` as the file the player plays; its path.
    std::string WriteWave(const std::string& name, const std::string& wave) {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << wave;
        extraFiles.push_back(path);
        return path;
    }
    std::vector<std::string> extraFiles;

    void TearDown() override {
        for (const std::string& path : extraFiles)
            std::remove(path.c_str());
        notice.controller = nullptr;
        controller.reset();
        service.reset();
        if (!shotPath.empty())
            std::remove(shotPath.c_str());
        if (!folder.empty())
            std::remove(folder.c_str());
    }

    // Plays the shot into the default output and waits, with the event loop running, until
    // the player has ended.
    void PlayShot() {
        QProcess play;
        play.start(paplay, {QString::fromStdString(shotPath)});
        ASSERT_TRUE(play.waitForStarted(kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return play.state() == QProcess::NotRunning; }, kWaitMs));
        ASSERT_EQ(play.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(play.exitCode(), 0) << play.readAllStandardError().toStdString();
    }

    // Opens and starts a capture of `bits` at `rate` for `timeoutMs`, with the end notice
    // posted as the window takes it.
    void Record(int bits, int rate, std::uint32_t timeoutMs) {
        const CaptureFormat format = MakeCaptureFormat(bits, rate);
        const CaptureOutcome opened = controller->Open(
            format, CaptureCapacity(format.nAvgBytesPerSec, timeoutMs), state, notice);
        ASSERT_EQ(opened.result, CaptureOutcome::Result::Opened) << opened.message->id;
        const CaptureOutcome started = controller->Start();
        ASSERT_EQ(started.result, CaptureOutcome::Result::Started) << started.message->id;
    }

    void ExpectEndedCleanly() {
        ASSERT_TRUE(notice.ended);
        EXPECT_EQ(notice.ended->result, CaptureOutcome::Result::Ended);
        EXPECT_FALSE(notice.ended->message);
    }

    bool WaitForEnd() {
        return QTest::qWaitFor([&] { return !controller->IsRunning(); }, kWaitMs);
    }

    void ExpectShotDistance() {
        const long left = FirstLoudFrame(state, 0);
        const long right = FirstLoudFrame(state, 1);
        ASSERT_GE(left, 0) << "the left pulse was not recorded";
        ASSERT_GE(right, 0) << "the right pulse was not recorded";
        EXPECT_EQ(right - left, static_cast<long>(kDelayFrames));
    }
};

TEST_F(PulseCaptureTest, FullBufferEndsByItselfWithTheShotIntact) {
    Record(16, 48000, 3000);
    ASSERT_TRUE(controller->IsRunning());
    PlayShot();
    ASSERT_TRUE(WaitForEnd());

    ExpectEndedCleanly();
    EXPECT_EQ(notice.delivered, 1);
    EXPECT_EQ(state.DataLength(), 576'000u);
    EXPECT_EQ(InfoLine(state.header, state.DataLength()),
              "PCM 48000 Hz 16 bit 2 channels (3000 ms)");
    ExpectShotDistance();
}

TEST_F(PulseCaptureTest, RecordAgainStopsWithWhatWasRecorded) {
    Record(16, 48000, 60000);
    PlayShot();
    // The pulses were played a second before the player ended; another half second of
    // recorded data lets them through the monitor's latency for sure.
    const std::uint32_t atEnd = service->BytesRecorded();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return service->BytesRecorded() >= atEnd + 96'000; }, kWaitMs));
    controller->Stop();
    ASSERT_TRUE(WaitForEnd());

    ExpectEndedCleanly();
    EXPECT_EQ(notice.delivered, 1);
    EXPECT_GT(state.DataLength(), kShotFrames * 4u);
    EXPECT_LT(state.DataLength(), 11'520'000u);
    EXPECT_EQ(state.DataLength() % 4, 0u);
    EXPECT_EQ(InfoLine(state.header, state.DataLength()),
              "PCM 48000 Hz 16 bit 2 channels (" +
                  std::to_string(DurationMs(state.DataLength(), 192000)) + " ms)");
    ExpectShotDistance();
}

TEST_F(PulseCaptureTest, EightBitCaptureOfZeroLengthEndsAtOnce) {
    Record(8, 48000, 0);
    ASSERT_TRUE(WaitForEnd());
    ExpectEndedCleanly();
    EXPECT_EQ(notice.delivered, 1);
    EXPECT_EQ(state.DataLength(), 0u);
    EXPECT_EQ(InfoLine(state.header, state.DataLength()), "PCM 48000 Hz 8 bit 2 channels (0 ms)");
}

TEST_F(PulseCaptureTest, AStopGivesTheBufferBackAndNoticesInsideTheReset) {
    // Taken as it comes, the adapter's notice for a stop arrives from inside Reset, with the
    // buffer already back: a window that handles it at once ends the capture there.
    CountingNotice direct;
    const CaptureFormat format = MakeCaptureFormat(8, 44100);
    ASSERT_EQ(
        controller->Open(format, CaptureCapacity(format.nAvgBytesPerSec, 60000), state, direct)
            .result,
        CaptureOutcome::Result::Opened);
    ASSERT_EQ(controller->Start().result, CaptureOutcome::Result::Started);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->BytesRecorded() >= 8820; }, kWaitMs));
    controller->Stop();
    EXPECT_EQ(direct.count, 1);
    ASSERT_TRUE(controller->HasEnded());
    EXPECT_EQ(controller->Finish().result, CaptureOutcome::Result::Ended);
    EXPECT_FALSE(controller->IsRunning());
    EXPECT_GE(state.DataLength(), 8820u);
    EXPECT_EQ(state.DataLength() % 2, 0u);
    EXPECT_EQ(notice.delivered, 0);
}

TEST_F(PulseCaptureTest, StoppingARecordingStaysExact) {
    // A stream plays from before the recording starts, so that every frame of it is real;
    // the shot comes 2.4 s into it. The recording may last 10 s; the user stops it 0.6 s after
    // the shot has reached the program, at 3.0 s into the stream.
    constexpr std::uint32_t kShotAt = 2 * kRate + 2 * kRate / 10; // 2.4 s
    constexpr std::uint32_t kStopAfterShot = 6 * kRate / 10;      // 0.6 s
    constexpr std::uint32_t kTolerance = kRate / 10;              // 100 ms
    const std::string stream = WriteWave("stream.wav", ShotWave(kShotAt, 5 * kRate));
    QProcess play;
    play.start(paplay, {QString::fromStdString(stream)});
    ASSERT_TRUE(play.waitForStarted(kWaitMs));

    const CaptureFormat format = MakeCaptureFormat(16, kRate);
    ASSERT_EQ(
        controller->Open(format, CaptureCapacity(format.nAvgBytesPerSec, 10000), state, notice)
            .result,
        CaptureOutcome::Result::Opened);
    ASSERT_EQ(service->AddStream(watch), kCaptureOk);
    ASSERT_EQ(controller->Start().result, CaptureOutcome::Result::Started);

    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.pulseFrame >= 0; }, kWaitMs))
        << "the shot never arrived";
    // The press of the Record button, on the event loop like the user's.
    QTimer::singleShot(kStopAfterShot * 1000 / kRate, [&] { controller->Stop(); });
    ASSERT_TRUE(WaitForEnd());
    play.kill();
    play.waitForFinished(kWaitMs);

    ExpectEndedCleanly();
    ExpectShotDistance();
    const long shot = FirstLoudFrame(state, 0);
    EXPECT_EQ(shot, watch.pulseFrame) << "the stream and the buffer disagree on the shot";
    // Every frame delivered went to both the buffer and the stream, up to the stop.
    EXPECT_EQ(watch.bytes, state.DataLength());
    EXPECT_EQ(state.DataLength() % 4, 0u);
    const long end = static_cast<long>(state.DataLength() / 4);
    const long expectedEnd = shot + static_cast<long>(kStopAfterShot);
    EXPECT_LE(std::labs(end - expectedEnd), static_cast<long>(kTolerance))
        << "the recording ends " << (end - expectedEnd) * 1000 / kRate << " ms from the stop ("
        << end << " frames, the shot at " << shot << ")";
}

} // namespace
} // namespace tarvik

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
