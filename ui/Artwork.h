#pragma once
// The program's own pictures, drawn in code: the eight toolbar images (16 x 15), the program
// icon (16 x 16 and 32 x 32) and the maker's picture of the about box. Drawn from shapes only,
// so they render without fonts and without a running application.
#include <QImage>

class QPainter;

namespace tarvik {

// The toolbar images in button order: load, save, export, save results, preferences, record,
// analyze, about; then listen.
inline constexpr int kToolbarImageCount = 9;
inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageHeight = 15;

// One toolbar image at `scale` times its size (rounded up to whole pixels), on a transparent
// ground: drawn afresh at any scale, so it stays sharp at every device pixel ratio.
QImage ToolbarImage(int index, qreal scale = 1);
// The shot view's toolbar picture (16 x 15 at scale 1): two channels' traces one above the
// other and the line of a frame found on them.
QImage ShotViewImage(qreal scale = 1);
// The statistics window's toolbar image, drawn the same way.
QImage StatisticsToolbarImage(qreal scale = 1);
// The program icon, `size` pixels square (16 and 32 are the designed sizes).
QImage ProgramIconImage(int size);
// The same icon painted into a square of `size` from the painter's origin, for any paint
// device (the scalable desktop icon is drawn this way).
void PaintProgramIcon(QPainter& painter, qreal size);
// The maker's picture, shown at its own size and opening the maker's home page when clicked.
// `scale` draws it for a screen of that many device pixels per pixel.
QImage MakerPicture(qreal scale = 1);

} // namespace tarvik
