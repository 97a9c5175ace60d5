#include "ui/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tarvik {
namespace {

PlaceRect ToPlace(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry(), inner = window.geometry();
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
    return {window.x(), window.y(), window.width() + margins.left() + margins.right(),
            window.height() + margins.top() + margins.bottom()};
}

void PlaceWindow(QWidget& window, const QWidget& main, std::optional<QPoint> remembered) {
    const std::vector<PlaceRect> areas = AvailableAreas();
    PlaceRect frame = FrameOf(window, &main);
    if (remembered) {
        frame.x = remembered->x();
        frame.y = remembered->y();
        frame = KeepOnScreens(frame, areas);
    } else {
        const PlaceRect mainFrame = ToPlace(main.frameGeometry());
        const QScreen* screen = main.screen();
        const PlaceRect area =
            screen ? ToPlace(screen->availableGeometry()) : KeepOnScreens(mainFrame, areas);
        frame = PlaceBeside(frame, mainFrame, area);
    }
    window.move(frame.x, frame.y);
}

} // namespace tarvik
