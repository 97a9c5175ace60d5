#pragma once
// The about box: title with the build date, rights notice, disclaimer and two contact links
// that stay hidden until a Ctrl+Shift click on the pilcrow reveals them. The OK button and
// the links are enabled only while the pointer rests over them; clicking a link or the
// maker's picture opens its address through the desktop.
#include "ui/ControlFactory.h"
#include "ui/DialogUnits.h"

#include <QDialog>
#include <QRect>

namespace tarvik {

class DialogScript;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(DialogScript& dialogs, QWidget* parent = nullptr);

    void ShowContacts(bool expanded);
    // The handlers of the pointer on the dialog's own surface, in client coordinates.
    void OnMouseMove(Qt::KeyboardModifiers keys, QPoint point);
    void OnLButtonDown(Qt::KeyboardModifiers keys, QPoint point);
    void OnLButtonUp(Qt::KeyboardModifiers keys, QPoint point);
    void StartLink(const QString& address);

    QWidget* Control(int id) const { return controls_.Find(id); }
    QRect AboutFullRect() const { return aboutFullRect_; }

protected:
    bool OnInitDialog();
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Inside(int id, QPoint point) const;

    DialogScript& dialogs_;
    DialogUnits units_;
    BuiltControls controls_;
    QRect aboutFullRect_;
};

// "  About Tarvik®: Bullets speed meter. v.0.95b. (Jul  3 2000)" for a build date.
QString AboutTitle(const std::string& buildDate);

} // namespace tarvik
