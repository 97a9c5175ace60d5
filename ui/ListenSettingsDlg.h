#pragma once
// The small dialog of the window menu for the settings of listening: the folder that keeps
// each shot's wave (empty: none), the minimum and maximum speed, the hold-off and whether only
// shots from the expected side count. It shows the values it
// is given and hands back what the user accepted; storing them is the caller's.
#include "commands/MeterContext.h"

#include <QDialog>

class QCheckBox;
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
    QSpinBox* MaxSpeedBox() const { return maxSpeed_; }
    QCheckBox* ExpectedDirectionBox() const { return expectedOnly_; }

private:
    QLineEdit* folder_;
    QSpinBox* minSpeed_;
    QSpinBox* holdOff_;
    QSpinBox* maxSpeed_;
    QCheckBox* expectedOnly_;
    QLineEdit* device_;
};

} // namespace tarvik
