#pragma once
// A DialogScript for tests: message boxes are recorded and answered from a queue, file
// dialogs return queued paths, addresses are recorded and "open" as told. While a box is
// "shown" the posted events run, as they would in a real box's own loop.
#include "ui/DialogScript.h"

#include <QCoreApplication>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace tarvik::test {

struct ShownBox {
    QString text;
    MessageKind kind;
    QWidget* owner;
};

class ScriptedDialogs final : public DialogScript {
public:
    BoxAnswer ShowBox(QWidget* owner, const QString& text, MessageKind kind) override {
        boxes.push_back({text, kind, owner});
        QCoreApplication::sendPostedEvents();
        if (kind != MessageKind::Information)
            return BoxAnswer::Ok;
        if (answers.empty())
            return BoxAnswer::No;
        const BoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<QString> AskFileName(QWidget*, const FileDialogRequest& request) override {
        requests.push_back(request);
        if (files.empty())
            return std::nullopt;
        QString path = files.front();
        files.pop_front();
        return path;
    }

    bool OpenAddress(const QString& address) override {
        opened.push_back(address);
        return openSucceeds;
    }

    // The program's own dialogs: handed to `runDialog`, which plays the user; cancelled when
    // there is none.
    int RunDialog(QDialog& dialog) override {
        return runDialog ? runDialog(dialog) : QDialog::Rejected;
    }
    std::function<int(QDialog&)> runDialog;

    std::vector<ShownBox> boxes;
    std::deque<BoxAnswer> answers;
    std::deque<QString> files;
    std::vector<FileDialogRequest> requests;
    std::vector<QString> opened;
    bool openSucceeds = true;
};

} // namespace tarvik::test
