#pragma once
// The shot view: a window of its own beside the main window that shows the current wave as the
// shot picture, zoomed and panned with the wheel, a dragged span and the keys, with the values
// under the pointer, a threshold line that can be dragged to a new noise level, and "Save
// picture...".
//
// It reads the current wave the main window owns and never changes it; the noise level dragged
// on the picture goes back as noiseChosen(). It follows the wave model's notices: a new wave
// (a load, a recording, a shot from the listening) is summarised and shown whole, an analysis
// of it marked. While the wave may not be read (a capture fills the buffer, a command is
// replacing it and has not announced the new one) it shows the last picture it drew and reads no
// sample, so a wave released under it is never touched.
#include "commands/SettingsStore.h"
#include "core/Analysis.h"
#include "core/MeasurementState.h"
#include "models/CurrentWave.h"
#include "models/History.h"
#include "models/Publisher.h"
#include "plot/ShotPicture.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;

namespace tarvik {

class DialogScript;
class ShotCanvas;

class ShotView : public QWidget {
    Q_OBJECT
public:
    ShotView(CurrentWave& wave, DialogScript& dialogs, SettingsStore& settings,
             QWidget* parent = nullptr);
    ~ShotView() override;

    // Takes up the current wave if it changed and may be read; true when the view shows the
    // current wave afterwards.
    bool Follow();
    // The threshold and the skipped span of these settings; the frames found stay marked.
    void SetSettings(std::uint32_t noise, std::uint32_t skipMs);
    // Marks an analysis of the current wave and opens on its impulses, or shows the whole wave
    // with the threshold and the skipped span and the reason when nothing was found.
    void ShowAnalysis(const AnalysisResult& result);
    // Adds the precise estimate of that analysis as dashed marks (nothing when not measured).
    void ShowPrecise(const PreciseResult& precise, double skewFrames);
    // The wave model's analysis of the current wave, when there is one, with the threshold it
    // was made with: as an analysis announced while the view was open.
    void ShowCurrentAnalysis();

    const ShotScene& Scene() const { return scene_; }
    // The wave generation shown; meaningful while HasWave().
    std::uint64_t Generation() const { return generation_; }
    bool HasWave() const { return hasWave_; }
    // Whether it opened where it was last (its place and size kept in its group).
    bool RestoredPlace() const { return restoredPlace_; }
    // Whole wave, zoom and pan, as the keys and the button do (for the canvas and the tests).
    void ShowWhole();
    void ZoomAt(double x, double factor);
    void Pan(double pixels);
    void ShowFrames(double first, double count);
    // The picture as it is shown, at its size on screen.
    QImage Picture() const;
    // The picture as "Save picture..." writes it: the one shown under a caption with the date
    // and time, the shot's number, the distance and its figures.
    QImage SavedPicture() const;
    std::string Caption() const;
    // The history whose entries the caption numbers the shots by.
    void SetHistory(const History& history) { history_ = &history; }
    // "Save picture...": asks a file name and writes the picture as PNG.
    void SavePicture();
    // Where the pointer is: the values of both channels there, or empty off the plots.
    void PointAt(QPoint position);
    // A threshold dragged to `y` of the picture: the noise level of that magnitude.
    void DragThresholdTo(int channel, int y);
    int PlotWidth() const;

    // The parts of the picture by their numbers, for the tests.
    QWidget* Part(int id) const;

signals:
    void noiseChosen(std::uint32_t noise);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class ShotCanvas;
    bool Readable() const;
    void ShowNoWave();
    void UpdateTitle();
    void Changed();
    // The skip the current wave's figures are measured after: the panel's, 0 for a heard shot.
    std::uint32_t ShownSkip() const;

    const CurrentWave& wave_;
    const MeasurementState& state_;
    DialogScript& dialogs_;
    SettingsStore& settings_;
    ShotCanvas* canvas_ = nullptr;
    QLabel* pointer_ = nullptr;
    std::unique_ptr<WaveSummary> summary_;
    ShotScene scene_;
    std::uint64_t generation_ = 0;
    bool hasWave_ = false;
    bool restoredPlace_ = false;
    WaveHeader header_;
    std::uint32_t noise_ = 5;
    std::uint32_t skipMs_ = 100;
    const History* history_ = nullptr;
    CaptionFacts facts_;   // of the analysis shown
    Subscription notices_; // last: ends first, before anything a notice would touch
};

} // namespace tarvik
