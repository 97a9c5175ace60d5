#include "ui/GroupFrame.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace tarvik {
namespace {

// Blank pixels between the frame's line and the title on either side of it.
constexpr int kTitleGap = 2;

} // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {}

void GroupFrame::SetTitle(const QString& title) {
    title_ = title;
    update();
}

int GroupFrame::FrameTop() const {
    return fontMetrics().height() / 2;
}

QRect GroupFrame::TitleRect() const {
    if (title_.isEmpty())
        return {};
    const QFontMetrics metrics = fontMetrics();
    return {metrics.averageCharWidth(), 0, metrics.horizontalAdvance(title_) + 2 * kTitleGap,
            metrics.height()};
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The same etched line as the window's other frames.
    const QRect frame(0, FrameTop(), width(), height() - FrameTop());
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    const QRect title = TitleRect();
    if (title.isEmpty())
        return;
    painter.fillRect(title, palette().window());
    style()->drawItemText(&painter, title.adjusted(kTitleGap, 0, -kTitleGap, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), title_,
                          QPalette::WindowText);
}

} // namespace tarvik
