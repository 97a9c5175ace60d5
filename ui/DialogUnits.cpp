#include "ui/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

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
    // Nimbus Sans keeps the narrow Helvetica widths the texts were sized for; any sans serif
    // stands in where it is missing.
    QFont font(QStringLiteral("Nimbus Sans"));
    if (!QFontDatabase::families().contains(font.family()))
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace tarvik
