#pragma once
// The data every measurement command works on: the settings, the current wave's header and
// samples, the file title and the two per-channel scratch slots. Owned by the main window for
// the whole run; this class only keeps the ownership rule of the sample buffer.
#include "core/MeterSettings.h"
#include "core/SampleAccess.h"
#include "core/WaveHeader.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace tarvik {

class MeasurementState {
public:
    MeterSettings settings;
    WaveHeader header;
    std::string fileTitle;
    std::array<std::uint32_t, 2> markPos{0, 0};

    const std::uint8_t* SampleData() const { return sampleData_.get(); }
    std::uint8_t* SampleData() { return sampleData_.get(); }
    std::uint32_t DataLength() const { return dataLength_; }
    std::size_t Capacity() const { return capacity_; }
    bool HasWave() const { return sampleData_ != nullptr; }
    // Changes whenever the wave is released, replaced or its length set, so that a view over
    // the samples can tell that what it shows is no longer the current wave.
    std::uint64_t WaveGeneration() const { return generation_; }

    // Releases the current wave: no buffer, dataLength 0.
    void ReleaseWave();
    // Releases the current wave, then allocates `bytes` as the new buffer; false (and no wave)
    // when the memory cannot be had. dataLength is set to 0; the filler sets it afterwards.
    bool AllocateWave(std::size_t bytes);
    // Sets dataLength; never beyond the buffer's capacity.
    void SetDataLength(std::uint32_t length);

    WaveView View() const { return WaveView{sampleData_.get(), dataLength_, header}; }

private:
    std::unique_ptr<std::uint8_t[]> sampleData_;
    std::size_t capacity_ = 0;
    std::uint32_t dataLength_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace tarvik
