#pragma once
// Progress and status reporting of the long scans: one progress bar (0..100) and the status
// line. The display keeps no state of its own; the bar's position is the last reported value.
#include <cstdint>
#include <string_view>

namespace tarvik {

// The two outputs that ReportProgress drives; the main window implements it, tests record it.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual int ProgressPosition() const = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void SetStatusText(std::string_view text) = 0; // empty text empties the line
    // False for a display that drops the status text, so that it is never formatted.
    virtual bool ShowsStatusText() const { return true; }
};

// A display that shows nothing but keeps the bar's position, so ReportProgress behaves as in
// the window: for the command-line tool, benchmarks and tests that only want the scan.
class SilentProgress final : public ProgressDisplay {
public:
    int ProgressPosition() const override { return position_; }
    void SetProgressPosition(int position) override { position_ = position; }
    void SetStatusText(std::string_view) override {}
    bool ShowsStatusText() const override { return false; }

private:
    int position_ = 0;
};

// Percentages outside 0..100 and the percentage the bar already shows change nothing;
// otherwise the status line gets "Analyzing wave (N% done)" (or is emptied when `clear`), then
// the bar moves.
void ReportProgress(ProgressDisplay& display, int percentage, bool clear);

// The percentage bookkeeping of a scan: offset / (dataLength / 100), reported only when it
// changes. For data under 100 bytes (a step of 0) the percentage is formed from the offset
// against the length instead, so no division by zero happens and the bar still moves.
class ScanProgress {
public:
    ScanProgress(ProgressDisplay& display, std::uint32_t dataLength, int lastReported)
        : display_(display), dataLength_(dataLength), step_(dataLength / 100),
          last_(static_cast<std::uint32_t>(lastReported)) {}

    std::uint32_t Percentage(std::uint32_t offset) const {
        if (step_ != 0)
            return offset / step_;
        return dataLength_ ? static_cast<std::uint32_t>(std::uint64_t{offset} * 100 / dataLength_)
                           : 0;
    }

    // Reports the percentage of `offset` when it differs from the last one; returns it.
    std::uint32_t Update(std::uint32_t offset) {
        const std::uint32_t pct = Percentage(offset);
        if (pct != last_) {
            last_ = pct;
            ReportProgress(display_, pct > 0x7FFFFFFFu ? -1 : static_cast<int>(pct), false);
        }
        return pct;
    }

private:
    ProgressDisplay& display_;
    std::uint32_t dataLength_;
    std::uint32_t step_;
    std::uint32_t last_;
};

} // namespace tarvik
