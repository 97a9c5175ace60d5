/*
 * Tests the scripted capture service itself, since the controller tests are only as strict as it
 * is. A buffer goes through Open, Prepare, AddBuffer and Start before it can be filled, and a call
 * out of turn gets an error code of its own.
 */
#include "tests/support/FakeCaptureService.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

struct CountingNotice : CaptureNotice {
    int count = 0;
    void PostCaptureDone() override { ++count; }
};

// The fake holds the controller to the platform's order of calls; these are the checks that
// a controller bug would trip.
class FakeCaptureServiceTest : public ::testing::Test {
protected:
    FakeCaptureService service;
    CountingNotice notice;
    std::uint8_t bytes[8] = {};
    CaptureBuffer buffer{bytes, sizeof bytes};
};

TEST_F(FakeCaptureServiceTest, RefusesCallsOutOfOrder) {
    EXPECT_EQ(service.Prepare(buffer), kCaptureInvalidHandle);
    ASSERT_EQ(service.Open(CaptureFormat{}, notice), kCaptureOk);
    // The second Open is refused but leaves the first in force, so the steps below go on with the
    // same device.
    EXPECT_EQ(service.Open(CaptureFormat{}, notice), kCaptureAllocated);
    EXPECT_EQ(service.AddBuffer(buffer), kCaptureUnprepared);
    ASSERT_EQ(service.Prepare(buffer), kCaptureOk);
    ASSERT_EQ(service.AddBuffer(buffer), kCaptureOk);
    EXPECT_EQ(service.AddBuffer(buffer), kCaptureInvalidParam);
    // A queued buffer belongs to the device and cannot be unprepared until it is handed back.
    EXPECT_EQ(service.Unprepare(buffer), kCaptureStillRecording);
    EXPECT_FALSE(service.Complete(4)); // not started
}

TEST_F(FakeCaptureServiceTest, GivesTheBufferBackOnceWithItsNotice) {
    service.Open(CaptureFormat{}, notice);
    service.Prepare(buffer);
    service.AddBuffer(buffer);
    service.Start();
    EXPECT_TRUE(service.Record(3));
    // Three bytes are already in, so only five of the hundred fit in the 8-byte buffer.
    EXPECT_TRUE(service.Complete(100)); // stops at the buffer's end
    EXPECT_EQ(buffer.bytesRecorded, 8u);
    EXPECT_EQ(buffer.flags & (kBufferDone | kBufferInQueue), kBufferDone);
    EXPECT_EQ(bytes[7], FakeCaptureService::PatternByte(7));
    // The buffer has left the queue by now, so Reset has nothing to return and the count stays at
    // 1.
    service.Reset();
    EXPECT_EQ(notice.count, 1);
    EXPECT_EQ(service.Unprepare(buffer), kCaptureOk);
    EXPECT_EQ(buffer.flags & kBufferPrepared, 0u);
}

TEST_F(FakeCaptureServiceTest, ScriptedRefusalAndChannels) {
    service.channels = 1;
    DeviceCaps caps;
    EXPECT_EQ(service.GetDevCaps(caps), kCaptureOk);
    EXPECT_EQ(caps.channels, 1);
    service.refuse = CaptureStep::GetDevCaps;
    // The scripted code is passed through unchanged for the step named in refuse.
    service.refusal = 7;
    EXPECT_EQ(service.GetDevCaps(caps), 7);
}

} // namespace
} // namespace tarvik
