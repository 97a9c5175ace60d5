/*
 * Shows a two-channel wave as a picture that can be zoomed and panned, with its thresholds and
 * analysis results, and saves that picture as a PNG. ShotView owns the scene (wave summary,
 * viewport, marks) and changes it; ShotCanvas paints it and turns mouse events into calls on the
 * view. Changes to the scene end in Changed(), which asks for a repaint. The wave can be replaced
 * or become unreadable at other hands, so Follow() takes up the present one before results are
 * added, and painting asks SafeToDraw() first and otherwise shows the image last drawn.
 */
#include "ui/ShotView.h"
#include "ui/QtTexts.h"

#include "commands/FileDialogs.h"
#include "core/Format.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/DialogScript.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

namespace tarvik {
namespace {

// How near the pointer must come to a threshold line to take hold of it, in pixels.
constexpr int kGrip = 4;
// The smallest dragged span that zooms; shorter drags are clicks.
constexpr int kMinSpan = 4;

using qt_text::FromUtf8;
QByteArray Bytes(const std::string& bytes) {
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Copies nothing, so the array must outlive the view. A temporary passed within a call, as with
// saveGeometry(), lasts until that call is done.
std::string_view View(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

// The picture itself: paints the scene, and turns the mouse into zoom, pan, a dragged span,
// a dragged threshold and the values under the pointer.
class ShotCanvas : public QWidget {
public:
    explicit ShotCanvas(ShotView& view) : QWidget(&view), view_(view) {
        // Without tracking, move events arrive only while a button is held, and neither the cursor
        // shape nor the values under the pointer would follow the mouse.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(480, 260);
        // paintEvent() covers the whole widget, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    ShotLayout Layout() const { return LayoutShot(rect(), QFontMetrics(ShotFont())); }

    // True when drawing now reads only a wave that is current and may be read.
    bool SafeToDraw() const {
        // With no wave held there is nothing to go stale. Otherwise the generation noted by
        // Follow() must still be the state's, or the summary describes a wave since replaced.
        return !view_.hasWave_ ||
               (view_.Readable() && view_.state_.WaveGeneration() == view_.generation_);
    }

    QImage Render() const {
        const qreal ratio = devicePixelRatioF();
        // The image is sized in device pixels but painted in logical ones: a canvas of 480 by 260
        // at ratio 2 makes an image of 960 by 520, which keeps the lines sharp.
        QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        PaintShot(painter, rect(), view_.scene_);
        return image;
    }

    const QImage& Shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent*) override {
        // When drawing is not allowed the old image stays up and Follow() runs later from the
        // event loop, because it changes the scene and asks for another repaint, which does not
        // belong inside a paint. With the view as the timer's context, the call is dropped if the
        // view is destroyed first.
        if (SafeToDraw())
            shown_ = Render();
        else
            QTimer::singleShot(0, &view_, [v = &view_] { v->Follow(); });
        QPainter painter(this);
        if (shown_.isNull())
            painter.fillRect(rect(), QColor::fromRgba(shot_colours::kBackground));
        else
            painter.drawImage(QPoint(0, 0), shown_);
        if (drag_ == Drag::Span) {
            const QRect& plot0 = Layout().plot[0];
            // The drag may run leftwards, hence the min and max; the band spans both plots, as
            // they share one time axis.
            const QRect band(QPoint(std::min(from_, to_), plot0.top()),
                             QPoint(std::max(from_, to_), Layout().plot[1].bottom()));
            painter.fillRect(band, QColor(30, 90, 200, 50));
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        from_ = to_ = at.x();
        if (event->button() == Qt::LeftButton) {
            // A threshold line under the pointer takes precedence over a span, so a zoom drag
            // cannot start within the grip of a line.
            channel_ = ThresholdAt(at);
            drag_ = channel_ >= 0 ? Drag::Threshold : Drag::Span;
        } else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
            drag_ = Drag::Pan;
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        view_.PointAt(at);
        switch (drag_) {
        case Drag::None:
            setCursor(ThresholdAt(at) >= 0 ? Qt::SizeVerCursor : Qt::CrossCursor);
            break;
        case Drag::Threshold:
            view_.DragThresholdTo(channel_, at.y());
            break;
        case Drag::Span:
            to_ = at.x();
            update();
            break;
        case Drag::Pan:
            // `to_` holds the pointer's last x, so each move pans by the step since the one
            // before. Moving 10 pixels right pans by -10, and the wave goes along with the
            // pointer.
            view_.Pan(to_ - at.x());
            to_ = at.x();
            break;
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        const Drag drag = drag_;
        // Cleared before update(), so that the next paint leaves out the band, also when the drag
        // was too short to zoom.
        drag_ = Drag::None;
        if (drag != Drag::Span)
            return;
        to_ = event->position().toPoint().x();
        update();
        if (std::abs(to_ - from_) < kMinSpan)
            return;
        const int left = Layout().plot[0].left();
        const int w = view_.PlotWidth();
        const FrameSpan& span = view_.scene_.viewport.Span();
        // Pixels become frames in proportion to the span shown. With the plot's left edge at 50, a
        // width of 800 and 8000 frames from frame 1000, a drag from 150 to 250 gives 2000 to 3000,
        // so 1000 frames are shown.
        const double a = span.first + (std::min(from_, to_) - left) * span.count / w;
        const double b = span.first + (std::max(from_, to_) - left) * span.count / w;
        view_.ShowFrames(a, b - a);
    }

    void wheelEvent(QWheelEvent* event) override {
        const QPoint delta = event->angleDelta();
        // One notch of a usual wheel is 120. Forward it zooms by 1.25 about the pointer, and
        // backward by 0.8. With Shift, or on a sideways wheel, a notch pans by a tenth of the
        // plot's width; the movement is read from whichever axis carries it.
        const double x = event->position().x() - Layout().plot[0].left();
        if (delta.y() != 0 && !(event->modifiers() & Qt::ShiftModifier))
            view_.ZoomAt(x, std::pow(1.25, delta.y() / 120.0));
        else if (const int d = delta.x() != 0 ? delta.x() : delta.y(); d != 0)
            view_.Pan(-d / 120.0 * view_.PlotWidth() / 10);
        event->accept();
    }

    // This position lies outside both plots, so PointAt() clears the values.
    void leaveEvent(QEvent*) override { view_.PointAt(QPoint(-1, -1)); }

private:
    enum class Drag { None, Threshold, Span, Pan };

    // The channel whose threshold line lies under `at`, -1 for none.
    int ThresholdAt(QPoint at) const {
        if (!view_.hasWave_)
            return -1;
        const ShotLayout layout = Layout();
        const ShotMarks& marks = view_.scene_.marks;
        for (int c = 0; c < 2; ++c) {
            if (!layout.plot[c].contains(at))
                continue;
            // The threshold is drawn at both signs, and either line can be taken hold of. A line
            // at y 100 is gripped from 96 to 104, within its own channel's plot only.
            for (double value : {double(marks.threshold), -double(marks.threshold)})
                if (std::abs(layout.ValueToY(c, value, marks.eightBit) - at.y()) <= kGrip)
                    return c;
        }
        return -1;
    }

    ShotView& view_;
    // The picture last drawn while the wave could be read; null until the first such paint.
    QImage shown_;
    Drag drag_ = Drag::None;
    int channel_ = -1;
    // The x of the press and of the latest move; a span uses both, a pan only `to_`.
    int from_ = 0, to_ = 0;
};

ShotView::ShotView(CurrentWave& wave, DialogScript& dialogs, SettingsStore& settings,
                   QWidget* parent)
    : QWidget(parent, Qt::Window), wave_(wave), state_(wave.state), dialogs_(dialogs),
      settings_(settings) {
    auto* whole = new QPushButton(FromUtf8(LoadString(IDS_WHOLE_WAVE)), this);
    whole->setObjectName(QString::number(IDC_SHOT_WHOLE));
    // The buttons refuse focus so that pressing one does not take the keyboard from the canvas.
    // The canvas handles no keys itself, so they pass up to ShotView::keyPressEvent(); a focused
    // button would use the arrow keys itself.
    whole->setFocusPolicy(Qt::NoFocus);
    auto* save = new QPushButton(FromUtf8(LoadString(IDS_SAVE_PICTURE)), this);
    save->setObjectName(QString::number(IDC_SHOT_SAVE));
    save->setFocusPolicy(Qt::NoFocus);
    pointer_ = new QLabel(this);
    pointer_->setObjectName(QString::number(IDC_SHOT_POINTER));
    pointer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    canvas_ = new ShotCanvas(*this);
    canvas_->setObjectName(QString::number(IDC_SHOT_PICTURE));

    auto* row = new QHBoxLayout;
    row->addWidget(whole);
    row->addWidget(save);
    row->addSpacing(12);
    row->addWidget(pointer_, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->addLayout(row);
    column->addWidget(canvas_, 1);
    connect(whole, &QPushButton::clicked, this, &ShotView::ShowWhole);
    connect(save, &QPushButton::clicked, this, &ShotView::SavePicture);

    notices_ = wave.Notices().Subscribe([this](const WaveNotice& notice) {
        if (notice.kind == WaveNotice::Kind::WaveChanged)
            Follow();
        else
            ShowCurrentAnalysis();
    });

    resize(960, 520);
    // Comes after resize(), so that a stored geometry replaces the default size. If the stored
    // bytes are empty or invalid, restoreGeometry() returns false and 960 by 520 stays.
    restoredPlace_ = restoreGeometry(Bytes(ReadBytes(settings_, settings::kShotViewGeometry)));
    UpdateTitle();
}

ShotView::~ShotView() {
    // By the time the base class hides the window, hideEvent() of this class is no longer reached,
    // so a view destroyed while visible stores its geometry here. One hidden earlier has stored it
    // already.
    if (isVisible())
        WriteBytes(settings_, settings::kShotViewGeometry, View(saveGeometry()));
}

bool ShotView::Readable() const {
    return wave_.Readable();
}

bool ShotView::Follow() {
    // True means that the scene belongs to the present wave, not that the wave can be read at this
    // moment: a matching generation returns before Readable() is asked. Drawing therefore checks
    // SafeToDraw() separately.
    const bool current = hasWave_ && state_.WaveGeneration() == generation_;
    if (current)
        return true;
    if (!Readable() || !state_.HasWave()) {
        // Let go of a wave that is gone or being replaced; nothing of it is read.
        if (hasWave_)
            ShowNoWave();
        return false;
    }
    summary_ = std::make_unique<WaveSummary>(state_.View());
    header_ = state_.header;
    generation_ = state_.WaveGeneration();
    hasWave_ = true;
    // The scene only points at the summary that summary_ owns, so the two must change together,
    // here and in ShowNoWave(), before anything is painted.
    scene_.summary = summary_.get();
    scene_.rate = header_.nSamplesPerSec;
    scene_.marks = MarksFor(header_, noise_, ShownSkip());
    scene_.viewport.Reset(summary_->FrameCount());
    // Clearing the facts sets their time to 0, by which Caption() knows a wave without an
    // analysis.
    facts_ = CaptionFacts{};
    UpdateTitle();
    Changed();
    return true;
}

void ShotView::ShowNoWave() {
    hasWave_ = false;
    summary_.reset();
    scene_.summary = nullptr;
    scene_.marks = ShotMarks{};
    scene_.viewport.Reset(0);
    pointer_->clear();
    UpdateTitle();
    Changed();
}

void ShotView::SetSettings(std::uint32_t noise, std::uint32_t skipMs) {
    // Stored even without a wave, since Follow() builds the marks of the next one from these
    // values.
    noise_ = noise;
    skipMs_ = skipMs;
    if (!hasWave_)
        return;
    // What was found stays, greyed as stale while these are not the settings it was found with.
    ChangeSettings(scene_.marks, header_, noise, ShownSkip());
    Changed();
}

std::uint32_t ShotView::ShownSkip() const {
    return wave_.IsHeardShot() ? 0 : skipMs_;
}

void ShotView::ShowAnalysis(const AnalysisResult& result) {
    // Follow() comes first because taking up a new wave resets the marks, the facts and the
    // viewport, which would wipe out results added before it.
    if (!Follow())
        return;
    // The marks start afresh, so nothing of an earlier analysis remains, a precise estimate
    // included. That is why ShowPrecise() has to follow this call.
    scene_.marks = MarksFor(header_, noise_, ShownSkip());
    facts_ = CaptionFacts{};
    facts_.time = QDateTime::currentSecsSinceEpoch();
    facts_.distanceMm = state_.settings.Distance;
    facts_.fileTitle = state_.fileTitle;
    if (result.message) {
        AddNote(scene_.marks, std::string(LoadString(result.message->id)));
    } else {
        AddMeasurement(scene_.marks, result);
        facts_.speedText = result.speedText;
        // The entry this analysis stored, when it is the history's last: its number and moment.
        if (history_ && history_->Size() > 0 && history_->Records().back().speed == result.speed) {
            facts_.shot = history_->Size();
            facts_.time = history_->Records().back().time;
        }
    }
    ShowOpening(scene_.viewport, scene_.marks, PlotWidth());
    Changed();
}

void ShotView::ShowPrecise(const PreciseResult& precise, double skewFrames) {
    if (!precise.measured || !Follow())
        return;
    AddPreciseEstimate(scene_.marks, precise, skewFrames);
    facts_.preciseText = precise.speedText;
    Changed();
}

void ShotView::ShowCurrentAnalysis() {
    const WaveAnalysis* analysis = wave_.CurrentAnalysis();
    if (!analysis || !Follow())
        return;
    // The analysis read the settings from the panel: its threshold is the one to show.
    SetSettings(analysis->noise, skipMs_);
    // The order matters: ShowAnalysis() builds its marks from the noise_ just set, and
    // ShowPrecise() adds to those marks.
    ShowAnalysis(analysis->shot.threshold);
    ShowPrecise(analysis->shot.precise, analysis->skew);
}

int ShotView::PlotWidth() const {
    return canvas_->Layout().PlotWidth();
}

void ShotView::ShowWhole() {
    scene_.viewport.ShowWhole();
    Changed();
}

void ShotView::ZoomAt(double x, double factor) {
    scene_.viewport.ZoomAt(x, factor, PlotWidth());
    Changed();
}

void ShotView::Pan(double pixels) {
    scene_.viewport.Pan(pixels, PlotWidth());
    Changed();
}

void ShotView::ShowFrames(double first, double count) {
    scene_.viewport.Show(first, count, PlotWidth());
    Changed();
}

void ShotView::Changed() {
    // update() only schedules a paint, and requests made before the event loop runs merge into
    // one, so a chain of changes such as ShowCurrentAnalysis() does not paint at each step.
    canvas_->update();
}

QImage ShotView::Picture() const {
    return canvas_->SafeToDraw() ? canvas_->Render() : canvas_->Shown();
}

std::string ShotView::Caption() const {
    if (!hasWave_)
        return {};
    // Works on a copy so that facts_ keeps its time of 0, and a later caption of the same wave
    // takes the time of that later moment.
    CaptionFacts facts = facts_;
    if (facts.time == 0) {
        // A wave not analysed: when it was saved, over the panel's distance.
        facts.time = QDateTime::currentSecsSinceEpoch();
        facts.distanceMm = state_.settings.Distance;
        facts.fileTitle = state_.fileTitle;
    }
    return ShotCaption(facts);
}

QImage ShotView::SavedPicture() const {
    const QImage shown = Picture();
    const qreal ratio = shown.devicePixelRatio();
    // The caption is added above the canvas's own height: 900 by 400 with a caption of 40 makes
    // 900 by 440, or 1800 by 880 pixels at ratio 2.
    const QSize size = canvas_->size() + QSize(0, ShotCaptionHeight());
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor::fromRgba(shot_colours::kBackground));
    QPainter painter(&image);
    if (canvas_->SafeToDraw()) {
        // The caption goes into a copy of the scene, so the picture in the window stays without
        // one.
        ShotScene scene = scene_;
        scene.caption = Caption();
        PaintShot(painter, QRect(QPoint(0, 0), size), scene);
    } else {
        // The wave may not be read now: the picture last drawn, under a caption.
        ShotScene bare;
        bare.caption = Caption();
        PaintShot(painter, QRect(QPoint(0, 0), QSize(size.width(), ShotCaptionHeight())), bare);
        painter.drawImage(QPoint(0, ShotCaptionHeight()), shown);
    }
    return image;
}

void ShotView::SavePicture() {
    FileDialogRequest request;
    request.save = true;
    request.defaultExt = "png";
    request.initialName = state_.fileTitle;
    request.filter = "PNG (*.png)|*.png||";
    request.kind = kShotPictureKind; // not the folder of the waves or of the exports
    const std::optional<QString> path = dialogs_.AskFileName(this, request);
    // A cancelled dialog ends quietly; the error box is for a file that could not be written.
    if (!path || path->isEmpty())
        return;
    if (!SavePng(SavedPicture(), path->toStdString()))
        dialogs_.ShowBox(this, FromUtf8(LoadString(IDS_CANT_SAVE_PICTURE)), MessageKind::Error);
}

void ShotView::PointAt(QPoint position) {
    const ShotLayout layout = canvas_->Layout();
    const QRect plots = layout.plot[0].united(layout.plot[1]);
    // hasWave_ is tested first because summary_ is null without a wave, and the later tests and
    // reads go through it.
    if (!hasWave_ || !canvas_->SafeToDraw() || !plots.contains(position) ||
        summary_->FrameCount() == 0) {
        pointer_->clear();
        return;
    }
    const std::uint32_t frame =
        scene_.viewport.FrameAt(position.x() - layout.plot[0].left(), layout.PlotWidth());
    const std::int32_t v0 = summary_->Value(0, frame), v1 = summary_->Value(1, frame);
    // A rate of 0 counts as 1 to avoid dividing by zero. Frame 4410 at a rate of 44100 shows as
    // 0.10000 s.
    const double seconds = double(frame) / std::max<std::uint32_t>(scene_.rate, 1);
    const std::string text = FormatText(
        QCoreApplication::translate("ShotView", "%.5f s    #%u    %s %d (%d)    %s %d (%d)")
            .toStdString()
            .c_str(),
        seconds, frame, std::string(LoadString(IDS_FIRST_CHANNEL)).c_str(), v0, std::abs(v0),
        std::string(LoadString(IDS_SECOND_CHANNEL)).c_str(), v1, std::abs(v1));
    pointer_->setText(FromUtf8(text));
}

void ShotView::DragThresholdTo(int channel, int y) {
    if (!hasWave_)
        return;
    const ShotLayout layout = canvas_->Layout();
    const double magnitude = layout.YToValue(channel, y, header_.wBitsPerSample == 8);
    const std::uint32_t noise = NoiseForMagnitude(magnitude, header_.wBitsPerSample == 8);
    // Several pixels can give the same setting, and the mouse reports every move; returning here
    // keeps noiseChosen() to real changes. The signal comes after SetSettings(), so its receivers
    // find the view already changed.
    if (noise == noise_)
        return;
    SetSettings(noise, skipMs_);
    emit noiseChosen(noise);
}

QWidget* ShotView::Part(int id) const {
    // The constructor names the buttons, the label and the canvas by their control numbers; an
    // unknown number gives null.
    return findChild<QWidget*>(QString::number(id));
}

void ShotView::UpdateTitle() {
    // The placeholder is used without a wave even if a file title is still set.
    const std::string title = state_.fileTitle.empty() || !hasWave_
                                  ? TranslateText("StringTable", kNoFileTitle.data())
                                  : state_.fileTitle;
    setWindowTitle(FromUtf8(FormatString(IDS_SHOT_VIEW_TITLE, title.c_str())));
}

void ShotView::keyPressEvent(QKeyEvent* event) {
    const int w = PlotWidth();
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // Keys zoom about the middle of the plot, doubling or halving, and the arrows move by an
        // eighth of its width: 100 pixels of 800. Other keys go to the base class.
        ZoomAt(w / 2.0, 2);
        break;
    case Qt::Key_Minus:
        ZoomAt(w / 2.0, 0.5);
        break;
    case Qt::Key_Left:
        Pan(-w / 8.0);
        break;
    case Qt::Key_Right:
        Pan(w / 8.0);
        break;
    case Qt::Key_Home:
        ShowWhole();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ShotView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The constructor does not call Follow(), so a wave loaded before the view was made is taken
    // up here at the latest, if it can be read.
    Follow();
}

void ShotView::hideEvent(QHideEvent* event) {
    WriteBytes(settings_, settings::kShotViewGeometry, View(saveGeometry()));
    QWidget::hideEvent(event);
}

} // namespace tarvik
