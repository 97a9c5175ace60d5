#include "listen/ListenSession.h"
#include "capture/CaptureSizing.h"
#include "res/StringTable.h"
#include "tests/support/FakeCaptureService.h"
#include "tests/support/StreamScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

using testsupport::StreamBuilder;
using Calls = std::vector<std::string>;

// Keeps what the session tells, and drains when asked to, as the window's posted event would
// (unless a test holds the user-interface thread back).
class Events : public ListenEvents {
public:
    ListenSession* session = nullptr;
    bool drainWhenPosted = true;
    int posts = 0;
    int deviceLost = 0;
    std::vector<DetectedShot> shots; // waves not kept
    std::vector<StreamLoss> losses;
    std::vector<HeardEvent> events;

    void PostStreamData() override { ++posts; }
    void OnDeviceLost() override { ++deviceLost; }
    void OnShot(const DetectedShot& shot) override {
        shots.push_back(shot);
        shots.back().wave = {};
        FormResultTexts(shots.back().result); // as the window does before it shows them
    }
    void OnLoss(const StreamLoss& loss) override { losses.push_back(loss); }
    void OnEvent(const HeardEvent& event) override { events.push_back(event); }
    void OnStall(double at, double seconds) override { stalls.push_back({at, seconds}); }
    void OnDeviceSilent(double seconds) override { silences.push_back(seconds); }
    std::vector<std::pair<double, double>> stalls; // at, seconds
    std::vector<double> silences;

    // What the event loop does with the posts since the last call.
    void RunLoop() {
        if (drainWhenPosted && posts > 0) {
            posts = 0;
            session->Drain();
        }
    }
};

// Every case twice: with the blocks handed to the user-interface thread, which runs the
// detector (Qt's service), and with the detector run on the device's own thread (the sound
// server's service); what is told, and in which order, is the same.
class ListenSessionTest : public ::testing::TestWithParam<bool> {
protected:
    FakeCaptureService service;
    Events events;
    ListenSession session{service, 100}; // 100 ms may wait in the queue
    MeterSettings meter;                 // Distance 1000, Noise 5, Skip 100
    ListenSettings listen;

    ListenSessionTest() {
        events.session = &session;
        service.ownThread = GetParam();
    }

    // The heartbeat: the caller's timer, or the device's thread's own beat while it is silent;
    // the loop runs after it.
    void Tick() {
        session.Tick();
        events.RunLoop();
    }

    ListenOutcome Start(int bits = 16, int rate = 48000) {
        return session.Start(MakeCaptureFormat(bits, rate), meter, listen, events);
    }

    // The stream in 10 ms blocks, the loop running after each.
    void Play(const StreamBuilder& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
        const std::size_t block = s.Rate() / 100 * s.FrameSize();
        to = std::min(to, s.Bytes().size());
        for (std::size_t at = from; at < to; at += block) {
            ASSERT_TRUE(service.Stream(s.Bytes().data() + at, std::min(block, to - at)));
            events.RunLoop();
        }
    }
};

TEST_P(ListenSessionTest, StartRefusalsSayWhyAndLeaveNoDeviceOpen) {
    struct Case {
        const char* what;
        std::uint16_t channels;
        std::optional<CaptureStep> refuse;
        int bits;
        std::uint32_t message;
        Calls calls;
    };
    const Case cases[] = {
        {"no capabilities", 2, CaptureStep::GetDevCaps, 16, IDS_CANT_SET_PARAMS, {"GetDevCaps"}},
        {"mono input", 1, std::nullopt, 16, IDS_NEED_STEREO, {"GetDevCaps"}},
        {"a depth the detector does not take",
         2,
         std::nullopt,
         24,
         IDS_CANT_LISTEN_FORMAT,
         {"GetDevCaps"}},
        {"open refused", 2, CaptureStep::Open, 16, IDS_CANT_OPEN_RECORD, {"GetDevCaps", "Open"}},
        {"start refused",
         2,
         CaptureStep::Start,
         16,
         IDS_CANT_RECORD,
         {"GetDevCaps", "Open", "AddStream", "Start", "Reset", "RemoveStream", "Close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCaptureService fake;
        fake.channels = c.channels;
        fake.refuse = c.refuse;
        ListenSession s(fake);
        const ListenOutcome outcome =
            s.Start(MakeCaptureFormat(c.bits, 48000), meter, listen, events);
        EXPECT_EQ(outcome.result, ListenOutcome::Result::Refused);
        ASSERT_TRUE(outcome.message);
        EXPECT_EQ(outcome.message->id, c.message);
        EXPECT_EQ(outcome.message->kind, MessageKind::Error);
        EXPECT_EQ(fake.calls, c.calls);
        EXPECT_FALSE(fake.IsOpen());
        EXPECT_FALSE(s.IsRunning());
    }
}

// A sound system that does not answer is refused before any call that could wait for it.
TEST_P(ListenSessionTest, ASoundSystemThatDoesNotAnswerIsRefusedBeforeTheDeviceIsAsked) {
    service.answers = false;
    const ListenOutcome outcome = Start();
    EXPECT_EQ(outcome.result, ListenOutcome::Result::Refused);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->id, IDS_LISTEN_NO_SERVER);
    EXPECT_TRUE(service.calls.empty());
    EXPECT_FALSE(session.IsRunning());
}

TEST_P(ListenSessionTest, ShotsOfTheStreamAreToldAsTheyComeAndStopClosesTheDevice) {
    ASSERT_EQ(Start().result, ListenOutcome::Result::Started);
    EXPECT_EQ(service.calls, (Calls{"GetDevCaps", "Open", "AddStream", "Start"}));
    EXPECT_EQ(service.openedFormat, MakeCaptureFormat(16, 48000));
    EXPECT_TRUE(session.IsRunning());
    StreamBuilder s(16, 48000, 2.0, 800);
    s.Shot(24000, 24144, 20000).Shot(72000, 72100, 20000);
    // The first shot is told within the block after its window, before the second is played.
    Play(s, 0, 30000 * 4);
    ASSERT_EQ(events.shots.size(), 1u);
    EXPECT_EQ(events.shots[0].result.speedText, "333.33 m/s");
    EXPECT_DOUBLE_EQ(events.shots[0].at, 0.5);
    Play(s, 30000 * 4);
    ASSERT_EQ(events.shots.size(), 2u);
    EXPECT_EQ(events.shots[1].result.speedText, "480.00 m/s");
    EXPECT_DOUBLE_EQ(session.ElapsedSeconds(), 2.0);
    // The loudest sample of what was fed since the start: the shots' first impulses.
    const ChannelLevels levels = session.TakeLevels();
    EXPECT_DOUBLE_EQ(levels[0], 20000 / 32768.0);
    EXPECT_DOUBLE_EQ(levels[1], 20000 / 32768.0);
    EXPECT_EQ(session.TakeLevels(), (ChannelLevels{0, 0}));

    service.calls.clear();
    session.Stop();
    EXPECT_EQ(service.calls, (Calls{"Reset", "RemoveStream", "Close"}));
    EXPECT_FALSE(session.IsRunning());
    EXPECT_TRUE(events.losses.empty());
    EXPECT_EQ(events.deviceLost, 0);
}

TEST_P(ListenSessionTest, StopMeasuresAWindowUnderWayWithWhatIsQueued) {
    ASSERT_EQ(Start().result, ListenOutcome::Result::Started);
    StreamBuilder s(16, 48000, 1.0, 800);
    s.Shot(24000, 24144, 20000);
    Play(s, 0, 24000 * 4);
    events.drainWhenPosted = false; // the stop comes before the loop took the last blocks
    Play(s, 24000 * 4, 24300 * 4);
    session.Stop();
    ASSERT_EQ(events.shots.size(), 1u);
    EXPECT_EQ(events.shots[0].kind, ShotKind::Measured);
    EXPECT_EQ(events.shots[0].result.speedText, "333.33 m/s");
}

TEST_P(ListenSessionTest, FramesTheLoopDidNotTakeInTimeAreALossAtTheirPlace) {
    ASSERT_EQ(Start().result, ListenOutcome::Result::Started);
    StreamBuilder s(16, 48000, 3.0, 800);
    s.Shot(29000, 29144, 20000);   // in the frames that are lost: gone with them
    s.Shot(120000, 120144, 20000); // after them: measured where it was played
    Play(s, 0, 12000 * 4);
    // The loop stalls for 400 ms of stream. The queue holds at least 64 KiB (16384 frames,
    // more than the 100 ms asked for): the 10 ms blocks that fit wait, the rest is dropped.
    events.drainWhenPosted = false;
    Play(s, 12000 * 4, 31200 * 4);
    events.drainWhenPosted = true; // the loop is back
    events.RunLoop();
    Play(s, 31200 * 4);
    if (GetParam()) {
        // The detector ran on the device's thread all along: nothing was lost, and the shot of
        // the stalled stretch waited for the loop with its result.
        EXPECT_TRUE(events.losses.empty());
        ASSERT_EQ(events.shots.size(), 2u);
        EXPECT_EQ(events.shots[0].triggerFrame, 29000u);
        EXPECT_EQ(events.shots[0].result.speedText, "333.33 m/s");
        EXPECT_EQ(events.shots[1].triggerFrame, 120000u);
        return;
    }
    ASSERT_EQ(events.losses.size(), 1u);
    const StreamLoss& loss = events.losses[0];
    // What fitted the queue was kept; the frames after it up to the loop's return are lost.
    const std::uint64_t queueFrames = 65536 / 4;
    const std::uint64_t kept = queueFrames / 480 * 480;
    EXPECT_EQ(loss.frame, 12000 + kept);
    EXPECT_EQ(loss.lostFrames, 31200 - 12000 - kept);
    EXPECT_EQ(session.Detector()->LostFrames(), loss.lostFrames);
    ASSERT_EQ(events.shots.size(), 1u);
    EXPECT_EQ(events.shots[0].triggerFrame, 120000u);
    EXPECT_DOUBLE_EQ(events.shots[0].at, 2.5);
    EXPECT_EQ(events.shots[0].result.speedText, "333.33 m/s");
}

TEST_P(ListenSessionTest, ADeviceThatStopsOnItsOwnEndsTheListening) {
    ASSERT_EQ(Start().result, ListenOutcome::Result::Started);
    StreamBuilder s(16, 48000, 1.0, 800);
    s.Shot(24000, 24144, 20000);
    Play(s, 0, 24200 * 4); // both impulses in, the window not yet over
    service.calls.clear();
    service.EndStream();
    events.RunLoop();
    EXPECT_EQ(events.deviceLost, 1);
    EXPECT_FALSE(session.IsRunning());
    EXPECT_EQ(service.calls, (Calls{"Reset", "RemoveStream", "Close"}));
    // The shot under way is measured on what came before the device went.
    ASSERT_EQ(events.shots.size(), 1u);
    EXPECT_EQ(events.shots[0].result.speedText, "333.33 m/s");
    session.Stop(); // nothing more to do
    EXPECT_EQ(events.deviceLost, 1);
}

TEST_P(ListenSessionTest, FramesTheDeviceDroppedAreFoundAgainstTheClock) {
    std::int64_t now = 5000;
    session.SetClock([&] { return now; });
    ASSERT_EQ(Start().result, ListenOutcome::Result::Started);
    StreamBuilder s(16, 48000, 4.0, 800);
    s.Shot(144000, 144144, 20000); // at 3.0 s of what is played
    const std::size_t block = 480 * 4;
    const auto play = [&](std::size_t from, std::size_t to, std::int64_t step) {
        for (std::size_t at = from; at < to; at += block) {
            now += step;
            ASSERT_TRUE(service.Stream(s.Bytes().data() + at, block));
            events.RunLoop();
        }
    };
    // The device is silent for `ms`: a service with a thread of its own beats meanwhile.
    const auto silent = [&](std::int64_t ms) {
        for (std::int64_t beat = 0; GetParam() && beat < ms / 250; ++beat) {
            now += 250;
            Tick();
        }
        now += GetParam() ? ms % 250 : ms;
    };
    // A second of stream in step with the clock, then the device is silent for 0.9 s: within
    // the slack, nothing is said.
    play(0, 48000 * 4, 10);
    silent(900);
    play(48000 * 4, 96000 * 4, 10);
    EXPECT_TRUE(events.losses.empty());
    // Then 2.5 s pass with nothing delivered: 120000 frames, less the 0.9 s still behind, lost
    // before the next block.
    silent(2500);
    play(96000 * 4, s.Bytes().size(), 10);
    ASSERT_EQ(events.losses.size(), 1u);
    EXPECT_EQ(events.losses[0].frame, 96000u);
    EXPECT_EQ(events.losses[0].lostFrames, (900u + 2500u) * 48u);
    // The shot after it keeps the time that truly passed.
    ASSERT_EQ(events.shots.size(), 1u);
    EXPECT_EQ(events.shots[0].triggerFrame, 144000u + (900u + 2500u) * 48u);
    EXPECT_EQ(events.shots[0].result.speedText, "333.33 m/s");
}

// A source whose clock runs slow: after the stream falls more than a second behind the clock,
// nothing is lost and every shot keeps the stream's time.
TEST_P(ListenSessionTest, AStreamThatRunsSlowIsLateNotLost) {
    std::int64_t now = 5000;
    session.SetClock([&] { return now; });
    ASSERT_EQ(Start(16, 8000).result, ListenOutcome::Result::Started);
    // 150 s of 10 ms blocks, each taking 10.1 ms of the clock (1 % slow: 1.5 s behind at the
    // end), with a shot at 20 s and one at 140 s.
    StreamBuilder shot(16, 8000, 1.0, 200);
    shot.Shot(4000, 4024, 20000);
    const std::vector<std::uint8_t> quiet(80 * 4, 0);
    std::int64_t micro = 0;
    for (std::uint64_t second = 0; second < 150; ++second) {
        const bool withShot = second == 20 || second == 140;
        for (std::size_t block = 0; block < 100; ++block) {
            micro += 10100;
            now = 5000 + micro / 1000;
            const std::uint8_t* data = withShot ? shot.Bytes().data() + block * 320 : quiet.data();
            ASSERT_TRUE(service.Stream(data, 320));
            if (block % 20 == 0)
                Tick();
            events.RunLoop();
        }
    }
    EXPECT_TRUE(events.losses.empty());
    EXPECT_TRUE(events.stalls.empty());
    ASSERT_EQ(events.shots.size(), 2u);
    EXPECT_EQ(events.shots[0].triggerFrame, 20u * 8000 + 4000);
    EXPECT_EQ(events.shots[1].triggerFrame, 140u * 8000 + 4000);
    EXPECT_DOUBLE_EQ(events.shots[1].at, 140.5);
}

// The program stopped for 6 s (Ctrl+Z, a suspended machine): its heartbeat stopped too, so the
// gap is a stall, told with its length; no frames are made up for it and a shot after it keeps
// the stream's time. A window under way when it stopped is a miss.
TEST_P(ListenSessionTest, AStallOfTheProgramIsToldAsAStallNotAsLostFrames) {
    std::int64_t now = 5000;
    session.SetClock([&] { return now; });
    ASSERT_EQ(Start().result, ListenOutcome::Result::Started);
    StreamBuilder s(16, 48000, 4.0, 800);
    s.Impulse(0, 95990, 20000);    // its window cut by the stall
    s.Shot(144000, 144144, 20000); // after it
    const std::size_t block = 480 * 4;
    const auto play = [&](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; at += block) {
            now += 10;
            ASSERT_TRUE(service.Stream(s.Bytes().data() + at, block));
            if (at / block % 10 == 0)
                Tick();
            events.RunLoop();
        }
    };
    play(0, 96000 * 4);
    now += 6000; // neither the loop nor the device ran
    play(96000 * 4, s.Bytes().size());
    EXPECT_TRUE(events.losses.empty());
    ASSERT_EQ(events.stalls.size(), 1u);
    EXPECT_NEAR(events.stalls[0].second, 6.0, 0.02);
    EXPECT_NEAR(events.stalls[0].first, 2.0, 0.02);
    ASSERT_EQ(events.shots.size(), 2u);
    EXPECT_EQ(events.shots[0].kind, ShotKind::Overrun);
    EXPECT_EQ(events.shots[1].kind, ShotKind::Measured);
    EXPECT_EQ(events.shots[1].triggerFrame, 144000u);
    EXPECT_EQ(events.shots[1].result.speedText, "333.33 m/s");
}

// The timer that beats may run before the blocks once the program runs again.
TEST_P(ListenSessionTest, AStallIsToldWhenTheHeartbeatComesBackFirst) {
    std::int64_t now = 5000;
    session.SetClock([&] { return now; });
    ASSERT_EQ(Start().result, ListenOutcome::Result::Started);
    StreamBuilder s(16, 48000, 2.0, 800);
    const std::size_t block = 480 * 4;
    for (std::size_t at = 0; at < s.Bytes().size(); at += block) {
        now += at == 48000 * 4 ? 3000 : 10;
        Tick();
        ASSERT_TRUE(service.Stream(s.Bytes().data() + at, block));
        events.RunLoop();
    }
    EXPECT_TRUE(events.losses.empty());
    ASSERT_EQ(events.stalls.size(), 1u);
    EXPECT_NEAR(events.stalls[0].second, 3.0, 0.02);
}

// A server that stops answering keeps its stream open and sends nothing: while the loop beats,
// five seconds without a block end the listening, the shot under way measured on what came,
// the device closed before it is told. A device that never delivers at all ends the same way.
TEST_P(ListenSessionTest, ADeviceThatStopsDeliveringWhileTheLoopRunsEndsTheListening) {
    struct Case {
        const char* what;
        std::size_t played; // frames before the device goes quiet
        std::size_t shots;
    };
    const Case cases[] = {{"after a shot under way", 24200, 1}, {"from the start", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCaptureService fake;
        fake.ownThread = GetParam();
        Events told;
        ListenSession s(fake, 100);
        told.session = &s;
        std::int64_t now = 5000;
        s.SetClock([&] { return now; });
        ASSERT_EQ(s.Start(MakeCaptureFormat(16, 48000), meter, listen, told).result,
                  ListenOutcome::Result::Started);
        StreamBuilder stream(16, 48000, 1.0, 800);
        stream.Shot(24000, 24144, 20000);
        const std::size_t block = 480 * 4;
        for (std::size_t at = 0; at < c.played * 4; at += block) {
            now += 10;
            ASSERT_TRUE(fake.Stream(stream.Bytes().data() + at, block));
            s.Tick();
            told.RunLoop();
        }
        fake.calls.clear();
        // 4.9 s of beats without a block: still listening.
        for (int beat = 0; beat < 49; ++beat) {
            now += 100;
            s.Tick();
            told.RunLoop();
        }
        EXPECT_TRUE(told.silences.empty());
        EXPECT_TRUE(s.IsRunning());
        for (int beat = 0; beat < 2; ++beat) {
            now += 100;
            s.Tick();
            told.RunLoop();
        }
        ASSERT_EQ(told.silences.size(), 1u);
        EXPECT_NEAR(told.silences[0], 5.0, 0.15);
        EXPECT_FALSE(s.IsRunning());
        EXPECT_EQ(fake.calls, (Calls{"Reset", "RemoveStream", "Close"}));
        ASSERT_EQ(told.shots.size(), c.shots);
        if (c.shots != 0) {
            EXPECT_EQ(told.shots[0].result.speedText, "333.33 m/s");
        }
        EXPECT_TRUE(told.losses.empty());
        EXPECT_TRUE(told.stalls.empty());
        s.Tick(); // nothing more
        told.RunLoop();
        s.Stop();
        EXPECT_EQ(told.silences.size(), 1u);
        EXPECT_EQ(told.deviceLost, 0);
    }
}

// What the device's thread queued counts as delivered though the loop has not drained it yet,
// and a stop of the program is no silence of the device: after either, the listening goes on.
TEST_P(ListenSessionTest, QueuedBlocksAndAStallAreNoSilenceOfTheDevice) {
    std::int64_t now = 5000;
    session.SetClock([&] { return now; });
    ASSERT_EQ(Start().result, ListenOutcome::Result::Started);
    events.drainWhenPosted = false;
    const std::vector<std::uint8_t> quiet(480 * 4, 0);
    for (int beat = 0; beat < 100; ++beat) { // 10 s, a block every 100 ms, none drained
        now += 100;
        ASSERT_TRUE(service.Stream(quiet.data(), quiet.size()));
        Tick();
    }
    events.drainWhenPosted = true;
    events.RunLoop();
    // The program stopped for 20 s, device and all; then it beats again before any block.
    now += 20000;
    for (int beat = 0; beat < 40; ++beat) {
        now += 100;
        Tick();
    }
    ASSERT_TRUE(service.Stream(quiet.data(), quiet.size()));
    events.RunLoop();
    EXPECT_TRUE(events.silences.empty());
    EXPECT_TRUE(session.IsRunning());
    EXPECT_EQ(events.stalls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Threads, ListenSessionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OnTheDevicesThread" : "OnTheLoopsThread";
                         });

} // namespace
} // namespace tarvik
