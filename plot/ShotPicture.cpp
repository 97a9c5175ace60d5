#include "plot/ShotPicture.h"

#include "core/Format.h"
#include "res/StringTable.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include <algorithm>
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

// The smallest of 1, 2 and 5 times a power of ten that is at least `raw`.
double NiceStep(double raw) {
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double base = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * base >= raw * (1 - 1e-9))
            return m * base;
    return 10 * base;
}

int Decimals(double step) {
    return std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
}

class Painter {
public:
    Painter(QPainter& p, const QRect& area, const ShotScene& scene)
        : p_(p), scene_(scene), metrics_(ShotFont()), layout_(LayoutShot(area, metrics_)),
          width_(layout_.PlotWidth()), eightBit_(scene.marks.eightBit) {}

    void Paint() {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setFont(ShotFont());
        if (width_ > 0 && scene_.summary) {
            const std::vector<double> ticks = TimeTicks();
            for (int c = 0; c < 2; ++c)
                PaintChannel(c, ticks);
            PaintTimeLabels(ticks);
            PaintInterval();
            PaintNote();
        }
        p_.restore();
    }

private:
    const ShotViewport& View() const { return scene_.viewport; }
    double Rate() const { return std::max<double>(scene_.rate, 1); }
    double X(double frame) const { return layout_.FrameToX(View(), frame); }
    int Column(double frame) const {
        return layout_.plot[0].left() + static_cast<int>(View().ColumnOf(frame, width_));
    }
    int Y(int channel, double value) const {
        return static_cast<int>(std::lround(layout_.ValueToY(channel, value, eightBit_)));
    }

    // The times of the axis ticks, in seconds, about one per hundred pixels.
    std::vector<double> TimeTicks() {
        const FrameSpan& span = View().Span();
        const double from = (span.first - 0.5) / Rate();
        const double to = (span.first + span.count - 0.5) / Rate();
        step_ = NiceStep((to - from) * 100 / std::max(width_, 1));
        inMs_ = step_ < 0.1;
        std::vector<double> ticks;
        for (double n = std::ceil(from / step_); n * step_ <= to && ticks.size() < 1000; ++n)
            ticks.push_back(n * step_);
        return ticks;
    }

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
        p_.drawRect(r.adjusted(0, 0, -1, -1));
        p_.setPen(Pen(kText));
        p_.drawText(r.left() + 4, r.top() + metrics_.ascent() + 2,
                    Text(std::string(LoadString(c == 0 ? IDS_FIRST_CHANNEL : IDS_SECOND_CHANNEL))));
    }

    void PaintSkip(const QRect& r) {
        const ShotMarks& m = scene_.marks;
        if (m.skipFrames == 0)
            return;
        // The span ends at the edge between the last skipped frame and the first scanned one.
        const double end = X(m.skipFrames - 0.5);
        if (end <= r.left())
            return;
        const int right = static_cast<int>(std::min<double>(std::floor(end), r.right() + 1));
        p_.fillRect(QRect(QPoint(r.left(), r.top()), QPoint(right - 1, r.bottom())),
                    QColor::fromRgba(colours::kSkip));
        if (&r == &layout_.plot[0]) {
            // Under the channel's name, on the shade.
            const QString label = Text(FormatString(IDS_SKIP_SPAN, m.skipMs));
            const QRect box(r.left() + 2, r.top() + metrics_.height() + 4,
                            metrics_.horizontalAdvance(label) + 4, metrics_.height());
            p_.fillRect(box, QColor::fromRgba(colours::kSkip));
            p_.setPen(Pen(kText));
            p_.drawText(box, Qt::AlignCenter, label);
        }
    }

    void PaintGrid(int c, const QRect& r, const std::vector<double>& ticks) {
        std::vector<QLine> lines;
        for (double t : ticks) {
            const int x = static_cast<int>(std::floor(X(t * Rate())));
            lines.emplace_back(x, r.top(), x, r.bottom());
        }
        const std::int32_t full = FullScale(eightBit_);
        const double step = NiceStep(full * 30.0 / std::max(1, r.height() / 2));
        for (double v = step; v < full; v += step)
            for (double s : {v, -v}) {
                const int y = Y(c, s);
                lines.emplace_back(r.left(), y, r.right(), y);
            }
        p_.setPen(Pen(kGrid));
        p_.drawLines(lines.data(), static_cast<int>(lines.size()));
        p_.setPen(Pen(kZero));
        const int zero = Y(c, 0);
        p_.drawLine(r.left(), zero, r.right(), zero);
        // The magnitude labels, in the margin left of the plot.
        p_.save();
        p_.setClipping(false);
        p_.setPen(Pen(kText));
        const int labelRight = r.left() - 4;
        for (double v = 0; v < full; v += step)
            for (double s : {v, -v}) {
                if (v == 0 && s < 0)
                    continue;
                const int y = Y(c, s);
                const QString label = QString::number(static_cast<long long>(v));
                const QRect box(0, y - metrics_.height() / 2, labelRight, metrics_.height());
                p_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
            }
        p_.restore();
    }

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
            long long next = View().FirstFrameOfColumn(0, width_);
            SampleRange previous;
            for (int col = 0; col < width_; ++col) {
                const long long first = next;
                next = View().FirstFrameOfColumn(col + 1, width_);
                if (next <= 0 || first >= frames)
                    continue;
                const auto from = static_cast<std::uint32_t>(std::max(first, 0LL));
                const auto to = static_cast<std::uint32_t>(std::min<long long>(next, frames));
                SampleRange r = summary.Range(c, from, to);
                if (r.Empty())
                    continue;
                SampleRange drawn = r;
                if (!previous.Empty()) {
                    drawn.lo = std::min(drawn.lo, previous.hi);
                    drawn.hi = std::max(drawn.hi, previous.lo);
                }
                previous = r;
                lines.emplace_back(left + col, Y(c, drawn.hi), left + col, Y(c, drawn.lo));
            }
            p_.drawLines(lines.data(), static_cast<int>(lines.size()));
            return;
        }
        // Few enough frames for each sample to be seen: points joined by lines.
        const long long first = std::max(0LL, View().FirstFrameOfColumn(0, width_) - 1);
        const long long end =
            std::min<long long>(frames, View().FirstFrameOfColumn(width_, width_) + 1);
        QPolygonF points;
        points.reserve(static_cast<int>(std::max(0LL, end - first)));
        for (long long k = first; k < end; ++k)
            points.append(QPointF(std::floor(X(double(k))) + 0.5,
                                  Y(c, summary.Value(c, static_cast<std::uint32_t>(k))) + 0.5));
        p_.drawPolyline(points);
        if (1 / View().FramesPerPixel(width_) >= kDotPixelsPerFrame) {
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
        if (c == 0) {
            p_.setPen(Pen(colours::kThreshold));
            const QString label = Text(FormatString(IDS_NOISE_LINE, m.noise, m.threshold));
            const QRect box(r.left(), up - metrics_.height() - 1, r.width() - 6, metrics_.height());
            p_.drawText(box, Qt::AlignRight | Qt::AlignBottom, label);
        }
    }

    void PaintMarks(int c, const QRect& r) {
        for (const FrameMark& mark : scene_.marks.frames) {
            if (mark.channel != c)
                continue;
            const bool estimate = mark.kind == FrameMark::Kind::Estimate;
            const QRgb colour = estimate ? colours::kEstimate : colours::kDetected;
            const int x = Column(mark.frame);
            p_.setPen(Pen(colour, estimate ? Qt::DashLine : Qt::SolidLine));
            p_.drawLine(x, r.top(), x, r.bottom());
            // The label beside the line, on its left when it would run off the plot.
            const QString label = Text(mark.label);
            const int w = metrics_.horizontalAdvance(label);
            const int lineOffset = estimate ? 2 : 1;
            int tx = x + 4;
            if (tx + w > r.right() - 2)
                tx = x - 4 - w;
            const int ty = r.top() + (metrics_.height() + 2) * lineOffset + metrics_.ascent();
            p_.setPen(Pen(kText));
            p_.drawText(tx, ty, label);
        }
    }

    void PaintTimeLabels(const std::vector<double>& ticks) {
        const QRect& axis = layout_.axis;
        const double scale = inMs_ ? 1000 : 1;
        const int decimals = Decimals(step_ * scale);
        p_.setPen(Pen(kText));
        for (double t : ticks) {
            const int x = static_cast<int>(std::floor(X(t * Rate())));
            p_.drawLine(x, axis.top(), x, axis.top() + 3);
            const QString label = QString::number(t * scale, 'f', decimals);
            const int w = metrics_.horizontalAdvance(label);
            p_.drawText(x - w / 2, axis.top() + 4 + metrics_.ascent(), label);
        }
        p_.drawText(axis.right() + 6, axis.top() + 4 + metrics_.ascent(),
                    inMs_ ? QStringLiteral("ms") : QStringLiteral("s"));
    }

    void PaintInterval() {
        const auto& interval = scene_.marks.interval;
        if (!interval)
            return;
        const QRect& gap = layout_.gap;
        const int a = Column(interval->from), b = Column(interval->to);
        const int x1 = std::clamp(std::min(a, b), gap.left(), gap.right());
        const int x2 = std::clamp(std::max(a, b), gap.left(), gap.right());
        const int y = gap.center().y();
        p_.setPen(Pen(colours::kDetected));
        p_.drawLine(x1, y, x2, y);
        for (int x : {a, b})
            if (x >= gap.left() && x <= gap.right())
                p_.drawLine(x, gap.top(), x, gap.bottom());
        const QString label = Text(interval->label);
        const int w = metrics_.horizontalAdvance(label);
        int tx = (x1 + x2) / 2 - w / 2;
        if (x2 - x1 < w + 8)
            tx = x2 + 6; // a short interval: the label beside it
        if (tx + w > gap.right())
            tx = std::max(gap.left(), x1 - 6 - w);
        const QRect box(tx - 2, gap.top(), w + 4, gap.height());
        p_.fillRect(box, QColor::fromRgba(colours::kBackground));
        p_.setPen(Pen(kText));
        p_.drawText(box, Qt::AlignCenter, label);
    }

    void PaintNote() {
        const std::string& note = scene_.marks.note;
        if (note.empty())
            return;
        const QRect& r = layout_.plot[0];
        const QRect box(r.left(), r.top() + 2, r.width() - 6, metrics_.height());
        p_.setPen(Pen(kNote));
        p_.drawText(box, Qt::AlignRight | Qt::AlignTop, Text(note));
    }

    QPainter& p_;
    const ShotScene& scene_;
    QFontMetrics metrics_;
    ShotLayout layout_;
    int width_;
    bool eightBit_;
    double step_ = 1;
    bool inMs_ = false;
};

} // namespace

double ShotLayout::ValueToY(int channel, double value, bool eightBit) const {
    const QRect& r = plot[channel];
    const double half = (r.height() - 1) / 2.0;
    return r.top() + half - value / FullScale(eightBit) * half;
}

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

int ShotLayout::ChannelAt(QPoint point) const {
    for (int c = 0; c < 2; ++c)
        if (plot[c].contains(point))
            return c;
    return -1;
}

QFont ShotFont() {
    QFont font;
    font.setPixelSize(12);
    return font;
}

ShotLayout LayoutShot(const QRect& area, const QFontMetrics& metrics) {
    const int left = metrics.horizontalAdvance(QStringLiteral("32768")) + 10;
    const int right = metrics.horizontalAdvance(QStringLiteral("ms")) + 10;
    const int top = 4;
    const int axisHeight = metrics.height() + 8;
    const int gapHeight = metrics.height() + 8;
    const int width = std::max(1, area.width() - left - right);
    const int plots = std::max(2, area.height() - top - axisHeight - gapHeight);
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
    return layout;
}

void PaintShot(QPainter& painter, const QRect& area, const ShotScene& scene) {
    painter.fillRect(area, QColor::fromRgba(shot_colours::kBackground));
    Painter(painter, area, scene).Paint();
}

QImage RenderShot(const ShotScene& scene, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromRgba(shot_colours::kBackground));
    QPainter painter(&image);
    PaintShot(painter, image.rect(), scene);
    return image;
}

} // namespace tarvik
