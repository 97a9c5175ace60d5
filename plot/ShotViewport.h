#pragma once
// Which frames of a wave a picture shows, and where each frame's sample lands across its
// width: the zoom and pan state of the shot view, free of any widget so that the window, the
// command-line picture and the tests share one mapping.
//
// Frame k is drawn at the centre of its span, x = (k + 0.5 - first) x width / count; the pixel
// column of a frame is the whole part of that x. A column's min/max covers exactly the frames
// whose x falls in it, so a mark on frame k and the sample of frame k share a column at every
// zoom.
#include <cstdint>

namespace tarvik {

struct FrameSpan {
    double first = 0; // frames; may be fractional
    double count = 1;
};

class ShotViewport {
public:
    // The most a frame may be magnified: beyond this a picture shows too few samples to read.
    static constexpr double kMaxPixelsPerFrame = 32;

    // A wave of `frames`, shown whole.
    void Reset(std::uint32_t frames);

    std::uint32_t Frames() const { return frames_; }
    const FrameSpan& Span() const { return span_; }
    bool IsWhole() const;

    void ShowWhole();
    // Shows [first, first + count) as nearly as the limits allow, for a picture `width` wide:
    // at least width / kMaxPixelsPerFrame frames (or the whole wave when it has fewer), at most
    // the whole wave, never before frame 0 or past the end.
    void Show(double first, double count, int width);
    // Magnifies by `factor` (above 1 zooms in, below 1 out), keeping the frame under `x` where
    // it is.
    void ZoomAt(double x, double factor, int width);
    // Moves the span by `pixels` of a picture `width` wide; positive moves towards the end.
    void Pan(double pixels, int width);

    double FramesPerPixel(int width) const { return span_.count / width; }
    // Below one frame per column the samples are drawn as points joined by lines.
    bool ShowsSamples(int width) const { return FramesPerPixel(width) <= 1; }

    // The x (0 at the left edge) of a frame's sample; fractional frames for marks between
    // samples.
    double SampleX(double frame, int width) const {
        return (frame + 0.5 - span_.first) * width / span_.count;
    }
    // The pixel column of a frame's sample (may lie outside 0..width-1).
    long long ColumnOf(double frame, int width) const;
    // The first frame whose sample lies in column `column` or a later one.
    long long FirstFrameOfColumn(long long column, int width) const;
    // The frame whose sample is nearest to `x`, clamped to the wave.
    std::uint32_t FrameAt(double x, int width) const;

private:
    double MinCount(int width) const;

    std::uint32_t frames_ = 0;
    FrameSpan span_;
};

// The span a picture opens on after a measurement: both impulses, a little of the quiet
// before the earlier one and more of the ringing after the later one.
FrameSpan ImpulseSpan(std::uint32_t i1, std::uint32_t i2);

} // namespace tarvik
