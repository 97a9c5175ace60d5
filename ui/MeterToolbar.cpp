/*
 * Builds a row of buttons from the window's command table and reports clicks by command id. For
 * each command listed for the toolbar, AddCommand() makes an action with an icon that renders
 * itself on demand, and enters it in two maps, from id to action and from id to pressed state. The
 * pressed map decides how a button looks: a click restores the button from it, and PressCommand()
 * is the way to change it. Ids without a button are ignored by the setters and answered with null
 * or false by the getters.
 */
#include "ui/MeterToolbar.h"

#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/Artwork.h"
#include "ui/WindowCommands.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QKeySequence>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <functional>
#include <utility>

namespace tarvik {
namespace {

// In Qt an ampersand marks the mnemonic letter of a menu text; a tooltip would show it as a
// character.
QString TextOf(const WindowCommand& command) {
    const std::string_view text = LoadString(command.text);
    return QString::fromUtf8(text.data(), qsizetype(text.size())).remove(QLatin1Char('&'));
}

// A toolbar picture drawn for the pixels it is asked for, so that a scaled screen gets it at
// its own resolution instead of a smaller picture stretched.
class ArtworkIconEngine : public QIconEngine {
public:
    using Picture = std::function<QImage(qreal scale)>;
    explicit ArtworkIconEngine(Picture picture) : picture_(std::move(picture)) {}

    QIconEngine* clone() const override { return new ArtworkIconEngine(picture_); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The rect is in logical units, the picture in device pixels: at a ratio of 2 a rect of 20
        // by 20 asks for 40 by 40. Setting the ratio on the pixmap makes it cover 20 by 20 again;
        // without that it would be drawn at twice the size.
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap pixmap = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        pixmap.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), pixmap);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` counts device pixels: the icon asks for the logical size times the ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override {
        // The smaller of the two ratios keeps the picture's proportions and fits it both ways. An
        // empty size gives 0, for which the scale of 1 is used below.
        const qreal scale = std::min(qreal(size.width()) / kToolbarImageWidth,
                                     qreal(size.height()) / kToolbarImageHeight);
        QPixmap picture = QPixmap::fromImage(picture_(scale > 0 ? scale : 1.0));
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return picture;
        // The disabled and selected looks are derived by the application's style from the same
        // picture.
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

private:
    Picture picture_;
};

QIcon ButtonIcon(int imageIndex) {
    return QIcon(new ArtworkIconEngine(
        [imageIndex](qreal scale) { return ToolbarImage(imageIndex, scale); }));
}

} // namespace

// Reads the table alone, so no toolbar is needed. An unknown command, a key bound elsewhere than
// on the button and a key not named in the tip all give an empty sequence.
QKeySequence MeterToolbar::Shortcut(int command) {
    const WindowCommand* row = FindWindowCommand(command);
    if (!row || row->binding != KeyBinding::Button || !row->keyInTip)
        return {};
    return QKeySequence(row->key);
}

QString MeterToolbar::TipWithShortcut(const QString& tip, const QKeySequence& key) {
    if (key.isEmpty())
        return tip;
    return tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

// Uses the constructor's own test, so the order matches the buttons. The list is built at the
// first call and kept.
const QList<int>& MeterToolbar::Commands() {
    static const QList<int> commands = [] {
        QList<int> ids;
        for (const WindowCommand& command : WindowCommands())
            if (command.toolbar != Slot::None)
                ids << command.id;
        return ids;
    }();
    return commands;
}

MeterToolbar::MeterToolbar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const WindowCommand& command : WindowCommands()) {
        if (command.toolbar == Slot::None)
            continue;
        if (command.toolbar == Slot::AfterSeparator)
            addSeparator();
        AddCommand(command);
    }
}

void MeterToolbar::AddCommand(const WindowCommand& command) {
    // With a negative image index the picture comes from the table row's own function.
    const QIcon icon = command.image >= 0 ? ButtonIcon(command.image)
                                          : QIcon(new ArtworkIconEngine(command.picture));
    const QKeySequence key(command.key);
    const QString tip = command.keyInTip ? TipWithShortcut(TextOf(command), key) : TextOf(command);
    // A key bound elsewhere than on the button is part of the button's text as of its tip.
    QAction* action =
        addAction(icon, command.binding == KeyBinding::Button ? TextOf(command) : tip);
    if (command.binding == KeyBinding::Button) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    action->setToolTip(tip);
    // Checkable so that a pressed state can be shown; the click's own toggle is undone at
    // once, because only the commands decide what is pressed.
    action->setCheckable(true);
    const int id = command.id;
    actions_.insert(id, action);
    pressed_.insert(id, false);
    // Qt has already flipped the checked state when triggered() arrives. It is put back before
    // commandRaised(), so that a receiver calling PressCommand() has the last word. setChecked()
    // does not emit triggered(), so this cannot loop.
    connect(action, &QAction::triggered, this, [this, id, action] {
        action->setChecked(pressed_.value(id));
        emit commandRaised(id);
    });
}

QAction* MeterToolbar::Action(int command) const {
    return actions_.value(command, nullptr);
}

void MeterToolbar::EnableCommand(int command, bool enable) {
    if (QAction* action = Action(command))
        action->setEnabled(enable);
}

void MeterToolbar::PressCommand(int command, bool pressed) {
    if (QAction* action = Action(command)) {
        // Both have to change together: with setChecked() alone, the next click would bring the
        // old state back.
        pressed_[command] = pressed;
        action->setChecked(pressed);
    }
}

bool MeterToolbar::IsCommandEnabled(int command) const {
    const QAction* action = Action(command);
    return action && action->isEnabled();
}

bool MeterToolbar::IsCommandPressed(int command) const {
    // Asks the map and not the action, whose own state is flipped for a moment during a click.
    return pressed_.value(command, false);
}

} // namespace tarvik
