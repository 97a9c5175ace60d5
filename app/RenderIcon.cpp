// Writes the program icon as PNG files for the desktop: tarvik-render-icon SIZE FILE...
#include "ui/Artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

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
        if (size <= 0 || !QDir().mkpath(QFileInfo(file).path()) ||
            !tarvik::ProgramIconImage(size).save(file)) {
            std::fprintf(stderr, "tarvik-render-icon: cannot write %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
