/*
 * Holds the span of frames a picture shows and maps between frames and pixel columns. ZoomAt and
 * Pan work out a wanted span and pass it to Show, which fits it to the wave. The frame total set
 * by Reset is the limit for them all, and an empty wave counts as one frame so that the span's
 * count never becomes zero.
 */
#include "plot/ShotViewport.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

void ShotViewport::Reset(std::uint32_t frames) {
    frames_ = frames;
    ShowWhole();
}

bool ShotViewport::IsWhole() const {
    return span_.first <= 0 && span_.count >= std::max<double>(frames_, 1);
}

void ShotViewport::ShowWhole() {
    span_ = FrameSpan{0, std::max<double>(frames_, 1)};
}

double ShotViewport::MinCount(int width) const {
    const double total = std::max<double>(frames_, 1);
    return std::min(total, std::max(1.0, width / kMaxPixelsPerFrame));
}

void ShotViewport::Show(double first, double count, int width) {
    const double total = std::max<double>(frames_, 1);
    if (!std::isfinite(first))
        first = 0;
    if (!std::isfinite(count))
        count = total;
    // The count comes first: total - count is a valid upper bound for the start only once count is
    // at most total.
    count = std::clamp(count, MinCount(std::max(width, 1)), total);
    first = std::clamp(first, 0.0, total - count);
    span_ = FrameSpan{first, count};
}

void ShotViewport::ZoomAt(double x, double factor, int width) {
    if (width <= 0 || !(factor > 0))
        return;
    const double anchor = span_.first + x * span_.count / width;
    double count = span_.count / factor;
    // Clamped before Show does it, because the start below must come from the count really used;
    // at a zoom limit the picture would otherwise drift.
    count = std::clamp(count, MinCount(width), std::max<double>(frames_, 1));
    Show(anchor - x * count / width, count, width);
}

void ShotViewport::Pan(double pixels, int width) {
    if (width <= 0)
        return;
    Show(span_.first + pixels * span_.count / width, span_.count, width);
}

long long ShotViewport::ColumnOf(double frame, int width) const {
    return static_cast<long long>(std::floor(SampleX(frame, width)));
}

long long ShotViewport::FirstFrameOfColumn(long long column, int width) const {
    // Frame k lies in column c or later when (k + 0.5 - first) x width / count >= c.
    return static_cast<long long>(
        std::ceil(span_.first + static_cast<double>(column) * span_.count / width - 0.5));
}

std::uint32_t ShotViewport::FrameAt(double x, int width) const {
    if (frames_ == 0 || width <= 0)
        return 0;
    const double f = std::floor(span_.first + x * span_.count / width);
    return static_cast<std::uint32_t>(std::clamp(f, 0.0, frames_ - 1.0));
}

// For 1000 and 1200 the gap is 200, so the span starts at 900 and counts 200 + 100 + 200 + 1 = 501
// frames. The start may be negative; Show clamps it.
FrameSpan ImpulseSpan(std::uint32_t i1, std::uint32_t i2) {
    const double lo = std::min(i1, i2), hi = std::max(i1, i2);
    const double gap = hi - lo;
    const double before = std::max(gap / 2, 16.0);
    const double after = std::max(gap, 48.0);
    return FrameSpan{lo - before, gap + before + after + 1};
}

} // namespace tarvik
