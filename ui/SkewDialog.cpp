/*
 * Each press goes either to the calibration object, which collects the takes and works out a skew,
 * or to a hook of the owner, which keeps the skew in use. Refresh() then rebuilds the texts and
 * button states from what those two report. The labels therefore hold no state of their own,
 * except the problem line, which Take() and ChooseMethod() set. The three ways of measuring come
 * together in ChooseMethod(), whether picked by mouse or by a call, and both take buttons in
 * Take().
 */
#include "ui/SkewDialog.h"
#include "ui/QtTexts.h"

#include "core/Format.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace tarvik {
namespace {

using qt_text::FromUtf8;
using qt_text::Text;

// Word wrap makes a label's height depend on its width, which is why Refresh() asks the layout for
// a height at a given width.
QLabel* Wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The hooks for the skew in use, the wave, the skip and keeping must be set; the first of them is
// called before the constructor returns. Refresh() comes last because it writes to nearly every
// widget, and the widget pointers have no value until they are created here.
SkewDialog::SkewDialog(Hooks hooks, QWidget* parent) : QDialog(parent), hooks_(std::move(hooks)) {
    setWindowTitle(Text(IDS_SKEW_TITLE));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Wrapped(Text(IDS_SKEW_INTRO), this));
    // The three buttons share this dialog as parent, so Qt makes them exclusive: checking one
    // unchecks the others without a button group.
    sameSignal_ = new QRadioButton(Text(IDS_SKEW_Y_CHOICE), this);
    swappedPair_ = new QRadioButton(Text(IDS_SKEW_PAIR_CHOICE), this);
    swappedSeries_ = new QRadioButton(
        tr("Several shots, then several with the sensors swapped on the path"), this);
    // Checked before the toggles are connected, so ChooseMethod() does not run while the labels it
    // refreshes are still missing.
    sameSignal_->setChecked(true);
    layout->addWidget(sameSignal_);
    layout->addWidget(swappedPair_);
    layout->addWidget(swappedSeries_);
    steps_ = Wrapped({}, this);
    layout->addWidget(steps_);

    auto* grid = new QGridLayout;
    takeFirst_ = new QPushButton(Text(IDS_SKEW_TAKE_FIRST), this);
    firstText_ = new QLabel(this);
    takeSwapped_ = new QPushButton(Text(IDS_SKEW_TAKE_SWAPPED), this);
    swappedText_ = new QLabel(this);
    grid->addWidget(takeFirst_, 0, 0);
    grid->addWidget(firstText_, 0, 1);
    grid->addWidget(takeSwapped_, 1, 0);
    grid->addWidget(swappedText_, 1, 1);
    layout->addLayout(grid);
    problem_ = new QLabel(this);
    found_ = new QLabel(this);
    QFont bold = found_->font();
    bold.setBold(true);
    found_->setFont(bold);
    layout->addWidget(problem_);
    layout->addWidget(found_);

    auto* keepRow = new QGridLayout;
    keep_ = new QPushButton(Text(IDS_SKEW_KEEP), this);
    inUse_ = new QLabel(this);
    inUseError_ = new QLabel(this);
    reset_ = new QPushButton(Text(IDS_SKEW_RESET), this);
    keepRow->addWidget(keep_, 0, 0);
    keepRow->addWidget(reset_, 0, 1);
    keepRow->addWidget(inUse_, 1, 0, 1, 2);
    keepRow->addWidget(inUseError_, 2, 0, 1, 2);
    layout->addLayout(keepRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);

    // Close has the reject role in a button box, so its press arrives as rejected() and not as
    // accepted().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // A switch toggles two buttons, the old one off and the new one on. Acting only on "on" makes
    // it a single change of method.
    connect(sameSignal_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChooseMethod(SkewCalibration::Method::SameSignal);
    });
    connect(swappedPair_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChooseMethod(SkewCalibration::Method::SwappedPair);
    });
    connect(swappedSeries_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ChooseMethod(SkewCalibration::Method::SwappedSeries);
    });
    connect(takeFirst_, &QPushButton::clicked, this, &SkewDialog::TakeFirst);
    connect(takeSwapped_, &QPushButton::clicked, this, &SkewDialog::TakeSwapped);
    connect(keep_, &QPushButton::clicked, this, &SkewDialog::KeepFound);
    connect(reset_, &QPushButton::clicked, this, &SkewDialog::ResetSkew);
    Refresh();
}

void SkewDialog::ChooseSwappedPair(bool pair) {
    ChooseMethod(pair ? SkewCalibration::Method::SwappedPair : SkewCalibration::Method::SameSignal);
}

void SkewDialog::ChooseSwappedSeries() {
    ChooseMethod(SkewCalibration::Method::SwappedSeries);
}

// Keeps the radio buttons and the calibration in step from both directions. A mouse press arrives
// with the button already checked and goes straight to SetMethod(). A call from code, say
// ChooseSwappedSeries() while the first way is checked, only checks the button; the toggle
// re-enters here and does the work, and the outer call returns so that it is not done twice.
void SkewDialog::ChooseMethod(SkewCalibration::Method method) {
    using Method = SkewCalibration::Method;
    QRadioButton* button = method == Method::SwappedSeries ? swappedSeries_
                           : method == Method::SwappedPair ? swappedPair_
                                                           : sameSignal_;
    if (!button->isChecked()) {
        button->setChecked(true); // its toggle comes back here
        return;
    }
    calibration_.SetMethod(method);
    problem_->clear();
    Refresh();
}

void SkewDialog::TakeFirst() {
    Take(false);
}

void SkewDialog::TakeSwapped() {
    Take(true);
}

// Tells two failures apart: no samples at all, and a wave the calibration could not time. Either
// way the dialog is refreshed, and the result says whether the take counted.
bool SkewDialog::Take(bool swapped) {
    const WaveView wave = hooks_.currentWave();
    bool taken = false;
    if (!wave.data || wave.length == 0) {
        // Not a wave without an impulse: there is none at all.
        problem_->setText(Text(IDS_SKEW_NO_WAVE));
    } else {
        // The skip is asked for at each take, so a change made in the main window between two
        // shots applies to the next one.
        taken = swapped ? calibration_.TakeSwapped(wave, hooks_.skipMs())
                        : calibration_.TakeFirst(wave, hooks_.skipMs());
        problem_->setText(taken ? QString() : Text(IDS_NO_PEAK));
        // Only a successful take changes the rate; after a failed one the value found is still
        // converted at the rate of the last wave that counted.
        if (taken)
            takenRate_ = wave.header.nSamplesPerSec;
    }
    Refresh();
    return taken;
}

QString SkewDialog::Problem() const {
    return problem_->text();
}

QString SkewDialog::FoundLine() const {
    return found_->text();
}

QString SkewDialog::InUseLine() const {
    return inUse_->text();
}

QString SkewDialog::InUseErrorLine() const {
    return inUseError_->text();
}

QString SkewDialog::WithMicroseconds(const std::string& text, double frames,
                                     std::uint32_t rate) const {
    // An empty text stays empty instead of gaining a lone microsecond figure, and a rate of 0
    // (nothing taken yet, or no wave) would divide by zero below.
    if (text.empty() || rate == 0)
        return FromUtf8(text);
    // Frames divided by frames per second give seconds, times 1e6 microseconds: 2.4 frames at
    // 48000 are 50.
    return FromUtf8(FormatString(IDS_SKEW_MICROSECONDS, text.c_str(), frames * 1e6 / rate, rate));
}

// Does nothing until the calibration has a value. The Refresh() after keep() reads the skew back
// through the hooks, so the line shows what the owner really has in use.
void SkewDialog::KeepFound() {
    if (const auto found = calibration_.Found()) {
        hooks_.keep(SkewSetting{found->skew, found->error, true, found->onsetOffset});
        Refresh();
    }
}

void SkewDialog::ResetSkew() {
    hooks_.keep(SkewSetting{});
    Refresh();
}

// Runs after every change and derives everything anew, so it can be called at any time once the
// widgets exist.
void SkewDialog::Refresh() {
    const bool series = calibration_.CurrentMethod() == SkewCalibration::Method::SwappedSeries;
    // A series is taken in both directions like a pair, so it counts as one here and gets the
    // swapped button and text too.
    const bool pair =
        series || calibration_.CurrentMethod() == SkewCalibration::Method::SwappedPair;
    steps_->setText(series ? tr("Record or load a shot and take it, several times (5 or more). "
                                "Then swap the two sensors on the path (each keeps its cable "
                                "and input) and take as many shots that way. The error falls "
                                "with the number of shots; a shot taken one way after swapped "
                                "ones starts a new series.")
                           : Text(pair ? IDS_SKEW_PAIR_STEPS : IDS_SKEW_Y_STEPS));
    firstText_->setText(FromUtf8(calibration_.FirstText()));
    takeSwapped_->setVisible(pair);
    swappedText_->setVisible(pair);
    // Visible is not yet pressable: the calibration decides when a swapped take may follow.
    takeSwapped_->setEnabled(calibration_.WantsSwapped());
    swappedText_->setText(FromUtf8(calibration_.SwappedText()));
    const std::optional<SkewEstimate> found = calibration_.Found();
    found_->setText(
        WithMicroseconds(calibration_.FoundText(), found ? found->skew : 0, takenRate_));
    keep_->setEnabled(found.has_value());
    // The skew in use is converted at the current wave's rate, the one found above at the rate of
    // the wave it was taken from; the two can differ. An owner without a rate hook gets the line
    // without microseconds.
    const double inUse = hooks_.skewInUse();
    inUse_->setText(WithMicroseconds(FormatString(IDS_SKEW_IN_USE, inUse), inUse,
                                     hooks_.sampleRate ? hooks_.sampleRate() : 0));
    const std::optional<double> error =
        hooks_.skewErrorInUse ? hooks_.skewErrorInUse() : std::optional<double>();
    inUseError_->setText(error ? tr("Its error: \u00b1 %1 samples").arg(*error, 0, 'f', 3)
                               : tr("None measured: the precise figure takes the skew as 0."));
    problem_->setWordWrap(true);
    // The texts change with the way chosen and the takes: the dialog grows to hold them
    // rather than cut them, and never shrinks under the user's hand.
    if (QLayout* box = layout()) {
        // Applies the new texts to the layout now and not at a later event, so the size hints read
        // next already count them.
        box->activate();
        const int width = std::max(this->width(), sizeHint().width());
        // The height is asked for at the width the dialog will have. At 500 by 300, with a hint of
        // 460 wide and 340 needed, it becomes 500 by 340; at 500 by 400 it is left alone.
        const int height = box->hasHeightForWidth() ? box->totalHeightForWidth(width)
                                                    : box->totalSizeHint().height();
        if (width > this->width() || height > this->height())
            resize(width, std::max(height, this->height()));
    }
}

} // namespace tarvik
