/*
 * Copies pushed bytes into a buffer lent between Attach and Detach, and drops those that come
 * outside that span or past its end. One mutex guards the pointer, counts and flags, so control
 * calls and writes may come from different threads.
 */
#include "capture/CaptureBufferSink.h"

#include <algorithm>
#include <cstring>

namespace tarvik {

CaptureBufferSink::CaptureBufferSink(QObject* parent) : QIODevice(parent) {
    // Always open: whether bytes are kept is decided by Attach/Detach, so a late write from
    // the source after a stop is dropped quietly instead of warning about a closed device.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void CaptureBufferSink::Attach(std::uint8_t* data, std::uint32_t length) {
    std::lock_guard lock(mutex_);
    data_ = data;
    length_ = length;
    taken_ = 0;
    // Lets a receiver tell a late Filled for an earlier buffer from one for this buffer.
    ++generation_;
    attached_ = true;
    filledSaid_ = false;
}

std::uint32_t CaptureBufferSink::Detach() {
    std::lock_guard lock(mutex_);
    attached_ = false;
    data_ = nullptr;
    // The count stays readable through BytesTaken until the next Attach zeroes it.
    return taken_;
}

std::uint32_t CaptureBufferSink::BytesTaken() const {
    std::lock_guard lock(mutex_);
    return taken_;
}

std::uint32_t CaptureBufferSink::Generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

qint64 CaptureBufferSink::readData(char*, qint64) {
    return -1;
}

qint64 CaptureBufferSink::writeData(const char* data, qint64 size) {
    if (size <= 0)
        return 0;
    bool justFilled = false;
    std::uint32_t generation = 0;
    {
        // Held through the copy, so Detach waits for a write under way.
        std::lock_guard lock(mutex_);
        if (attached_ && taken_ < length_) {
            const auto room = static_cast<qint64>(length_ - taken_);
            // With 100 bytes of room, a write of 4096 copies 100.
            const auto count = static_cast<std::uint32_t>(std::min(size, room));
            std::memcpy(data_ + taken_, data, count);
            taken_ += count;
            if (taken_ == length_ && !filledSaid_) {
                filledSaid_ = true;
                justFilled = true;
                generation = generation_;
            }
        }
    }
    // Emitted after unlocking: a directly connected slot calling Detach would otherwise deadlock.
    if (justFilled)
        emit Filled(generation);
    return size;
}

} // namespace tarvik
