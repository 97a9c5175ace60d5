/*
 * Checks that a sink written to as a device copies its input into a buffer lent by Attach and
 * raises Filled once that buffer is full. The fixture writes slices of a counting source, so each
 * stored byte shows where it came from. Attach must come before the writes that are to be kept,
 * and Detach ends the copying while the count stays readable.
 */
#include "capture/CaptureBufferSink.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace tarvik {
namespace {

class CaptureBufferSinkTest : public ::testing::Test {
protected:
    CaptureBufferSink sink;
    std::array<std::uint8_t, 10> buffer{};
    std::array<char, 16> source{};

    void SetUp() override {
        buffer.fill(0xEE);
        // The source holds 1 to 16, so a byte still at 0xEE was never written.
        std::iota(source.begin(), source.end(), char{1});
    }
    qint64 Write(int from, int count) { return sink.write(source.data() + from, count); }
};

TEST_F(CaptureBufferSinkTest, ChunksLandInOrderUntilTheEnd) {
    QSignalSpy filled(&sink, &CaptureBufferSink::Filled);
    sink.Attach(buffer.data(), 10);
    EXPECT_EQ(Write(0, 4), 4);
    EXPECT_EQ(Write(4, 3), 3);
    EXPECT_EQ(filled.count(), 0);
    // The write that crosses the end is taken whole; only what fits is kept.
    EXPECT_EQ(Write(7, 6), 6);
    EXPECT_EQ(sink.BytesTaken(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(buffer[i], i + 1) << i;
    EXPECT_EQ(filled.count(), 1);
    EXPECT_EQ(filled.at(0).at(0).toUInt(), sink.Generation());

    // A full buffer still reports all 3 bytes as taken, but raises no second signal.
    EXPECT_EQ(Write(13, 3), 3);
    EXPECT_EQ(filled.count(), 1);
    EXPECT_EQ(sink.Detach(), 10u);
}

TEST_F(CaptureBufferSinkTest, NothingIsWrittenAfterDetach) {
    sink.Attach(buffer.data(), 10);
    Write(0, 2);
    EXPECT_EQ(sink.Detach(), 2u);
    EXPECT_EQ(Write(2, 4), 4);
    EXPECT_EQ(buffer[2], 0xEE);
    EXPECT_EQ(sink.BytesTaken(), 2u);
}

TEST_F(CaptureBufferSinkTest, AttachStartsAFreshBuffer) {
    QSignalSpy filled(&sink, &CaptureBufferSink::Filled);
    sink.Attach(buffer.data(), 3);
    Write(0, 3);
    const std::uint32_t first = sink.Generation();
    // Attaching again needs no Detach in between; the new generation tells the two Filled signals
    // apart.
    sink.Attach(buffer.data() + 5, 2);
    EXPECT_NE(sink.Generation(), first);
    EXPECT_EQ(sink.BytesTaken(), 0u);
    Write(8, 2);
    EXPECT_EQ(buffer[5], 9);
    EXPECT_EQ(buffer[6], 10);
    ASSERT_EQ(filled.count(), 2);
    EXPECT_EQ(filled.at(1).at(0).toUInt(), sink.Generation());
}

} // namespace
} // namespace tarvik
