#pragma once
// The real modal dialogs: QMessageBox, QFileDialog and the desktop's URL handler.
#include "ui/DialogScript.h"

namespace tarvik {

class InteractiveDialogs final : public DialogScript {
public:
    BoxAnswer ShowBox(QWidget* owner, const QString& text, MessageKind kind) override;
    std::optional<QString> AskFileName(QWidget* owner, const FileDialogRequest& request) override;
    bool OpenAddress(const QString& address) override;
};

} // namespace tarvik
