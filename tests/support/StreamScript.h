#pragma once
// A stereo stream for the listening tests, and a script that delivers it the way a device
// does: in blocks of chosen sizes, with frames dropped where the script says. The stream is a
// quiet noise floor with shots written in: each impulse a sharp rise and a decaying ring, on
// one channel or both, at exact frames.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::testsupport {

class StreamBuilder {
public:
    // `seconds` of stereo `bits` (8 or 16) at `rate`, with a noise floor of at most `noise`
    // (as a magnitude, so it stays below a threshold above it).
    StreamBuilder(int bits, std::uint32_t rate, double seconds, int noise = 0, unsigned seed = 1);

    int Bits() const { return bits_; }
    std::uint32_t Rate() const { return rate_; }
    std::uint64_t Frames() const { return frames_; }
    std::size_t FrameSize() const { return bits_ == 8 ? 2 : 4; }

    // An impulse on `channel` whose first sample of magnitude `peak` is at `frame`; the ring
    // after it alternates in sign and decays by a quarter each frame (`ring` frames long). The
    // frames before `frame` are left as they are.
    StreamBuilder& Impulse(int channel, std::uint64_t frame, int peak, std::uint32_t ring = 24);
    // A shot: the impulse of the first sensor at `frame0`, of the second at `frame1`.
    StreamBuilder& Shot(std::uint64_t frame0, std::uint64_t frame1, int peak);
    // Every sample of both channels at `magnitude` from `frame` on for `frames`.
    StreamBuilder& Loud(std::uint64_t frame, std::uint64_t frames, int magnitude);
    // White noise on both channels from `frame` on for `frames`: each sample drawn evenly from
    // -magnitude..magnitude (as sox's whitenoise at a volume), or from a normal distribution of
    // that standard deviation when `normal` (a hiss that crosses a threshold only now and then).
    StreamBuilder& Noise(std::uint64_t frame, std::uint64_t frames, int magnitude,
                         bool normal = false, unsigned seed = 7);
    // A sine of `hz` on `channel` from `frame` on for `frames`, starting at phase 0.
    StreamBuilder& Tone(int channel, std::uint64_t frame, std::uint64_t frames, double hz,
                        int magnitude);
    // Channel 0 and channel 1 exchanged in every frame.
    StreamBuilder& SwapChannels();

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // The bytes as a canonical WAV file (a 44-byte head and the data).
    std::string WaveFile() const;

private:
    void Set(std::uint64_t frame, int channel, int value);

    int bits_;
    std::uint32_t rate_;
    std::uint64_t frames_;
    std::vector<std::uint8_t> bytes_;
};

// Where a script's stream goes: the blocks as a device delivers them, and the frames it lost.
class StreamConsumer {
public:
    virtual ~StreamConsumer() = default;
    virtual void Deliver(const std::uint8_t* data, std::size_t bytes) = 0;
    virtual void Lost(std::uint64_t frames) = 0;
};

struct StreamStep {
    std::size_t bytes = 0;        // delivered from the stream
    std::uint64_t dropFrames = 0; // then skipped in the stream and reported lost
};

// Delivers `stream` step by step, each step once; after the last one the rest of the stream
// goes in blocks of the last step's size (all of it at once when that size is 0).
void Play(const std::vector<std::uint8_t>& stream, std::size_t frameSize,
          const std::vector<StreamStep>& steps, StreamConsumer& consumer);

// Steps of the sizes given, in turn and over again, that deliver `total` bytes.
std::vector<StreamStep> Cycle(const std::vector<std::size_t>& sizes, std::size_t total);

} // namespace tarvik::testsupport
