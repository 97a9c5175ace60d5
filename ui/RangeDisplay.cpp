/*
 * Shows a speed reading in type fitted to the window and asks for a tone when a shot is heard.
 * Show() stores the reading, Refresh() forms its texts in the chosen unit, and the board paints
 * them at the next repaint. Boxes and fonts are recomputed from the board's size by Layout() and
 * Lines(), which serve both the painting and the queries SpeedPixelSize() and TextsFit(), so these
 * measure what is drawn. The display itself makes no sound: it passes a cue to its callback, while
 * RangeSounds generates the tones and plays them.
 */
#include "ui/RangeDisplay.h"
#include "ui/QtTexts.h"

#include "res/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

using qt_text::FromUtf8;
using qt_text::Text;

// The speed's digits are fitted to the widest figure they may show, so that they keep their
// size from shot to shot.
const QString kWidestSpeed = QStringLiteral("8888.8");

// The largest font of `base`'s family whose line of `text` fits `box`.
QFont Fitted(QFont font, const QString& text, const QRectF& box) {
    // A line of text is higher than its pixel size, so the search starts at 80% of the box and
    // only ever shrinks.
    double size = std::max(1.0, box.height() * 0.8);
    for (int round = 0; round < 4; ++round) {
        font.setPixelSize(std::max(1, static_cast<int>(size)));
        const QFontMetricsF metrics(font);
        const double wide = std::max(1.0, metrics.horizontalAdvance(text));
        const double high = std::max(1.0, metrics.height());
        // The tighter direction decides. In a box 200 wide, a text that measures 300 at size 80
        // goes to floor(80 * 200 / 300) = 53. Width does not follow the size exactly, so the next
        // round measures again.
        const double scale = std::min(box.width() / wide, box.height() / high);
        if (scale >= 1.0)
            break;
        size = std::floor(font.pixelSize() * scale);
    }
    return font;
}

// Half a pixel of tolerance absorbs fractional font metrics. A box without width or height fits
// nothing.
bool Fits(const QFont& font, const QString& text, const QRect& box) {
    const QFontMetricsF metrics(font);
    return box.width() > 0 && box.height() > 0 &&
           metrics.horizontalAdvance(text) <= box.width() + 0.5 &&
           metrics.height() <= box.height() + 0.5;
}

QColor TextOn(RangeState) {
    return Qt::white;
}

} // namespace

// The painted part of the display: every text in a rectangle of its own, proportional to the
// window.
class RangeBoard : public QWidget {
public:
    explicit RangeBoard(RangeDisplay& display) : QWidget(&display), display_(display) {
        setAutoFillBackground(false);
        setMinimumSize(240, 160);
    }

    // Divides the board into rows by fractions of its height, each shortened by the margin so that
    // neighbours do not touch. On a board of 500 by 400 the margin is 400 / 50 = 8, and the first
    // row is 484 wide and 60 - 8 = 52 high; as the state band it is then widened to the full 500.
    RangeDisplay::Areas Layout() const {
        RangeDisplay::Areas areas;
        const int w = width(), h = height();
        const int m = std::max(2, h / 50);
        auto row = [&](double top, double bottom) {
            return QRect(m, static_cast<int>(top * h), w - 2 * m,
                         static_cast<int>((bottom - top) * h) - m);
        };
        areas.state = row(0.0, 0.15).adjusted(-m, 0, m, 0);
        const QRect speedRow = row(0.17, 0.62);
        // The unit takes the right fifth of the speed's row and only its lower half, so that it
        // sits near the foot of the large digits.
        const int unitWidth = speedRow.width() / 5;
        areas.speed = speedRow.adjusted(0, 0, -unitWidth, 0);
        areas.unit = QRect(areas.speed.right() + 1, speedRow.top() + speedRow.height() / 2,
                           unitWidth, speedRow.height() / 2);
        areas.precise = row(0.63, 0.73);
        areas.energy = row(0.73, 0.81);
        const QRect figures = row(0.82, 1.0);
        const int cell = figures.width() / 4;
        for (int i = 0; i < 4; ++i)
            areas.figures.push_back(
                QRect(figures.left() + i * cell, figures.top(), cell - m, figures.height()));
        return areas;
    }

    // One text ready to paint, with its font already fitted to its box.
    struct Line {
        QString text;
        QRect box;
        QFont font;
        QColor colour;
        Qt::Alignment align;
    };

    // Turns the current texts into lines to paint. It changes nothing, so the queries can call it
    // outside a repaint too.
    std::vector<Line> Lines() const {
        const RangeTexts& t = display_.texts_;
        const RangeDisplay::Areas a = Layout();
        std::vector<Line> lines;
        QFont plain = font();
        QFont bold = font();
        bold.setBold(true);
        auto add = [&](const QString& text, const QRect& box, QFont base, QColor colour,
                       Qt::Alignment align, const QString& widest = {}) {
            // An empty text gives no line at all, so a line's position in the list does not tell
            // which text it is.
            if (text.isEmpty())
                return;
            // The longer string, counted in characters, sets the font size: "312.4" is fitted as
            // if it were "8888.8" and so keeps the size of a four-digit speed.
            const QString measure = widest.size() > text.size() ? widest : text;
            lines.push_back({text, box, Fitted(base, measure, box), colour, align});
        };
        add(FromUtf8(t.state), a.state.adjusted(a.state.height() / 4, 0, -a.state.height() / 4, 0),
            bold, TextOn(display_.reading_.state), Qt::AlignCenter);
        // Without a measured speed the text need not be a number, so it is fitted by its own
        // width.
        const bool digits = display_.reading_.lastSpeed.has_value();
        add(FromUtf8(t.speed), a.speed, bold, Qt::black, Qt::AlignRight | Qt::AlignVCenter,
            digits ? kWidestSpeed : QString());
        add(FromUtf8(t.unit), a.unit.adjusted(a.unit.height() / 6, 0, 0, 0), plain, Qt::black,
            Qt::AlignLeft | Qt::AlignBottom);
        QString precise = FromUtf8(t.precise);
        if (!t.warning.empty()) {
            // A warning takes the right two fifths of the row: of 484 pixels it gets 193 and the
            // precise text keeps 291. Without a warning the precise text is centred over the whole
            // row.
            const QRect left = a.precise.adjusted(0, 0, -a.precise.width() * 2 / 5, 0);
            const QRect right(left.right() + 1, a.precise.top(), a.precise.width() - left.width(),
                              a.precise.height());
            add(precise, left, plain, QColor(0x30, 0x30, 0x30), Qt::AlignLeft | Qt::AlignVCenter);
            add(FromUtf8(t.warning), right, bold, QColor(0xb7, 0x1c, 0x1c),
                Qt::AlignRight | Qt::AlignVCenter);
        } else {
            add(precise, a.precise, plain, QColor(0x30, 0x30, 0x30), Qt::AlignCenter);
        }
        add(FromUtf8(t.energy), a.energy, plain, QColor(0x30, 0x30, 0x30), Qt::AlignCenter);
        // Stops at the shorter of the two lists, so figures beyond the four cells are not shown.
        // In each cell the label has the upper two fifths and the value the rest.
        for (std::size_t i = 0; i < t.figures.size() && i < a.figures.size(); ++i) {
            const QRect cell = a.figures[i];
            const QRect label(cell.left(), cell.top(), cell.width(), cell.height() * 2 / 5);
            const QRect value(cell.left(), label.bottom() + 1, cell.width(),
                              cell.height() - label.height());
            add(FromUtf8(t.figures[i].first), label, plain, QColor(0x50, 0x50, 0x50),
                Qt::AlignCenter);
            add(FromUtf8(t.figures[i].second), value, bold, Qt::black, Qt::AlignCenter,
                i == 0 ? QStringLiteral("8888") : QStringLiteral("888.88"));
        }
        return lines;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.fillRect(rect(), Qt::white);
        const RangeDisplay::Areas a = Layout();
        // The band has to be filled before the lines are drawn, as the state's text lies on it.
        painter.fillRect(a.state, RangeDisplay::StateColour(display_.reading_.state));
        for (const Line& line : Lines()) {
            painter.setFont(line.font);
            painter.setPen(line.colour);
            painter.drawText(line.box, int(line.align), line.text);
        }
    }

private:
    RangeDisplay& display_;
};

RangeDisplay::RangeDisplay(std::function<void(RangeCue)> cue, QWidget* parent)
    : QWidget(parent, Qt::Window), cue_(std::move(cue)) {
    setWindowTitle(Text(IDS_RANGE_DISPLAY));
    unit_ = new QComboBox(this);
    // The order matters: SetUnit() and Unit() take row 0 for metres and row 1 for feet.
    unit_->addItems({Text(IDS_UNIT_METRES_PER_SECOND), Text(IDS_UNIT_FEET_PER_SECOND)});
    sound_ = new QCheckBox(Text(IDS_RANGE_SOUND), this);
    auto* unitLabel = new QLabel(Text(IDS_RANGE_UNIT), this);
    unitLabel->setBuddy(unit_);
    auto* controls = new QHBoxLayout;
    controls->addWidget(unitLabel);
    controls->addWidget(unit_);
    controls->addSpacing(12);
    controls->addWidget(sound_);
    controls->addStretch(1);
    board_ = new RangeBoard(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(controls);
    layout->addWidget(board_, 1);
    // Connected only after the items are in and the board exists: adding the first item changes
    // the index, and Refresh() needs board_.
    connect(unit_, &QComboBox::currentIndexChanged, this, [this] {
        Refresh();
        emit unitChanged();
    });
    connect(sound_, &QCheckBox::toggled, this, [this] { emit soundChanged(); });
    resize(520, 400);
    Refresh();
}

void RangeDisplay::Show(const RangeReading& reading) {
    reading_ = reading;
    const bool heard = reading.state == RangeState::ShotTaken || reading.state == RangeState::Miss;
    // A reading may be shown more than once, but each shot number is cued once. The number is
    // noted even with the sound off, so switching it on later does not replay an old shot.
    if (heard && reading.shotNumber != cuedShot_) {
        cuedShot_ = reading.shotNumber;
        if (Sound() && cue_)
            cue_(reading.state == RangeState::Miss ? RangeCue::Miss : RangeCue::Shot);
    }
    if (reading.state == RangeState::Armed)
        cuedShot_ = 0; // a new listening counts its shots from 1 again
    Refresh();
}

// A real change goes through the combo box's signal, so it refreshes the texts and emits
// unitChanged() just as the user's choice does; setting the same unit again does nothing.
void RangeDisplay::SetUnit(SpeedUnit unit) {
    unit_->setCurrentIndex(unit == SpeedUnit::FeetPerSecond ? 1 : 0);
}

SpeedUnit RangeDisplay::Unit() const {
    return unit_->currentIndex() == 1 ? SpeedUnit::FeetPerSecond : SpeedUnit::MetresPerSecond;
}

void RangeDisplay::SetSound(bool on) {
    sound_->setChecked(on);
}

bool RangeDisplay::Sound() const {
    return sound_->isChecked();
}

QColor RangeDisplay::StateColour(RangeState state) {
    switch (state) {
    case RangeState::Armed:
        return QColor(0x1b, 0x7a, 0x2a); // green: ready
    case RangeState::ShotTaken:
        return QColor(0x0d, 0x47, 0xa1); // blue: measured
    case RangeState::Miss:
        return QColor(0xc6, 0x28, 0x28); // red
    case RangeState::Idle:
        break;
    }
    return QColor(0x75, 0x75, 0x75);
}

// Finds the speed's line by its box, which Layout() gives identically for the same board size. The
// result is 0 while the speed's text is empty, since there is no line then.
int RangeDisplay::SpeedPixelSize() const {
    auto* board = static_cast<RangeBoard*>(board_);
    const Areas areas = board->Layout();
    for (const RangeBoard::Line& line : board->Lines())
        if (line.box == areas.speed)
            return line.font.pixelSize();
    return 0;
}

RangeDisplay::Areas RangeDisplay::Layout() const {
    return static_cast<RangeBoard*>(board_)->Layout();
}

bool RangeDisplay::TextsFit() const {
    for (const RangeBoard::Line& line : static_cast<RangeBoard*>(board_)->Lines())
        if (!Fits(line.font, line.text, line.box))
            return false;
    return true;
}

// Closing the window hides it as well, so hidden() covers both ways.
void RangeDisplay::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit hidden();
}

// Has to run after each change of the reading or the unit, because painting uses the stored texts.
// update() only schedules the repaint.
void RangeDisplay::Refresh() {
    texts_ = FormRangeTexts(reading_, Unit());
    board_->update();
}

// ---- sounds ----

struct RangeSounds::Effects {
    // Declared first so that it is destroyed last: the effects are gone before the folder deletes
    // the files they play.
    QTemporaryDir folder;
    QSoundEffect shot, miss;
};

RangeSounds::RangeSounds(QObject* parent) : QObject(parent) {}

RangeSounds::~RangeSounds() {
    // Effects is no QObject child, so nothing else frees it. It is still null if nothing was ever
    // played, which delete accepts.
    delete effects_;
}

// Builds a complete WAV file in memory, 16-bit mono. A beep is 44100 * 80 / 1000 = 3528 frames and
// a gap 2646, so a miss has 2 * 3528 + 2646 = 9702 frames, or 19404 bytes of samples.
QByteArray RangeSounds::ToneWave(RangeCue cue) {
    // A shot: one short high beep. A miss: two lower ones, told apart without looking.
    constexpr int kRate = 44100;
    const double frequency = cue == RangeCue::Shot ? 1760.0 : 660.0;
    const int beeps = cue == RangeCue::Shot ? 1 : 2;
    const int beepFrames = kRate * 80 / 1000, gapFrames = kRate * 60 / 1000;
    const int frames = beeps * beepFrames + (beeps - 1) * gapFrames;
    // Filled with zeros, which is silence, so the gap between two beeps needs no writing.
    QByteArray samples(frames * 2, '\0');
    for (int b = 0; b < beeps; ++b) {
        const int start = b * (beepFrames + gapFrames);
        for (int i = 0; i < beepFrames; ++i) {
            // Faded in and out over 5 ms, so that it does not click.
            const double fade =
                std::min({1.0, i / (kRate * 0.005), (beepFrames - i) / (kRate * 0.005)});
            // The factor 0.5 keeps the peak near 16383, well within 16 bits.
            const double value = 0.5 * fade * std::sin(2 * M_PI * frequency * i / kRate);
            qToLittleEndian<qint16>(static_cast<qint16>(value * 32767),
                                    samples.data() + 2 * (start + i));
        }
    }
    QByteArray wave;
    auto put32 = [&wave](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wave.append(b, 4);
    };
    auto put16 = [&wave](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wave.append(b, 2);
    };
    wave.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: of the 44 header bytes 36 count, so a miss
    // gives 36 + 19404 = 19440.
    put32(quint32(36 + samples.size()));
    wave.append("WAVEfmt ");
    // The format block, in the fixed order of the WAV standard: its length, PCM, one channel,
    // frames per second, bytes per second, bytes per frame, bits per sample. The rate, the sample
    // width and these fields have to change together.
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    wave.append("data");
    put32(quint32(samples.size()));
    wave.append(samples);
    return wave;
}

void RangeSounds::Play(RangeCue cue) {
    // The first call writes both tones to files, since QSoundEffect loads its sound from a URL;
    // later calls reuse them.
    if (!effects_) {
        effects_ = new Effects;
        for (auto [kind, effect] : {std::pair{RangeCue::Shot, &effects_->shot},
                                    std::pair{RangeCue::Miss, &effects_->miss}}) {
            const QString path = effects_->folder.filePath(
                kind == RangeCue::Shot ? QStringLiteral("shot.wav") : QStringLiteral("miss.wav"));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(ToneWave(kind));
            // Closed before the effect is given the path, so that the whole wave is on disk when
            // it is loaded.
            file.close();
            effect->setSource(QUrl::fromLocalFile(path));
            effect->setVolume(0.8f);
        }
    }
    (cue == RangeCue::Shot ? effects_->shot : effects_->miss).play();
}

} // namespace tarvik
