/*
 * Puts WAV files together as byte strings with little-endian numbers. The head gives the first 36
 * bytes, an 8-byte chunk header follows, then the samples. CanonicalWave takes the chunk's size
 * from the payload, while StereoWave writes the declared size into head and chunk alike and
 * appends the samples unaltered.
 */
#include "tests/support/WaveBytes.h"

#include "core/ByteOrder.h"

namespace tarvik::testsupport {

std::string WaveHead::Bytes() const {
    std::string out;
    // Four bytes are copied from each id, so it needs at least four characters.
    out.append(riff, 4);
    AppendU32LE(out, riffSize);
    out.append(wave, 4);
    out.append(fmt, 4);
    AppendU32LE(out, fmtSize);
    AppendU16LE(out, format);
    AppendU16LE(out, channels);
    AppendU32LE(out, rate);
    AppendU32LE(out, avgBytes);
    AppendU16LE(out, blockAlign);
    AppendU16LE(out, bits);
    return out;
}

WaveHead StereoHead(std::uint32_t rate, std::uint16_t bits, std::uint32_t dataSize) {
    WaveHead head;
    // The RIFF size counts what follows it: 28 more bytes of head, 8 of chunk header, then the
    // samples.
    head.riffSize = 36 + dataSize;
    head.rate = rate;
    head.blockAlign = static_cast<std::uint16_t>(2 * (bits / 8));
    head.avgBytes = rate * head.blockAlign;
    head.bits = bits;
    return head;
}

std::string ChunkHeader(const char* id, std::uint32_t size) {
    std::string out(id, 4);
    AppendU32LE(out, size);
    return out;
}

std::string Chunk(const char* id, const std::string& payload) {
    return ChunkHeader(id, static_cast<std::uint32_t>(payload.size())) + payload;
}

std::string CanonicalWave(const WaveHead& head, const std::string& samples) {
    return head.Bytes() + Chunk("data", samples);
}

std::string StereoFrames(int bits, std::uint32_t frames, const std::vector<Impulse>& impulses) {
    const std::size_t width = bits == 8 ? 1 : 2;
    std::string samples(std::size_t{frames} * 2 * width, bits == 8 ? '\x7F' : '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(samples.data());
    for (const Impulse& impulse : impulses) {
        // Channels alternate within a frame: frame 10, channel 1 at 16 bits is byte (10 * 2 + 1) *
        // 2 = 42. The frame must be below frames and the channel 0 or 1.
        const std::size_t at =
            (std::size_t{impulse.frame} * 2 + static_cast<std::size_t>(impulse.channel)) * width;
        if (width == 1)
            bytes[at] = static_cast<std::uint8_t>(impulse.value);
        else
            WriteU16LE(bytes + at, static_cast<std::uint16_t>(impulse.value));
    }
    return samples;
}

std::string StereoWave(std::uint32_t rate, int bits, const std::string& samples,
                       std::uint32_t declaredSize) {
    return StereoHead(rate, static_cast<std::uint16_t>(bits), declaredSize).Bytes() +
           ChunkHeader("data", declaredSize) + samples;
}

} // namespace tarvik::testsupport
