#pragma once
// The main window's toolbar: the buttons and separators of the window's command table
// (ui/WindowCommands.h) in its order, each with its picture, its key and a tooltip that names
// the key. It keeps the enabled and pressed state of each command exactly as the commands set
// it; a click never changes the pressed state by itself.
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QToolBar>

class QAction;
class QIcon;

namespace tarvik {

struct WindowCommand;

class MeterToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit MeterToolbar(QWidget* parent = nullptr);

    void EnableCommand(int command, bool enable);
    void PressCommand(int command, bool pressed);
    bool IsCommandEnabled(int command) const;
    bool IsCommandPressed(int command) const;
    QAction* Action(int command) const;
    // Commands in button order.
    static const QList<int>& Commands();
    // A button's key named in its tip, empty for none; and a tooltip that names it: "Save results
    // (Ctrl+Shift+S)".
    static QKeySequence Shortcut(int command);
    static QString TipWithShortcut(const QString& tip, const QKeySequence& key);

signals:
    void commandRaised(int command);

private:
    void AddCommand(const WindowCommand& command);

    QHash<int, QAction*> actions_;
    QHash<int, bool> pressed_;
};

} // namespace tarvik
