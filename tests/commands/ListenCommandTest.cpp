#include "tests/commands/CommandsFixture.h"

#include "capture/CaptureSizing.h"
#include "commands/ListenDisplay.h"
#include "listen/ListenSession.h"
#include "listen/ListenTexts.h"
#include "log/ShotLog.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "tests/support/FakeCaptureService.h"
#include "tests/support/StreamScript.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvik::test {
namespace {

using testsupport::StreamBuilder;

// The window's Listen command over the scripted device: the posted data event is delivered
// when the test plays the loop.
class ListenCommand : public CommandsTest {
protected:
    ListenCommand() {
        ctx.history.SetStorePath(StorePath());
        ctx.now = [this] { return clock; };
        ctx.capture = &controller;
        ctx.captureEnd = &captureEnd;
        ctx.listening = &session;
        ctx.listenEvents = &display;
        window.panel.bits = 1; // 16
    }

    // The stream in 10 ms blocks, the posted data delivered after each.
    void Play(const StreamBuilder& s) {
        const std::size_t block = s.Rate() / 100 * s.FrameSize();
        for (std::size_t at = 0; at < s.Bytes().size(); at += block) {
            ASSERT_TRUE(
                service.Stream(s.Bytes().data() + at, std::min(block, s.Bytes().size() - at)));
            RunLoop();
        }
    }
    void RunLoop() {
        for (; posts > 0; --posts)
            OnListenData(ctx);
    }

    static StreamBuilder OneShot() {
        StreamBuilder s(16, 48000, 1.0, 800);
        s.Shot(24000, 24144, 20000);
        return s;
    }

    FakeCaptureService service;
    TestController controller{service};
    HeldCaptureEnd captureEnd;
    ListenSession session{service};
    int posts = 0;
    ListenDisplay display{ctx, [this] { ++posts; }};
};

TEST_F(ListenCommand, EachShotIsShownAndStoredAsAnalyzeShowsAndStoresIt) {
    OnListen(ctx);
    ASSERT_TRUE(session.IsRunning());
    EXPECT_TRUE(window.commandPressed[ID_LISTEN]);
    EXPECT_EQ(service.openedFormat, MakeCaptureFormat(16, 48000));
    EXPECT_EQ(window.status, "Listening ... 0 measured, 0 missed");
    Play(OneShot());

    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.texts[IDC_SPEED], "333.33 m/s");
    // The precise figure of the shot's window, from its first frame; Analyze gives the same below.
    EXPECT_EQ(window.texts[IDC_PRECISE].rfind("333.", 0), 0u) << window.texts[IDC_PRECISE];
    EXPECT_EQ(window.texts[IDC_PRECISE_NOTE], "");
    EXPECT_EQ(window.status, "Listening ... 1 measured, 0 missed");
    EXPECT_EQ(window.listEntries, std::vector<std::string>{"03.07.2000 12:03 - 333.33"});
    EXPECT_EQ(ctx.history.Descriptions(), std::vector<std::string>{""});
    EXPECT_EQ(ReadBytes(StorePath()).size(), 8u);
    // The shot's wave is the current wave, as after a recording.
    EXPECT_EQ(ctx.state.header.nSamplesPerSec, 48000u);
    EXPECT_EQ(ctx.state.DataLength(), (48 + 2400 + 480) * 4u);
    EXPECT_TRUE(window.IsCommandEnabled(ID_SAVE_WAVE, false));
    EXPECT_TRUE(window.IsCommandEnabled(ID_ANALYZE, false));
    EXPECT_TRUE(window.IsCommandEnabled(ID_SAVE_RESULTS, false));
    EXPECT_EQ(window.texts[IDC_FILE_INFO], "PCM 48000 Hz 16 bit 2 channels (61 ms)");
    EXPECT_EQ(window.title, "Tarvik\u00ae: Bullets speed meter. v.0.95b. (none)");

    // Analyze on that wave (listening stops first) gives every text and tooltip again, and one
    // more entry and record just like the first.
    const auto texts = window.texts;
    const auto tooltips = window.tooltips;
    ctx.state.settings.Skip = 0;
    window.panel.skip = "0";
    OnAnalyze(ctx);
    EXPECT_FALSE(session.IsRunning());
    EXPECT_FALSE(window.commandPressed[ID_LISTEN]);
    for (int id : {IDC_TIME1, IDC_TIME2, IDC_SPEED, IDC_TERR, IDC_SERR, IDC_METER, IDC_MODEL_NAME,
                   IDC_PRECISE, IDC_PRECISE_NOTE})
        EXPECT_EQ(window.texts[id], texts.at(id)) << id;
    for (int id : {IDC_SPEED, IDC_TERR, IDC_SERR, IDC_REFERENCE_BAR, IDC_MEASURED_BAR, IDC_PRECISE})
        EXPECT_EQ(window.tooltips[id], tooltips.at(id)) << id;
    ASSERT_EQ(window.listEntries.size(), 2u);
    EXPECT_EQ(window.listEntries[1], window.listEntries[0]);
    const std::string store = ReadBytes(StorePath());
    ASSERT_EQ(store.size(), 16u);
    EXPECT_EQ(store.substr(8), store.substr(0, 8));
}

// The shot view learns of each measured shot once its wave is the current wave; a miss
// changes no wave and tells nothing.
TEST_F(ListenCommand, EachMeasuredShotIsToldToTheAnalysisListenerOnItsWave) {
    std::vector<AnalysisResult> told;
    const Subscription listener = ctx.wave.Notices().Subscribe([&](const WaveNotice& notice) {
        if (notice.kind != WaveNotice::Kind::Analysed)
            return;
        const AnalysisResult& r = ctx.wave.LastAnalysis()->shot.threshold;
        told.push_back(r);
        EXPECT_EQ(ctx.state.DataLength(), (48 + 2400 + 480) * 4u);
        EXPECT_EQ(window.texts[IDC_SPEED], "333.33 m/s");
    });
    OnListen(ctx);
    Play(OneShot());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].message);
    EXPECT_EQ(told[0].speedText, "333.33 m/s");
    EXPECT_EQ(told[0].i2 - told[0].i1, 144u);
}

TEST_F(ListenCommand, AMissIsALineInTheStatusLineNeverABox) {
    OnListen(ctx);
    StreamBuilder s(16, 48000, 2.0, 800);
    s.Impulse(1, 24000, 20000);  // the second sensor only
    s.Shot(72000, 72000, 20000); // both in one frame
    Play(s);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.status, "Shot 2 at 1.500 s is a miss: peaks equal (2 missed)");
    EXPECT_NE(std::find(window.log.begin(), window.log.end(),
                        "status Shot 1 at 0.500 s is a miss: one channel (1 missed)"),
              window.log.end());
    EXPECT_TRUE(window.listEntries.empty());
    EXPECT_FALSE(FileExists(StorePath()));
    EXPECT_FALSE(ctx.state.HasWave());
    EXPECT_TRUE(session.IsRunning());
}

TEST_F(ListenCommand, TheCommandsThatNeedTheDeviceOrTheWaveStopItFirst) {
    struct Case {
        const char* what;
        std::function<void(MeterContext&)> command;
    };
    const Case cases[] = {
        {"Record", [](MeterContext& c) { OnRecord(c); }},
        {"Load", [](MeterContext& c) { OnLoadWave(c); }},
        {"Analyze", [](MeterContext& c) { OnAnalyze(c); }},
        {"Calibrate", [](MeterContext& c) { OnCalibrate(c); }},
        {"Listen again", [](MeterContext& c) { OnListen(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnListen(ctx);
        ASSERT_TRUE(session.IsRunning());
        service.calls.clear();
        window.fileAnswers.push_back(std::nullopt); // Load's dialog, cancelled
        c.command(ctx);
        EXPECT_FALSE(session.IsRunning());
        EXPECT_FALSE(window.commandPressed[ID_LISTEN]);
        ASSERT_GE(service.calls.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(service.calls.begin(), service.calls.begin() + 3),
                  (std::vector<std::string>{"Reset", "RemoveStream", "Close"}));
        window.fileAnswers.clear();
        controller.StopForClose();
    }
}

TEST_F(ListenCommand, SavingTheLastShotsWaveKeepsListening) {
    OnListen(ctx);
    Play(OneShot());
    window.fileAnswers.push_back(FileChoice{Path("last.wav"), "last.wav", "last"});
    OnSaveWave(ctx);
    EXPECT_TRUE(session.IsRunning());
    EXPECT_EQ(ReadBytes(Path("last.wav")).size(), 44u + (48 + 2400 + 480) * 4u + 84u);
}

TEST_F(ListenCommand, ClosingStopsItBeforeTheArchiveIsWritten) {
    OnListen(ctx);
    StreamBuilder s = OneShot();
    // The stream ends inside the shot's window: the close measures it before it goes.
    const std::vector<std::uint8_t> cut(s.Bytes().begin(), s.Bytes().begin() + 24300 * 4);
    ASSERT_TRUE(service.Stream(cut.data(), cut.size()));
    ASSERT_TRUE(OnClose(ctx, store));
    EXPECT_FALSE(session.IsRunning());
    EXPECT_EQ(window.listEntries.size(), 1u);
    // The store has the shot and the archive its empty description: a count of one (two
    // bytes) and a text of length 0 (one byte).
    EXPECT_EQ(ReadBytes(StorePath()).size(), 8u);
    EXPECT_EQ(ReadBytes(StorePath() + ".desc"), std::string("\x01\x00\x00", 3));
}

TEST_F(ListenCommand, EscapeWhileListeningStopsItAndKeepsTheWindow) {
    OnListen(ctx);
    Play(OneShot());
    ASSERT_EQ(window.listEntries.size(), 1u);
    EXPECT_FALSE(OnCancel(ctx)) << "the window stays";
    EXPECT_FALSE(session.IsRunning());
    EXPECT_EQ(window.status, "Listening ended: 1 measured, 0 missed");
    EXPECT_TRUE(ctx.state.HasWave()) << "the last shot's wave is still the current one";
    EXPECT_FALSE(FileExists(StorePath() + ".desc")) << "nothing of a close was done";
    EXPECT_TRUE(store.writes.empty());
    // Escape again, with listening over: the way out as before.
    EXPECT_TRUE(OnCancel(ctx));
    EXPECT_TRUE(FileExists(StorePath() + ".desc"));
    EXPECT_TRUE(store.writes.empty());
    EXPECT_FALSE(ctx.state.HasWave());
}

TEST_F(ListenCommand, StartingEndsARecordingAndARefusalIsABox) {
    window.panel.timeOut = "1000";
    OnRecord(ctx);
    ASSERT_TRUE(controller.IsRunning());
    OnListen(ctx);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(window.texts[IDC_FILE_INFO].rfind("PCM 48000 Hz 16 bit 2 channels", 0), 0u);
    EXPECT_TRUE(session.IsRunning());
    OnListen(ctx); // pressed again: stops
    EXPECT_FALSE(session.IsRunning());
    EXPECT_EQ(window.status, "Listening ended: 0 measured, 0 missed");

    service.channels = 1;
    OnListen(ctx);
    EXPECT_FALSE(session.IsRunning());
    EXPECT_EQ(window.boxes.back(), (ShownBox{IDS_NEED_STEREO, MessageKind::Error}));
    EXPECT_FALSE(window.commandPressed[ID_LISTEN]);
}

TEST_F(ListenCommand, KeptWavesGoToTheFolderAndAFailureIsTheStatusLine) {
    ASSERT_TRUE(ctx.history.Open(StorePath(), clock).opened); // with the shot log beside it
    ctx.skewMeasured = true;
    ctx.skewError = 0.25;
    ctx.listenSettings.keepWaves = Path("");
    OnListen(ctx);
    Play(OneShot());
    const std::string kept = Path("shot-20000703-120300-0001.wav");
    EXPECT_EQ(ReadBytes(kept).size(), 44u + (48 + 2400 + 480) * 4u + 84u);
    OnListen(ctx);

    ctx.listenSettings.keepWaves = Path("missing");
    OnListen(ctx);
    Play(OneShot());
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.status, "Can't save the wave of shot 1 as " + Path("missing") +
                                 "/shot-20000703-120300-0001.wav: No such file or directory");
    // The result itself is shown and stored all the same.
    EXPECT_EQ(window.listEntries.size(), 2u);
    // The shot log names the kept wave of each shot, and none where it could not be kept.
    ShotLog log = ShotLog::Open(Path("tarvik.db"), ShotLog::Mode::ReadOnly, clock);
    const auto rows = log.Shots();
    ASSERT_TRUE(rows && rows->size() == 2u) << log.Problem();
    EXPECT_EQ((*rows)[0].waveFile, "shot-20000703-120300-0001.wav");
    EXPECT_EQ((*rows)[0].skewError, 0.25);
    EXPECT_EQ((*rows)[1].waveFile, std::nullopt);
}

// A miss's wave is kept from the listening's window; the current wave stays what it was.
TEST_F(ListenCommand, AMissedShotsWaveIsKeptWithoutReplacingTheCurrentWave) {
    ctx.listenSettings.keepWaves = Path("");
    OnListen(ctx);
    Play(OneShot());
    const std::uint64_t shown = ctx.state.WaveGeneration();
    StreamBuilder s(16, 48000, 1.0, 800);
    s.Impulse(1, 24000, 20000); // the second sensor only
    Play(s);
    EXPECT_EQ(ctx.listenCounts.missed, 1u);
    EXPECT_EQ(ctx.state.WaveGeneration(), shown);
    const std::string measured = ReadBytes(Path("shot-20000703-120300-0001.wav"));
    const std::string missed = ReadBytes(Path("shot-20000703-120300-0002.wav"));
    ASSERT_FALSE(missed.empty());
    EXPECT_EQ(missed.substr(0, 44), measured.substr(0, 44)) << "the same window, the same head";
    EXPECT_EQ(missed.substr(missed.size() - 84), measured.substr(measured.size() - 84));
}

TEST_F(ListenCommand, ADeviceThatGoesEndsItWithABox) {
    OnListen(ctx);
    service.EndStream();
    RunLoop();
    EXPECT_FALSE(session.IsRunning());
    EXPECT_FALSE(window.commandPressed[ID_LISTEN]);
    EXPECT_EQ(window.boxes, (std::vector<ShownBox>{{IDS_LISTEN_DEVICE_LOST, MessageKind::Error}}));
}

// The box names the input and what became of it when the service can tell (moved, removed).
TEST_F(ListenCommand, ADeviceThatGoesIsNamedInTheBox) {
    OnListen(ctx);
    Play(OneShot());
    service.endReason = "the input usb_mic (USB microphone) went away";
    service.EndStream();
    RunLoop();
    EXPECT_FALSE(window.commandPressed[ID_LISTEN]);
    EXPECT_EQ(window.boxes, (std::vector<ShownBox>{{IDS_LISTEN_DEVICE_LOST, MessageKind::Error}}));
    EXPECT_EQ(window.boxTexts, std::vector<std::string>{"The sound device stopped, so listening "
                                                        "has ended: the input usb_mic (USB "
                                                        "microphone) went away"});
    EXPECT_EQ(window.status, "Listening ended: 1 measured, 0 missed");
}

TEST_F(ListenCommand, LostFramesAreALineInTheStatusLine) {
    OnListen(ctx);
    display.OnLoss(StreamLoss{48000, 480, 1.0});
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.status, "480 frames lost at 1.000 s: the sound came faster than it was taken");
    EXPECT_TRUE(session.IsRunning());
}

// A stop of the program, found by the window's heartbeat, is its own line, and is counted:
// the counts after the next shot and at the end still tell it.
TEST_F(ListenCommand, AStallIsALineAndStaysInTheCounts) {
    std::int64_t now = 5000;
    session.SetClock([&] { return now; });
    OnListen(ctx);
    const StreamBuilder shot = OneShot();
    const std::size_t block = shot.Rate() / 100 * shot.FrameSize();
    const auto play = [&](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; at += block) {
            now += 10;
            session.Tick();
            ASSERT_TRUE(service.Stream(shot.Bytes().data() + at, block));
            RunLoop();
        }
    };
    for (int stall = 1; stall <= 2; ++stall) {
        SCOPED_TRACE(stall);
        play(0, 48000); // quiet before the shot
        now += 6000;    // neither the loop nor the device ran
        play(48000, 48000 + block);
        EXPECT_EQ(window.status, std::string("Listening stalled for 6.0 s at ") +
                                     (stall == 1 ? "0.250" : "1.250") +
                                     " s: the shots in that time are lost");
        EXPECT_TRUE(window.boxes.empty());
        play(48000 + block, shot.Bytes().size());
    }
    EXPECT_EQ(ctx.listenCounts.stalls, 2u);
    EXPECT_EQ(window.status, "Listening ... 2 measured, 0 missed, 2 stalls, 12.0 s in all");
    StopListening(ctx);
    EXPECT_EQ(window.status, "Listening ended: 2 measured, 0 missed, 2 stalls, 12.0 s in all");
    // One stall reads as one.
    ctx.listenCounts = {};
    display.OnStall(1.0, 2.5);
    EXPECT_EQ(ListeningText(ctx.listenCounts),
              "Listening ... 0 measured, 0 missed, a stall of 2.5 s");
}

// A sound server that stops answering keeps the stream open and sends nothing: the heartbeat
// ends the listening after a few seconds with a box, the shot before it stored.
TEST_F(ListenCommand, AnInputThatStopsDeliveringEndsItWithABox) {
    std::int64_t now = 5000;
    session.SetClock([&] { return now; });
    OnListen(ctx);
    Play(OneShot());
    for (int beat = 0; beat < 60 && session.IsRunning(); ++beat) {
        now += 100;
        session.Tick();
    }
    EXPECT_FALSE(session.IsRunning());
    EXPECT_FALSE(service.IsOpen());
    EXPECT_FALSE(window.commandPressed[ID_LISTEN]);
    EXPECT_EQ(window.boxes,
              (std::vector<ShownBox>{{IDS_LISTEN_DEVICE_SILENT, MessageKind::Error}}));
    EXPECT_EQ(window.boxTexts,
              std::vector<std::string>{
                  "The sound input delivered nothing for 5.1 s, so listening has ended"});
    EXPECT_EQ(window.status, "Listening ended: 1 measured, 0 missed");
    EXPECT_EQ(ReadBytes(StorePath()).size(), 8u);
}

TEST_F(ListenCommand, ASoundServerThatDoesNotAnswerIsABoxAtOnce) {
    service.answers = false;
    OnListen(ctx);
    EXPECT_FALSE(session.IsRunning());
    EXPECT_FALSE(window.commandPressed[ID_LISTEN]);
    EXPECT_EQ(window.boxes, (std::vector<ShownBox>{{IDS_LISTEN_NO_SERVER, MessageKind::Error}}));
}

TEST(ListenSettings, NumbersOutsideTheirRangesReadAsTheDefaults) {
    struct Case {
        int minSpeed, holdOff;
        std::uint32_t readMinSpeed, readHoldOff;
    };
    const Case cases[] = {
        {5, 0, 5, 0}, {2000, 10000, 2000, 10000}, {4, -1, 20, 250}, {2001, 10001, 20, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minSpeed << " " << c.holdOff);
        MapSettingsStore store;
        store.values["Listening/MinSpeed"] = c.minSpeed;
        store.values["Listening/HoldOff"] = c.holdOff;
        ListenPreferences read;
        ReadListenSettings(store, read);
        EXPECT_EQ(read.minSpeed, c.readMinSpeed);
        EXPECT_EQ(read.holdOff, c.readHoldOff);
    }
    // Written in their own group, never at the top level of the seven.
    MapSettingsStore store;
    WriteListenSettings(store, ListenPreferences{35, 400, "/tmp/shots", "usb_mic"});
    for (const auto& [name, value] : store.writes)
        EXPECT_TRUE(name.starts_with("Listening/")) << name;
    // The input chosen by name comes back as written; none written is the server's default.
    struct Strings : MapSettingsStore {
        std::map<std::string, std::string, std::less<>> strings;
        std::string GetString(std::string_view name, std::string_view defaultValue) override {
            const auto found = strings.find(name);
            return found != strings.end() ? found->second : std::string(defaultValue);
        }
        void WriteString(std::string_view name, std::string_view value) override {
            strings[std::string(name)] = value;
        }
    } strings;
    ListenPreferences read;
    ReadListenSettings(strings, read);
    EXPECT_EQ(read.device, "");
    WriteListenSettings(strings, ListenPreferences{35, 400, "/tmp/shots", "usb_mic"});
    EXPECT_EQ(strings.strings.count("Listening/Device"), 1u);
    ReadListenSettings(strings, read);
    EXPECT_EQ(read.device, "usb_mic");
}

} // namespace
} // namespace tarvik::test
