#pragma once
// The 36-byte head of a canonical PCM WAV file, as the measurement state keeps it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvik {

using FourCC = std::array<char, 4>;

struct WaveHeader {
    static constexpr std::size_t kSize = 36;

    FourCC riffTag{};
    std::uint32_t riffSize = 0;
    FourCC waveTag{};
    FourCC fmtTag{};
    std::uint32_t fmtSize = 0;
    std::uint16_t wFormatTag = 0;
    std::uint16_t nChannels = 0;
    std::uint32_t nSamplesPerSec = 0;
    std::uint32_t nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0;
    std::uint16_t wBitsPerSample = 0;

    // Decodes the 36 bytes at `bytes`.
    static WaveHeader Decode(const std::uint8_t* bytes);
    // Encodes into the 36 bytes at `out`.
    void Encode(std::uint8_t* out) const;

    bool operator==(const WaveHeader&) const = default;
};

inline constexpr FourCC MakeFourCC(const char (&tag)[5]) {
    return FourCC{tag[0], tag[1], tag[2], tag[3]};
}

// A canonical PCM head's fixed fields: the RIFF, WAVE and "fmt " tags, a format chunk of 16
// bytes and format tag 1. The sizes and the format itself are left as they are.
inline void SetPcmTags(WaveHeader& h) {
    h.riffTag = MakeFourCC("RIFF");
    h.waveTag = MakeFourCC("WAVE");
    h.fmtTag = MakeFourCC("fmt ");
    h.fmtSize = 16;
    h.wFormatTag = 1;
}

// bytes * 1000 / avgBytesPerSec in 64-bit arithmetic, kept to 32 bits; 0 for a format
// without bytes per second rather than a division by zero.
std::uint32_t DurationMs(std::uint32_t bytes, std::uint32_t avgBytesPerSec);

// "PCM <rate> Hz <bits> bit <channels> channels (<ms> ms)" for a data size of `bytes`: the info
// line of a loaded file and of a recording.
std::string InfoLine(const WaveHeader& h, std::uint32_t bytes);

} // namespace tarvik
