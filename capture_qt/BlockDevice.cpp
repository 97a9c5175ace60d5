#include "capture_qt/BlockDevice.h"

#include <algorithm>

namespace tarvik {

BlockDevice::BlockDevice(QObject* parent) : QIODevice(parent) {
    // Always open: which sinks take the data decides where it goes, so a late write from the
    // source after a stop is dropped quietly instead of warning about a closed device.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void BlockDevice::AddSink(BlockSink& sink) {
    std::lock_guard lock(mutex_);
    if (std::find(sinks_.begin(), sinks_.end(), &sink) == sinks_.end())
        sinks_.push_back(&sink);
}

void BlockDevice::RemoveSink(BlockSink& sink) {
    std::lock_guard lock(mutex_);
    std::erase(sinks_, &sink);
}

qint64 BlockDevice::readData(char*, qint64) {
    return -1;
}

qint64 BlockDevice::writeData(const char* data, qint64 size) {
    if (size <= 0)
        return 0;
    std::lock_guard lock(mutex_);
    for (BlockSink* sink : sinks_)
        sink->TakeBlock(reinterpret_cast<const std::uint8_t*>(data),
                        static_cast<std::size_t>(size));
    return size;
}

} // namespace tarvik
