/*
 * Draws a shot as two channel plots with marks, texts, a time axis and a legend, and can return
 * the picture as an image or save one as PNG. LayoutShot divides the area, and a Painter made for
 * one call of PaintShot draws into those rectangles. The order matters: painting the channels
 * records the rows the traces cover and the lines drawn, and the texts inside the plots are then
 * placed around them. The boxes of the texts are gathered on the way and handed back to the
 * caller.
 */
#include "plot/ShotPicture.h"

#include "core/File.h"
#include "core/Format.h"
#include "plot/LabelLayout.h"
#include "res/StringTable.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

namespace tarvik {
namespace {

namespace colours = shot_colours;

constexpr QRgb kText = 0xFF202020;
constexpr QRgb kFrame = 0xFFA0A0A0;
constexpr QRgb kGrid = 0xFFEBEBEB;
constexpr QRgb kZero = 0xFFC4C4C4;
constexpr QRgb kNote = 0xFFB00000;
// The texts of the threshold and of stale marks, a shade off their lines' colours so that a text
// is never taken for a line.
constexpr QRgb kThresholdText = 0xFFB81818;
constexpr QRgb kStaleText = 0xFF8C8C8C;
// Above this many pixels per frame each sample gets a dot of its own.
constexpr double kDotPixelsPerFrame = 4;

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QPen Pen(QRgb colour, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen{QColor::fromRgba(colour)};
    // One pixel of the picture: on a scaled screen as many device pixels as the scale, so the
    // traces keep their weight.
    pen.setWidth(1);
    pen.setCosmetic(false);
    pen.setStyle(style);
    return pen;
}

// Digits after the point needed to write multiples of `step`, which must be above 0: 0.05 gives 2,
// 20 gives 0. The small addend keeps a logarithm a hair below -3 from giving 4 digits instead of
// 3.
int Decimals(double step) {
    return std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
}

// The legend's entries, in the order drawn: a swatch of the mark and what it means.
enum class Swatch { Threshold, Skip, Detected, Estimate, Stale };
constexpr int kSwatchWidth = 22;
constexpr int kLegendGap = 16;

struct LegendEntry {
    Swatch swatch;
    QString text;
};

// Built anew on each call, so the texts follow the translators installed at that moment.
// LegendWidths and PaintLegend both rely on this order, as places are matched to entries by index.
std::vector<LegendEntry> LegendEntries() {
    return {
        {Swatch::Threshold, QCoreApplication::translate("ShotPicture", "threshold")},
        {Swatch::Skip, QCoreApplication::translate("ShotPicture", "skipped")},
        {Swatch::Detected,
         QCoreApplication::translate("ShotPicture", "first sample over the threshold")},
        {Swatch::Estimate,
         QCoreApplication::translate("ShotPicture", "precise (cross-correlation)")},
        {Swatch::Stale, QCoreApplication::translate("ShotPicture", "stale: earlier threshold")},
    };
}

// Used by LayoutShot to reserve the legend's height and by PaintLegend to place the entries; the
// two agree on the number of rows only while both take the widths from here.
std::vector<int> LegendWidths(const QFontMetrics& metrics) {
    std::vector<int> widths;
    for (const LegendEntry& e : LegendEntries())
        widths.push_back(kSwatchWidth + 4 + metrics.horizontalAdvance(e.text));
    return widths;
}

QString MinusSign() {
    return QString(QChar(0x2212));
}

// Goes through width and height because QRect::right() is the last column itself, while
// PixelBox::Right() is one past it.
PixelBox BoxOf(const QRect& r) {
    return PixelBox{r.left(), r.top(), r.width(), r.height()};
}

QRect RectOf(const PixelBox& b) {
    return QRect(b.left, b.top, b.width, b.height);
}

// Paints one scene once: the lists and covers it fills are not cleared by Paint(). It holds the
// painter and the scene by reference, so both must outlive it.
class Painter {
public:
    Painter(QPainter& p, const QRect& area, const ShotScene& scene)
        : p_(p), scene_(scene), metrics_(ShotFont()), layout_(LayoutShot(area, metrics_)),
          width_(layout_.PlotWidth()), eightBit_(scene.marks.eightBit) {}

    const std::vector<PixelBox>& Drawn() const { return drawn_; }

    // TimeTicks comes first because it also sets the step and unit PaintTimeLabels reads, and both
    // channels come before PaintLabels because they fill covers_ and lines_. Without a summary
    // nothing is drawn and Drawn() stays empty.
    void Paint() {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setFont(ShotFont());
        if (width_ > 0 && scene_.summary) {
            const std::vector<double> ticks = TimeTicks();
            for (int c = 0; c < 2; ++c)
                PaintChannel(c, ticks);
            PaintLabels();
            PaintTimeLabels(ticks);
            PaintInterval();
            PaintTitle();
            PaintLegend();
        }
        p_.restore();
    }

private:
    const ShotViewport& View() const { return scene_.viewport; }
    // At least 1, so that a rate of 0 does not lead to a division by zero in TimeTicks.
    double Rate() const { return std::max<double>(scene_.rate, 1); }
    double X(double frame) const { return layout_.FrameToX(View(), frame); }
    // One left edge serves both channels, since LayoutShot gives the two plots the same x and
    // width.
    int Column(double frame) const {
        return layout_.plot[0].left() + static_cast<int>(View().ColumnOf(frame, width_));
    }
    int Y(int channel, double value) const {
        return static_cast<int>(std::lround(layout_.ValueToY(channel, value, eightBit_)));
    }

    // The times of the axis ticks, in seconds, about one per hundred pixels.
    std::vector<double> TimeTicks() {
        const FrameSpan& span = View().Span();
        // A frame takes up half a frame on either side of its number, hence the -0.5. At 1000
        // frames a second, 500 frames from 0 across 1000 pixels run from -0.0005 to 0.4995 s, the
        // step is 0.05 s and the axis is in ms.
        const double from = (span.first - 0.5) / Rate();
        const double to = (span.first + span.count - 0.5) / Rate();
        step_ = NiceStep((to - from) * 100 / std::max(width_, 1));
        inMs_ = step_ < 0.1;
        std::vector<double> ticks;
        // Multiplies a whole n by the step instead of adding steps up, so rounding errors do not
        // pile up along the axis; the size limit bounds the loop.
        for (double n = std::ceil(from / step_); n * step_ <= to && ticks.size() < 1000; ++n)
            ticks.push_back(n * step_);
        return ticks;
    }

    // The clip keeps the skipped span, grid, marks, trace and threshold inside the plot. It is
    // lifted before the frame, which comes last here so that none of them covers the edge.
    void PaintChannel(int c, const std::vector<double>& ticks) {
        const QRect& r = layout_.plot[c];
        p_.fillRect(r, QColor::fromRgba(colours::kBackground));
        p_.save();
        p_.setClipRect(r);
        PaintSkip(r);
        PaintGrid(c, r, ticks);
        // The marks under the trace: at a low zoom the impulse found is in the mark's own
        // column, and stays visible over it.
        PaintMarks(c, r);
        PaintTrace(c);
        PaintThreshold(c, r);
        p_.restore();
        p_.setPen(Pen(kFrame));
        // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height,
        // so 1 is taken off each.
        p_.drawRect(r.adjusted(0, 0, -1, -1));
    }

    void PaintSkip(const QRect& r) {
        const ShotMarks& m = scene_.marks;
        if (m.skipFrames == 0)
            return;
        // The span ends at the edge between the last skipped frame and the first scanned one.
        const double end = X(m.skipFrames - 0.5);
        if (end <= r.left())
            return;
        // Limited to the plot before the cast, since a skip far beyond the view could give an x
        // too large for an int. `right` is one past the last filled column: an end of 130.7 fills
        // up to column 129.
        const int right = static_cast<int>(std::min<double>(std::floor(end), r.right() + 1));
        p_.fillRect(QRect(QPoint(r.left(), r.top()), QPoint(right - 1, r.bottom())),
                    QColor::fromRgba(colours::kSkip));
    }

    void PaintGrid(int c, const QRect& r, const std::vector<double>& ticks) {
        std::vector<QLine> lines;
        for (double t : ticks) {
            const int x = static_cast<int>(std::floor(X(t * Rate())));
            lines.emplace_back(x, r.top(), x, r.bottom());
        }
        const std::int32_t full = FullScale(eightBit_);
        const std::vector<ScaleLabel> scale = MagnitudeLabels(full, r.height() / 2);
        for (const ScaleLabel& label : scale)
            if (label.value != 0) {
                const int y = Y(c, label.value);
                lines.emplace_back(r.left(), y, r.right(), y);
            }
        p_.setPen(Pen(kGrid));
        p_.drawLines(lines.data(), static_cast<int>(lines.size()));
        // Drawn after the grid so that the zero line stays whole where the vertical lines cross
        // it.
        p_.setPen(Pen(kZero));
        const int zero = Y(c, 0);
        p_.drawLine(r.left(), zero, r.right(), zero);
        // The magnitude labels, in the margin left of the plot.
        p_.save();
        // The labels lie outside the plot, where the clip set by PaintChannel would cut them off;
        // the restore below brings the clip back for what follows.
        p_.setClipping(false);
        p_.setPen(Pen(kText));
        const int labelRight = r.left() - 4;
        const int labelLeft = layout_.title.right() + 1;
        for (const ScaleLabel& label : scale) {
            const int y = Y(c, label.value);
            const QRect box(labelLeft, y - metrics_.height() / 2, labelRight - labelLeft,
                            metrics_.height());
            p_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, Text(label.text));
            drawn_.push_back(BoxOf(box));
        }
        p_.restore();
    }

    // Draws channel c and records in covers_ the pixels it takes, which PaintLabels needs later.
    // When the view is too wide to show samples apart it draws a range per column, otherwise a
    // line through the samples.
    void PaintTrace(int c) {
        const WaveSummary& summary = *scene_.summary;
        const std::uint32_t frames = summary.FrameCount();
        if (frames == 0)
            return;
        p_.setPen(Pen(colours::kTrace[c]));
        const int left = layout_.plot[c].left();
        if (!View().ShowsSamples(width_)) {
            // One vertical line per column from the smallest to the largest sample in it,
            // stretched to meet the previous column so that the trace stays joined.
            std::vector<QLine> lines;
            lines.reserve(static_cast<std::size_t>(width_));
            // The end of one column is reused as the start of the next, so neighbouring columns
            // neither share a frame nor drop one between them.
            long long next = View().FirstFrameOfColumn(0, width_);
            SampleRange previous;
            for (int col = 0; col < width_; ++col) {
                const long long first = next;
                next = View().FirstFrameOfColumn(col + 1, width_);
                // The view may reach past either end of the wave, and a column wholly outside has
                // no frames to draw.
                if (next <= 0 || first >= frames)
                    continue;
                const auto from = static_cast<std::uint32_t>(std::max(first, 0LL));
                const auto to = static_cast<std::uint32_t>(std::min<long long>(next, frames));
                SampleRange r = summary.Range(c, from, to);
                if (r.Empty())
                    continue;
                SampleRange drawn = r;
                // After a column of 10..20, one of 30..40 is drawn as 20..40 and so meets its
                // neighbour.
                if (!previous.Empty()) {
                    drawn.lo = std::min(drawn.lo, previous.hi);
                    drawn.hi = std::max(drawn.hi, previous.lo);
                }
                // The column's own range is kept, not the stretched one, or the stretch would be
                // carried on into the next column.
                previous = r;
                lines.emplace_back(left + col, Y(c, drawn.hi), left + col, Y(c, drawn.lo));
                covers_[c].Cover(left + col, Y(c, drawn.hi), Y(c, drawn.lo));
            }
            p_.drawLines(lines.data(), static_cast<int>(lines.size()));
            return;
        }
        // Few enough frames for each sample to be seen: points joined by lines.
        const long long first = std::max(0LL, View().FirstFrameOfColumn(0, width_) - 1);
        // Like `first`, this takes in one frame beyond the view, so that the line runs on to the
        // plot's edge; the clip cuts off the rest.
        const long long end =
            std::min<long long>(frames, View().FirstFrameOfColumn(width_, width_) + 1);
        QPolygonF points;
        points.reserve(static_cast<int>(std::max(0LL, end - first)));
        // Points sit at pixel centres, x floored to its column first, so the cover loop below gets
        // column and row back by flooring.
        for (long long k = first; k < end; ++k)
            points.append(QPointF(std::floor(X(double(k))) + 0.5,
                                  Y(c, summary.Value(c, static_cast<std::uint32_t>(k))) + 0.5));
        p_.drawPolyline(points);
        // Compares pixels per frame, the inverse of FramesPerPixel: the dots appear at 0.25 frames
        // per pixel or fewer.
        const bool dots = 1 / View().FramesPerPixel(width_) >= kDotPixelsPerFrame;
        // Each segment covers the rows between its ends in every column it crosses; a dot its
        // three pixels around its sample.
        const int pad = dots ? 2 : 0;
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QPointF& a = points[i];
            // The last point is paired with itself, so a single sample is covered too.
            const QPointF& b = i + 1 < points.size() ? points[i + 1] : a;
            const int y0 = static_cast<int>(std::floor(std::min(a.y(), b.y()))) - pad;
            const int y1 = static_cast<int>(std::floor(std::max(a.y(), b.y()))) + pad;
            // Columns outside the plot are left out: the points beyond the view lie there, and the
            // cover would grow by columns no label can use.
            for (int x = static_cast<int>(std::floor(a.x())) - pad;
                 x <= static_cast<int>(std::floor(b.x())) + pad; ++x)
                if (x >= left && x < left + width_)
                    covers_[c].Cover(x, y0, y1);
        }
        if (dots) {
            const QColor colour = QColor::fromRgba(colours::kTrace[c]);
            for (const QPointF& pt : points)
                p_.fillRect(QRectF(pt.x() - 1.5, pt.y() - 1.5, 3, 3), colour);
        }
    }

    void PaintThreshold(int c, const QRect& r) {
        const ShotMarks& m = scene_.marks;
        p_.setPen(Pen(colours::kThreshold, Qt::DashLine));
        const int up = Y(c, m.threshold), down = Y(c, -m.threshold);
        p_.drawLine(r.left(), up, r.right(), up);
        p_.drawLine(r.left(), down, r.right(), down);
        // Kept as boxes one pixel high for PlaceLabels, which then puts no text across a threshold
        // line.
        for (int y : {up, down})
            lines_.push_back(PixelBox{r.left(), y, r.width(), 1});
    }

    // Stale wins over the kind; the dashed pen in PaintMarks still tells an estimate apart.
    QRgb MarkColour(FrameMark::Kind kind) const {
        if (scene_.marks.Stale())
            return colours::kStale;
        return kind == FrameMark::Kind::Estimate ? colours::kEstimate : colours::kDetected;
    }

    void PaintMarks(int c, const QRect& r) {
        for (const FrameMark& mark : scene_.marks.frames) {
            if (mark.channel != c)
                continue;
            const bool estimate = mark.kind == FrameMark::Kind::Estimate;
            const int x = Column(mark.frame);
            p_.setPen(Pen(MarkColour(mark.kind), estimate ? Qt::DashLine : Qt::SolidLine));
            p_.drawLine(x, r.top(), x, r.bottom());
            // A mark outside the view is cut off by the clip, so it takes no room from the labels.
            if (x >= r.left() && x <= r.right())
                lines_.push_back(PixelBox{x, r.top(), 1, r.height()});
        }
    }

    // A text to place: what it says, its colour, the plot it belongs to and where it would go.
    struct Label {
        QString text;
        QRgb colour;
        LabelRequest request;
    };

    // Leaves corners and reach to the caller; with reach left at 0 a label may move only up and
    // down from its corners. The area lies one pixel inside the plot, so a placed text keeps off
    // the frame.
    Label MakeLabel(const QString& text, QRgb colour, int channel) const {
        Label label{text, colour, {}};
        label.request.width = metrics_.horizontalAdvance(text) + 2;
        label.request.height = metrics_.height();
        label.request.area = BoxOf(layout_.plot[channel].adjusted(1, 1, -1, -1));
        return label;
    }

    // Every text inside the plots, placed clear of one another, of the traces and of the
    // lines drawn: the channels' names first, then the notes, the threshold, the skipped span and
    // the frames' times, each of which gives way to those before it.
    void PaintLabels() {
        const ShotMarks& m = scene_.marks;
        const int h = metrics_.height();
        std::vector<Label> labels;
        for (int c = 0; c < 2; ++c) {
            const QRect& r = layout_.plot[c];
            Label name = MakeLabel(
                Text(std::string(LoadString(c == 0 ? IDS_FIRST_CHANNEL : IDS_SECOND_CHANNEL))),
                kText, c);
            name.request.reach = r.width();
            name.request.corners = {{r.left() + 4, r.top() + 2},
                                    {r.left() + 4, r.bottom() - h - 2}};
            labels.push_back(std::move(name));
        }
        const QRect& r0 = layout_.plot[0];
        const auto atRight = [&](Label& label, int y) {
            label.request.corners = {{r0.right() - 6 - label.request.width, y}};
        };
        if (!m.note.empty()) {
            Label note = MakeLabel(Text(m.note), m.Stale() ? kStaleText : kNote, 0);
            atRight(note, r0.top() + 2);
            note.request.reach = r0.width();
            labels.push_back(std::move(note));
        }
        // Stale() is true only with foundWith set, so it can be read here unchecked.
        if (m.Stale()) {
            Label stale =
                MakeLabel(QCoreApplication::translate(
                              "ShotPicture", "Marks of noise level %1 %, skip %2 ms: press Analyze")
                              .arg(m.foundWith->noise)
                              .arg(m.foundWith->skipMs),
                          kText, 0);
            // One text row below the note's wish, as both start from the right edge.
            atRight(stale, r0.top() + 2 + h);
            stale.request.reach = r0.width();
            labels.push_back(std::move(stale));
        }
        {
            Label threshold = MakeLabel(Text(FormatString(IDS_NOISE_LINE, m.noise, m.threshold)),
                                        kThresholdText, 0);
            const int up = Y(0, m.threshold), down = Y(0, -m.threshold);
            // Just above the upper line or just below the lower one: with h 15 and the upper line
            // at row 100, the box takes rows 84 to 98. Reach stays 0, so the text keeps to these
            // columns or is not shown.
            threshold.request.corners = {{r0.right() - 6 - threshold.request.width, up - h - 1},
                                         {r0.right() - 6 - threshold.request.width, down + 2}};
            labels.push_back(std::move(threshold));
        }
        // The same condition under which PaintSkip draws, so the text is asked for only with a
        // skipped span in view.
        if (m.skipFrames != 0 && X(m.skipFrames - 0.5) > r0.left()) {
            Label skip = MakeLabel(Text(FormatString(IDS_SKIP_SPAN, m.skipMs)), kText, 0);
            skip.request.corners = {{r0.left() + 4, r0.top() + 2 + h + 2}};
            labels.push_back(std::move(skip));
        }
        for (const FrameMark& mark : m.frames) {
            if (mark.label.empty())
                continue;
            // The channel is used as an index here, so it must be 0 or 1.
            const QRect& r = layout_.plot[mark.channel];
            const bool estimate = mark.kind == FrameMark::Kind::Estimate;
            Label label = MakeLabel(Text(mark.label), m.Stale() ? kStaleText : kText, mark.channel);
            const int x = Column(mark.frame);
            // Detected frames start one text row down and estimates two, so that the texts of two
            // marks close together do not begin at the same height.
            const int y = r.top() + 2 + (h + 2) * (estimate ? 2 : 1);
            label.request.corners = {{x + 4, y}, {x - 4 - label.request.width, y}};
            // Measured from the first wish at x + 4. For a width of 50 it is 112, so the label's
            // left edge stays between x - 108 and x + 116, near its line.
            label.request.reach = 2 * label.request.width + 12;
            labels.push_back(std::move(label));
        }
        std::vector<LabelRequest> requests;
        for (const Label& label : labels)
            requests.push_back(label.request);
        // There is one result per request in the same order, so labels[i] and placed[i] belong
        // together.
        const std::vector<std::optional<PixelBox>> placed =
            PlaceLabels(requests, {covers_[0], covers_[1]}, lines_);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (!placed[i])
                continue;
            p_.setPen(Pen(labels[i].colour));
            p_.drawText(RectOf(*placed[i]), Qt::AlignCenter, labels[i].text);
            drawn_.push_back(*placed[i]);
        }
    }

    // The magnitude scale's name and unit along the left edge, reading upwards.
    void PaintTitle() {
        const QRect& t = layout_.title;
        if (t.width() <= 0 || t.height() <= 0)
            return;
        const QString title =
            QCoreApplication::translate("ShotPicture", "Sample value (full scale %1%2)")
                .arg(QString(QChar(0x00b1)))
                .arg(FullScale(eightBit_));
        const QString shown = metrics_.elidedText(title, Qt::ElideRight, t.height());
        p_.save();
        p_.setPen(Pen(kText));
        // After moving to the strip's bottom left and turning by -90 degrees, x runs up the
        // picture and y to the right. The text rectangle therefore has height and width swapped,
        // and the text is elided to the strip's height.
        p_.translate(t.left(), t.bottom() + 1);
        p_.rotate(-90);
        p_.drawText(QRect(0, 0, t.height(), t.width()), Qt::AlignCenter, shown);
        p_.restore();
        drawn_.push_back(BoxOf(t));
    }

    void PaintLegend() {
        const QRect& band = layout_.legend;
        if (band.height() <= 0)
            return;
        const std::vector<LegendEntry> entries = LegendEntries();
        const int h = metrics_.height();
        // The offset of 2 and the row pitch h + 4 match the height LayoutShot reserves, rows * (h
        // + 4) + 4; a change here needs the same change there.
        const std::vector<std::pair<int, int>> places = LegendPlaces(
            LegendWidths(metrics_), band.left(), band.top() + 2, band.width(), h + 4, kLegendGap);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto [x, y] = places[i];
            const int mid = y + h / 2;
            const QRect swatch(x, y + 2, kSwatchWidth, h - 4);
            switch (entries[i].swatch) {
            case Swatch::Threshold:
                p_.setPen(Pen(colours::kThreshold, Qt::DashLine));
                p_.drawLine(swatch.left(), mid, swatch.right(), mid);
                break;
            case Swatch::Skip:
                p_.fillRect(swatch, QColor::fromRgba(colours::kSkip));
                break;
            case Swatch::Detected:
            case Swatch::Estimate:
            case Swatch::Stale: {
                const QRgb colour = entries[i].swatch == Swatch::Detected   ? colours::kDetected
                                    : entries[i].swatch == Swatch::Estimate ? colours::kEstimate
                                                                            : colours::kStale;
                p_.setPen(Pen(colour, entries[i].swatch == Swatch::Estimate ? Qt::DashLine
                                                                            : Qt::SolidLine));
                // Two short posts, as a mark is a vertical line: with a swatch 22 wide they stand
                // at 4 and 17.
                for (int dx : {4, kSwatchWidth - 5})
                    p_.drawLine(swatch.left() + dx, swatch.top(), swatch.left() + dx,
                                swatch.bottom());
                break;
            }
            }
            p_.setPen(Pen(kText));
            const QRect text(x + kSwatchWidth + 4, y,
                             metrics_.horizontalAdvance(entries[i].text) + 2, h);
            p_.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, entries[i].text);
            drawn_.push_back(BoxOf(QRect(x, y, kSwatchWidth, h)));
            drawn_.push_back(BoxOf(text));
        }
    }

    void PaintTimeLabels(const std::vector<double>& ticks) {
        const QRect& axis = layout_.axis;
        const double scale = inMs_ ? 1000 : 1;
        // Taken from the step in the shown unit: 0.02 s is shown as 20 ms and needs no decimals,
        // 0.5 s needs one.
        const int decimals = Decimals(step_ * scale);
        p_.setPen(Pen(kText));
        const QString unit = inMs_ ? QCoreApplication::translate("ShotPicture", "ms")
                                   : QCoreApplication::translate("ShotPicture", "s");
        const int h = metrics_.height();
        // Stands right of the axis, in the margin LayoutShot measures for the text "ms".
        const PixelBox unitBox{axis.right() + 6, axis.top() + 4,
                               metrics_.horizontalAdvance(unit) + 2, h};
        std::vector<QString> texts;
        std::vector<PixelBox> boxes;
        for (double t : ticks) {
            const int x = static_cast<int>(std::floor(X(t * Rate())));
            p_.drawLine(x, axis.top(), x, axis.top() + 3);
            texts.push_back(QString::number(t * scale, 'f', decimals));
            const int w = metrics_.horizontalAdvance(texts.back()) + 2;
            boxes.push_back(PixelBox{x - w / 2, axis.top() + 4, w, h});
        }
        // Labels that would run into one another or into the unit give way; the ticks stay.
        const std::vector<bool> keep = SpacedLabels(boxes, {unitBox}, 4);
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (keep[i]) {
                p_.drawText(RectOf(boxes[i]), Qt::AlignCenter, texts[i]);
                drawn_.push_back(boxes[i]);
            }
        p_.drawText(RectOf(unitBox), Qt::AlignCenter, unit);
        drawn_.push_back(unitBox);
    }

    void PaintInterval() {
        const auto& interval = scene_.marks.interval;
        if (!interval)
            return;
        const QRect& gap = layout_.gap;
        const int a = Column(interval->from), b = Column(interval->to);
        // Held to the gap so that an interval partly out of view still has its line up to the
        // edge. The end posts below use the unlimited a and b and are drawn only where they are in
        // view.
        const int x1 = std::clamp(std::min(a, b), gap.left(), gap.right());
        const int x2 = std::clamp(std::max(a, b), gap.left(), gap.right());
        const int y = gap.center().y();
        p_.setPen(Pen(scene_.marks.Stale() ? colours::kStale : colours::kDetected));
        p_.drawLine(x1, y, x2, y);
        for (int x : {a, b})
            if (x >= gap.left() && x <= gap.right())
                p_.drawLine(x, gap.top(), x, gap.bottom());
        const QString label = Text(interval->label);
        const int w = metrics_.horizontalAdvance(label);
        int tx = (x1 + x2) / 2 - w / 2;
        // With the gap from 100 to 500, x1 470, x2 480 and a width of 60, the label does not fit
        // between the ends, 486 would run past the right edge, and it ends up at 404, left of the
        // interval.
        if (x2 - x1 < w + 8)
            tx = x2 + 6; // a short interval: the label beside it
        if (tx + w > gap.right())
            tx = std::max(gap.left(), x1 - 6 - w);
        const QRect box(tx - 2, gap.top(), w + 4, gap.height());
        // Clears the line behind the text, so it has to come after the line is drawn.
        p_.fillRect(box, QColor::fromRgba(colours::kBackground));
        p_.setPen(Pen(kText));
        p_.drawText(box, Qt::AlignCenter, label);
        drawn_.push_back(BoxOf(box));
    }

    QPainter& p_;
    const ShotScene& scene_;
    // Members are initialised in the order of declaration, not of the constructor's list: layout_
    // needs metrics_, and width_ needs layout_, so this order must stay.
    QFontMetrics metrics_;
    ShotLayout layout_;
    int width_;
    bool eightBit_;
    double step_ = 1;
    bool inMs_ = false;
    std::vector<PixelBox> drawn_; // every text's box
    TraceCover covers_[2];        // what each trace drew, for the labels to keep clear of
    std::vector<PixelBox> lines_; // the marks' and thresholds' lines, likewise
};

} // namespace

// Zero lies on the middle row and full scale on the first and last, hence the height less 1. With
// 101 rows, half is 50, and plus full scale, 0 and minus full scale fall on rows 0, 50 and 100 of
// the plot.
double ShotLayout::ValueToY(int channel, double value, bool eightBit) const {
    const QRect& r = plot[channel];
    const double half = (r.height() - 1) / 2.0;
    return r.top() + half - value / FullScale(eightBit) * half;
}

// The inverse of ValueToY. A y outside the plot is not limited and gives a value beyond full
// scale; a plot one row high gives 0 instead of a division by zero.
double ShotLayout::YToValue(int channel, double y, bool eightBit) const {
    const QRect& r = plot[channel];
    const double half = (r.height() - 1) / 2.0;
    if (half <= 0)
        return 0;
    return (r.top() + half - y) / half * FullScale(eightBit);
}

double ShotLayout::FrameToX(const ShotViewport& viewport, double frame) const {
    return plot[0].left() + viewport.SampleX(frame, PlotWidth());
}

// -1 stands for a point in neither plot, such as one in the gap, the axis or the margins.
int ShotLayout::ChannelAt(QPoint point) const {
    for (int c = 0; c < 2; ++c)
        if (plot[c].contains(point))
            return c;
    return -1;
}

// A size in pixels, not points, so the text does not depend on the screen's dots per inch. Painter
// both measures and draws with this font, so the boxes fit the texts.
QFont ShotFont() {
    QFont font;
    font.setPixelSize(12);
    return font;
}

// Stacks the parts downwards: a small margin, plot 0, gap, plot 1, time axis, legend, with the
// title strip along the left. The plots share what the others leave: with a font height of 15, an
// area 400 high and one legend row, 327 rows remain, split into 163 and 164.
ShotLayout LayoutShot(const QRect& area, const QFontMetrics& metrics) {
    const int titleWidth = metrics.height() + 4;
    // Measured for five digits with a minus even for 8-bit waves, so the plot's width does not
    // depend on the sample size.
    const int left =
        titleWidth + metrics.horizontalAdvance(MinusSign() + QStringLiteral("32768")) + 10;
    const int right = metrics.horizontalAdvance(QStringLiteral("ms")) + 10;
    const int top = 4;
    const int axisHeight = metrics.height() + 8;
    const int gapHeight = metrics.height() + 8;
    const int width = std::max(1, area.width() - left - right);
    const int legendWidth = std::max(1, area.width() - titleWidth - 8);
    // Needed before the plots, since a narrower picture can wrap the legend into more rows and
    // leave them less height.
    const int legendRows = LegendRows(LegendWidths(metrics), legendWidth, kLegendGap);
    const int legendHeight = legendRows * (metrics.height() + 4) + 4;
    // Keeps at least one row for each plot; in an area too low for the rest, the lower parts then
    // run past its bottom.
    const int plots = std::max(2, area.height() - top - axisHeight - gapHeight - legendHeight);
    const int h0 = plots / 2, h1 = plots - h0;
    ShotLayout layout;
    const int x = area.left() + left;
    int y = area.top() + top;
    layout.plot[0] = QRect(x, y, width, h0);
    y += h0;
    layout.gap = QRect(x, y, width, gapHeight);
    y += gapHeight;
    layout.plot[1] = QRect(x, y, width, h1);
    y += h1;
    layout.axis = QRect(x, y, width, axisHeight);
    y += axisHeight;
    layout.legend = QRect(area.left() + titleWidth + 4, y, legendWidth, legendHeight);
    layout.legendRows = legendRows;
    layout.title = QRect(area.left() + 2, layout.plot[0].top(), titleWidth - 4,
                         layout.plot[1].bottom() - layout.plot[0].top() + 1);
    return layout;
}

// PaintShot takes this much off the top for a caption, so a picture has to be this much higher to
// keep the same plots under it.
int ShotCaptionHeight() {
    return QFontMetrics(ShotFont()).height() + 10;
}

// Returns the rectangles of the texts drawn, the legend's swatches included, in the painter's
// coordinates; the caption is not among them.
std::vector<QRect> PaintShot(QPainter& painter, const QRect& area, const ShotScene& scene) {
    painter.fillRect(area, QColor::fromRgba(shot_colours::kBackground));
    QRect rest = area;
    if (!scene.caption.empty()) {
        // The caption's band on top; the picture under it is laid out as without one.
        const int h = ShotCaptionHeight();
        const QRect band(area.left(), area.top(), area.width(), h);
        // setTop moves only the upper edge, so the bottom stays where it is and the rest shrinks
        // by the band.
        rest.setTop(area.top() + h);
        painter.save();
        const QFont font = ShotFont();
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(kText));
        const QFontMetrics metrics(font);
        painter.drawText(
            band.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(Text(scene.caption), Qt::ElideRight, band.width() - 16));
        painter.restore();
    }
    Painter shot(painter, rest, scene);
    shot.Paint();
    std::vector<QRect> texts;
    for (const PixelBox& b : shot.Drawn())
        texts.push_back(RectOf(b));
    return texts;
}

QImage RenderShot(const ShotScene& scene, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromRgba(shot_colours::kBackground));
    QPainter painter(&image);
    PaintShot(painter, image.rect(), scene);
    return image;
}

// Encodes into memory first and hands over the finished bytes, so a failed encoding returns before
// the file at `path` is touched. That failure is reported as ENOMEM when `error` is given.
bool SavePng(const QImage& image, const std::string& path, int* error) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        if (error)
            *error = ENOMEM;
        return false;
    }
    return ReplaceFileAtomically(path, std::string_view(png.constData(), png.size()),
                                 std::chrono::milliseconds{0}, error);
}

} // namespace tarvik
