#pragma once
// The small dialog of the window menu for the settings of listening: the folder that keeps
// each shot's wave (empty: none), the minimum speed and the hold-off. It shows the values it
// is given and hands back what the user accepted; storing them is the caller's.
#include "commands/MeterContext.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace tarvik {

class ListenSettingsDlg : public QDialog {
    Q_OBJECT
public:
    explicit ListenSettingsDlg(const ListenPreferences& values, QWidget* parent = nullptr);

    ListenPreferences Values() const;

    QLineEdit* FolderEdit() const { return folder_; }
    QSpinBox* MinSpeedBox() const { return minSpeed_; }
    QSpinBox* HoldOffBox() const { return holdOff_; }

private:
    QLineEdit* folder_;
    QSpinBox* minSpeed_;
    QSpinBox* holdOff_;
    QLineEdit* device_;
};

} // namespace tarvik
