#pragma once
// Waves built sample by sample and a progress display that records every call, shared by the
// analysis and calibration tests.
#include "core/Progress.h"
#include "core/SampleAccess.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tarvik::testing {

// A wave whose buffer is exactly dataLength bytes, so that AddressSanitizer catches any read
// past the end.
class TestWave {
public:
    TestWave(std::uint16_t bits, std::uint16_t channels, std::uint32_t rate, std::uint32_t length)
        : bytes_(length, bits == 8 ? 127 : 0) {
        header_.nChannels = channels;
        header_.wBitsPerSample = bits;
        header_.nSamplesPerSec = rate;
        header_.nAvgBytesPerSec = rate * FrameSize(header_);
        header_.nBlockAlign = static_cast<std::uint16_t>(FrameSize(header_));
    }

    std::uint32_t Frame() const { return FrameSize(header_); }
    WaveHeader& Header() { return header_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

    // Puts a sample of the given signed value (8-bit: offset from the centre 127) on a channel
    // of frame `frame`.
    void Set(std::uint32_t frame, int channel, int value) {
        SetAt(WaveView{bytes_.data(), Length(), header_}.SamplePosition(frame * Frame(), channel),
              value);
    }
    // The same at a byte position.
    void SetAt(std::uint32_t position, int value) {
        if (header_.wBitsPerSample == 8) {
            bytes_.at(position) = static_cast<std::uint8_t>(127 + value);
            return;
        }
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        bytes_.at(position) = static_cast<std::uint8_t>(v);
        bytes_.at(position + 1) = static_cast<std::uint8_t>(v >> 8);
    }

    WaveView View() const {
        return WaveView{bytes_.empty() ? nullptr : bytes_.data(), Length(), header_};
    }

private:
    std::uint32_t Length() const { return static_cast<std::uint32_t>(bytes_.size()); }

    WaveHeader header_;
    std::vector<std::uint8_t> bytes_;
};

// Records the bar and status line, and counts the queries of the bar: ReportProgress queries
// it once per call, so the count is the number of calls.
struct RecordingDisplay : ProgressDisplay {
    int position = 0;
    std::string status = "Step 2: press Analyze ...";
    mutable int queries = 0;
    std::vector<int> moves; // every position the bar was moved to

    int ProgressPosition() const override {
        ++queries;
        return position;
    }
    void SetProgressPosition(int p) override {
        position = p;
        moves.push_back(p);
    }
    void SetStatusText(std::string_view text) override { status = std::string(text); }
};

// Frames around the edges of the blocks that the scans test together, for a chunk of frames
// [first, first + count): blocks counted from either end (the scans go both ways), each edge
// with two frames either side, and a few frames inside.
inline std::vector<std::uint32_t> FramesAcrossBlocks(std::uint32_t first, std::uint32_t count) {
    std::vector<std::uint32_t> frames;
    for (std::uint32_t k = 0; k * 128 <= count + 127; ++k) {
        const std::uint32_t offset = std::min(k * 128, count);
        for (std::uint32_t edge : {first + offset, first + count - offset}) {
            for (std::uint32_t f = edge - 2; f <= edge + 2; ++f)
                frames.push_back(f);
        }
        if (offset + 101 < count)
            for (std::uint32_t inside : {37u, 64u, 101u})
                frames.push_back(first + offset + inside);
    }
    return frames;
}

// Random waves for checking the optimised scans against plain loops: silence or faint noise
// (on both sides of the centre or on one), with one-sided spikes of chosen magnitudes.
class RandomWaves {
public:
    explicit RandomWaves(std::uint32_t seed) : rng_(seed) {}

    std::uint32_t Pick(std::uint32_t max) {
        return std::uniform_int_distribution<std::uint32_t>(0, max)(rng_);
    }

    // Any of 8, 16 and 12 bits with one to three channels. Every fourth wave is short, so
    // that progress steps of 0 and 1 occur; the others are long enough for percentage steps
    // of many blocks.
    TestWave Make(int index) {
        const std::uint16_t depths[] = {8, 16, 16, 12};
        const std::uint16_t bits = depths[Pick(3)];
        const auto channels = static_cast<std::uint16_t>(Pick(3) == 0 ? 1 + 2 * Pick(1) : 2);
        TestWave wave(bits, channels, 1000 + Pick(7000),
                      index % 4 == 0 ? Pick(220) : 20000 + Pick(60000));
        const std::uint32_t mode = Pick(3); // silence, both sides, above, below
        const int amplitude = static_cast<int>(Pick(bits == 8 ? 3 : 300));
        const std::uint32_t samples = static_cast<std::uint32_t>(wave.Bytes().size()) / Width(wave);
        for (std::uint32_t i = 0; mode != 0 && i < samples; ++i) {
            const int v = static_cast<int>(Pick(static_cast<std::uint32_t>(amplitude)));
            wave.SetAt(i * Width(wave), mode == 1 ? (Pick(1) ? v : -v) : mode == 2 ? v : -v);
        }
        return wave;
    }

    // A sample of the given magnitude (clamped to the depth) and a random sign at a random
    // place below `limit`, mostly on a sample boundary.
    void Spike(TestWave& wave, int magnitude, std::uint32_t limit) {
        const std::uint32_t width = Width(wave);
        if (limit < width)
            return;
        std::uint32_t position = Pick(limit - width);
        if (Pick(3) != 0)
            position -= position % width;
        const int max = width == 1 ? 127 : 32767;
        int v = std::max(0, std::min(magnitude, max));
        if (Pick(1) == 0)
            v = -v;
        else if (magnitude > max) // the one value beyond: 255 or -32768
            v = width == 1 ? 128 : -32768;
        wave.SetAt(position, v);
    }

private:
    static std::uint32_t Width(TestWave& wave) { return wave.Header().wBitsPerSample == 8 ? 1 : 2; }

    std::mt19937 rng_;
};

} // namespace tarvik::testing
