/*
 * Builds interleaved two-channel sample data and feeds such data to a consumer in scripted blocks.
 * A StreamBuilder starts as silence or seeded noise, and later calls overwrite samples at given
 * frames, so the last call wins where two overlap. Play follows a list of block sizes and losses
 * through the bytes, and Cycle makes such a list from repeating sizes.
 */
#include "tests/support/StreamScript.h"

#include "tests/support/WaveBytes.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace tarvik::testsupport {

StreamBuilder::StreamBuilder(int bits, std::uint32_t rate, double seconds, int noise, unsigned seed)
    : bits_(bits), rate_(rate), frames_(static_cast<std::uint64_t>(seconds * rate)) {
    if (bits != 8 && bits != 16)
        throw std::invalid_argument("StreamBuilder: 8 or 16 bits");
    bytes_.resize(static_cast<std::size_t>(frames_) * FrameSize());
    // A fixed seed makes each run repeat the same noise. The noise value must not be negative, as
    // it also forms the lower bound of the range.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> floor(-noise, noise);
    for (std::uint64_t f = 0; f < frames_; ++f)
        for (int channel = 0; channel < 2; ++channel)
            Set(f, channel, noise ? floor(rng) : 0);
}

void StreamBuilder::Set(std::uint64_t frame, int channel, int value) {
    // Frames past the end are ignored, so a pulse or tone may run over the end and is simply cut
    // off.
    if (frame >= frames_)
        return;
    const std::size_t at = static_cast<std::size_t>(frame) * FrameSize() +
                           static_cast<std::size_t>(channel) * (bits_ == 8 ? 1 : 2);
    if (bits_ == 8) {
        // 8-bit samples are unsigned with silence at 127: a value of 128 gives 255, and -200 is
        // clamped to 0.
        bytes_[at] = static_cast<std::uint8_t>(std::clamp(127 + value, 0, 255));
        return;
    }
    const auto v = static_cast<std::uint16_t>(std::clamp(value, -32768, 32767));
    // Low byte first: -2 is 0xFFFE and is stored as FE FF.
    bytes_[at] = static_cast<std::uint8_t>(v);
    bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Each sample flips the sign and keeps three quarters of the size: a peak of 100 gives 100, -75,
// 56, -42. The unrounded value is carried on, so rounding errors do not add up.
StreamBuilder& StreamBuilder::Impulse(int channel, std::uint64_t frame, int peak,
                                      std::uint32_t ring) {
    double value = peak;
    for (std::uint32_t k = 0; k < ring; ++k) {
        const int sample = static_cast<int>(std::lround(value));
        Set(frame + k, channel, k % 2 ? -sample : sample);
        value *= 0.75;
    }
    return *this;
}

// Puts the same pulse on both channels, frame1 - frame0 frames apart; with frame1 the smaller,
// channel 1 gets it first.
StreamBuilder& StreamBuilder::Shot(std::uint64_t frame0, std::uint64_t frame1, int peak) {
    return Impulse(0, frame0, peak).Impulse(1, frame1, peak);
}

StreamBuilder& StreamBuilder::Loud(std::uint64_t frame, std::uint64_t frames, int magnitude) {
    for (std::uint64_t f = frame; f < frame + frames; ++f)
        for (int channel = 0; channel < 2; ++channel)
            Set(f, channel, f % 2 ? -magnitude : magnitude);
    return *this;
}

StreamBuilder& StreamBuilder::Noise(std::uint64_t frame, std::uint64_t frames, int magnitude,
                                    bool normal, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> even(-magnitude, magnitude);
    // Here magnitude is the standard deviation, not a bound as in the even case, so samples may
    // exceed it.
    std::normal_distribution<double> bell(0.0, magnitude);
    for (std::uint64_t f = frame; f < frame + frames; ++f)
        for (int channel = 0; channel < 2; ++channel)
            Set(f, channel, normal ? static_cast<int>(std::lround(bell(rng))) : even(rng));
    return *this;
}

StreamBuilder& StreamBuilder::Tone(int channel, std::uint64_t frame, std::uint64_t frames,
                                   double hz, int magnitude) {
    constexpr double kTwoPi = 6.283185307179586;
    // The phase counts from the tone's own start: 1000 Hz at a rate of 8000 begins at 0 and peaks
    // at k = 2.
    for (std::uint64_t k = 0; k < frames; ++k)
        Set(frame + k, channel,
            static_cast<int>(std::lround(magnitude * std::sin(kTwoPi * hz * k / rate_))));
    return *this;
}

StreamBuilder& StreamBuilder::SwapChannels() {
    const std::size_t width = bits_ == 8 ? 1 : 2;
    // Moves one frame at a time and swaps its two samples whole, which keeps the byte order within
    // 16-bit samples.
    for (std::size_t at = 0; at < bytes_.size(); at += 2 * width)
        std::swap_ranges(bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(at + width),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(at + width));
    return *this;
}

std::string StreamBuilder::WaveFile() const {
    return StereoWave(rate_, bits_, std::string(bytes_.begin(), bytes_.end()));
}

void Play(const std::vector<std::uint8_t>& stream, std::size_t frameSize,
          const std::vector<StreamStep>& steps, StreamConsumer& consumer) {
    std::size_t at = 0;
    for (const StreamStep& step : steps) {
        const std::size_t n = std::min(step.bytes, stream.size() - at);
        if (n != 0)
            consumer.Deliver(stream.data() + at, n);
        at += n;
        if (step.dropFrames != 0) {
            // The device loses whole frames; a frame it had begun to deliver goes with them.
            const std::size_t partial = at % frameSize ? frameSize - at % frameSize : 0;
            // With 4-byte frames, position 10 and 3 dropped frames, 2 bytes finish the begun frame
            // and 12 more are skipped, so delivery resumes at 24, on a frame boundary.
            at = std::min(stream.size(), at + partial + step.dropFrames * frameSize);
            consumer.Lost(step.dropFrames);
        }
    }
    // Once the steps run out, the last step's size repeats to the end. A last size of 0 would
    // never advance, so the rest then goes out as one block.
    const std::size_t block =
        steps.empty() || steps.back().bytes == 0 ? stream.size() - at : steps.back().bytes;
    while (at < stream.size()) {
        const std::size_t n = std::min(block, stream.size() - at);
        consumer.Deliver(stream.data() + at, n);
        at += n;
    }
}

std::vector<StreamStep> Cycle(const std::vector<std::size_t>& sizes, std::size_t total) {
    std::vector<StreamStep> steps;
    // Whole sizes are added until the total is reached, so it may be passed: {100, 50} with 220
    // gives 100, 50, 100, and Play cuts the excess. At least one size must be above 0 for a
    // non-zero total to be reached.
    for (std::size_t done = 0, i = 0; done < total && !sizes.empty(); i = (i + 1) % sizes.size()) {
        steps.push_back({sizes[i], 0});
        done += sizes[i];
    }
    return steps;
}

} // namespace tarvik::testsupport
