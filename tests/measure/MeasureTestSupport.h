#pragma once
// Waves built sample by sample and a progress display that records every call, shared by the
// analysis and calibration tests.
#include "core/Progress.h"
#include "core/SampleAccess.h"

#include <cstdint>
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

} // namespace tarvik::testing
