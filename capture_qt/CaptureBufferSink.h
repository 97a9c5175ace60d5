#pragma once
// The one capture buffer as a block sink: it copies the blocks it is given straight into the
// buffer from its start until the buffer is full and drops the rest. It keeps the count of
// bytes taken and says once when the buffer is full; it never stops the source itself (the
// service does, on its own thread).
#include "capture/CaptureService.h"

#include <QObject>

#include <cstdint>
#include <mutex>

namespace tarvik {

class CaptureBufferSink : public QObject, public BlockSink {
    Q_OBJECT
public:
    explicit CaptureBufferSink(QObject* parent = nullptr);

    // Takes bytes into `data` (of `length` bytes) from its start; a new generation.
    void Attach(std::uint8_t* data, std::uint32_t length);
    // Takes no more bytes; the count taken. After it returns nothing writes into the buffer.
    std::uint32_t Detach();
    std::uint32_t BytesTaken() const;
    // The generation of the buffer attached last.
    std::uint32_t Generation() const;

    // Takes what fits of the block; what does not lies after the end of the capture.
    void TakeBlock(const std::uint8_t* data, std::size_t size) override;

signals:
    // The buffer of `generation` has been filled to its last byte; emitted once per buffer,
    // from whatever thread wrote that byte.
    void Filled(quint32 generation);

private:
    mutable std::mutex mutex_;
    std::uint8_t* data_ = nullptr;
    std::uint32_t length_ = 0;
    std::uint32_t taken_ = 0;
    std::uint32_t generation_ = 0;
    bool attached_ = false;
    bool filledSaid_ = false;
};

} // namespace tarvik
