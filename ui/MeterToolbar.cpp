#include "ui/MeterToolbar.h"

#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/Artwork.h"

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

QString TipText(int command) {
    // The About button's tip is the window menu's item text, shown without its accelerator.
    const std::string_view text =
        LoadString(command == ID_APP_ABOUT ? IDS_ABOUTBOX : std::uint32_t(command));
    QString tip = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (command == ID_STATISTICS)
        tip += QStringLiteral(" (F8)");
    return tip.remove(QLatin1Char('&'));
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
        const qreal scale = std::min(qreal(size.width()) / kToolbarImageWidth,
                                     qreal(size.height()) / kToolbarImageHeight);
        QPixmap picture = QPixmap::fromImage(picture_(scale > 0 ? scale : 1.0));
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return picture;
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

QKeySequence MeterToolbar::Shortcut(int command) {
    // The desktop's usual keys where a command has a usual one (open, save, preferences,
    // refresh-like F5 for the analysis, F1 for the nearest thing to help), and a letter of the
    // command's name with Ctrl for the rest.
    switch (command) {
    case ID_LOAD_WAVE:
        return QKeySequence(Qt::CTRL | Qt::Key_O);
    case ID_SAVE_WAVE:
        return QKeySequence(Qt::CTRL | Qt::Key_S);
    case ID_EXPORT_WAVE:
        return QKeySequence(Qt::CTRL | Qt::Key_E);
    case ID_SAVE_RESULTS:
        return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    case ID_PREFERENCES:
        return QKeySequence(Qt::CTRL | Qt::Key_Comma);
    case ID_RECORD:
        return QKeySequence(Qt::CTRL | Qt::Key_R);
    case ID_ANALYZE:
        return QKeySequence(Qt::Key_F5);
    case ID_APP_ABOUT:
        return QKeySequence(Qt::Key_F1);
    default:
        return {};
    }
}

QString MeterToolbar::TipWithShortcut(const QString& tip, const QKeySequence& key) {
    if (key.isEmpty())
        return tip;
    return tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

const QList<int>& MeterToolbar::Commands() {
    static const QList<int> commands{ID_LOAD_WAVE,   ID_SAVE_WAVE, ID_EXPORT_WAVE, ID_SAVE_RESULTS,
                                     ID_PREFERENCES, ID_RECORD,    ID_ANALYZE,     ID_APP_ABOUT,
                                     ID_LISTEN,      ID_SHOT_VIEW, ID_STATISTICS};
    return commands;
}

MeterToolbar::MeterToolbar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    AddCommand(ID_LOAD_WAVE, 0);
    AddCommand(ID_SAVE_WAVE, 1);
    AddCommand(ID_EXPORT_WAVE, 2);
    AddCommand(ID_SAVE_RESULTS, 3);
    addSeparator();
    AddCommand(ID_PREFERENCES, 4);
    addSeparator();
    AddCommand(ID_RECORD, 5);
    AddCommand(ID_ANALYZE, 6);
    addSeparator();
    AddCommand(ID_APP_ABOUT, 7);
    // Ours, after the eight: Listen, then the statistics window.
    addSeparator();
    AddCommand(ID_LISTEN, 8);
    QAction* shotView = AddCommand(ID_SHOT_VIEW, QIcon(new ArtworkIconEngine(&ShotViewImage)));
    shotView->setShortcut(QKeySequence(Qt::Key_F7));
    shotView->setShortcutContext(Qt::WindowShortcut);
    AddCommand(ID_STATISTICS, QIcon(new ArtworkIconEngine(&StatisticsToolbarImage)));
}

void MeterToolbar::AddCommand(int command, int imageIndex) {
    AddCommand(command, ButtonIcon(imageIndex));
}

QAction* MeterToolbar::AddCommand(int command, const QIcon& icon) {
    QAction* action = addAction(icon, TipText(command));
    const QKeySequence key = Shortcut(command);
    action->setShortcut(key);
    action->setToolTip(TipWithShortcut(TipText(command), key));
    // Checkable so that a pressed state can be shown; the click's own toggle is undone at
    // once, because only the commands decide what is pressed.
    action->setCheckable(true);
    actions_.insert(command, action);
    pressed_.insert(command, false);
    connect(action, &QAction::triggered, this, [this, command, action] {
        action->setChecked(pressed_.value(command));
        emit commandRaised(command);
    });
    return action;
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
        pressed_[command] = pressed;
        action->setChecked(pressed);
    }
}

bool MeterToolbar::IsCommandEnabled(int command) const {
    const QAction* action = Action(command);
    return action && action->isEnabled();
}

bool MeterToolbar::IsCommandPressed(int command) const {
    return pressed_.value(command, false);
}

} // namespace tarvik
