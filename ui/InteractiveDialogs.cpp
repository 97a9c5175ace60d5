/*
 * Puts messages and file questions to the user in modal Qt dialogs and turns Qt's results into the
 * program's own answers. Each dialog lives only for its call. What carries over from one call to
 * the next is the folder for each kind of file request, read from the settings before the dialog
 * opens and stored once a file is chosen.
 */
#include "ui/InteractiveDialogs.h"

#include "res/StringTable.h"
#include "ui/FileDialogFilter.h"
#include "ui/FileDialogFolders.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace tarvik {

BoxAnswer InteractiveDialogs::ShowBox(QWidget* owner, const QString& text, MessageKind kind) {
    const QString caption = QString::fromUtf8(kAppName.data(), qsizetype(kAppName.size()));
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(text);
    // Left to itself Qt guesses the format, and a text that looks like markup would be rendered
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    const int answer = box.exec();
    // Errors and warnings have a single button, so closing the box in another way still counts as
    // Ok. For the question, anything but Yes counts as No, Esc included.
    if (kind != MessageKind::Information)
        return BoxAnswer::Ok;
    return answer == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
}

std::optional<QString> InteractiveDialogs::AskFileName(QWidget* owner,
                                                       const FileDialogRequest& request) {
    QFileDialog dialog(owner);
    dialog.setDirectory(StartFolder(settings_, request.kind));
    dialog.setNameFilters(ShownNameFilters(request.filter));
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
    if (request.save) {
        // A save dialog asks before an existing file is replaced.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.initialName.empty())
        dialog.selectFile(QString::fromStdString(request.initialName));
    // Cancelling leaves here, before the folder is remembered, so only a file really chosen
    // changes where the next dialog starts.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    RememberFolder(settings_, request.kind, chosen);
    return chosen;
}

bool InteractiveDialogs::OpenAddress(const QString& address) {
    // Straight to the desktop's handler: no shell ever sees the address.
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace tarvik
