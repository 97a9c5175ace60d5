/*
 * Works out where a window goes on the screens and then moves it, resizing it where it would not
 * fit. The placing functions measure the window with its frame, hand plain rectangles to
 * PlaceBeside, PlaceClearOf, KeepOnScreens or KeepInside, and apply what comes back. These
 * rectangles include the frame: the position suits QWidget::move as it stands, but the size must
 * lose the frame's margins before QWidget::resize. No state is kept between calls.
 */
#include "ui/ScreenPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace tarvik {
namespace {

PlaceRect ToPlace(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry(), inner = window.geometry();
    // right() and bottom() are one less than left plus width or top plus height in both
    // rectangles, so the differences come out exact: frame 100 to 907 around inner 104 to 903
    // gives 4 on each side.
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

} // namespace

std::vector<PlaceRect> AvailableAreas() {
    std::vector<PlaceRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(ToPlace(screen->availableGeometry()));
    return areas;
}

PlaceRect FrameOf(const QWidget& window, const QWidget* model) {
    QMargins margins = FrameMargins(window);
    if (margins.isNull() && model)
        margins = FrameMargins(*model);
    // A created window without margins keeps a frame of zero width; only one not yet created gets
    // the guess. A title bar of 24 adds 8 to the width and 32 to the height.
    if (margins.isNull() && !window.testAttribute(Qt::WA_WState_Created)) {
        // Not shown yet and nothing to copy: a title bar and a thin border, as most window
        // managers draw them.
        const int border = 4;
        const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
        margins = QMargins(border, title + border, border, border);
    }
    return {window.x(), window.y(), window.width() + margins.left() + margins.right(),
            window.height() + margins.top() + margins.bottom()};
}

namespace {

// A window larger than the screen it opens on (its first size at QT_SCALE_FACTOR=2 on a small
// screen) is made smaller, down to its own minimum, so that its frame fits.
PlaceRect FitToScreen(QWidget& window, const QWidget& main) {
    PlaceRect frame = FrameOf(window, &main);
    if (const QScreen* screen = main.screen()) {
        const QRect area = screen->availableGeometry();
        const int chromeX = frame.width - window.width(), chromeY = frame.height - window.height();
        // In an area of 1280 by 720 with a frame adding 8 and 32, at most 1272 by 688 is left for
        // the window. A larger minimum size wins, and the frame then still exceeds the area.
        const QSize most(area.width() - chromeX, area.height() - chromeY);
        if (window.width() > most.width() || window.height() > most.height()) {
            window.resize(
                std::max(window.minimumWidth(), std::min(window.width(), most.width())),
                std::max(window.minimumHeight(), std::min(window.height(), most.height())));
            frame = FrameOf(window, &main);
        }
    }
    return frame;
}

PlaceRect AreaOf(const QWidget& main) {
    const PlaceRect mainFrame = ToPlace(main.frameGeometry());
    const QScreen* screen = main.screen();
    return screen ? ToPlace(screen->availableGeometry())
                  : KeepOnScreens(mainFrame, AvailableAreas());
}

} // namespace

void PlaceWindowClearOf(QWidget& window, const QWidget& main, const QRect& keep) {
    const PlaceRect frame = FitToScreen(window, main);
    const int chromeX = frame.width - window.width(), chromeY = frame.height - window.height();
    // The smallest its layout takes, not only a minimum set on the window itself.
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    // PlaceClearOf compares frames, so the minimum gets the frame's share too.
    const PlaceRect minimum{0, 0, least.width() + chromeX, least.height() + chromeY};
    const PlaceRect placed =
        PlaceClearOf(frame, minimum, ToPlace(main.frameGeometry()), ToPlace(keep), AreaOf(main));
    // `placed` is a frame size, while resize() takes the size inside it.
    if (placed.width != frame.width || placed.height != frame.height)
        window.resize(placed.width - chromeX, placed.height - chromeY);
    window.move(placed.x, placed.y);
}

void PlaceWindow(QWidget& window, const QWidget& main, std::optional<QPoint> remembered) {
    const std::vector<PlaceRect> areas = AvailableAreas();
    PlaceRect frame = FitToScreen(window, main);
    if (remembered) {
        // Only the position is remembered; the size stays the present one, already fitted to the
        // main window's screen.
        frame.x = remembered->x();
        frame.y = remembered->y();
        frame = KeepOnScreens(frame, areas);
    } else {
        frame = PlaceBeside(frame, ToPlace(main.frameGeometry()), AreaOf(main));
    }
    window.move(frame.x, frame.y);
}

void KeepFrameOnScreen(QWidget& window) {
    const PlaceRect frame = ToPlace(window.frameGeometry());
    const PlaceRect kept = KeepOnScreens(frame, AvailableAreas());
    if (kept.x != frame.x || kept.y != frame.y)
        window.move(kept.x, kept.y);
}

void CentreOn(QWidget& window, QPoint point) {
    PlaceRect frame = FrameOf(window, nullptr);
    frame.x = point.x() - frame.width / 2;
    frame.y = point.y() - frame.height / 2;
    const QScreen* screen = QGuiApplication::screenAt(point);
    // A point between or beyond the screens has no screen, so the primary one takes the window.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        frame = KeepInside(frame, ToPlace(screen->availableGeometry()));
    window.move(frame.x, frame.y);
}

} // namespace tarvik
