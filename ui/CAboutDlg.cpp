/*
 * Builds the about box at its full height, folds its lower part away and then acts on where the
 * pointer is. Mouse events over the child controls come in through eventFilter, those on the bare
 * surface through the mouse overrides, and both pass points in the dialog's coordinates to the
 * same three handlers. A link's enabled state carries the hover from a move to the later release,
 * which opens the link's text through DialogScript. The constructor calls OnInitDialog last, since
 * folding needs the finished layout.
 */
#include "ui/CAboutDlg.h"

#include "core/Format.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/Artwork.h"
#include "ui/BuildDate.h"
#include "ui/DialogScript.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QtMath>

namespace tarvik {

// The date goes into the program title first, and that whole title into the about caption; the
// named local keeps the characters alive for the second call.
QString AboutTitle(const std::string& buildDate) {
    const std::string title = FormatString(IDS_TITLE, buildDate.c_str());
    return QString::fromStdString(FormatString(IDS_ABOUT_TITLE, title.c_str()));
}

CAboutDlg::CAboutDlg(DialogScript& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), units_(DialogFont()) {
    // A small tool caption with no close box, always on top.
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setFont(DialogFont());
    units_ = DialogUnits(font());
    const DialogSpec& layout = AboutDialogLayout();
    controls_ = BuildControls(layout, units_, this);
    // The window is sized from the units FitTexts returns, so this must come before setFixedSize
    // for the window to match the fitted controls.
    units_ = FitTexts(layout, units_, controls_);
    setFixedSize(units_.X(layout.width), units_.Y(layout.height));
    setWindowTitle(QStringLiteral(" About"));

    // The pointer must reach the dialog's own handlers also over its controls, as it did where
    // disabled and plain static controls let it through to the dialog: see eventFilter.
    setMouseTracking(true);
    for (QWidget* control : controls_.all) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
    // The pictures are drawn for the screen's own pixels, not stretched to them.
    const qreal ratio = devicePixelRatioF();
    if (auto* picture = qobject_cast<QLabel*>(Control(IDC_ABOUT_PICTURE)))
        picture->setPixmap(QPixmap::fromImage(MakerPicture(ratio)));
    for (qsizetype i = 0; i < controls_.all.size(); ++i) {
        if (layout.controls[std::size_t(i)].kind != ControlKind::Icon)
            continue;
        if (auto* icon = qobject_cast<QLabel*>(controls_.all[i])) {
            // At a ratio of 1.25 the icon is drawn 40 pixels wide and, once marked with that
            // ratio, still takes up 32 units on the screen.
            QPixmap pixmap = QPixmap::fromImage(ProgramIconImage(qCeil(32 * ratio)));
            pixmap.setDevicePixelRatio(ratio);
            icon->setPixmap(pixmap);
            icon->resize(32, 32);
        }
    }
    if (auto* ok = qobject_cast<QPushButton*>(Control(IDOK_BUTTON))) {
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    OnInitDialog();
}

bool CAboutDlg::OnInitDialog() {
    // The full size must be noted before ShowContacts shrinks the window, as every later call
    // works out its height from it.
    aboutFullRect_ = QRect(pos(), size());
    ShowContacts(false);
    setWindowTitle(AboutTitle(BuildDate()));
    return true;
}

void CAboutDlg::ShowContacts(bool expanded) {
    int height = aboutFullRect_.height();
    // A full height of 200 with a links frame of 36 folds to 160.
    if (!expanded)
        height -= Control(IDC_ABOUT_LINKS_FRAME)->height() + 4;
    setFixedSize(aboutFullRect_.width(), height);
    if (expanded)
        Control(IDC_ABOUT_PILCROW)->hide();
}

bool CAboutDlg::Inside(int id, QPoint point) const {
    const QWidget* control = Control(id);
    return control && control->geometry().contains(point);
}

void CAboutDlg::OnMouseMove(Qt::KeyboardModifiers, QPoint point) {
    for (int id : {int(IDOK_BUTTON), int(IDC_ABOUT_MAIL), int(IDC_ABOUT_HOME)})
        Control(id)->setEnabled(Inside(id, point));
}

void CAboutDlg::OnLButtonDown(Qt::KeyboardModifiers keys, QPoint point) {
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    // A Ctrl+Shift click elsewhere folds the box again. Inside goes by geometry, which a hidden
    // pilcrow keeps, so its place still works after the reveal.
    if ((keys & both) == both)
        ShowContacts(Inside(IDC_ABOUT_PILCROW, point));
}

void CAboutDlg::OnLButtonUp(Qt::KeyboardModifiers, QPoint point) {
    // The links are tested by their enabled state, not by the point: OnMouseMove leaves a link
    // enabled only with the pointer inside it, so the result depends on the last move seen.
    QString address;
    for (int id : {int(IDC_ABOUT_MAIL), int(IDC_ABOUT_HOME)}) {
        auto* link = qobject_cast<QLabel*>(Control(id));
        if (link && link->isEnabled())
            address = link->text();
    }
    if (!address.isEmpty())
        StartLink(address);
    if (Inside(IDC_ABOUT_PICTURE, point))
        StartLink(QString::fromUtf8(kMakerHome.data(), qsizetype(kMakerHome.size())));
}

void CAboutDlg::StartLink(const QString& address) {
    if (dialogs_.OpenAddress(address))
        return;
    const std::string text = FormatText("Sorry, can't start %s...\n\n\tTry run by hands :(",
                                        address.toUtf8().constData());
    dialogs_.ShowBox(this, QString::fromStdString(text), MessageKind::Warning);
}

bool CAboutDlg::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    // Only direct children are handled, so mapToParent below gives the dialog's own coordinates:
    // (5, 3) in a control at (40, 10) becomes (45, 13).
    if (!control || control->parentWidget() != this ||
        (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
         type != QEvent::MouseButtonRelease))
        return QDialog::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint point = control->mapToParent(mouse->position().toPoint());
    // Moves without a button are the dialog's wherever the pointer is. Clicks are the
    // dialog's over a disabled control; an enabled control takes its own (a button) or lets
    // them through (a text), which brings them to the dialog as well.
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        OnMouseMove(mouse->modifiers(), point);
        return true;
    }
    if (control->isEnabled() || mouse->button() != Qt::LeftButton)
        return false;
    if (type == QEvent::MouseButtonPress)
        OnLButtonDown(mouse->modifiers(), point);
    else if (type == QEvent::MouseButtonRelease)
        OnLButtonUp(mouse->modifiers(), point);
    // Ends the event here, so that the same click does not go on to the dialog's own mouse
    // handlers.
    return true;
}

void CAboutDlg::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(event->modifiers(), event->position().toPoint());
    QDialog::mouseMoveEvent(event);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->modifiers(), event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void CAboutDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->modifiers(), event->position().toPoint());
    QDialog::mouseReleaseEvent(event);
}

} // namespace tarvik
