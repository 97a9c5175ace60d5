/*
 * Offers the interface languages in a drop-down list and translates between its rows and the short
 * setting strings. Row and string are matched by position alone: kSettings and the items added in
 * the constructor share one order, so a new language has to go to the same place in both.
 */
#include "ui/LanguageDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace tarvik {
namespace {

// Each language by its own name, so that it can be found whatever the one shown now.
constexpr std::array<const char*, 3> kSettings{"", "en", "ru"};

} // namespace

LanguageDlg::LanguageDlg(const std::string& setting, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Language"));
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("language"));
    choice_->addItems({tr("The desktop's language"), QStringLiteral("English"),
                       QStringLiteral("\u0420\u0443\u0441\u0441\u043a\u0438\u0439")});
    // "ru" selects row 2. Without a match row 0 stays current, because Qt selects the first item
    // added to an empty list.
    for (std::size_t i = 0; i < kSettings.size(); ++i)
        if (setting == kSettings[i])
            choice_->setCurrentIndex(static_cast<int>(i));
    auto* form = new QFormLayout();
    form->addRow(tr("Language"), choice_);
    auto* note = new QLabel(tr("The language changes at the next start."), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::string LanguageDlg::Value() const {
    const int index = choice_->currentIndex();
    // The index is -1 when no row is current, which gives the same "" as row 0.
    return index >= 0 && index < static_cast<int>(kSettings.size()) ? kSettings[index] : "";
}

} // namespace tarvik
