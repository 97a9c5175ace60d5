#include "capture/CaptureController.h"
#include "commands/RunningCapture.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "tests/commands/CommandsFixture.h"
#include "tests/support/FakeCaptureService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The Record command and the end of a capture as the window shows them, over the capture
// controller and the scripted service.
namespace tarvik::test {
namespace {

using Calls = std::vector<std::string>;
using Boxes = std::vector<ShownBox>;

const std::string kRecording = "Recording wave ...";
const std::string kStep2 = "Step 2: now press Analyze ...";
const std::string kStep1 = "Step 1: press Load or Record ...";
const std::string kNoneTitle = "Tarvik\u00ae: Bullets speed meter. v.0.95b. (none)";

// A wave loaded before the capture: what a refused capture must leave alone.
struct PreviousWave {
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    WaveHeader header;
};

Boxes ErrorBox(std::uint32_t id) {
    return Boxes{{id, MessageKind::Error}};
}

class RecordCommandTest : public CommandsTest {
protected:
    RecordCommandTest() {
        ctx.capture = &controller;
        ctx.captureEnd = &notice;
    }

    FakeCaptureService service;
    HeldCaptureEnd notice;
    TestController controller{service};
    MeasurementState& state = ctx.state;

    PreviousWave LoadPreviousWave() {
        state.header.riffTag = MakeFourCC("RIFF");
        state.header.riffSize = 136;
        state.header.waveTag = MakeFourCC("WAVE");
        state.header.fmtTag = MakeFourCC("fmt ");
        state.header.fmtSize = 16;
        state.header.wFormatTag = 1;
        state.header.nChannels = 2;
        state.header.nSamplesPerSec = 22050;
        state.header.nAvgBytesPerSec = 88200;
        state.header.nBlockAlign = 4;
        state.header.wBitsPerSample = 16;
        EXPECT_TRUE(state.AllocateWave(100));
        std::memset(state.SampleData(), 0x5A, 100);
        state.SetDataLength(100);
        state.fileTitle = "shot";
        window.tooltips[IDC_FILE_INFO] = "/data/shot.wav";
        return PreviousWave{state.SampleData(), state.DataLength(), state.header};
    }

    void ExpectPreviousWaveKept(const PreviousWave& before) {
        EXPECT_EQ(state.SampleData(), before.data);
        EXPECT_EQ(state.DataLength(), before.length);
        EXPECT_EQ(state.header, before.header);
        EXPECT_EQ(state.fileTitle, "shot");
    }

    // Starts a capture with the panel as it stands and checks that it runs.
    void StartRunning() {
        const std::size_t boxes = window.boxes.size();
        OnRecord(ctx);
        ASSERT_TRUE(controller.IsRunning());
        ASSERT_TRUE(service.IsStarted());
        ASSERT_EQ(window.boxes.size(), boxes);
    }
};

// The shot view reads only an announced wave: a buffer lent to the device is withdrawn at
// once, the recording announced when it has ended, with its title already cleared.
TEST_F(RecordCommandTest, TheWaveModelIsToldOfTheLentBufferAndOfTheRecordingsEnd) {
    LoadPreviousWave();
    ctx.wave.Replaced();
    std::vector<std::pair<bool, std::string>> told; // readable, title, at each notice
    const Subscription listener = ctx.wave.Notices().Subscribe(
        [&](const WaveNotice&) { told.emplace_back(ctx.wave.Readable(), state.fileTitle); });
    OnRecord(ctx);
    EXPECT_FALSE(ctx.wave.Readable());
    ASSERT_TRUE(service.Complete(2'880'000));
    notice.Deliver(ctx);
    EXPECT_TRUE(ctx.wave.Readable());
    EXPECT_EQ(told, (std::vector<std::pair<bool, std::string>>{{false, "shot"}, {true, ""}}));
}

TEST_F(RecordCommandTest, DefaultCaptureRunsToItsEnd) {
    LoadPreviousWave();
    OnRecord(ctx);

    EXPECT_EQ(service.calls, (Calls{"GetDevCaps", "Open", "Prepare", "AddBuffer", "Start"}));
    EXPECT_EQ(service.openedFormat, (CaptureFormat{1, 2, 48000, 96000, 2, 8, 0}));
    // Running: the format is in the header, the buffer is lent at its full length.
    EXPECT_TRUE(controller.IsRunning());
    EXPECT_EQ(state.header.nChannels, 2);
    EXPECT_EQ(state.header.nSamplesPerSec, 48000u);
    EXPECT_EQ(state.header.nAvgBytesPerSec, 96000u);
    EXPECT_EQ(state.header.nBlockAlign, 2);
    EXPECT_EQ(state.header.wBitsPerSample, 8);
    EXPECT_EQ(state.DataLength(), 2'880'000u);
    ASSERT_NE(service.Queued(), nullptr);
    EXPECT_EQ(service.Queued()->data, state.SampleData());
    EXPECT_EQ(service.Queued()->bufferLength, 2'880'000u);
    EXPECT_EQ(window.log,
              (Calls{"update 1", "wait+", "status " + kRecording, "press 32780 on", "wait-"}));
    EXPECT_TRUE(window.boxes.empty());

    ASSERT_TRUE(service.Complete(2'880'000));
    EXPECT_EQ(notice.posted, 1);
    EXPECT_TRUE(controller.IsRunning()); // nothing happens before the notice is delivered
    const std::size_t mark = window.log.size();
    notice.Deliver(ctx);

    EXPECT_FALSE(controller.IsRunning());
    EXPECT_FALSE(service.IsOpen());
    EXPECT_EQ(service.calls,
              (Calls{"GetDevCaps", "Open", "Prepare", "AddBuffer", "Start", "Unprepare", "Close"}));
    EXPECT_EQ(state.DataLength(), 2'880'000u);
    EXPECT_EQ(state.SampleData()[0], FakeCaptureService::PatternByte(0));
    EXPECT_EQ(state.SampleData()[2'879'999], FakeCaptureService::PatternByte(2'879'999));
    EXPECT_EQ(
        window.LogFrom(mark),
        (Calls{"status " + kStep2, "press 32780 off", "update 1",
               "text 1015 PCM 48000 Hz 8 bit 2 channels (30000 ms)", "command 32771 on",
               "command 32814 on", "command 32781 on", "enable 1033 on", "title " + kNoneTitle}));
    EXPECT_TRUE(state.fileTitle.empty());
    EXPECT_EQ(window.tooltips[IDC_FILE_INFO], "/data/shot.wav");
    // The rest of the header is the previous wave's until a save sets it.
    EXPECT_EQ(state.header.riffSize, 136u);
    EXPECT_EQ(state.header.fmtSize, 16u);
    EXPECT_TRUE(window.boxes.empty());
}

struct CapacityCase {
    const char* bits;
    const char* rate;
    const char* timeout;
    std::uint32_t capacity;
    const char* infoLine;
};

class RecordCapacityTest : public RecordCommandTest,
                           public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(RecordCapacityTest, FullBufferHoldsTheTimeOut) {
    const CapacityCase& c = GetParam();
    // The sizing takes whatever time-out reaches it; the panel's range is the read's business
    // (ARefusedValueStartsNoCapture), so the read here takes every value.
    window.settings = nullptr;
    window.SetPanel(c.bits, c.rate, c.timeout);
    StartRunning();
    EXPECT_EQ(state.DataLength(), c.capacity);
    EXPECT_EQ(service.Queued()->bufferLength, c.capacity);
    service.Complete(c.capacity);
    notice.Deliver(ctx);
    EXPECT_EQ(state.DataLength(), c.capacity);
    EXPECT_EQ(window.texts[IDC_FILE_INFO], c.infoLine);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RecordCapacityTest,
    ::testing::Values(
        CapacityCase{"8", "48000", "30000", 2'880'000, "PCM 48000 Hz 8 bit 2 channels (30000 ms)"},
        CapacityCase{"16", "48000", "30000", 5'760'000,
                     "PCM 48000 Hz 16 bit 2 channels (30000 ms)"},
        CapacityCase{"16", "48000", "60000", 11'520'000,
                     "PCM 48000 Hz 16 bit 2 channels (60000 ms)"},
        // 11025 Hz 8-bit: 22050 bytes a second, 333 ms -> 7342.65 -> 7342 bytes -> 332 ms.
        CapacityCase{"8", "11025", "333", 7342, "PCM 11025 Hz 8 bit 2 channels (332 ms)"},
        // Beyond the panel's range, which the window refuses before this: the sizing itself
        // takes any time-out.
        CapacityCase{"8", "8000", "70000", 1'120'000, "PCM 8000 Hz 8 bit 2 channels (70000 ms)"},
        // A time-out of 0 asks for an empty buffer: it starts and can only end empty.
        CapacityCase{"16", "44100", "0", 0, "PCM 44100 Hz 16 bit 2 channels (0 ms)"}));

// The prompt has told the user of the refused value; nothing is opened, sized or replaced.
TEST_F(RecordCommandTest, ARefusedValueStartsNoCapture) {
    const PreviousWave before = LoadPreviousWave();
    window.refuseValidation = true;
    window.SetPanel("16", "48000", "70000");
    OnRecord(ctx);
    EXPECT_EQ(window.log, Calls{"update 1"});
    EXPECT_TRUE(service.calls.empty());
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_FALSE(window.commandPressed[ID_RECORD]);
    EXPECT_EQ(window.status, kStep1);
    ExpectPreviousWaveKept(before);
}

// A recording under way can always be ended, whatever the panel holds meanwhile.
TEST_F(RecordCommandTest, ARefusedValueStillStopsARunningCapture) {
    StartRunning();
    window.refuseValidation = true;
    OnRecord(ctx);
    EXPECT_EQ(service.calls.back(), "Reset");
    notice.Deliver(ctx);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(window.status, kStep2);
}

// Rows of the failure table after which nothing has changed.
struct UnchangedCase {
    const char* name;
    std::function<void(FakeCaptureService&, RecorderWindow&)> arrange;
    std::uint32_t message;
    Calls calls;
};

class RecordRefusedTest : public RecordCommandTest,
                          public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(RecordRefusedTest, LeavesEverythingAsItWas) {
    const UnchangedCase& c = GetParam();
    const PreviousWave before = LoadPreviousWave();
    c.arrange(service, window);
    OnRecord(ctx);

    EXPECT_EQ(window.boxes, ErrorBox(c.message));
    EXPECT_EQ(window.log, (Calls{"update 1", "box " + std::to_string(c.message)}));
    EXPECT_EQ(service.calls, c.calls);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_FALSE(service.IsOpen());
    EXPECT_EQ(window.status, kStep1);
    ExpectPreviousWaveKept(before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RecordRefusedTest,
    ::testing::Values(
        UnchangedCase{
            "CapsNotAvailable",
            [](FakeCaptureService& s, RecorderWindow&) { s.refuse = CaptureStep::GetDevCaps; },
            IDS_CANT_SET_PARAMS, Calls{"GetDevCaps"}},
        UnchangedCase{"MonoDevice", [](FakeCaptureService& s, RecorderWindow&) { s.channels = 1; },
                      IDS_NEED_STEREO, Calls{"GetDevCaps"}},
        UnchangedCase{"SixChannelDevice",
                      [](FakeCaptureService& s, RecorderWindow&) { s.channels = 6; },
                      IDS_NEED_STEREO, Calls{"GetDevCaps"}},
        UnchangedCase{"OpenRefused",
                      [](FakeCaptureService& s, RecorderWindow&) { s.refuse = CaptureStep::Open; },
                      IDS_CANT_OPEN_RECORD, Calls{"GetDevCaps", "Open"}},
        // 192000 bytes a second for 22369622 ms is 4294967424 bytes, past 32 bits.
        UnchangedCase{"CapacityBeyond32Bits",
                      [](FakeCaptureService&, RecorderWindow& w) {
                          w.settings = nullptr; // past the panel's range: the guard behind the read
                          w.SetPanel("16", "48000", "22369622");
                      },
                      IDS_NO_MEMORY, Calls{"GetDevCaps"}}),
    [](const ::testing::TestParamInfo<UnchangedCase>& info) { return info.param.name; });

TEST_F(RecordCommandTest, LargestCapacityIn32BitsIsAttempted) {
    // 4294967232 bytes still fit: the device is opened and the allocation decides. Past the
    // panel's range: the read here takes every value.
    window.settings = nullptr;
    window.SetPanel("16", "48000", "22369621");
    controller.refuseAllocation = true;
    OnRecord(ctx);
    EXPECT_EQ(service.calls, (Calls{"GetDevCaps", "Open", "Close"}));
    EXPECT_EQ(window.boxes, ErrorBox(IDS_NO_MEMORY));
}

TEST_F(RecordCommandTest, RefusedAllocationLeavesNoWaveAndClosesTheDevice) {
    LoadPreviousWave();
    controller.refuseAllocation = true;
    OnRecord(ctx);

    EXPECT_EQ(window.boxes, ErrorBox(IDS_NO_MEMORY));
    EXPECT_EQ(window.status, "");
    EXPECT_FALSE(state.HasWave());
    EXPECT_EQ(state.DataLength(), 0u);
    // The device accepted the format, so the header already carries it.
    EXPECT_EQ(state.header.nSamplesPerSec, 48000u);
    EXPECT_EQ(state.header.wBitsPerSample, 8);
    EXPECT_EQ(service.calls, (Calls{"GetDevCaps", "Open", "Close"}));
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_FALSE(window.commandPressed[ID_RECORD]);

    // The next press is a new capture, not a reset of a device left open.
    controller.refuseAllocation = false;
    StartRunning();
    EXPECT_EQ(state.DataLength(), 2'880'000u);
}

struct BufferRefusalCase {
    const char* name;
    CaptureStep step;
    Calls calls;
};

class RecordBufferRefusedTest : public RecordCommandTest,
                                public ::testing::WithParamInterface<BufferRefusalCase> {};

TEST_P(RecordBufferRefusedTest, KeepsTheEmptyBufferAndClosesTheDevice) {
    LoadPreviousWave();
    service.refuse = GetParam().step;
    window.SetPanel("16", "8000", "10");
    OnRecord(ctx);

    EXPECT_EQ(window.boxes, ErrorBox(IDS_CANT_WORK_BUFFER));
    EXPECT_EQ(service.calls, GetParam().calls);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_FALSE(service.IsOpen());
    // The new buffer is the wave at its full length, with nothing recorded in it.
    ASSERT_TRUE(state.HasWave());
    EXPECT_EQ(state.DataLength(), 320u);
    EXPECT_EQ(state.header.wBitsPerSample, 16);
    for (std::uint32_t i = 0; i < 320; ++i)
        ASSERT_EQ(state.SampleData()[i], 0) << i;
    EXPECT_EQ(window.status, kStep1);
    EXPECT_FALSE(window.commandPressed[ID_RECORD]);

    service.refuse.reset();
    StartRunning();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RecordBufferRefusedTest,
    ::testing::Values(BufferRefusalCase{"PrepareRefused", CaptureStep::Prepare,
                                        Calls{"GetDevCaps", "Open", "Prepare", "Close"}},
                      BufferRefusalCase{"QueueRefused", CaptureStep::AddBuffer,
                                        Calls{"GetDevCaps", "Open", "Prepare", "AddBuffer",
                                              "Unprepare", "Close"}}),
    [](const ::testing::TestParamInfo<BufferRefusalCase>& info) { return info.param.name; });

TEST_F(RecordCommandTest, RefusedStartEndsEmptyOnTheNextPress) {
    service.refuse = CaptureStep::Start;
    OnRecord(ctx);

    EXPECT_EQ(window.boxes, ErrorBox(IDS_CANT_RECORD));
    EXPECT_EQ(window.log, (Calls{"update 1", "wait+", "status " + kRecording, "press 32780 on",
                                 "box 32796", "wait-"}));
    EXPECT_TRUE(controller.IsRunning());
    EXPECT_NE(service.Queued(), nullptr);
    EXPECT_EQ(window.status, kRecording);
    EXPECT_TRUE(window.commandPressed[ID_RECORD]);

    OnRecord(ctx);
    EXPECT_EQ(service.calls.back(), "Reset");
    notice.Deliver(ctx);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(state.DataLength(), 0u);
    EXPECT_EQ(window.texts[IDC_FILE_INFO], "PCM 48000 Hz 8 bit 2 channels (0 ms)");
    EXPECT_EQ(window.status, kStep2);
    EXPECT_FALSE(window.commandPressed[ID_RECORD]);
}

TEST_F(RecordCommandTest, RefusedUnprepareAtTheEndStillEnds) {
    StartRunning();
    service.refuse = CaptureStep::Unprepare;
    service.Complete(96'000);
    notice.Deliver(ctx);

    EXPECT_EQ(window.boxes, ErrorBox(IDS_CANT_WORK_BUFFER));
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(service.calls.back(), "Close");
    EXPECT_EQ(state.DataLength(), 96'000u);
    EXPECT_EQ(window.texts[IDC_FILE_INFO], "PCM 48000 Hz 8 bit 2 channels (1000 ms)");
    EXPECT_EQ(window.title, kNoneTitle);
}

TEST_F(RecordCommandTest, RecordWhileRunningResetsAndTheNoticeEndsIt) {
    window.SetPanel("16", "44100", "30000");
    StartRunning();
    service.Record(352'800); // about two seconds in
    OnRecord(ctx);

    EXPECT_EQ(service.calls.back(), "Reset");
    // Stopping: the buffer is back, the notice is pending, the button still pressed.
    EXPECT_TRUE(controller.IsRunning());
    EXPECT_TRUE(window.commandPressed[ID_RECORD]);
    EXPECT_EQ(notice.posted, 1);

    // A press while stopping resets again; no second notice comes.
    OnRecord(ctx);
    EXPECT_EQ(service.calls.back(), "Reset");
    EXPECT_EQ(notice.postedEver, 1);

    notice.Deliver(ctx);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(state.DataLength(), 352'800u);
    EXPECT_EQ(window.texts[IDC_FILE_INFO], "PCM 44100 Hz 16 bit 2 channels (2000 ms)");
    EXPECT_TRUE(window.commandEnabled[ID_SAVE_WAVE]);
    EXPECT_TRUE(window.commandEnabled[ID_EXPORT_WAVE]);
    EXPECT_TRUE(window.commandEnabled[ID_ANALYZE]);
    EXPECT_TRUE(window.controlEnabled[IDC_CALIBRATE]);
}

TEST_F(RecordCommandTest, NoticeWhileIdleChangesNothing) {
    const PreviousWave before = LoadPreviousWave();
    OnCaptureDone(ctx);
    EXPECT_TRUE(window.log.empty());
    EXPECT_TRUE(service.calls.empty());
    ExpectPreviousWaveKept(before);
}

TEST_F(RecordCommandTest, StopAndFinishEndsAtOnceAndIgnoresTheLateNotice) {
    StartRunning();
    service.Record(1000);
    FinishRunningCapture(ctx);

    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(service.calls, (Calls{"GetDevCaps", "Open", "Prepare", "AddBuffer", "Start", "Reset",
                                    "Unprepare", "Close"}));
    EXPECT_EQ(state.DataLength(), 1000u);
    EXPECT_EQ(window.texts[IDC_FILE_INFO], "PCM 48000 Hz 8 bit 2 channels (10 ms)");
    EXPECT_EQ(window.status, kStep2);

    const std::size_t mark = window.log.size();
    notice.Deliver(ctx);
    EXPECT_EQ(window.log.size(), mark);
    EXPECT_EQ(service.calls.size(), 8u);
}

TEST_F(RecordCommandTest, LateNoticeDoesNotEndTheNextCapture) {
    StartRunning();
    FinishRunningCapture(ctx);
    ASSERT_EQ(notice.posted, 1);
    StartRunning();

    notice.Deliver(ctx);
    EXPECT_TRUE(controller.IsRunning());
    EXPECT_EQ(state.DataLength(), 2'880'000u);
    EXPECT_EQ(window.status, kRecording);
}

TEST_F(RecordCommandTest, StopAndFinishWhileIdleDoesNothing) {
    FinishRunningCapture(ctx);
    StopRunningCaptureForClose(ctx);
    EXPECT_TRUE(service.calls.empty());
    EXPECT_TRUE(window.log.empty());
}

TEST_F(RecordCommandTest, StopForCloseDoesNoEndProcessing) {
    StartRunning();
    service.Record(500);
    const std::size_t mark = window.log.size();
    StopRunningCaptureForClose(ctx);

    EXPECT_FALSE(controller.IsRunning());
    EXPECT_FALSE(service.IsOpen());
    EXPECT_EQ(service.calls, (Calls{"GetDevCaps", "Open", "Prepare", "AddBuffer", "Start", "Reset",
                                    "Unprepare", "Close"}));
    EXPECT_EQ(window.log.size(), mark);
    EXPECT_EQ(state.DataLength(), 2'880'000u);
    notice.Deliver(ctx);
    EXPECT_EQ(window.log.size(), mark);
    state.ReleaseWave();
}

TEST_F(RecordCommandTest, ListWithoutSelectionReadsAsZero) {
    window.SetPanel("", "", "30000");
    StartRunning();
    EXPECT_EQ(service.openedFormat, (CaptureFormat{1, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(state.DataLength(), 0u);
    service.Complete(0);
    notice.Deliver(ctx);
    EXPECT_EQ(window.texts[IDC_FILE_INFO], "PCM 0 Hz 0 bit 2 channels (0 ms)");
}

// An end notice handled as it comes, which is how a service that calls it on the window's
// thread (from the event loop, or from inside Reset) is used.
class ImmediateNoticeTest : public CommandsTest {
protected:
    ImmediateNoticeTest() {
        ctx.capture = &controller;
        ctx.captureEnd = &notice;
    }

    FakeCaptureService service;
    ImmediateCaptureEnd notice{ctx};
    CaptureController controller{service};

    int Ends() const { return static_cast<int>(window.LogFrom(0, "status " + kStep2).size()); }
};

TEST_F(ImmediateNoticeTest, FullBufferEndsTheCapture) {
    OnRecord(ctx);
    service.Complete(2'880'000);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(ctx.state.DataLength(), 2'880'000u);
}

TEST_F(ImmediateNoticeTest, EachStopEndsExactlyOnce) {
    OnRecord(ctx);
    OnRecord(ctx); // reset: the notice ends it inside the reset
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(Ends(), 1);

    OnRecord(ctx);
    FinishRunningCapture(ctx);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(Ends(), 2);

    OnRecord(ctx);
    StopRunningCaptureForClose(ctx);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(Ends(), 2);
    EXPECT_EQ(service.calls.back(), "Close");
}

} // namespace
} // namespace tarvik::test
