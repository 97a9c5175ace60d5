/*
 * Drives a capture controller against a scripted service that logs its calls and hands back a
 * buffer on demand. Open takes a format and a capacity and puts a new buffer in the measurement
 * state, Start runs the device, and Finish cuts the data length to what was recorded and closes
 * the device. The end arrives through a notice that the fake posts inside the call that returned
 * the buffer, so the tests decide when Finish follows. The call log matters as much as the
 * outcomes, as it shows that each step taken was undone.
 */
#include "capture/CaptureController.h"
#include "res/StringTable.h"
#include "tests/support/FakeCaptureService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// The controller as a device: its outcomes, its calls to the service and what it does to the
// measurement state. What the window shows of a capture is the Record command's, tested with
// the commands.
namespace tarvik {
namespace {

using Calls = std::vector<std::string>;
using Result = CaptureOutcome::Result;

class CountingNotice : public CaptureNotice {
public:
    int count = 0;
    std::function<void()> onNotice;
    // The hook runs inside the post itself, so a test can call back into the controller while the
    // call that led to the notice is still on the stack.
    void PostCaptureDone() override {
        ++count;
        if (onNotice)
            onNotice();
    }
};

class RefusingController : public CaptureController {
public:
    using CaptureController::CaptureController;
    bool refuseAllocation = false;

protected:
    // A refusal never reaches the base method. The old wave must therefore be gone before this
    // call, or RefusedAllocationLeavesNoWave would still find it.
    bool AllocateSamples(MeasurementState& state, std::size_t capacity) override {
        return !refuseAllocation && CaptureController::AllocateSamples(state, capacity);
    }
};

// Two channels of 8 bits make a block of 2 bytes, and 48000 blocks a second make 96000 bytes a
// second.
const CaptureFormat kDefaultFormat{1, 2, 48000, 96000, 2, 8, 0};

class CaptureControllerTest : public ::testing::Test {
protected:
    FakeCaptureService service;
    CountingNotice notice;
    MeasurementState state;
    // Declared after the service, so it is destroyed first and can still close the device it
    // refers to.
    RefusingController controller{service};

    // Gives the state an earlier wave whose rate, length and fill byte differ from those of any
    // capture here, so a test can tell a kept wave from a replaced one.
    void SetUp() override {
        state.header.nSamplesPerSec = 22050;
        ASSERT_TRUE(state.AllocateWave(100));
        std::memset(state.SampleData(), 0x5A, 100);
        state.SetDataLength(100);
    }

    // The default capacity is 30 seconds of the default format: 96000 * 30 = 2,880,000 bytes.
    CaptureOutcome Open(std::uint64_t capacity = 2'880'000) {
        return controller.Open(kDefaultFormat, capacity, state, notice);
    }
};

TEST_F(CaptureControllerTest, OpenStartFinishRecordsIntoTheState) {
    const CaptureOutcome opened = Open();
    EXPECT_EQ(opened.result, Result::Opened);
    EXPECT_FALSE(opened.message);
    EXPECT_EQ(service.openedFormat, kDefaultFormat);
    EXPECT_EQ(state.header.nSamplesPerSec, 48000u);
    EXPECT_EQ(state.header.nAvgBytesPerSec, 96000u);
    // Until Finish runs, the data length is the capacity and not the amount recorded.
    EXPECT_EQ(state.DataLength(), 2'880'000u);
    // The device fills the state's own memory with no copy in between, so that memory must stay in
    // place while the buffer is queued.
    EXPECT_EQ(service.Queued()->data, state.SampleData());
    EXPECT_TRUE(controller.IsRunning());
    EXPECT_FALSE(controller.HasEnded());

    const CaptureOutcome started = controller.Start();
    EXPECT_EQ(started.result, Result::Started);
    EXPECT_FALSE(started.message);
    // The buffer comes back without a Stop. That only marks the capture as ended; the device stays
    // open until Finish.
    ASSERT_TRUE(service.Complete(1000));
    EXPECT_EQ(notice.count, 1);
    EXPECT_TRUE(controller.HasEnded());

    const CaptureOutcome ended = controller.Finish();
    EXPECT_EQ(ended.result, Result::Ended);
    EXPECT_FALSE(ended.message);
    EXPECT_EQ(state.DataLength(), 1000u);
    // Byte 999 is the last one recorded, so this also catches a length that is one too long.
    EXPECT_EQ(state.SampleData()[999], FakeCaptureService::PatternByte(999));
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_FALSE(controller.HasEnded());
    EXPECT_EQ(service.calls,
              (Calls{"GetDevCaps", "Open", "Prepare", "AddBuffer", "Start", "Unprepare", "Close"}));
}

// One way for Open to fail: how to provoke it, the outcome expected and the exact calls the
// service may see by then.
struct OpenFailure {
    const char* name;
    std::function<void(FakeCaptureService&, RefusingController&)> arrange;
    std::uint64_t capacity;
    Result result;
    std::uint32_t message;
    Calls calls;
    bool waveKept; // the previous wave is still the state's
};

class CaptureOpenFailureTest : public CaptureControllerTest,
                               public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(CaptureOpenFailureTest, ReturnsTheMessageAndClosesTheDevice) {
    const OpenFailure& c = GetParam();
    // Taken before Open, because the pointer is what shows that the wave was neither released nor
    // allocated anew.
    const std::uint8_t* before = state.SampleData();
    c.arrange(service, controller);
    const CaptureOutcome outcome = Open(c.capacity);

    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.message, (Message{c.message, MessageKind::Error}));
    EXPECT_EQ(service.calls, c.calls);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_FALSE(service.IsOpen());
    // Rows that fail after the old wave was given up skip this; the two tests after the table
    // check what the state holds then.
    if (c.waveKept) {
        EXPECT_EQ(state.SampleData(), before);
        EXPECT_EQ(state.DataLength(), 100u);
        EXPECT_EQ(state.header.nSamplesPerSec, 22050u);
    }
    // Nothing is left behind that would make the next Open a stop.
    service.refuse.reset();
    // Undoes whatever the row arranged, so the second Open can fail only through something the
    // first one left in the controller or the service.
    service.channels = 2;
    controller.refuseAllocation = false;
    EXPECT_EQ(Open().result, Result::Opened);
}

// The rows follow the order of Open's steps, and each log ends with the undoing of what had
// succeeded. A refused Prepare is followed by Close alone, while a refused AddBuffer needs
// Unprepare first. The capacity of 4,294,967,296, one more than 32 bits hold, is turned down
// before the device is opened, which is why the old wave survives it.
INSTANTIATE_TEST_SUITE_P(
    Rows, CaptureOpenFailureTest,
    ::testing::Values(
        OpenFailure{
            "CapsNotAvailable",
            [](FakeCaptureService& s, RefusingController&) { s.refuse = CaptureStep::GetDevCaps; },
            2'880'000, Result::Refused, IDS_CANT_SET_PARAMS, Calls{"GetDevCaps"}, true},
        OpenFailure{"MonoDevice",
                    [](FakeCaptureService& s, RefusingController&) { s.channels = 1; }, 2'880'000,
                    Result::Refused, IDS_NEED_STEREO, Calls{"GetDevCaps"}, true},
        OpenFailure{"CapacityBeyond32Bits", [](FakeCaptureService&, RefusingController&) {},
                    std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1, Result::Refused,
                    IDS_NO_MEMORY, Calls{"GetDevCaps"}, true},
        OpenFailure{
            "OpenRefused",
            [](FakeCaptureService& s, RefusingController&) { s.refuse = CaptureStep::Open; },
            2'880'000, Result::Refused, IDS_CANT_OPEN_RECORD, Calls{"GetDevCaps", "Open"}, true},
        OpenFailure{"NoMemory",
                    [](FakeCaptureService&, RefusingController& c) { c.refuseAllocation = true; },
                    2'880'000, Result::NoMemory, IDS_NO_MEMORY,
                    Calls{"GetDevCaps", "Open", "Close"}, false},
        OpenFailure{
            "PrepareRefused",
            [](FakeCaptureService& s, RefusingController&) { s.refuse = CaptureStep::Prepare; },
            320, Result::BufferRefused, IDS_CANT_WORK_BUFFER,
            Calls{"GetDevCaps", "Open", "Prepare", "Close"}, false},
        OpenFailure{
            "QueueRefused",
            [](FakeCaptureService& s, RefusingController&) { s.refuse = CaptureStep::AddBuffer; },
            320, Result::BufferRefused, IDS_CANT_WORK_BUFFER,
            Calls{"GetDevCaps", "Open", "Prepare", "AddBuffer", "Unprepare", "Close"}, false}),
    [](const ::testing::TestParamInfo<OpenFailure>& info) { return info.param.name; });

TEST_F(CaptureControllerTest, RefusedAllocationLeavesNoWave) {
    controller.refuseAllocation = true;
    Open();
    EXPECT_FALSE(state.HasWave());
    EXPECT_EQ(state.DataLength(), 0u);
    // The device accepted the format, so the header already carries it.
    EXPECT_EQ(state.header.nSamplesPerSec, 48000u);
}

TEST_F(CaptureControllerTest, RefusedBufferLeavesTheZeroedBufferAsTheWave) {
    service.refuse = CaptureStep::AddBuffer;
    Open(320);
    ASSERT_TRUE(state.HasWave());
    EXPECT_EQ(state.DataLength(), 320u);
    // The earlier wave was filled with 0x5A, so zeros prove that this is the new buffer, cleared
    // before it was queued.
    for (std::uint32_t i = 0; i < 320; ++i)
        ASSERT_EQ(state.SampleData()[i], 0) << i;
}

TEST_F(CaptureControllerTest, RefusedStartKeepsTheDeviceUntilAStopEndsItEmpty) {
    service.refuse = CaptureStep::Start;
    ASSERT_EQ(Open().result, Result::Opened);
    const CaptureOutcome started = controller.Start();
    EXPECT_EQ(started.result, Result::StartRefused);
    EXPECT_EQ(started.message, (Message{IDS_CANT_RECORD, MessageKind::Error}));
    // A refused Start does not close the device: the buffer is still queued, and only a stop gets
    // it back.
    EXPECT_TRUE(controller.IsRunning());

    // Reset returns the queued buffer with nothing recorded and posts the notice, so the usual
    // path through Finish ends with a length of 0.
    controller.Stop();
    EXPECT_EQ(service.calls.back(), "Reset");
    EXPECT_EQ(notice.count, 1);
    ASSERT_TRUE(controller.HasEnded());
    EXPECT_EQ(controller.Finish().result, Result::Ended);
    EXPECT_EQ(state.DataLength(), 0u);
}

TEST_F(CaptureControllerTest, RefusedUnprepareIsReportedAndTheEndGoesOn) {
    Open();
    controller.Start();
    // Set only now, so that Open and Start go through and the refusal meets Finish.
    service.refuse = CaptureStep::Unprepare;
    service.Complete(96'000);
    const CaptureOutcome ended = controller.Finish();
    // The outcome is still Ended: the message travels beside the result, and the length is set and
    // the device closed all the same.
    EXPECT_EQ(ended.result, Result::Ended);
    EXPECT_EQ(ended.message, (Message{IDS_CANT_WORK_BUFFER, MessageKind::Error}));
    EXPECT_EQ(state.DataLength(), 96'000u);
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(service.calls.back(), "Close");
}

TEST_F(CaptureControllerTest, StopKeepsWhatWasRecorded) {
    Open();
    controller.Start();
    // Less than the capacity of 2,880,000, so the length seen after Finish must come from the
    // buffer's count.
    service.Record(352'800);
    controller.Stop();
    EXPECT_EQ(notice.count, 1);
    EXPECT_TRUE(controller.HasEnded());
    controller.Finish();
    EXPECT_EQ(state.DataLength(), 352'800u);
}

// With nothing open, each step must return before it reaches the service, and the earlier wave
// keeps its 100 bytes.
TEST_F(CaptureControllerTest, IdleStepsChangeNothing) {
    EXPECT_EQ(controller.Start().result, Result::NotRunning);
    EXPECT_EQ(controller.Finish().result, Result::NotRunning);
    controller.Stop();
    controller.StopForClose();
    EXPECT_TRUE(service.calls.empty());
    EXPECT_EQ(state.DataLength(), 100u);
}

TEST_F(CaptureControllerTest, OpenWhileRunningIsRefused) {
    Open();
    // The refusal comes before any call to the service, so the running capture and its queued
    // buffer are left alone.
    const CaptureOutcome again = Open();
    EXPECT_EQ(again.result, Result::Refused);
    EXPECT_EQ(service.calls.size(), 4u); // GetDevCaps, Open, Prepare, AddBuffer only once
    EXPECT_TRUE(controller.IsRunning());
}

TEST_F(CaptureControllerTest, StopForCloseEndsWithoutTheEndAndALateNoticeFindsNothing) {
    Open();
    controller.Start();
    service.Record(500);
    // Reset, Unprepare and Close all happen within this one call. The notice posted by Reset may
    // be delivered later, and HasEnded must then be false so that it is ignored.
    controller.StopForClose();
    EXPECT_EQ(service.calls, (Calls{"GetDevCaps", "Open", "Prepare", "AddBuffer", "Start", "Reset",
                                    "Unprepare", "Close"}));
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_FALSE(controller.HasEnded());
    // dataLength stays the capacity: the caller releases the buffer.
    EXPECT_EQ(state.DataLength(), 2'880'000u);
}

// Stop leads to Reset, Reset posts the notice, and the hook finishes the capture before Stop has
// returned. Stop must therefore not rely on the capture still being open after its Reset.
TEST_F(CaptureControllerTest, NoticeInsideTheStopCanFinishAtOnce) {
    notice.onNotice = [this] {
        // Inside the lambda a failed ASSERT leaves only the lambda, so the checks after Stop still
        // run.
        ASSERT_TRUE(controller.HasEnded());
        controller.Finish();
    };
    Open();
    controller.Start();
    service.Record(4);
    controller.Stop();
    EXPECT_FALSE(controller.IsRunning());
    EXPECT_EQ(state.DataLength(), 4u);
    EXPECT_EQ(service.calls.back(), "Close");
}

TEST_F(CaptureControllerTest, GoingAwayStopsARunningCapture) {
    // Declared outside the block so that it outlives the controller and can be asked what the
    // destructor did.
    FakeCaptureService other;
    {
        CaptureController shortLived(other);
        ASSERT_EQ(shortLived.Open(kDefaultFormat, 1000, state, notice).result, Result::Opened);
        shortLived.Start();
        ASSERT_TRUE(other.IsStarted());
    }
    EXPECT_FALSE(other.IsOpen());
    EXPECT_EQ(other.calls.back(), "Close");
}

} // namespace
} // namespace tarvik
