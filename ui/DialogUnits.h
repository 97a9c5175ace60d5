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
    DialogUnits(int baseWidth, int baseHeight) : baseX_(baseWidth), baseY_(baseHeight) {}

    int X(int units) const { return Scale(units, baseX_, 4); }
    int Y(int units) const { return Scale(units, baseY_, 8); }
    QRect Rect(int x, int y, int w, int h) const { return {X(x), Y(y), X(w), Y(h)}; }
    QRect Rect(const ControlSpec& c) const { return Rect(c.x, c.y, c.w, c.h); }

private:
    // Rounded to the nearest pixel, as the platform's MulDiv does.
    static int Scale(int units, int base, int divisor) {
        const int product = units * base;
        return product >= 0 ? (product + divisor / 2) / divisor
                            : -((-product + divisor / 2) / divisor);
    }

    int baseX_;
    int baseY_;
};

// The font of both dialogs: a small sans serif close to the old 8-point dialog font.
QFont DialogFont();

} // namespace tarvik
