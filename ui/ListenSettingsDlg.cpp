/*
 * Edits a copy of the listening settings in a form. The constructor fills the widgets from the
 * values it is given, and Values() builds a new set from what the widgets hold. Values() does not
 * look at how the dialog ended: after Cancel the edits are still in the widgets, so the caller has
 * to check the dialog's result before using them.
 */
#include "ui/ListenSettingsDlg.h"
#include "ui/QtTexts.h"

#include "listen/ShotDetector.h"
#include "res/StringTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace tarvik {
namespace {

using qt_text::Text;
// The range has to be set before the value, because a spin box clamps to the range in force, which
// is 0 to 99 at first. A value outside `range` shows as the nearest limit.
QSpinBox* NumberBox(Range range, std::uint32_t value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(static_cast<int>(range.min), static_cast<int>(range.max));
    box->setValue(static_cast<int>(value));
    return box;
}

} // namespace

ListenSettingsDlg::ListenSettingsDlg(const ListenPreferences& values, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Text(IDS_LISTEN_SETTINGS_TITLE));
    folder_ = new QLineEdit(QString::fromStdString(values.keepWaves), this);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getExistingDirectory(this, Text(IDS_LISTEN_FOLDER), folder_->text());
        // A cancelled folder dialog returns an empty string, which must not wipe the folder
        // already entered.
        if (!chosen.isEmpty())
            folder_->setText(chosen);
    });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);
    minSpeed_ = NumberBox(kMinSpeedRange, values.minSpeed, this);
    holdOff_ = NumberBox(kHoldOffRange, values.holdOff, this);
    maxSpeed_ = NumberBox(kMaxSpeedRange, values.maxSpeed, this);
    expectedOnly_ = new QCheckBox(Text(IDS_LISTEN_EXPECTED_ONLY), this);
    expectedOnly_->setChecked(values.expectedDirectionOnly);
    device_ = new QLineEdit(QString::fromStdString(values.device), this);

    auto* form = new QFormLayout(this);
    form->addRow(Text(IDS_LISTEN_FOLDER), folderRow);
    form->addRow(Text(IDS_LISTEN_MIN_SPEED), minSpeed_);
    form->addRow(Text(IDS_LISTEN_MAX_SPEED), maxSpeed_);
    // The check box carries its own text, so the label column stays empty.
    form->addRow(QString(), expectedOnly_);
    form->addRow(Text(IDS_LISTEN_HOLDOFF), holdOff_);
    form->addRow(Text(IDS_LISTEN_INPUT), device_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    folder_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
}

// Trimming turns a folder of nothing but blanks into the empty one. The two speed boxes do not
// limit each other while the user types, so the pair is put right here: if they hold a minimum of
// 200 and a maximum of 150, the maximum returned is 201 and the box still shows 150.
ListenPreferences ListenSettingsDlg::Values() const {
    ListenPreferences values;
    values.keepWaves = folder_->text().trimmed().toStdString();
    values.minSpeed = static_cast<std::uint32_t>(minSpeed_->value());
    values.holdOff = static_cast<std::uint32_t>(holdOff_->value());
    // A maximum at or below the minimum would make every shot a miss: it is kept above.
    values.maxSpeed =
        static_cast<std::uint32_t>(std::max(maxSpeed_->value(), minSpeed_->value() + 1));
    values.expectedDirectionOnly = expectedOnly_->isChecked();
    values.device = device_->text().trimmed().toStdString();
    return values;
}

} // namespace tarvik
