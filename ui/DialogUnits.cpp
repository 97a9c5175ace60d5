#include "ui/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

namespace tarvik {

DialogUnits::DialogUnits(const QFont& font) {
    // The average over the 52 Latin letters, rounded: the same measure the dialog templates
    // were laid out with.
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    baseX_ = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    baseY_ = metrics.height();
}

QFont DialogFont() {
    // The desktop's own sans serif at the old dialog font's size (8 points at 96 dpi, 11
    // pixels); the layout follows whatever its letters measure.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace tarvik
