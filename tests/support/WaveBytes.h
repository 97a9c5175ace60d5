#pragma once
// The bytes of stereo PCM WAV files for the tests that load, save or analyse them: the
// canonical file of a 36-byte head and one "data" chunk, and the pieces to build broken ones.
#include <cstdint>
#include <string>
#include <vector>

namespace tarvik::testsupport {

// The 36 bytes from "RIFF" to the bits per sample; the defaults are 44100 Hz 16-bit stereo PCM.
// Every field can be set to a wrong value.
struct WaveHead {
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
};

// A consistent stereo head for `dataSize` bytes of samples (riffSize 36 + dataSize).
WaveHead StereoHead(std::uint32_t rate, std::uint16_t bits, std::uint32_t dataSize);

// An 8-byte chunk header declaring `size`, and a whole chunk whose size is its payload's.
std::string ChunkHeader(const char* id, std::uint32_t size);
std::string Chunk(const char* id, const std::string& payload);
// A whole canonical file: head, "data" chunk with `samples`.
std::string CanonicalWave(const WaveHead& head, const std::string& samples);

struct Impulse {
    std::uint32_t frame;
    int channel;
    int value; // the sample: signed for 16 bits, the raw byte for 8 bits
};

// `frames` stereo frames of silence (0, or 127 for 8 bits) with the impulses written in.
std::string StereoFrames(int bits, std::uint32_t frames, const std::vector<Impulse>& impulses = {});

// A canonical stereo file of `samples` whose head and "data" chunk declare `declaredSize`
// bytes of samples (a file cut short or with bytes after the chunk when they differ).
std::string StereoWave(std::uint32_t rate, int bits, const std::string& samples,
                       std::uint32_t declaredSize);
inline std::string StereoWave(std::uint32_t rate, int bits, const std::string& samples) {
    return StereoWave(rate, bits, samples, static_cast<std::uint32_t>(samples.size()));
}

} // namespace tarvik::testsupport
