/*
 * Converts the 36-byte head of a WAV file to and from a struct, one field at a time at fixed
 * offsets, so padding in the struct never reaches the bytes. It also works out a duration from the
 * header's byte rate for the info line. Tags, sizes and format are carried as they are found, not
 * checked.
 */
#include "core/WaveHeader.h"

#include "core/ByteOrder.h"
#include "core/Format.h"
#include "res/StringTable.h"

#include <cstring>

namespace tarvik {
namespace {

FourCC ReadTag(const std::uint8_t* p) {
    FourCC tag;
    std::memcpy(tag.data(), p, 4);
    return tag;
}

void WriteTag(std::uint8_t* p, const FourCC& tag) {
    std::memcpy(p, tag.data(), 4);
}

} // namespace

// Reads offsets 0 to 35, the last field being two bytes at 34, so `b` must point at `kSize`
// readable bytes.
WaveHeader WaveHeader::Decode(const std::uint8_t* b) {
    WaveHeader h;
    h.riffTag = ReadTag(b + 0);
    h.riffSize = ReadU32LE(b + 4);
    h.waveTag = ReadTag(b + 8);
    h.fmtTag = ReadTag(b + 12);
    h.fmtSize = ReadU32LE(b + 16);
    h.wFormatTag = ReadU16LE(b + 20);
    h.nChannels = ReadU16LE(b + 22);
    h.nSamplesPerSec = ReadU32LE(b + 24);
    h.nAvgBytesPerSec = ReadU32LE(b + 28);
    h.nBlockAlign = ReadU16LE(b + 32);
    h.wBitsPerSample = ReadU16LE(b + 34);
    return h;
}

// Mirrors the offsets of `Decode`; change the two together or a decoded header no longer encodes
// to the same bytes.
void WaveHeader::Encode(std::uint8_t* b) const {
    WriteTag(b + 0, riffTag);
    WriteU32LE(b + 4, riffSize);
    WriteTag(b + 8, waveTag);
    WriteTag(b + 12, fmtTag);
    WriteU32LE(b + 16, fmtSize);
    WriteU16LE(b + 20, wFormatTag);
    WriteU16LE(b + 22, nChannels);
    WriteU32LE(b + 24, nSamplesPerSec);
    WriteU32LE(b + 28, nAvgBytesPerSec);
    WriteU16LE(b + 32, nBlockAlign);
    WriteU16LE(b + 34, wBitsPerSample);
}

std::uint32_t DurationMs(std::uint32_t bytes, std::uint32_t avgBytesPerSec) {
    if (avgBytesPerSec == 0)
        return 0;
    // The product outgrows 32 bits from 4,294,968 bytes on, hence the wide type: 10,000,000 bytes
    // at 176,400 per second give 10,000,000,000 / 176,400 = 56,689 ms, the fraction dropped.
    return static_cast<std::uint32_t>(std::uint64_t{bytes} * 1000 / avgBytesPerSec);
}

std::string InfoLine(const WaveHeader& h, std::uint32_t bytes) {
    return FormatString(IDS_INFO_LINE, static_cast<unsigned>(h.nSamplesPerSec),
                        static_cast<int>(h.wBitsPerSample), static_cast<int>(h.nChannels),
                        static_cast<unsigned long>(DurationMs(bytes, h.nAvgBytesPerSec)));
}

} // namespace tarvik
