#pragma once
// The main window's toolbar: eight command buttons and three separators in the fixed order,
// each with its picture, its key and a tooltip that names the key, then the buttons of the windows
// added since. It keeps the enabled and pressed state of each command exactly as the commands set
// it; a click never changes the pressed state by itself.
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QToolBar>

class QAction;
class QIcon;

namespace tarvik {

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
    // A command's key, empty for none; and a tooltip that names it: "Save results
    // (Ctrl+Shift+S)".
    static QKeySequence Shortcut(int command);
    static QString TipWithShortcut(const QString& tip, const QKeySequence& key);

signals:
    void commandRaised(int command);

private:
    void AddCommand(int command, int imageIndex);
    QAction* AddCommand(int command, const QIcon& icon);

    QHash<int, QAction*> actions_;
    QHash<int, bool> pressed_;
};

} // namespace tarvik
