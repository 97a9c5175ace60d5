// The scalable desktop icon against the window's own: drawn by the same code, through Qt's SVG
// writer, it must show the same picture when a desktop renders it.
#include "ui/Artwork.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>

namespace tarvik {
namespace {

QImage RenderSvg(const QString& file, int size) {
    QSvgRenderer renderer(file);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

TEST(DesktopIcon, ScalableIconShowsTheWindowsIconAtEverySize) {
    int argc = 1;
    char name[] = "icon_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    const QString svg = QStringLiteral(TARVIK_SCALABLE_ICON);
    for (int size : {16, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage drawn = ProgramIconImage(size).convertToFormat(QImage::Format_ARGB32);
        const QImage rendered = RenderSvg(svg, size).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(rendered.size(), drawn.size()) << TARVIK_SCALABLE_ICON " does not render";
        // Edge smoothing may differ by a little; a missing or moved shape does not.
        long long difference = 0;
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = drawn.pixel(x, y), b = rendered.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
                opaque += qAlpha(b) == 255;
            }
        const double perChannel = double(difference) / (4.0 * size * size);
        EXPECT_LT(perChannel, 2.0) << "mean difference per channel, of 255";
        EXPECT_GT(opaque, size * size / 3) << "the dial fills much of the square";
        EXPECT_EQ(qAlpha(rendered.pixel(0, size - 1)), 0) << "corners stay transparent";
    }
}

} // namespace
} // namespace tarvik
