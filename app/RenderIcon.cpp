// Writes the program icon for the desktop: tarvik-render-icon SIZE FILE... A FILE ending in
// .svg gets the scalable icon, SIZE pixels square at its nominal size; any other a PNG.
#include "ui/Artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>

namespace {

bool WriteSvg(int size, const QString& file) {
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(size, size));
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("Tarvik Meter"));
    svg.setDescription(QStringLiteral("The program icon of Tarvik Meter"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    tarvik::PaintProgramIcon(painter, size);
    return painter.end();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fputs("usage: tarvik-render-icon SIZE FILE [SIZE FILE]...\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; i += 2) {
        const int size = std::atoi(argv[i]);
        const QString file = QString::fromLocal8Bit(argv[i + 1]);
        const bool written =
            size > 0 && QDir().mkpath(QFileInfo(file).path()) &&
            (file.endsWith(QLatin1String(".svg")) ? WriteSvg(size, file)
                                                  : tarvik::ProgramIconImage(size).save(file));
        if (!written) {
            std::fprintf(stderr, "tarvik-render-icon: cannot write %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
