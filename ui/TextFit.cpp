#include "ui/TextFit.h"

#include "ui/GroupFrame.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace tarvik {
namespace {

// The margin a line edit keeps on either side of its text inside the frame.
constexpr int kEditTextMargin = 2;

bool AllWithin(const QFontMetrics& metrics, const QStringList& texts, int room) {
    for (const QString& text : texts)
        if (metrics.horizontalAdvance(text) > room)
            return false;
    return true;
}

QStringList WithOwn(const QString& own, const QStringList& samples) {
    QStringList texts = samples;
    if (!own.isEmpty())
        texts.prepend(own);
    return texts;
}

bool LabelFits(const QLabel& label, const QStringList& samples) {
    const QFontMetrics metrics(label.font());
    // A wrapping label must hold its text's lines, whole, in its height.
    if (label.wordWrap() && !label.text().isEmpty() &&
        label.heightForWidth(label.width()) > label.height())
        return false;
    if (label.wordWrap() && label.height() >= 2 * metrics.height()) {
        // Each text it will be given, wrapped at its words as the label wraps it, in its room.
        const int m = label.margin();
        const QRect room = label.contentsRect().adjusted(m, m, -m, -m);
        for (const QString& text : samples) {
            const QRect needs =
                metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
            if (needs.width() > room.width() || needs.height() > room.height())
                return false;
        }
        return true;
    }
    int room = label.contentsRect().width() - 2 * label.margin();
    // A framed label keeps half an "x" between its frame and a text set against that side.
    const bool againstSide = !(label.alignment() & Qt::AlignHCenter);
    if (label.frameWidth() > 0 && label.indent() < 0 && againstSide)
        room -= metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    return AllWithin(metrics, WithOwn(label.text(), samples), room);
}

bool EditFits(const QLineEdit& edit, const QStringList& samples) {
    const int frame = edit.hasFrame()
                          ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit)
                          : 0;
    const QMargins margins = edit.textMargins();
    const int room =
        edit.width() - 2 * frame - 2 * kEditTextMargin - margins.left() - margins.right();
    return AllWithin(QFontMetrics(edit.font()), WithOwn(edit.text(), samples), room);
}

bool ButtonFits(const QPushButton& button) {
    const QStyle* style = button.style();
    const int chrome = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                       2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    return AllWithin(QFontMetrics(button.font()), {button.text()}, button.width() - chrome);
}

bool ClosedListFits(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &combo);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    // The closed box draws its current text one pixel inside the field on either side.
    return AllWithin(QFontMetrics(combo.font()), items, field.width() - 2);
}

} // namespace

bool TextsFit(const QWidget& control, const QStringList& samples) {
    if (auto* label = qobject_cast<const QLabel*>(&control))
        return LabelFits(*label, samples);
    if (auto* edit = qobject_cast<const QLineEdit*>(&control))
        return EditFits(*edit, samples);
    if (auto* combo = qobject_cast<const QComboBox*>(&control))
        return ClosedListFits(*combo);
    if (auto* button = qobject_cast<const QPushButton*>(&control))
        return ButtonFits(*button);
    if (auto* group = qobject_cast<const GroupFrame*>(&control)) {
        const QRect title = group->TitleRect();
        return title.isEmpty() || title.right() + title.left() < group->width();
    }
    return true;
}

} // namespace tarvik
