/*
 * Answers what the lowest and highest sample of a channel are over a span of frames, without
 * reading every frame of a long one. The constructor stores a low and high pair per whole block
 * for both channels, with fast loops for packed layouts and RawRange for the rest. Range joins
 * those pairs with single frames read at the uneven ends. Those reads go back to the wave, so its
 * samples must stay readable as long as the summary is used.
 */
#include "wavefile/WaveSummary.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tarvik {
namespace {

constexpr std::uint32_t kBlock = WaveSummary::kBlockFrames;

// One block of packed 16-bit stereo as host integers.
void LoadBlock16(const std::uint8_t* p, std::int16_t (&s)[2 * kBlock]) {
    // The wave's bytes are little-endian already, and memcpy does not need `p` to be aligned.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(s, p, sizeof s);
    } else {
        for (std::uint32_t i = 0; i < 2 * kBlock; ++i)
            s[i] = ReadS16LE(p + 2 * i);
    }
}

// Packed 16-bit stereo, whole blocks. Each block is copied into a local array first: with the
// samples out of reach of any store, the compiler turns the interleaved minimum and maximum
// into vector instructions, several times faster than the same loop over the wave's bytes.
void PackedBlocks16(const std::uint8_t* data, std::uint32_t count, std::int16_t* out0,
                    std::int16_t* out1) {
    for (std::uint32_t b = 0; b < count; ++b) {
        std::int16_t s[2 * kBlock];
        LoadBlock16(data + std::size_t{b} * sizeof s, s);
        std::int16_t lo0 = s[0], hi0 = s[0], lo1 = s[1], hi1 = s[1];
        for (std::uint32_t i = 0; i < kBlock; ++i) {
            lo0 = std::min(lo0, s[2 * i]);
            hi0 = std::max(hi0, s[2 * i]);
            lo1 = std::min(lo1, s[2 * i + 1]);
            hi1 = std::max(hi1, s[2 * i + 1]);
        }
        out0[2 * b] = lo0;
        out0[2 * b + 1] = hi0;
        out1[2 * b] = lo1;
        out1[2 * b + 1] = hi1;
    }
}

// Packed 8-bit stereo, as above on the raw bytes; the centre of 127 is taken off at the end.
void PackedBlocks8(const std::uint8_t* data, std::uint32_t count, std::int16_t* out0,
                   std::int16_t* out1) {
    for (std::uint32_t b = 0; b < count; ++b) {
        std::uint8_t s[2 * kBlock];
        std::memcpy(s, data + std::size_t{b} * sizeof s, sizeof s);
        std::uint8_t lo0 = s[0], hi0 = s[0], lo1 = s[1], hi1 = s[1];
        for (std::uint32_t i = 0; i < kBlock; ++i) {
            lo0 = std::min(lo0, s[2 * i]);
            hi0 = std::max(hi0, s[2 * i]);
            lo1 = std::min(lo1, s[2 * i + 1]);
            hi1 = std::max(hi1, s[2 * i + 1]);
        }
        // Bytes 0 and 255 become -127 and 128, which no longer fits 8 signed bits, so the table
        // holds 16.
        out0[2 * b] = static_cast<std::int16_t>(lo0 - 127);
        out0[2 * b + 1] = static_cast<std::int16_t>(hi0 - 127);
        out1[2 * b] = static_cast<std::int16_t>(lo1 - 127);
        out1[2 * b + 1] = static_cast<std::int16_t>(hi1 - 127);
    }
}

SampleRange Widen(SampleRange r, std::int32_t lo, std::int32_t hi) {
    return SampleRange{std::min(r.lo, lo), std::max(r.hi, hi)};
}

// An empty side is dropped, so its lo and hi never count as samples.
SampleRange Join(SampleRange a, SampleRange b) {
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return Widen(a, b.lo, b.hi);
}

} // namespace

WaveSummary::WaveSummary(const WaveView& wave) : wave_(wave), frameSize_(FrameSize(wave.header)) {
    if (frameSize_ == 0 || wave.data == nullptr)
        return;
    // Rounded up, so a trailing partial frame counts: 10 bytes in frames of 4 give 3. The sum is
    // taken in 64 bits because it could wrap for a wave near 4 GiB.
    frames_ =
        static_cast<std::uint32_t>((std::uint64_t{wave.length} + frameSize_ - 1) / frameSize_);
    // Rounded down: frames after the last whole block have no pair, and Range reads them singly.
    const std::uint32_t blockCount = frames_ / kBlock;
    for (auto& b : blocks_)
        b.resize(std::size_t{blockCount} * 2);

    const bool eightBit = wave.IsEightBit();
    const bool packed = frameSize_ == (eightBit ? 2u : 4u);
    // The fast loops copy whole blocks, so their count comes from the bytes present. With 4-byte
    // frames and 4 * kBlock - 1 bytes, blockCount is 1 but `fast` is 0, and the guarded reader
    // takes that block.
    const std::uint32_t fast =
        packed ? std::min(blockCount, wave.length / (kBlock * frameSize_)) : 0;
    if (fast != 0) {
        if (eightBit)
            PackedBlocks8(wave.data, fast, blocks_[0].data(), blocks_[1].data());
        else
            PackedBlocks16(wave.data, fast, blocks_[0].data(), blocks_[1].data());
    }
    // Other layouts (and a block that reaches into a partial frame) by the guarded reader.
    for (std::uint32_t b = fast; b < blockCount; ++b)
        for (int c = 0; c < 2; ++c) {
            const SampleRange r = RawRange(c, b * kBlock, (b + 1) * kBlock);
            blocks_[c][2 * b] = static_cast<std::int16_t>(r.lo);
            blocks_[c][2 * b + 1] = static_cast<std::int16_t>(r.hi);
        }
}

// Gives an empty range when `first` is not below `end`; otherwise the first value read replaces
// the empty start.
SampleRange WaveSummary::RawRange(int channel, std::uint32_t first, std::uint32_t end) const {
    SampleRange r;
    for (std::uint32_t f = first; f < end; ++f) {
        const std::int32_t v = Value(channel, f);
        r = r.Empty() ? SampleRange{v, v} : Widen(r, v, v);
    }
    return r;
}

SampleRange WaveSummary::Range(int channel, std::uint32_t first, std::uint32_t end) const {
    end = std::min(end, frames_);
    if (first >= end)
        return {};
    const std::uint32_t blockCount = static_cast<std::uint32_t>(blocks_[channel].size() / 2);
    // Rounded up to the first block wholly inside the span, while the end is rounded down. For
    // frames kBlock + 1 up to 3 * kBlock + 5, block 2 comes from the table and the frames on
    // either side are read raw.
    const std::uint32_t firstBlock = first / kBlock + (first % kBlock != 0);
    const std::uint32_t endBlock = std::min(end / kBlock, blockCount);
    // No whole block lies inside, so fewer than 2 * kBlock frames are read.
    if (firstBlock >= endBlock)
        return RawRange(channel, first, end);
    SampleRange r = RawRange(channel, first, firstBlock * kBlock);
    const std::int16_t* b = blocks_[channel].data();
    std::int32_t lo = b[2 * firstBlock], hi = b[2 * firstBlock + 1];
    for (std::uint32_t i = firstBlock + 1; i < endBlock; ++i) {
        lo = std::min<std::int32_t>(lo, b[2 * i]);
        hi = std::max<std::int32_t>(hi, b[2 * i + 1]);
    }
    r = Join(r, SampleRange{lo, hi});
    // When the span ends on a block boundary this last piece is empty and Join leaves the result
    // as it is.
    return Join(r, RawRange(channel, endBlock * kBlock, end));
}

} // namespace tarvik
