#pragma once
// The device end of the one capture buffer: a write-only QIODevice that the audio source
// pushes its data into, copying it straight into the buffer from its start until the buffer
// is full. It keeps the count of bytes taken and says once when the buffer is full; it never
// stops the source itself (the service does, on its own thread).
#include <QIODevice>

#include <cstdint>
#include <mutex>

namespace tarvik {

class CaptureBufferSink : public QIODevice {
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

    bool isSequential() const override { return true; }

signals:
    // The buffer of `generation` has been filled to its last byte; emitted once per buffer,
    // from whatever thread wrote that byte.
    void Filled(quint32 generation);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    // Takes what fits and reports the whole write as done: what does not fit lies after the
    // end of the capture, and the source must not see a failing device for it.
    qint64 writeData(const char* data, qint64 size) override;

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
