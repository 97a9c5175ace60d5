#pragma once
// Windows placed on today's screens with their frames: the frame the window manager adds is
// taken from a window already shown (the main window) for one not yet shown.
#include "commands/WindowPlacement.h"

#include <QRect>

#include <optional>
#include <vector>

class QWidget;

namespace tarvik {

// The available areas of the screens (without panels and docks).
std::vector<PlaceRect> AvailableAreas();

// `window`'s frame at its present size, with the frame of `model` when `window` has none yet.
PlaceRect FrameOf(const QWidget& window, const QWidget* model);

// Moves `window` to `remembered` (its frame's top left), brought onto today's screens, or
// beside `main` where there is room when nothing is remembered.
void PlaceWindow(QWidget& window, const QWidget& main, std::optional<QPoint> remembered);

// The same for a window with no remembered place that must leave `keep` (a part of `main`, in
// global coordinates: its results) in sight: beside `main`, made smaller where that helps, or
// over the rest of `main` (PlaceClearOf), and resized to the frame it was given.
void PlaceWindowClearOf(QWidget& window, const QWidget& main, const QRect& keep);

// Once shown, with the frame the window manager gave it: moved back inside the screens when
// that frame runs off them.
void KeepFrameOnScreen(QWidget& window);

// `window`'s frame centred on `point`, inside the available area of the screen there.
void CentreOn(QWidget& window, QPoint point);

} // namespace tarvik
