#pragma once
// A progress display for the terminal that shows nothing: the scans still report their
// progress, and the bar's position is kept so that ReportProgress behaves as in the window.
#include "core/Progress.h"

#include <string_view>

namespace tarvik::cli {

class SilentProgress : public ProgressDisplay {
public:
    int ProgressPosition() const override { return position_; }
    void SetProgressPosition(int position) override { position_ = position; }
    void SetStatusText(std::string_view) override {}

private:
    int position_ = 0;
};

} // namespace tarvik::cli
