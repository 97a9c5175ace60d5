/*
 * Paints a two-channel level meter in place of the label's text. SetLevels() copies the figures
 * and asks for a repaint, and paintEvent() draws them from the copies. The geometry is worked out
 * afresh from the current font and size: the time is anchored at the left edge, the clip mark at
 * the right, and the bar takes what remains between them.
 */
#include "ui/LevelBars.h"

#include <QPainter>

#include <algorithm>

namespace tarvik {
namespace {

constexpr int kGap = 3;

const QString kClip = QStringLiteral("CLIP");
const QString kWidestTime = QStringLiteral("00:00.0");
const QString kChannelNames[2] = {QStringLiteral("L"), QStringLiteral("R")};

QFont SmallBold(QFont font) {
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.75);
    return font;
}

} // namespace

LevelBars::LevelBars(QWidget* parent) : QLabel(parent) {}

void LevelBars::SetLevels(const LevelHold& hold, const QString& time) {
    hold_ = hold;
    time_ = time;
    // Takes the label's text as it is at this moment, so the caller has to set the text first for
    // the tooltip to match the levels.
    setToolTip(text());
    update();
}

QColor LevelBars::ClipColour() {
    return QColor(0xd3, 0x2f, 0x2f);
}

// Measures a fixed pattern and not the current time, so the bars keep their place while the digits
// change.
int LevelBars::TimeWidth() const {
    return fontMetrics().horizontalAdvance(kWidestTime) + kGap;
}

// At a height of 30 each row is (30 - 6) / 2 = 12 high, so the channels start at 3 and 15.
// BarRect() leaves this space free whether or not the mark is showing.
QRect LevelBars::ClipRect(int channel) const {
    const QFontMetrics small(SmallBold(font()));
    const int rowHeight = (height() - 2 * kGap) / 2;
    const int wide = small.horizontalAdvance(kClip) + 2;
    return QRect(width() - wide, kGap + channel * rowHeight, wide, rowHeight);
}

QRect LevelBars::BarRect(int channel) const {
    const int rowHeight = (height() - 2 * kGap) / 2;
    const int left = TimeWidth() + fontMetrics().horizontalAdvance(QLatin1Char('M')) + 2;
    const int right = ClipRect(channel).left() - kGap;
    // The bar is one pixel short of its row above and below. A label too narrow for everything
    // gets a width of 0, not a negative one.
    return QRect(left, kGap + channel * rowHeight + 1, std::max(0, right - left), rowHeight - 2);
}

void LevelBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, TimeWidth(), height()), Qt::AlignLeft | Qt::AlignVCenter, time_);
    const QFont small = SmallBold(font());
    for (int c = 0; c < 2; ++c) {
        const LevelHold::Channel& channel = hold_.Channels()[std::size_t(c)];
        const QRect bar = BarRect(c);
        painter.setFont(small);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(
            QRect(TimeWidth(), bar.top() - 2, bar.left() - TimeWidth(), bar.height() + 4),
            Qt::AlignCenter, kChannelNames[c]);
        painter.fillRect(bar, palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
        // Maps a share to a pixel within the one-pixel outline: a bar 102 wide has 100 to fill, so
        // 0.5 lies 50 to the right of its left edge. Shares outside 0 to 1 stop at the ends.
        const auto along = [&bar](double share) {
            return bar.left() + static_cast<int>(std::clamp(share, 0.0, 1.0) * (bar.width() - 2));
        };
        // Green, then amber in the last fifth below full scale, red once clipped.
        const QColor fill = channel.clipped       ? ClipColour()
                            : channel.level > 0.8 ? QColor(0xf9, 0xa8, 0x25)
                                                  : QColor(0x43, 0xa0, 0x47);
        painter.fillRect(QRect(bar.left() + 1, bar.top() + 1, along(channel.level) - bar.left(),
                               bar.height() - 2),
                         fill);
        // The peak held: a dark tick across the bar.
        const int peak = along(channel.peak);
        // Starts no further left than the first pixel inside the outline, so a peak of 0 still
        // shows its tick.
        painter.fillRect(QRect(std::max(bar.left() + 1, peak - 1), bar.top(), 2, bar.height()),
                         palette().color(QPalette::WindowText));
        if (channel.clipped) {
            const QRect mark = ClipRect(c);
            painter.fillRect(mark, ClipColour());
            painter.setFont(small);
            painter.setPen(Qt::white);
            painter.drawText(mark, Qt::AlignCenter, kClip);
        }
    }
}

} // namespace tarvik
