/*
 * Paints the program's pictures in code, at whatever scale is asked for, so no image files are
 * read. Each image function makes a transparent image, sets up a painter so that drawing uses
 * small fixed coordinates, and lays shapes from back to front. Toolbar pictures are chosen by
 * index from a table of drawing functions, several of which share a floppy or loudspeaker. Those
 * functions leave their pen, brush and hints changed, which is harmless because each image gets
 * its own painter; only the program icon, drawn on a caller's painter, saves and restores it.
 */
#include "ui/Artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QtMath>

#include <initializer_list>

namespace tarvik {
namespace {

const QColor kOutline(0, 0, 0);
const QColor kFolder(255, 214, 0);
const QColor kFolderDark(176, 140, 0);
const QColor kFloppy(40, 56, 120);
const QColor kLabel(236, 236, 236);
const QColor kShutter(176, 176, 184);
const QColor kSpeaker(48, 48, 48);
const QColor kCyan(0, 200, 220);
const QColor kRed(220, 20, 20);
const QColor kSteel(128, 132, 140);
const QColor kNavy(0, 0, 128);

// Every picture is drawn on a 16 x 15 grid; the painter's scale does the rest.
void Pixel(QPainter& p, int x, int y, const QColor& c) {
    p.fillRect(QRect(x, y, 1, 1), c);
}

// Ends with no pen and the speaker brush set, so callers draw it last or set their own again.
void Speaker(QPainter& p, int x, int y) {
    // A small loudspeaker: box, cone and two sound strokes, 6 x 6 from (x, y).
    p.fillRect(QRect(x, y + 2, 2, 2), kSpeaker);
    const QPolygon cone{QPoint(x + 2, y + 2), QPoint(x + 4, y), QPoint(x + 4, y + 5),
                        QPoint(x + 2, y + 3)};
    p.setPen(Qt::NoPen);
    p.setBrush(kSpeaker);
    p.drawPolygon(cone);
    Pixel(p, x + 5, y + 1, kSpeaker);
    Pixel(p, x + 5, y + 4, kSpeaker);
    Pixel(p, x + 6, y + 2, kSpeaker);
    Pixel(p, x + 6, y + 3, kSpeaker);
}

void Floppy(QPainter& p) {
    p.fillRect(QRect(1, 1, 13, 13), kFloppy);
    p.fillRect(QRect(3, 1, 9, 6), kLabel);
    p.fillRect(QRect(4, 10, 7, 4), kShutter);
    p.fillRect(QRect(8, 11, 2, 2), kFloppy);
    p.setPen(kOutline);
    p.setBrush(Qt::NoBrush);
    // A one-unit pen makes this outline cover 0 to 14 both ways, just around the body's 1 to 13.
    p.drawRect(QRect(0, 0, 14, 14));
}

void OpenFolder(QPainter& p) {
    p.setPen(kOutline);
    p.setBrush(kFolderDark);
    p.drawPolygon(QPolygon{QPoint(0, 3), QPoint(5, 3), QPoint(6, 4), QPoint(12, 4), QPoint(12, 13),
                           QPoint(0, 13)});
    p.setBrush(kFolder);
    p.drawPolygon(
        QPolygon{QPoint(2, 7), QPoint(15, 7), QPoint(12, 13), QPoint(0, 13), QPoint(0, 11)});
    Speaker(p, 8, 0);
}

void SaveWave(QPainter& p) {
    Floppy(p);
    Speaker(p, 4, 1);
}

// The cyan cross reaches the label's edges: columns 3 to 11 and rows 1 to 6.
void ExportWave(QPainter& p) {
    Floppy(p);
    p.fillRect(QRect(7, 1, 1, 6), kCyan);
    p.fillRect(QRect(4, 3, 7, 2), kCyan);
    p.fillRect(QRect(6, 1, 3, 6), kCyan);
    p.fillRect(QRect(3, 3, 9, 2), kCyan);
}

// Paints one cell for each '#', with (x, y) as the top left; other characters leave what is
// beneath. Each row ends at its own terminator, so rows may differ in length.
void Pattern(QPainter& p, int x, int y, std::initializer_list<const char*> rows, const QColor& c) {
    for (const char* row : rows) {
        for (int i = 0; row[i] != '\0'; ++i)
            if (row[i] == '#')
                Pixel(p, x + i, y, c);
        ++y;
    }
}

void SaveResults(QPainter& p) {
    Floppy(p);
    // Widens the label to columns 2 to 12, which the 11-character rows below fill exactly;
    // starting at y = 2, the five rows end on the label's last row, 6.
    p.fillRect(QRect(2, 1, 11, 6), kLabel);
    Pattern(p, 2, 2, {"........#..", "####...#.##", "#.#.#..##..", "#.#.#.#...#", "#.#.#.#..##"},
            kNavy);
}

void Wrench(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kSteel, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 12.5), QPointF(9.5, 6.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kSteel);
    p.drawEllipse(QPointF(11, 4.5), 4, 4);
    p.setBrush(Qt::transparent);
    // Clear mode erases to transparency whatever the brush, cutting the jaw out of the round head.
    // It needs an image with alpha, and the mode must go back to SourceOver or the last stroke
    // would erase too.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawRect(QRectF(11, 0, 5, 4));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(2.5, 11.5), QPointF(4, 13));
}

void RedDot(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(kRed);
    p.drawEllipse(QPointF(8, 7.5), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 150));
    p.drawEllipse(QPointF(6.5, 6), 1.5, 1.5);
}

void AnalyzeWave(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath wave;
    wave.moveTo(0, 10);
    wave.cubicTo(2, 4, 4, 4, 5, 10);
    wave.cubicTo(6, 14, 8, 14, 9, 10);
    wave.cubicTo(10, 6, 11, 6, 12, 10);
    wave.cubicTo(13, 12, 14, 12, 16, 10);
    p.setPen(QPen(kRed, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    p.setPen(QPen(kOutline, 1.4));
    // The part-transparent fill lets the curve drawn before it show through the lens.
    p.setBrush(QColor(200, 230, 255, 160));
    p.drawEllipse(QPointF(6.5, 6), 4.2, 4.2);
    p.setPen(QPen(QColor(120, 72, 24), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.6, 9.1), QPointF(14, 13.5));
}

void AboutI(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawEllipse(QPointF(8, 7.5), 7, 7);
    // Smoothing helps the disc only; the letter is whole cells and keeps hard edges without it.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(7, 3, 2, 2), Qt::white);
    p.fillRect(QRect(7, 6, 2, 6), Qt::white);
    p.fillRect(QRect(6, 6, 1, 1), Qt::white);
    p.fillRect(QRect(6, 11, 4, 1), Qt::white);
}

void Listen(QPainter& p) {
    // An armed input: a green dot in the middle of the sound it waits for.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 90, 0), 1));
    p.setBrush(QColor(40, 180, 40));
    p.drawEllipse(QPointF(8, 7.5), 2.6, 2.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kNavy, 1.3, Qt::SolidLine, Qt::RoundCap));
    // Arc angles are sixteenths of a degree, counterclockwise from three o'clock: 135 to 225 is
    // the left side, -45 to 45 the right. Radius 5 gives a box from (3, 2.5) to (13, 12.5),
    // centred on the dot.
    for (qreal r : {5.0, 7.5}) {
        const QRectF box(8 - r, 7.5 - r, 2 * r, 2 * r);
        p.drawArc(box, 135 * 16, 90 * 16);
        p.drawArc(box, -45 * 16, 90 * 16);
    }
}

using Drawer = void (*)(QPainter&);
// The position here is the index ToolbarImage takes, so reordering changes which picture a caller
// gets. The list must be as long as kToolbarImageCount: a larger count still compiles but leaves
// null entries at the end.
constexpr Drawer kDrawers[kToolbarImageCount] = {
    OpenFolder, SaveWave, ExportWave, SaveResults, Wrench, RedDot, AnalyzeWave, AboutI, Listen};

QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill is what makes the background transparent.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage ToolbarImage(int index, qreal scale) {
    // Rounding up keeps a fractional last row or column: 15 units at scale 1.5 are 22.5 pixels and
    // become 23. An index out of range returns this image still blank, at the usual size.
    QImage image = Blank(qCeil(kToolbarImageWidth * scale), qCeil(kToolbarImageHeight * scale));
    if (index < 0 || index >= kToolbarImageCount)
        return image;
    QPainter p(&image);
    p.scale(scale, scale);
    kDrawers[index](p);
    return image;
}

QImage ShotViewImage(qreal scale) {
    QImage image = Blank(qCeil(kToolbarImageWidth * scale), qCeil(kToolbarImageHeight * scale));
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRectF(0.5, 0.5, 15, 14), QColor(255, 255, 255));
    p.setPen(QPen(kSteel, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 15, 14));
    // A quiet line, then an impulse that rings down: the first sensor above, the second below
    // and a little later.
    const auto trace = [&p](qreal y, qreal start, const QColor& colour) {
        // With y = 4.5 and start = 4 the line peaks at (5, 1.5), dips to (6, 7) and is back at
        // rest by x = 15.
        QPainterPath path;
        path.moveTo(1, y);
        path.lineTo(start, y);
        path.lineTo(start + 1, y - 3);
        path.lineTo(start + 2, y + 2.5);
        path.lineTo(start + 3, y - 1.5);
        path.lineTo(start + 4, y + 1);
        path.lineTo(15, y);
        p.setPen(QPen(colour, 1.1));
        p.drawPath(path);
    };
    trace(4.5, 4, QColor(31, 79, 160));
    trace(10.5, 8, QColor(26, 127, 55));
    p.setRenderHint(QPainter::Antialiasing, false);
    // The marks stand at x = 4 and 8, the start values of the two traces, and are drawn last to
    // lie over them.
    p.fillRect(QRect(4, 1, 1, 6), QColor(224, 96, 0));
    p.fillRect(QRect(8, 8, 1, 6), QColor(224, 96, 0));
    return image;
}

QImage StatisticsToolbarImage(qreal scale) {
    // A histogram of four bars under a dashed mean line: the figures of a string of shots.
    QImage image = Blank(qCeil(kToolbarImageWidth * scale), qCeil(kToolbarImageHeight * scale));
    QPainter p(&image);
    p.scale(scale, scale);
    p.setPen(kOutline);
    p.drawLine(0, 14, 15, 14);
    p.drawLine(0, 1, 0, 14);
    const int heights[] = {4, 9, 11, 6};
    for (int i = 0; i < 4; ++i) {
        // Heights count up from the axis at y = 14: the third bar has x = 8, top 14 - 11 = 3, and
        // fills rows 3 to 13. A step of 3 leaves one column between bars.
        const QRect bar(2 + 3 * i, 14 - heights[i], 2, heights[i]);
        p.fillRect(bar, i == 2 ? kRed : kNavy);
    }
    p.setPen(QPen(QColor(0, 130, 0), 1, Qt::DashLine));
    p.drawLine(1, 6, 15, 6);
    return image;
}

// Draws in a 32 x 32 space at the painter's current origin, so a caller can translate first to
// place the icon.
void PaintProgramIcon(QPainter& p, qreal size) {
    // A chronograph dial with a pellet crossing two sensor marks: the meter's whole idea.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(250, 250, 240));
    p.drawEllipse(QPointF(16, 17), 13.5, 13.5);
    p.setBrush(kSteel);
    p.drawRect(QRectF(13, 0.8, 6, 2.6));
    p.setPen(QPen(kNavy, 2.2));
    p.drawLine(QPointF(9, 10), QPointF(9, 24));
    p.drawLine(QPointF(23, 10), QPointF(23, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    QPainterPath pellet;
    pellet.moveTo(11, 14.5);
    pellet.lineTo(17, 14.5);
    // The control point at x = 22 pulls the nose only to 19.5, short of the right mark at 23.
    pellet.quadTo(22, 17, 17, 19.5);
    pellet.lineTo(11, 19.5);
    pellet.closeSubpath();
    p.drawPath(pellet);
    p.setPen(QPen(kRed, 1.2));
    p.drawLine(QPointF(3.5, 15), QPointF(9, 15));
    p.drawLine(QPointF(2.5, 19), QPointF(9, 19));
    p.restore();
}

QImage ProgramIconImage(int size) {
    QImage image = Blank(size, size);
    QPainter p(&image);
    PaintProgramIcon(p, size);
    return image;
}

QImage MakerPicture(qreal scale) {
    // A bird-like mark over a row of bars: the maker's sign, no letters.
    QImage image = Blank(qCeil(88 * scale), qCeil(32 * scale));
    // Must precede the painter, which then works in 88 x 32 units by itself: at scale 2 the image
    // is 176 x 64 pixels. A p.scale() here would enlarge the drawing twice.
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 96, 160));
    p.drawRoundedRect(QRectF(1, 1, 86, 30), 6, 6);
    p.setBrush(QColor(255, 200, 0));
    QPainterPath wing;
    wing.moveTo(10, 22);
    // Two arches form the upper edge and two flatter ones return below; they meet at x = 44, 8
    // units apart, and taper to points at both ends.
    wing.cubicTo(20, 4, 34, 4, 44, 16);
    wing.cubicTo(54, 4, 68, 4, 78, 22);
    wing.cubicTo(66, 14, 54, 16, 44, 24);
    wing.cubicTo(34, 16, 22, 14, 10, 22);
    p.drawPath(wing);
    p.setBrush(Qt::white);
    for (int i = 0; i < 8; ++i)
        p.drawRect(QRectF(14 + i * 8, 26, 5, 2));
    return image;
}

} // namespace tarvik
