#pragma once
// The picture of a shot: both channels one above the other over one time axis, on the
// magnitude scale of the detection, with the threshold, the skipped start, the frames found
// and the interval between them. It draws with QPainter onto any paint device, so the shot
// view's window and the command-line tool's PNG are the same drawing. It draws the data it is
// given and keeps none of it.
#include "plot/ShotMarks.h"
#include "plot/ShotViewport.h"
#include "wavefile/WaveSummary.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <string>
#include <vector>

class QFontMetrics;
class QPainter;

namespace tarvik {

struct ShotScene {
    const WaveSummary* summary = nullptr; // of the wave shown; nothing is drawn without one
    std::uint32_t rate = 0;               // nSamplesPerSec, for the time axis
    ShotMarks marks;
    ShotViewport viewport; // the frames shown, across the plots' width
    std::string caption;   // a line above the picture (a saved one), none when empty
};

// Where the parts of a picture lie within the area it is drawn into.
struct ShotLayout {
    QRect plot[2]; // channel 0 above channel 1
    QRect gap;     // the band between them, where the interval is drawn
    QRect axis;    // the band under channel 1 with the time labels
    QRect legend;  // under the axis: what each mark means
    QRect title;   // the left edge: the magnitude scale's name and unit, drawn upwards
    int legendRows = 1;

    int PlotWidth() const { return plot[0].width(); }
    // The pixel row of a signed sample value on a channel's plot, and back; full scale at the
    // plot's top and bottom edges.
    double ValueToY(int channel, double value, bool eightBit) const;
    double YToValue(int channel, double y, bool eightBit) const;
    // The x of a frame's sample in the picture's coordinates.
    double FrameToX(const ShotViewport& viewport, double frame) const;
    // The plot (0 or 1) at a point, -1 elsewhere.
    int ChannelAt(QPoint point) const;
};

// The font every picture is labelled in: a fixed pixel size, so a picture's layout does not
// depend on the screen it was made for.
QFont ShotFont();
ShotLayout LayoutShot(const QRect& area, const QFontMetrics& metrics);
// The height of the caption's band above a picture with a caption.
int ShotCaptionHeight();

// Draws the scene into `area` of the painter's device; the boxes of the texts drawn (every label
// and legend entry, the caption's aside), which the tests hold clear of one another.
std::vector<QRect> PaintShot(QPainter& painter, const QRect& area, const ShotScene& scene);
// The scene as an image of `size` pixels.
QImage RenderShot(const ShotScene& scene, QSize size);
// The picture as a PNG file at `path`, replacing a file there whole (WholeFileWriter): a
// failed write leaves an older picture of that name as it was. False on failure, with
// errno's value in *error.
bool SavePng(const QImage& image, const std::string& path, int* error = nullptr);

// The colours of the picture's parts.
namespace shot_colours {
inline constexpr QRgb kBackground = 0xFFFFFFFF;
inline constexpr QRgb kTrace[2] = {0xFF1F4FA0, 0xFF1A7F37};
inline constexpr QRgb kThreshold = 0xFFD02020;
inline constexpr QRgb kSkip = 0xFFE8E8E8;
inline constexpr QRgb kDetected = 0xFFE06000;
inline constexpr QRgb kEstimate = 0xFF8030C0;
inline constexpr QRgb kStale = 0xFFB0A898; // marks of a threshold or skip no longer set (a warm
                                           // grey, never one of a text's smoothed edges)
} // namespace shot_colours

} // namespace tarvik
