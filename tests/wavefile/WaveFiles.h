#pragma once
// Helpers for the wave file tests: a temporary folder, and builders for the bytes of WAV
// files, good and broken, one piece at a time.
#include "core/MeasurementState.h"
#include "core/Message.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace tarvik {
// Messages in failure output as "32792 (error)" rather than raw bytes.
void PrintTo(const Message& m, std::ostream* os);
} // namespace tarvik

namespace tarvik::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path(const std::string& name) const;
    std::string Write(const std::string& name, const std::string& bytes) const; // the path
    static std::string Read(const std::string& path);

private:
    std::filesystem::path dir_;
};

// The 36 bytes of a file's head; the defaults are 44100 Hz 16-bit stereo PCM.
struct Head {
    const char* riff = "RIFF";
    std::uint32_t riffSize = 0;
    const char* wave = "WAVE";
    const char* fmt = "fmt ";
    std::uint32_t fmtSize = 16;
    std::uint16_t format = 1;
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint32_t avgBytes = 176400;
    std::uint16_t blockAlign = 4;
    std::uint16_t bits = 16;

    std::string Bytes() const;
    WaveHeader Decoded() const;
};

// An 8-byte chunk header declaring `size`, and a whole chunk whose size is its payload's.
std::string ChunkHeader(const char* id, std::uint32_t size);
std::string Chunk(const char* id, const std::string& payload);
// `n` bytes of a pattern that differs from byte to byte.
std::string Pattern(std::size_t n, std::uint8_t seed = 1);
// A whole canonical file: head, "data" chunk with `samples`.
std::string CanonicalWave(const Head& head, const std::string& samples);

std::string Samples(const MeasurementState& state); // the dataLength bytes of the wave
// Fills the state with a wave of `bytes` under `head`, as a load or a recording leaves it.
void SetWave(MeasurementState& state, const Head& head, const std::string& bytes);

} // namespace tarvik::test
