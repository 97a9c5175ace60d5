#include "core/MeasurementState.h"

#include <new>

namespace tarvik {

void MeasurementState::ReleaseWave() {
    ++generation_;
    sampleData_.reset();
    capacity_ = 0;
    dataLength_ = 0;
}

bool MeasurementState::AllocateWave(std::size_t bytes) {
    ReleaseWave();
    // One byte at least, so that an empty wave still counts as a wave.
    sampleData_.reset(new (std::nothrow) std::uint8_t[bytes ? bytes : 1]);
    if (!sampleData_)
        return false;
    capacity_ = bytes;
    return true;
}

void MeasurementState::SetDataLength(std::uint32_t length) {
    ++generation_;
    dataLength_ = length <= capacity_ ? length : static_cast<std::uint32_t>(capacity_);
}

} // namespace tarvik
