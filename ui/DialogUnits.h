#pragma once
// Dialog units to pixels, as the dialog templates measure: a horizontal unit is a quarter of
// the font's average character width, a vertical unit an eighth of its height.
#include "ui/DialogLayout.h"

#include <QFont>
#include <QRect>

namespace tarvik {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(double baseWidth, double baseHeight) : baseX_(baseWidth), baseY_(baseHeight) {}

    int X(int units) const { return Scale(units, baseX_, 4); }
    int Y(int units) const { return Scale(units, baseY_, 8); }
    QRect Rect(int x, int y, int w, int h) const { return {X(x), Y(y), X(w), Y(h)}; }
    QRect Rect(const ControlSpec& c) const { return Rect(c.x, c.y, c.w, c.h); }

    // The same proportions, every unit `factor` times as large: room for texts wider than the
    // average letters promise.
    DialogUnits Enlarged(double factor) const { return {baseX_ * factor, baseY_ * factor}; }

private:
    // Rounded to the nearest pixel, halves away from zero, as the platform's MulDiv does.
    static int Scale(int units, double base, int divisor) {
        const double pixels = units * base / divisor;
        return int(pixels >= 0 ? pixels + 0.5 : pixels - 0.5);
    }

    double baseX_;
    double baseY_;
};

// The font of both dialogs: the desktop's own font, at the size the user has chosen for it.
QFont DialogFont();

} // namespace tarvik
