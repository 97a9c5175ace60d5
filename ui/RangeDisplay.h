#pragma once
// The range display: a window of its own that a shooter reads from a couple of metres away.
// The last shot's speed fills most of it in digits that grow with the window, with the precise
// figure and its warning under them, the string's count, mean, SD and ES along the bottom and
// where listening stands in a coloured band across the top. The unit is chosen here; an
// optional short sound marks each shot and each miss. It shows what it is given and keeps
// nothing of the history.
#include "commands/RangeFigures.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;

namespace tarvik {

enum class RangeCue { Shot, Miss };

class RangeDisplay : public QWidget {
    Q_OBJECT
public:
    // `cue` sounds a shot or a miss; it is asked only while the sound is on.
    explicit RangeDisplay(std::function<void(RangeCue)> cue, QWidget* parent = nullptr);

    // The reading of the moment. A shot number not shown before sounds its cue.
    void Show(const RangeReading& reading);
    void SetUnit(SpeedUnit unit);
    SpeedUnit Unit() const;
    void SetSound(bool on);
    bool Sound() const;

    const RangeTexts& Texts() const { return texts_; }
    RangeState State() const { return reading_.state; }
    // The band's colour for each state of listening.
    static QColor StateColour(RangeState state);
    // The height in pixels of the speed's digits as drawn at the window's present size.
    int SpeedPixelSize() const;
    // The rectangles the texts are drawn in, inside the board: for the layout check.
    struct Areas {
        QRect state, speed, unit, precise, energy;
        std::vector<QRect> figures;
    };
    Areas Layout() const;
    // Each text with the font it is drawn in fits its rectangle.
    bool TextsFit() const;

signals:
    void unitChanged();
    void soundChanged();
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    friend class RangeBoard;
    void Refresh();

    std::function<void(RangeCue)> cue_;
    RangeReading reading_;
    RangeTexts texts_;
    std::uint32_t cuedShot_ = 0;
    QComboBox* unit_ = nullptr;
    QCheckBox* sound_ = nullptr;
    QWidget* board_ = nullptr;
};

// The two cues as short tones through Qt Multimedia's sound effect, made on first use.
class RangeSounds : public QObject {
    Q_OBJECT
public:
    explicit RangeSounds(QObject* parent = nullptr);
    ~RangeSounds() override;
    void Play(RangeCue cue);
    // The tone of each cue as a 16-bit mono WAV file's bytes.
    static QByteArray ToneWave(RangeCue cue);

private:
    struct Effects;
    Effects* effects_ = nullptr;
};

} // namespace tarvik
