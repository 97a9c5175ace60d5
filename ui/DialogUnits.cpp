#include "ui/DialogUnits.h"

#include <QFontMetrics>
#include <QGuiApplication>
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
    // The old dialogs used the desktop's dialog font; a user who made the desktop's letters
    // larger gets a larger window with the same proportions.
    QFont font = QGuiApplication::font();
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace tarvik
