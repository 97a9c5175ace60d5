#pragma once
// Helpers for the wave file tests: a temporary folder, and builders for the bytes of WAV
// files, good and broken, one piece at a time.
#include "core/MeasurementState.h"
#include "core/Message.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaveBytes.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace tarvik {
// Messages in failure output as "32792 (error)" rather than raw bytes.
void PrintTo(const Message& m, std::ostream* os);
} // namespace tarvik

namespace tarvik::test {

using testsupport::CanonicalWave;
using testsupport::Chunk;
using testsupport::ChunkHeader;

// A fresh folder under /tmp, removed with everything in it.
class TempDir {
public:
    std::string Path(const std::string& name) const { return folder_ / name; }
    std::string Write(const std::string& name, const std::string& bytes) const; // the path
    static std::string Read(const std::string& path) { return testsupport::ReadBytes(path); }

private:
    testsupport::TempFolder folder_{"tarvik-wave"};
};

// A file's head as the loader decodes it, too.
struct Head : testsupport::WaveHead {
    WaveHeader Decoded() const;
};

// `n` bytes of a pattern that differs from byte to byte.
std::string Pattern(std::size_t n, std::uint8_t seed = 1);

std::string Samples(const MeasurementState& state); // the dataLength bytes of the wave
// Fills the state with a wave of `bytes` under `head`, as a load or a recording leaves it.
void SetWave(MeasurementState& state, const Head& head, const std::string& bytes);

} // namespace tarvik::test
