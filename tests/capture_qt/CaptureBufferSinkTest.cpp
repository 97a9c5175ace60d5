#include "capture_qt/CaptureBufferSink.h"
#include "capture_qt/BlockDevice.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

namespace tarvik {
namespace {

// The buffer as the audio source fills it: through the block device it is attached to.
class CaptureBufferSinkTest : public ::testing::Test {
protected:
    CaptureBufferSink sink;
    BlockDevice device;
    std::array<std::uint8_t, 10> buffer{};
    std::array<char, 16> source{};

    void SetUp() override {
        buffer.fill(0xEE);
        std::iota(source.begin(), source.end(), char{1});
        device.AddSink(sink);
    }
    qint64 Write(int from, int count) { return device.write(source.data() + from, count); }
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
    sink.Attach(buffer.data() + 5, 2);
    EXPECT_NE(sink.Generation(), first);
    EXPECT_EQ(sink.BytesTaken(), 0u);
    Write(8, 2);
    EXPECT_EQ(buffer[5], 9);
    EXPECT_EQ(buffer[6], 10);
    ASSERT_EQ(filled.count(), 2);
    EXPECT_EQ(filled.at(1).at(0).toUInt(), sink.Generation());
}

// A stream sink beside the buffer gets every block, also past the buffer's end and after
// the buffer is detached; once removed it gets nothing more.
class Blocks : public BlockSink {
public:
    std::vector<std::uint8_t> bytes;
    int blocks = 0;
    void TakeBlock(const std::uint8_t* data, std::size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
        ++blocks;
    }
};

TEST_F(CaptureBufferSinkTest, AStreamBesideTheBufferGetsEveryBlock) {
    Blocks stream;
    device.AddSink(stream);
    sink.Attach(buffer.data(), 4);
    Write(0, 3);
    Write(3, 3);
    sink.Detach();
    Write(6, 2);
    device.RemoveSink(stream);
    Write(8, 2);
    EXPECT_EQ(stream.blocks, 3);
    EXPECT_EQ(stream.bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(buffer[3], 4);
    EXPECT_EQ(buffer[4], 0xEE);
}

} // namespace
} // namespace tarvik
