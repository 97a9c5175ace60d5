#pragma once
// The channel-skew dialog of the window menu: guides through one of the three ways of measuring
// the sound card's skew, times the current wave when asked, and shows the value found and the
// one in use. Non-modal, so that the shots can be recorded or loaded in the main window while it
// stays open. It owns no wave: the window lends it the current one at each press.
#include "commands/SkewCalibration.h"
#include "core/SampleAccess.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tarvik {

class SkewDialog : public QDialog {
    Q_OBJECT

public:
    struct Hooks {
        std::function<WaveView()> currentWave; // ends a running recording first
        std::function<std::uint32_t()> skipMs;
        std::function<double()> skewInUse;
        // Puts a skew in use with its error and stores it; one not measured forgets it.
        std::function<void(const SkewSetting&)> keep;
        // The current wave's rate, for the skew in microseconds; 0 without a wave.
        std::function<std::uint32_t()> sampleRate;
        // The error of the skew in use; nullopt while none is measured.
        std::function<std::optional<double>()> skewErrorInUse;
    };

    SkewDialog(Hooks hooks, QWidget* parent);

    // The presses, also for tests.
    void ChooseSwappedPair(bool pair);
    // Several shots one way, then several swapped.
    void ChooseSwappedSeries();
    void TakeFirst();
    void TakeSwapped();
    void KeepFound();
    void ResetSkew();

    // The line under the takes: why a take failed, empty otherwise.
    QString Problem() const;
    QString FoundLine() const;
    QString InUseLine() const;
    // Beside it: the error of the skew in use, or that none is measured.
    QString InUseErrorLine() const;

private:
    void Refresh();
    void ChooseMethod(SkewCalibration::Method method);
    bool Take(bool swapped);
    // A frame count in microseconds at the rate a wave was taken at, after `text`.
    QString WithMicroseconds(const std::string& text, double frames, std::uint32_t rate) const;

    Hooks hooks_;
    SkewCalibration calibration_;
    QRadioButton* sameSignal_;
    QRadioButton* swappedPair_;
    QRadioButton* swappedSeries_;
    QLabel* steps_;
    QPushButton* takeFirst_;
    QLabel* firstText_;
    QPushButton* takeSwapped_;
    QLabel* swappedText_;
    QLabel* problem_;
    QLabel* found_;
    QPushButton* keep_;
    QLabel* inUse_;
    QLabel* inUseError_;
    QPushButton* reset_;
    std::uint32_t takenRate_ = 0; // of the last wave taken
};

} // namespace tarvik
