#pragma once
// The real modal dialogs: QMessageBox, QFileDialog and the desktop's URL handler.
#include "ui/DialogScript.h"

#include "commands/SettingsStore.h"

namespace tarvik {

class InteractiveDialogs final : public DialogScript {
public:
    // `settings` keeps each kind of file dialog's folder.
    explicit InteractiveDialogs(SettingsStore& settings) : settings_(settings) {}

    BoxAnswer ShowBox(QWidget* owner, const QString& text, MessageKind kind) override;
    std::optional<QString> AskFileName(QWidget* owner, const FileDialogRequest& request) override;
    bool OpenAddress(const QString& address) override;

private:
    SettingsStore& settings_;
};

} // namespace tarvik
