/*
 * Fills one attached buffer from blocks that may arrive on another thread: Attach restarts the
 * count, TakeBlock advances it and Detach returns it, all under one mutex.
 */
#include "capture_qt/CaptureBufferSink.h"

#include <algorithm>
#include <cstring>

namespace tarvik {

CaptureBufferSink::CaptureBufferSink(QObject* parent) : QObject(parent) {}

void CaptureBufferSink::Attach(std::uint8_t* data, std::uint32_t length) {
    std::lock_guard lock(mutex_);
    data_ = data;
    length_ = length;
    taken_ = 0;
    // Lets the receiver of a queued Filled recognise one sent for an earlier buffer.
    ++generation_;
    attached_ = true;
    filledSaid_ = false;
}

std::uint32_t CaptureBufferSink::Detach() {
    std::lock_guard lock(mutex_);
    attached_ = false;
    data_ = nullptr;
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

void CaptureBufferSink::TakeBlock(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return;
    bool justFilled = false;
    std::uint32_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        // A zero-length buffer never gets past this test, so no Filled comes for it.
        if (attached_ && taken_ < length_) {
            const std::size_t room = length_ - taken_;
            // With length_ 10, taken_ 8 and a block of 4, two bytes are copied and two dropped.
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
    // Emitted with the lock released, since a directly connected slot that calls Detach would
    // otherwise deadlock on mutex_.
    if (justFilled)
        emit Filled(generation);
}

} // namespace tarvik
