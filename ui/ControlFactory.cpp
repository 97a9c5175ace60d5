/*
 * Turns a control table into live Qt widgets and keeps their geometry tied to dialog units.
 * BuildControls runs CreateControl for each entry, which picks the widget class by kind and then
 * applies name, focus policy, geometry and initial state in one common tail. Placement is the
 * single source of geometry, used at creation and again by PlaceControls, so FitTexts can try
 * larger units on the same widgets. The parent owns the widgets; BuiltControls holds plain
 * pointers that are good only while the parent keeps them.
 */
#include "ui/ControlFactory.h"

#include "ui/GroupFrame.h"
#include "ui/ResultsListView.h"
#include "ui/TextFit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace tarvik {
namespace {

// In the interface's language; the layout's texts are literals, so data() is NUL-terminated.
QString Text(const ControlSpec& spec) {
    if (spec.text.empty())
        return {};
    return QCoreApplication::translate("DialogLayout", spec.text.data());
}

// Centre wins if both centre and right are set; kAlignLeft is never tested, because left is what
// remains.
Qt::Alignment LabelAlignment(std::uint32_t style) {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (style & kAlignCenter)
        horizontal = Qt::AlignHCenter;
    else if (style & kAlignRight)
        horizontal = Qt::AlignRight;
    // Static texts start at their top edge; a sunken box centres its one line.
    return horizontal | ((style & kSunken) ? Qt::AlignVCenter : Qt::AlignTop);
}

QWidget* MakeLabel(const ControlSpec& spec, QWidget* parent) {
    auto* label = new QLabel(Text(spec), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(LabelAlignment(spec.style));
    // A sunken label is a one-line field, so it never wraps even without kNoWrap.
    label->setWordWrap(!(spec.style & kNoWrap) && !(spec.style & kSunken));
    if (spec.style & kSunken) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
    }
    return label;
}

QWidget* MakeEdit(const ControlSpec& spec, QWidget* parent) {
    auto* edit = new QLineEdit(Text(spec), parent);
    if (spec.style & kDigitsOnly) {
        // The pattern also accepts an empty field and sets no upper limit, so whoever reads the
        // number must handle both. A validator restrains typing only; setText from code is not
        // checked.
        static const QRegularExpression digits(QStringLiteral("[0-9]*"));
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
    }
    edit->setFrame(spec.style & kBorder);
    return edit;
}

QWidget* MakeFrame(QFrame::Shape shape, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QWidget* MakeFilledRect(const QColor& color, const ControlSpec& spec, QWidget* parent) {
    auto* rect = new QFrame(parent);
    // A plain child QFrame does not paint its palette's Window colour by itself; without this the
    // rectangle would show the parent's background.
    rect->setAutoFillBackground(true);
    QPalette palette = rect->palette();
    palette.setColor(QPalette::Window, color);
    rect->setPalette(palette);
    if (spec.style & kSunken) {
        rect->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        rect->setLineWidth(1);
    }
    return rect;
}

bool IsDecoration(ControlKind kind) {
    return kind == ControlKind::EtchedFrame || kind == ControlKind::EtchedHLine ||
           kind == ControlKind::EtchedVLine || kind == ControlKind::GroupBox;
}

// Expects a finished widget, since a drop list's height comes from its size hint. Etched lines
// stay two pixels thick at any units: with a font height of 16 one vertical unit is 2 pixels, but
// enlarged threefold it would be 6.
QRect Placement(const ControlSpec& spec, const DialogUnits& units, const QWidget* widget) {
    QRect rect = units.Rect(spec);
    if (spec.kind == ControlKind::DropList) {
        // The table's height is the opened list's; the closed box is one line high.
        rect.setHeight(widget->sizeHint().height());
    } else if (spec.kind == ControlKind::EtchedHLine) {
        rect.setHeight(2);
    } else if (spec.kind == ControlKind::EtchedVLine) {
        rect.setWidth(2);
    }
    return rect;
}

} // namespace

QWidget* CreateControl(const ControlSpec& spec, const DialogUnits& units, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (spec.kind) {
    case ControlKind::Label:
        widget = MakeLabel(spec, parent);
        break;
    case ControlKind::Edit:
        widget = MakeEdit(spec, parent);
        break;
    case ControlKind::ListBox:
        widget = new ResultsList(parent);
        break;
    case ControlKind::DropList: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        const int lineHeight = combo->fontMetrics().height() + 2;
        // Converts the opened list's height to rows, less one for the closed box. With a font
        // height of 16 the line is 18 pixels, so h = 39 gives 78 / 18 - 1 = 3 rows; a very small h
        // still leaves one.
        combo->setMaxVisibleItems(std::max(1, units.Y(spec.h) / lineHeight - 1));
        widget = combo;
        break;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(Text(spec), parent);
        // In a QDialog push buttons are auto-default, so Enter pressed in an edit could otherwise
        // click this one.
        button->setAutoDefault(false);
        widget = button;
        break;
    }
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        widget = bar;
        break;
    }
    case ControlKind::EtchedFrame:
        widget = MakeFrame(QFrame::Box, parent);
        break;
    case ControlKind::EtchedHLine:
        widget = MakeFrame(QFrame::HLine, parent);
        break;
    case ControlKind::EtchedVLine:
        widget = MakeFrame(QFrame::VLine, parent);
        break;
    case ControlKind::GroupBox:
        widget = new GroupFrame(Text(spec), parent);
        break;
    case ControlKind::GrayRect:
        widget = MakeFilledRect(QColor(128, 128, 128), spec, parent);
        break;
    case ControlKind::BlackRect:
        widget = MakeFilledRect(Qt::black, spec, parent);
        break;
    case ControlKind::Picture:
    case ControlKind::Icon: {
        auto* label = new QLabel(parent);
        label->setAlignment(spec.kind == ControlKind::Picture ? Qt::AlignCenter
                                                              : Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
    }
    }
    if (spec.id != kNoControlId)
        widget->setObjectName(QStringLiteral("control%1").arg(spec.id));
    // Set for every kind, overriding the widget class's own policy, because BuildControls reads it
    // back to decide which widgets are tab stops.
    widget->setFocusPolicy((spec.style & kTabStop) ? Qt::StrongFocus : Qt::NoFocus);
    widget->setGeometry(Placement(spec, units, widget));
    widget->setEnabled(spec.enabled);
    widget->setVisible(spec.visible);
    // The attribute is also the mark by which BuildControls finds the widgets to lower.
    if (IsDecoration(spec.kind))
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

BuiltControls BuildControls(const DialogSpec& dialog, const DialogUnits& units, QWidget* parent) {
    BuiltControls built;
    QWidget* previousStop = nullptr;
    for (const ControlSpec& spec : dialog.controls) {
        QWidget* widget = CreateControl(spec, units, parent);
        built.all << widget;
        if (spec.id != kNoControlId)
            built.byId.insert(spec.id, widget);
        // setTabOrder links two widgets at a time, so each stop is chained to the one before it.
        // Hidden and disabled stops are linked too and already have their place when they become
        // usable.
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previousStop)
                QWidget::setTabOrder(previousStop, widget);
            previousStop = widget;
        }
    }
    // Frames drawn in the table after the controls they surround must not cover them.
    for (QWidget* widget : built.all)
        if (widget->testAttribute(Qt::WA_TransparentForMouseEvents))
            widget->lower();
    return built;
}

// Pairs widgets with entries by index, so `built` must come from this same table.
void PlaceControls(const DialogSpec& dialog, const DialogUnits& units, const BuiltControls& built) {
    for (qsizetype i = 0; i < built.all.size() && std::size_t(i) < dialog.controls.size(); ++i)
        built.all[i]->setGeometry(Placement(dialog.controls[std::size_t(i)], units, built.all[i]));
}

DialogUnits FitTexts(const DialogSpec& dialog, const DialogUnits& units, const BuiltControls& built,
                     const QHash<int, QStringList>& samples) {
    // Steps of a thirtieth keep the window no larger than its widest text needs; beyond three
    // times the font's own units a text is given up on rather than the screen.
    constexpr int kSteps = 60;
    DialogUnits fitted = units;
    for (int step = 0; step <= kSteps; ++step) {
        // Each step scales the original units, not the last attempt, so factors do not compound:
        // step 3 gives 1.1 and step 60 gives 3.0.
        fitted = units.Enlarged(1.0 + step / 30.0);
        // Placing comes before checking so that each control is judged at its new size. It also
        // leaves the widgets at the units returned, whether the loop breaks or runs out of steps.
        PlaceControls(dialog, fitted, built);
        bool all = true;
        for (qsizetype i = 0; all && std::size_t(i) < dialog.controls.size(); ++i) {
            const int id = dialog.controls[std::size_t(i)].id;
            all = TextsFit(*built.all[i], samples.value(id));
        }
        if (all)
            break;
    }
    return fitted;
}

} // namespace tarvik
