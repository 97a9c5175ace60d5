#pragma once
// The window menu's choice of the interface's language: the desktop's, English or Russian.
// It is read at start-up, so a change shows at the next start; storing it is the caller's.
#include <QDialog>

#include <string>

class QComboBox;

namespace tarvik {

class LanguageDlg : public QDialog {
    Q_OBJECT
public:
    // `setting` as kept ("", "en", "ru"); anything else shows as the desktop's.
    explicit LanguageDlg(const std::string& setting, QWidget* parent = nullptr);

    // The setting to keep: "" for the desktop's language.
    std::string Value() const;

    QComboBox* Choice() const { return choice_; }

private:
    QComboBox* choice_;
};

} // namespace tarvik
