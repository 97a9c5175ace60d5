#pragma once
// Everything modal the windows ask of the user or of the desktop: message boxes, file
// dialogs and opening an address. The program answers through InteractiveDialogs; tests
// answer from a script, so that no test ever waits for a person.
#include "core/Message.h"
#include "seam/WindowOps.h"

#include <QDialog>
#include <QString>
#include <optional>

class QWidget;

namespace tarvik {

class DialogScript {
public:
    virtual ~DialogScript() = default;
    // A message box captioned with the program's name, owned by `owner`.
    virtual BoxAnswer ShowBox(QWidget* owner, const QString& text, MessageKind kind) = 0;
    // The chosen file's full path; nullopt when the dialog was cancelled.
    virtual std::optional<QString> AskFileName(QWidget* owner,
                                               const FileDialogRequest& request) = 0;
    // Hands an address (web page, mail) to the desktop; false when nothing could open it.
    virtual bool OpenAddress(const QString& address) = 0;
    // A dialog of the program's own, run modally: its result (QDialog::Accepted or Rejected).
    virtual int RunDialog(QDialog& dialog) { return dialog.exec(); }
};

} // namespace tarvik
