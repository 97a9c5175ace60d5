#include "ui/CMeterDlg.h"
#include "ui/QtTexts.h"

#include "capture/CaptureController.h"
#include "commands/Commands.h"
#include "commands/ImportCommand.h"
#include "commands/RangeFigures.h"
#include "commands/ResultsHistoryCommands.h"
#include "commands/RunningCapture.h"
#include "commands/SettingsStore.h"
#include "commands/ShotStringCommands.h"
#include "commands/SkewCalibration.h"
#include "commands/StatusTexts.h"
#include "commands/StringsCommands.h"
#include "core/Format.h"
#include "core/MeterSettings.h"
#include "core/SettingsCatalogue.h"
#include "listen/ListenSession.h"
#include "res/ComboLists.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/Artwork.h"
#include "ui/CaptureDoneEvent.h"
#include "ui/DialogScript.h"
#include "ui/FileDialogFilter.h"
#include "ui/GroupFrame.h"
#include "ui/LanguageDlg.h"
#include "ui/LevelBars.h"
#include "ui/ListenSettingsDlg.h"
#include "ui/MeterToolbar.h"
#include "ui/RangeDisplay.h"
#include "ui/ResultsListView.h"
#include "ui/ScreenPlacement.h"
#include "ui/ShotView.h"
#include "ui/SkewDialog.h"
#include "ui/StatisticsWindow.h"
#include "ui/StringsWindow.h"
#include "ui/TextFit.h"
#include "ui/WindowCommands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTextDocument>
#include <QTimer>

#include <optional>
#include <utility>

namespace tarvik {
namespace {

// The width of a dialog's frame, the part that hiding the panel takes off besides the panel.
constexpr int kDialogFrameWidth = 3;

using qt_text::FromUtf8;
// Tooltips are plain text; a file path that happens to look like markup stays as typed.
QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

int FieldControl(SettingsField field) {
    switch (field) {
    case SettingsField::Distance:
        return IDC_DISTANCE;
    case SettingsField::Noise:
        return IDC_NOISE;
    case SettingsField::Skip:
        return IDC_SKIP;
    case SettingsField::Bits:
        return IDC_BITS;
    case SettingsField::Rate:
        return IDC_RATE;
    case SettingsField::TimeOut:
        return IDC_TIMEOUT;
    case SettingsField::BaseModel:
        return IDC_BASE_MODEL;
    }
    return IDC_DISTANCE;
}

// The model names end in m/s as the measurement reads them and the report keeps them: each item
// holds its text as given, and the list shows the unit in the interface's language.
template <std::size_t N>
void FillCombo(QComboBox* combo, const std::array<std::string_view, N>& items) {
    if (!combo)
        return;
    for (std::string_view item : items)
        combo->addItem(FromUtf8(InShownUnit(item)), FromUtf8(item));
    // The closed box is narrow; the opened list shows the whole names.
    QAbstractItemView* view = combo->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) +
                          view->verticalScrollBar()->sizeHint().width() + 8);
}

QString Number(std::uint32_t value) {
    return QString::number(value);
}

// The widest texts that controls are given while the program runs, besides the template's:
// what the layout must hold as well.
QHash<int, QStringList> RunTimeTexts() {
    QHash<int, QStringList> texts;
    QStringList& status = texts[IDC_STATUS];
    for (std::uint32_t id : {IDS_STEP2, IDS_STEP3, IDS_RECORDING})
        status << FromUtf8(LoadString(id));
    status << QString::fromStdString(FormatString(IDS_PROGRESS, 100));
    status << QString::fromStdString(FormatString(IDS_MEAN, 999, 999.99));
    texts[IDC_FILE_INFO] << QString::fromStdString(
        FormatString(IDS_INFO_LINE, 48000u, 16, 2, static_cast<unsigned long>(kTimeOutRange.max)));
    texts[IDC_METER] << FromUtf8(InShownUnit(FormatString(IDS_METER, 999u, 9999.0)));
    for (std::string_view model : kModelItems)
        texts[IDC_MODEL_NAME] << FromUtf8(InShownUnit(model));
    texts[IDC_DISTANCE] << Number(kDistanceRange.max);
    texts[IDC_NOISE] << Number(kNoiseRange.max);
    texts[IDC_SKIP] << Number(kSkipRange.max);
    texts[IDC_TIMEOUT] << Number(kTimeOutRange.max);
    return texts;
}

} // namespace

CMeterDlg::CMeterDlg(SettingsStore& settings, DialogScript& dialogs, CaptureController* capture,
                     ListenSession* listening, CaptureService* levels, QWidget* parent)
    : QDialog(parent), settings_(settings), dialogs_(dialogs), units_(DialogFont()),
      listenDisplay_(
          ctx, [this] { QCoreApplication::postEvent(this, new QEvent(ListenDataEventType())); }),
      levelSource_(levels) {
    ctx.capture = capture;
    ctx.captureEnd = this;
    setAcceptDrops(true); // other chronographs' files, to be imported
    // The statistics and the range display follow the string of shots: the history's changes
    // here, the list's selection below; the range display also each analysis.
    historyNotices_ = ctx.history.Changes().Subscribe([this](const HistoryChange& change) {
        if (change.kind != HistoryChange::Kind::DescriptionEdited &&
            change.kind != HistoryChange::Kind::DescriptionsReloaded)
            FollowString();
    });
    // A string's shots are in the log only once their rows are: its statistics follow the
    // strings' new reading rather than the history's notice.
    stringsNotices_ = ctx.strings.Changes().Subscribe([this](const StringsChange&) {
        if (statisticsString_ && statistics_ && statistics_->isVisible())
            ShowStatisticsShots();
    });
    waveNotices_ = ctx.wave.Notices().Subscribe([this](const WaveNotice& notice) {
        if (notice.kind == WaveNotice::Kind::Analysed)
            UpdateRange();
    });
    ctx.listening = listening;
    ctx.listenEvents = &listenDisplay_;
    ReadListenSettings(settings_, ctx.listenSettings);
    // The input chosen is the one of recording and listening alike, whichever service each
    // goes through.
    ChooseInput();
    // An application window with a minimise box, no maximise box and no sizing border.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    units_ = DialogUnits(font());
    const DialogSpec& layout = MeterDialogLayout();
    controls_ = BuildControls(layout, units_, this);
    strip_ = BuildControls(PreciseStripLayout(), units_, this);
    list_ = qobject_cast<ResultsList*>(Control(IDC_RESULTS));
    // The list reads the history's records rather than keeping a copy of them.
    list_->Model()->Follow(&ctx.history.Records());
    status_ = qobject_cast<QLabel*>(Control(IDC_STATUS));
    progress_ = qobject_cast<QProgressBar*>(Control(IDC_PROGRESS));
    editor_ = qobject_cast<QLineEdit*>(Control(IDC_DESCRIPTION));
    setFixedSize(units_.X(layout.width), units_.Y(PreciseStripLayout().height));

    connect(list_, &ResultsList::selChange, this, &CMeterDlg::OnResultSelChange);
    // Choosing entries in the list ends the statistics of a string of the strings window.
    connect(list_, &ResultsList::selChange, this, [this] {
        statisticsString_.reset();
        WatchStrings();
    });
    connect(list_, &ResultsList::selChange, this, &CMeterDlg::FollowString);
    connect(list_, &ResultsList::dblClk, this, &CMeterDlg::OnResultDblClk);
    connect(list_, &ResultsList::deleteRequested, this, &CMeterDlg::OnDeleteEntries);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &CMeterDlg::ShowListMenu);
    if (auto* calibrate = qobject_cast<QPushButton*>(Control(IDC_CALIBRATE)))
        connect(calibrate, &QPushButton::clicked, this, &CMeterDlg::OnCalibrate);
    // The shot view shows the threshold and the skip time of the panel as they are typed.
    for (int id : {IDC_NOISE, IDC_SKIP})
        connect(Edit(id), &QLineEdit::textChanged, this, [this] {
            if (shotView_)
                shotView_->SetSettings(PanelValue(IDC_NOISE, ctx.state.settings.Noise, kNoiseRange),
                                       PanelValue(IDC_SKIP, ctx.state.settings.Skip, kSkipRange));
        });
    OnInitDialog();
}

CMeterDlg::~CMeterDlg() {
    StopListening(ctx);
    // The view reads the measurement state, which goes with this window.
    delete shotView_;
    shotView_ = nullptr;
    // The statistics window goes with the window's children, after this object's members.
    if (statistics_)
        statistics_->disconnect(this);
    if (rangeDisplay_)
        rangeDisplay_->disconnect(this);
    // It follows the strings model, which goes with the context.
    delete strings_;
    strings_ = nullptr;
    StopRunningCaptureForClose(ctx);
    while (waitCursors_ > 0)
        EndWaitCursor();
    // The list reads the history's records, which go with this object's members, before the
    // children go.
    delete list_;
    list_ = nullptr;
}

bool CMeterDlg::OnInitDialog() {
    FillLists();
    FitLayout();
    ShowPanel(ShowSettings(ctx.state.settings));
    // The window menu belongs to the window manager here; its about item is on the window's
    // context menu (contextMenuEvent) and on the toolbar.
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    setWindowIcon(icon);
    CreateToolbar();
    CreateCaptureMeter();
    AddStartupTooltips();
    list_->BeginGathering();
    InitializeMeter(ctx, settings_);
    list_->EndGathering();
    WatchShotLogCheck();
    ReadPelletSettings(settings_, ctx);
    CreateShortcuts();
    PlaceOnPointer();
    fullRect_ = QRect(pos(), size());
    OnPreferences();
    return true;
}

void CMeterDlg::FillLists() {
    FillCombo(Combo(IDC_BITS), kBitsItems);
    FillCombo(Combo(IDC_RATE), kRateItems);
    FillCombo(Combo(IDC_BASE_MODEL), kModelItems);
}

void CMeterDlg::FitLayout() {
    const DialogSpec& layout = MeterDialogLayout();
    const QHash<int, QStringList> texts = RunTimeTexts();
    // The template's texts on the one line its layout gives them; then the longer texts of
    // our own, for which the status box opens a second line, and the precise strip's.
    const DialogUnits base = FitTexts(layout, DialogUnits(font()), controls_, texts);
    QStringList status = texts.value(IDC_STATUS);
    for (const std::string& text : ListeningStatusSamples())
        status << QString::fromStdString(text);
    const auto strings = [](const std::vector<std::string>& list) {
        QStringList out;
        for (const std::string& text : list)
            out << QString::fromStdString(text);
        return out;
    };
    for (int step = 0; step <= 30; ++step) {
        units_ = base.Enlarged(1.0 + step / 30.0);
        PlaceControls(layout, units_, controls_);
        PlaceControls(PreciseStripLayout(), units_, strip_);
        OpenStatusSecondLine();
        if (TextsFit(*status_, status) &&
            TextsFit(*Control(IDC_PRECISE), strings(PreciseFigureSamples())) &&
            TextsFit(*Control(IDC_PRECISE_NOTE), strings(PreciseNoteSamples())) &&
            TextsFit(*Control(IDC_PRECISE_WARNING), strings(PreciseDoubtSamples())) &&
            TextsFit(*Control(IDC_PRECISE_SKEW), strings(PreciseSkewSamples())))
            break;
    }
    setFixedSize(units_.X(layout.width), units_.Y(PreciseStripLayout().height));
}

void CMeterDlg::OpenStatusSecondLine() {
    // The box round the status line reaches down to just above the list, and the line wraps
    // inside it; a text of the template's still reads as one line at the top.
    const DialogSpec& layout = MeterDialogLayout();
    const QRect statusPlace = status_->geometry();
    const int listTop = Control(IDC_RESULTS)->y();
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const ControlSpec& spec = layout.controls[i];
        QWidget* frame = controls_.all[qsizetype(i)];
        if (spec.kind != ControlKind::EtchedFrame || !frame->geometry().contains(statusPlace))
            continue;
        frame->setGeometry(frame->x(), frame->y(), frame->width(),
                           listTop - units_.Y(1) - frame->y());
        status_->setGeometry(statusPlace.x(), frame->y() + units_.Y(2), statusPlace.width(),
                             frame->geometry().bottom() - units_.Y(1) - frame->y() - units_.Y(2));
    }
    status_->setWordWrap(true);
}

void CMeterDlg::CreateToolbar() {
    toolBar_ = new MeterToolbar(this);
    toolBar_->move(0, 0);
    toolBar_->resize(toolBar_->sizeHint());
    toolBar_->raise();
    connect(toolBar_, &MeterToolbar::commandRaised, this, &CMeterDlg::OnCommand);
}

void CMeterDlg::CreateCaptureMeter() {
    // In the toolbar's row, right of its buttons, where the Part's layout has nothing.
    captureMeter_ = new LevelBars(this);
    captureMeter_->setObjectName(QStringLiteral("captureLevels"));
    // From the left, so that it reads the same when hiding the panel narrows the window.
    captureMeter_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int left = toolBar_->width() + 4;
    // Up to the status line where it shares the toolbar's row.
    int right = width() - 4;
    if (status_ && status_->geometry().top() < toolBar_->height() && status_->x() > left)
        right = status_->x() - 4;
    captureMeter_->setGeometry(left, 0, std::max(0, right - left), toolBar_->height());
    captureMeter_->hide();
    controls_.byId.insert(IDC_CAPTURE_LEVELS, captureMeter_);
    meterTimer_ = new QTimer(this);
    meterTimer_->setObjectName(QStringLiteral("levelTimer"));
    meterTimer_->setInterval(100);
    connect(meterTimer_, &QTimer::timeout, this, &CMeterDlg::UpdateCaptureMeter);
}

void CMeterDlg::WatchShotLogCheck() {
    if (FinishShotLogCheck(ctx))
        return;
    logCheckTimer_ = new QTimer(this);
    logCheckTimer_->setObjectName(QStringLiteral("logCheckTimer"));
    logCheckTimer_->setInterval(200);
    connect(logCheckTimer_, &QTimer::timeout, this, [this] {
        if (FinishShotLogCheck(ctx))
            logCheckTimer_->stop();
    });
    logCheckTimer_->start();
}

void CMeterDlg::UpdateCaptureMeter() {
    const bool listening = toolBar_->IsCommandPressed(ID_LISTEN);
    ChannelLevels levels{0, 0};
    if (listening && ctx.listening) {
        ctx.listening->Tick();
        levels = ctx.listening->TakeLevels();
    } else
        levels = recordingLevels_.meter.Take();
    const qint64 ms = captureClock_.isValid() ? captureClock_.elapsed() : 0;
    const std::string time =
        FormatText("%02lld:%02lld.%lld", ms / 60000, ms / 1000 % 60, ms / 100 % 10);
    captureMeter_->setText(FromUtf8(FormatString(IDS_CAPTURE_LEVELS, time.c_str(),
                                                 static_cast<unsigned>(levels[0] * 100 + 0.5),
                                                 static_cast<unsigned>(levels[1] * 100 + 0.5))));
    const std::uint16_t bits = listening && ctx.listening ? ctx.listening->Format().wBitsPerSample
                                                          : ctx.state.header.wBitsPerSample;
    levelHold_.Note(levels, bits, ms);
    captureMeter_->SetLevels(levelHold_, FromUtf8(time));
}

void CMeterDlg::AddStartupTooltips() {
    AddTool(IDC_RESULTS, LoadString(IDS_LIST_TIP));
    AddTool(IDC_TIME1, LoadString(IDS_MARK_TIP));
    AddTool(IDC_TIME2, LoadString(IDS_MARK_TIP));
    AddTool(IDC_CALIBRATE, LoadString(IDS_CALIBRATE_TIP));
    SetDlgItemText(IDC_PRECISE_LABEL, LoadString(IDS_PRECISE_LABEL));
}

void CMeterDlg::PlaceOnPointer() {
    // Opens centred on the mouse pointer, its frame kept inside the screen's free area.
    CentreOn(*this, QCursor::pos());
}

// ---- handlers ----

void CMeterDlg::OnCommand(int command) {
    if (const WindowCommand* row = FindWindowCommand(command))
        (this->*row->handler)();
}

void CMeterDlg::OnAbout() {
    emit aboutRequested();
}

bool CMeterDlg::CanUndoDelete() const {
    return ctx.history.CanUndoDelete();
}

bool CMeterDlg::HasSelection() const {
    return !SelectedIndexes().empty();
}

// The menu of the table's items in `place`, at `where`; the chosen item's handler runs.
void CMeterDlg::RunMenu(Slot WindowCommand::*place, const QPoint& where) {
    QMenu menu(this);
    QHash<QAction*, const WindowCommand*> items;
    for (const WindowCommand& command : WindowCommands()) {
        const Slot slot = command.*place;
        if (slot == Slot::None)
            continue;
        if (slot == Slot::AfterSeparator && !menu.isEmpty())
            menu.addSeparator();
        QString text = FromUtf8(LoadString(command.text));
        if (command.keyInMenu)
            text +=
                QLatin1Char('\t') + QKeySequence(command.key).toString(QKeySequence::NativeText);
        QAction* action = menu.addAction(text);
        if (command.enabled)
            action->setEnabled((this->*command.enabled)());
        items.insert(action, &command);
    }
    if (const WindowCommand* chosen = items.value(menu.exec(where), nullptr))
        (this->*chosen->handler)();
}

std::uint32_t CMeterDlg::PanelValue(int id, std::uint32_t fallback, Range range) const {
    const std::optional<std::uint32_t> value = ParseUnsigned(Edit(id)->text().toStdString());
    return value && *value >= range.min && *value <= range.max ? *value : fallback;
}

void CMeterDlg::OnShotView() {
    const bool opened = !shotView_;
    if (opened) {
        shotView_ = new ShotView(ctx.wave, dialogs_, settings_, this);
        shotView_->SetHistory(ctx.history);
        connect(shotView_, &ShotView::noiseChosen, this, &CMeterDlg::OnNoiseChosen);
        // Where it was last, on today's screens, or beside the main window the first time.
        PlaceWindow(*shotView_, *this,
                    shotView_->RestoredPlace() ? std::optional<QPoint>(shotView_->pos())
                                               : std::nullopt);
    }
    shotView_->SetSettings(PanelValue(IDC_NOISE, ctx.state.settings.Noise, kNoiseRange),
                           PanelValue(IDC_SKIP, ctx.state.settings.Skip, kSkipRange));
    shotView_->Follow();
    // An analysis made before the view existed is shown as if it had been open.
    if (opened)
        shotView_->ShowCurrentAnalysis();
    shotView_->show();
    shotView_->raise();
    shotView_->activateWindow();
}

void CMeterDlg::OnNoiseChosen(std::uint32_t noise) {
    // The panel's field and the setting both, so that showing the panel keeps the new level.
    ctx.state.settings.Noise = noise;
    Edit(IDC_NOISE)->setText(QString::number(noise));
}

void CMeterDlg::OnLoadWave() {
    tarvik::OnLoadWave(ctx);
}

void CMeterDlg::OnSaveWave() {
    tarvik::OnSaveWave(ctx);
}

void CMeterDlg::OnExportWave() {
    tarvik::OnExportWave(ctx);
}

void CMeterDlg::OnSaveResults() {
    tarvik::OnSaveResults(ctx);
}

void CMeterDlg::OnAnalyze() {
    tarvik::OnAnalyze(ctx);
}

void CMeterDlg::OnCalibrate() {
    tarvik::OnCalibrate(ctx);
}

void CMeterDlg::OnResultSelChange() {
    tarvik::OnResultSelChange(ctx);
}

void CMeterDlg::OnResultDblClk() {
    tarvik::OnResultDblClk(ctx);
}

void CMeterDlg::OnOK() {
    tarvik::OnOK(ctx);
}

void CMeterDlg::OnRecord() {
    tarvik::OnRecord(ctx);
}

void CMeterDlg::OnListen() {
    tarvik::OnListen(ctx);
}

void CMeterDlg::OnListenSettings() {
    ListenSettingsDlg dialog(ctx.listenSettings, this);
    if (dialogs_.RunDialog(dialog) != QDialog::Accepted)
        return;
    ctx.listenSettings = dialog.Values();
    WriteListenSettings(settings_, ctx.listenSettings);
    ChooseInput();
}

void CMeterDlg::ChooseInput() {
    if (ctx.capture)
        ctx.capture->ChooseInput(ctx.listenSettings.device);
    if (ctx.listening)
        ctx.listening->ChooseInput(ctx.listenSettings.device);
}

void CMeterDlg::OnLanguage() {
    LanguageDlg dialog(ReadText(settings_, settings::kInterfaceLanguage), this);
    if (dialogs_.RunDialog(dialog) == QDialog::Accepted)
        WriteText(settings_, settings::kInterfaceLanguage, dialog.Value());
}

void CMeterDlg::OnCaptureDone() {
    tarvik::OnCaptureDone(ctx);
}

void CMeterDlg::PostCaptureDone() {
    QCoreApplication::postEvent(this, new QEvent(CaptureDoneEventType()));
}

void CMeterDlg::OnPreferences() {
    // Hiding the panel reads it, and a refused value leaves it hidden all the same.
    const QScopedValueRollback<bool> keep(panelStaysAsItIs_, true);
    const bool hidden = width() < fullRect_.width();
    const int panelWidth = Control(IDC_PANEL_FRAME)->width();
    const int newWidth =
        hidden ? fullRect_.width() : fullRect_.width() - (kDialogFrameWidth + panelWidth);
    setFixedSize(newWidth, fullRect_.height());
    SetPanelReachable(hidden);
    PressCommand(ID_PREFERENCES, hidden);
    if (hidden) {
        UpdateData(false);
        return;
    }
    // Typing must not go on into fields out of sight; a refused value takes the focus back.
    if (QWidget* focus = focusWidget(); focus && focus->x() >= units_.X(kPanelLeft))
        list_->setFocus(Qt::OtherFocusReason);
    UpdateData(true); // the panel hides even when a value is refused
}

void CMeterDlg::OnStatistics() {
    if (statistics_ && statistics_->isVisible()) {
        statistics_->hide();
        return;
    }
    if (!statistics_) {
        statistics_ = new StatisticsWindow(this);
        connect(statistics_, &StatisticsWindow::pelletChanged, this, [this] {
            ctx.pellet = statistics_->Pellet();
            ctx.energyLimit = statistics_->EnergyLimit();
            WritePelletSettings(settings_, ctx);
        });
        statistics_->SetPreciseFigure(ReadInt(settings_, settings::kStatisticsFigure) == 1);
        connect(statistics_, &StatisticsWindow::figureChanged, this, [this] {
            WriteInt(settings_, settings::kStatisticsFigure, statistics_->PreciseFigure() ? 1 : 0);
        });
        connect(statistics_, &StatisticsWindow::hidden, this, [this] {
            PressCommand(ID_STATISTICS, false);
            WatchStrings();
            WriteInt(settings_, settings::kStatisticsX, statistics_->x());
            WriteInt(settings_, settings::kStatisticsY, statistics_->y());
        });
        PlaceStatistics();
    }
    statistics_->SetPellet(ctx.pellet, ctx.energyLimit);
    ShowStatisticsShots();
    statistics_->show();
    statistics_->raise();
    PressCommand(ID_STATISTICS, true);
}

void CMeterDlg::PlaceStatistics() {
    // Where it was last, on today's screens, or beside the main window the first time.
    const int x = ReadInt(settings_, settings::kStatisticsX);
    const int y = ReadInt(settings_, settings::kStatisticsY);
    PlaceWindow(*statistics_, *this,
                x != settings::kNoPosition && y != settings::kNoPosition
                    ? std::optional<QPoint>(QPoint(x, y))
                    : std::nullopt);
}

void CMeterDlg::FollowString() {
    if (statistics_ && statistics_->isVisible())
        ShowStatisticsShots();
    UpdateRange();
}

void CMeterDlg::ShowStatisticsShots() {
    const StringSummary* string =
        statisticsString_ ? ctx.strings.Find(*statisticsString_) : nullptr;
    if (!string) {
        statisticsString_.reset();
        statistics_->setWindowTitle(FromUtf8(LoadString(IDS_STATISTICS)));
        statistics_->SetShots(StatisticsSpeeds(ctx), StatisticsPreciseSpeeds(ctx));
        return;
    }
    statistics_->setWindowTitle(
        tr("%1: %2").arg(FromUtf8(LoadString(IDS_STATISTICS)), FromUtf8(string->string.name)));
    StringShots shots = StringSpeeds(ctx, *statisticsString_);
    statistics_->SetShots(std::move(shots.speeds), std::move(shots.precise));
}

void CMeterDlg::WatchStrings() {
    ctx.strings.SetWatched((strings_ && strings_->isVisible()) ||
                           (statisticsString_ && statistics_ && statistics_->isVisible()));
}

void CMeterDlg::ShowStringStatistics(std::int64_t id) {
    statisticsString_ = id;
    WatchStrings();
    if (statistics_ && statistics_->isVisible()) {
        ShowStatisticsShots();
        statistics_->raise();
        return;
    }
    OnStatistics();
    WatchStrings();
}

void CMeterDlg::OnStrings() {
    if (strings_ && strings_->isVisible()) {
        strings_->hide();
        return;
    }
    if (!strings_) {
        strings_ = new StringsWindow(ctx.strings, this);
        strings_->SetPreciseFigure(ReadInt(settings_, settings::kStatisticsFigure) == 1);
        connect(strings_, &StringsWindow::newStringRequested, this, &CMeterDlg::OnNewString);
        connect(strings_, &StringsWindow::editRequested, this,
                [this](const LogString& string) { tarvik::OnEditString(ctx, string); });
        connect(strings_, &StringsWindow::statisticsRequested, this,
                [this](qint64 id) { ShowStringStatistics(id); });
        connect(strings_, &StringsWindow::exportRequested, this, [this] {
            tarvik::OnExportStrings(
                ctx, strings_->SelectedStrings(),
                strings_->TarvikLayout() ? ExportLayout::Tarvik : ExportLayout::Shotview,
                strings_->FeetPerSecond() ? SpeedUnit::FeetPerSecond : SpeedUnit::MetresPerSecond);
        });
        connect(strings_, &StringsWindow::hidden, this, &CMeterDlg::WatchStrings);
        PlaceWindow(*strings_, *this, std::nullopt);
    }
    strings_->show();
    WatchStrings();
    RefreshStrings(ctx);
    strings_->raise();
    strings_->activateWindow();
}

void CMeterDlg::OnRangeDisplay() {
    if (rangeDisplay_ && rangeDisplay_->isVisible()) {
        rangeDisplay_->hide();
        return;
    }
    if (!rangeDisplay_) {
        rangeSounds_ = new RangeSounds(this);
        rangeDisplay_ = new RangeDisplay([this](RangeCue cue) { rangeSounds_->Play(cue); }, this);
        rangeDisplay_->SetUnit(ReadSpeedUnit(settings_));
        rangeDisplay_->SetSound(ReadInt(settings_, settings::kRangeSoundEnabled) == 1);
        connect(rangeDisplay_, &RangeDisplay::unitChanged, this,
                [this] { WriteSpeedUnit(settings_, rangeDisplay_->Unit()); });
        connect(rangeDisplay_, &RangeDisplay::soundChanged, this, [this] {
            WriteInt(settings_, settings::kRangeSoundEnabled, rangeDisplay_->Sound() ? 1 : 0);
        });
        connect(rangeDisplay_, &RangeDisplay::hidden, this, &CMeterDlg::KeepRangePlace);
        const int width = ReadInt(settings_, settings::kRangeDisplayWidth);
        const int height = ReadInt(settings_, settings::kRangeDisplayHeight);
        if (width > 0 && height > 0)
            rangeDisplay_->resize(width, height);
        const int x = ReadInt(settings_, settings::kRangeDisplayX);
        const int y = ReadInt(settings_, settings::kRangeDisplayY);
        if (x != settings::kNoPosition && y != settings::kNoPosition)
            PlaceWindow(*rangeDisplay_, *this, QPoint(x, y));
        else
            PlaceWindowClearOf(*rangeDisplay_, *this, ResultsColumn());
    }
    rangeDisplay_->show();
    rangeDisplay_->raise();
    UpdateRange();
}

QRect CMeterDlg::ResultsColumn() const {
    // The status box and the history list under it, as the screen has them.
    QRect column;
    for (int id : {IDC_STATUS, IDC_RESULTS})
        if (const QWidget* part = Control(id))
            column = column.united(QRect(part->mapToGlobal(QPoint(0, 0)), part->size()));
    return column;
}

void CMeterDlg::UpdateRange() {
    if (rangeDisplay_ && rangeDisplay_->isVisible())
        rangeDisplay_->Show(ReadRange(ctx, toolBar_ && toolBar_->IsCommandPressed(ID_LISTEN)));
}

void CMeterDlg::KeepRangePlace() {
    WriteInt(settings_, settings::kRangeDisplayX, rangeDisplay_->x());
    WriteInt(settings_, settings::kRangeDisplayY, rangeDisplay_->y());
    WriteInt(settings_, settings::kRangeDisplayWidth, rangeDisplay_->width());
    WriteInt(settings_, settings::kRangeDisplayHeight, rangeDisplay_->height());
}

void CMeterDlg::OnDeleteEntries() {
    tarvik::OnDeleteEntries(ctx);
}

void CMeterDlg::OnUndoDelete() {
    tarvik::OnUndoDelete(ctx);
}

void CMeterDlg::OnExportHistory() {
    tarvik::OnExportHistory(ctx);
}

void CMeterDlg::OnImport() {
    tarvik::OnImport(ctx);
}

void CMeterDlg::ImportFiles(const std::vector<std::string>& paths) {
    tarvik::OnImportFiles(ctx, paths);
}

void CMeterDlg::OnNewString() {
    tarvik::OnNewString(ctx);
}

void CMeterDlg::OnSelectToday() {
    tarvik::OnSelectToday(ctx);
}

void CMeterDlg::OnSelectLast() {
    tarvik::OnSelectLast(ctx);
}

void CMeterDlg::CreateShortcuts() {
    for (const WindowCommand& command : WindowCommands()) {
        if (command.binding != KeyBinding::Application)
            continue;
        auto* shortcut = new QShortcut(QKeySequence(command.key), this);
        shortcut->setContext(Qt::ApplicationShortcut);
        const int id = command.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { OnCommand(id); });
    }
}

void CMeterDlg::ShowListMenu(const QPoint& where) {
    RunMenu(&WindowCommand::listMenu, list_->viewport()->mapToGlobal(where));
}

void CMeterDlg::OnSysCommand(int id) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX)
        emit aboutRequested();
}

bool CMeterDlg::OnClose() {
    const QScopedValueRollback<bool> keep(panelStaysAsItIs_, true); // closing all the same
    if (!tarvik::OnClose(ctx, settings_))
        return false;
    if (statistics_ && statistics_->isVisible()) {
        WriteInt(settings_, settings::kStatisticsX, statistics_->x());
        WriteInt(settings_, settings::kStatisticsY, statistics_->y());
    }
    if (rangeDisplay_ && rangeDisplay_->isVisible())
        KeepRangePlace();
    QDialog::done(QDialog::Rejected);
    return true;
}

// ---- events ----

void CMeterDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The frame is the window manager's, known only now: it too must be on the screen.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(*this); });
}

bool CMeterDlg::event(QEvent* event) {
    if (event->type() == CaptureDoneEventType()) {
        OnCaptureDone();
        return true;
    }
    if (event->type() == ListenDataEventType()) {
        // A measured shot reaches the views through the models' notices; a miss changes
        // neither, and the range display learns of it from the counts.
        OnListenData(ctx);
        const std::uint32_t heard = ctx.listenCounts.lastShot;
        if (heard != rangeShot_)
            UpdateRange();
        rangeShot_ = heard;
        return true;
    }
    return QDialog::event(event);
}

void CMeterDlg::keyPressEvent(QKeyEvent* event) {
    // The keys of the window as a whole (F6 is Listen, as its button), wherever the focus is.
    const int pressed = QKeyCombination(event->modifiers(), Qt::Key(event->key())).toCombined();
    for (const WindowCommand& command : WindowCommands())
        if (command.binding == KeyBinding::Window && command.key == pressed) {
            OnCommand(command.id);
            return;
        }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Enter presses the button that has the focus; anywhere else it is the OK command.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
        button->click();
    else
        OnOK();
    event->accept();
}

void CMeterDlg::accept() {
    OnOK();
}

void CMeterDlg::reject() {
    if (tarvik::OnCancel(ctx))
        QDialog::reject();
}

void CMeterDlg::closeEvent(QCloseEvent* event) {
    if (OnClose())
        event->accept();
    else
        event->ignore();
}

void CMeterDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The window menu's about item, reached with the right mouse button on the window, and
    // the items of ours after it.
    RunMenu(&WindowCommand::windowMenu, event->globalPos());
}

namespace {

// The local files among the dropped ones.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

} // namespace

void CMeterDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).empty())
        event->acceptProposedAction();
}

void CMeterDlg::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = DroppedFiles(event->mimeData());
    if (paths.empty())
        return;
    event->acceptProposedAction();
    ImportFiles(paths);
}

void CMeterDlg::OnChannelSkew() {
    if (!skewDialog_) {
        SkewDialog::Hooks hooks;
        // The buffer may be read only once no recording fills it.
        hooks.currentWave = [this] {
            FinishRunningCapture(ctx);
            return ctx.state.View();
        };
        hooks.skipMs = [this] { return ctx.state.settings.Skip; };
        hooks.skewInUse = [this] { return ctx.skew; };
        hooks.keep = [this](const SkewSetting& skew) { KeepSkew(ctx, settings_, skew); };
        hooks.skewErrorInUse = [this] {
            return ctx.skewMeasured ? std::optional<double>(ctx.skewError) : std::nullopt;
        };
        hooks.sampleRate = [this] {
            return ctx.state.HasWave() ? ctx.state.header.nSamplesPerSec : 0u;
        };
        skewDialog_ = new SkewDialog(std::move(hooks), this);
    }
    skewDialog_->show();
    skewDialog_->raise();
    skewDialog_->activateWindow();
}

// ---- WindowOps ----

QLineEdit* CMeterDlg::Edit(int id) const {
    return qobject_cast<QLineEdit*>(Control(id));
}

QComboBox* CMeterDlg::Combo(int id) const {
    return qobject_cast<QComboBox*>(Control(id));
}

namespace {

// The results whose texts come in m/s, as the report that is saved from them writes them: each
// shows the unit of the interface's language and keeps the text as given in this property.
constexpr const char* kGivenText = "tarvikGivenText";

bool InMetresPerSecond(int id) {
    return id == IDC_SPEED || id == IDC_METER || id == IDC_MODEL_NAME;
}

} // namespace

void CMeterDlg::SetDlgItemText(int id, std::string_view text) {
    QWidget* widget = Control(id);
    const QString value = FromUtf8(text);
    if (InMetresPerSecond(id) && widget) {
        widget->setProperty(kGivenText, value);
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(FromUtf8(InShownUnit(text)));
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(value);
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setText(value);
    else if (auto* group = qobject_cast<GroupFrame*>(widget))
        group->SetTitle(value);
}

std::string CMeterDlg::GetDlgItemText(int id) const {
    QWidget* widget = Control(id);
    if (InMetresPerSecond(id) && widget)
        return widget->property(kGivenText).toString().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // "" while nothing is selected
        const QVariant given = combo->currentData();
        return (given.isValid() ? given.toString() : combo->currentText()).toStdString();
    }
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->text().toStdString();
    return {};
}

void CMeterDlg::AddTool(int id, std::string_view text) {
    if (QWidget* widget = Control(id))
        widget->setToolTip(
            PlainToolTip(FromUtf8(InMetresPerSecond(id) ? InShownUnit(text) : std::string(text))));
}

void CMeterDlg::EnableControl(int id, bool enable) {
    if (QWidget* widget = Control(id))
        widget->setEnabled(enable);
}

void CMeterDlg::ShowControl(int id, bool show) {
    if (QWidget* widget = Control(id))
        widget->setVisible(show);
}

bool CMeterDlg::IsControlVisible(int id) const {
    const QWidget* widget = Control(id);
    return widget && !widget->isHidden();
}

void CMeterDlg::ResizeControl(int id, int width, int height) {
    if (QWidget* widget = Control(id))
        widget->resize(width, height);
}

int CMeterDlg::ControlHeight(int id) const {
    const QWidget* widget = Control(id);
    return widget ? widget->height() : 0;
}

void CMeterDlg::EnableCommand(int command, bool enable) {
    if (toolBar_)
        toolBar_->EnableCommand(command, enable);
}

void CMeterDlg::PressCommand(int command, bool pressed) {
    if (toolBar_)
        toolBar_->PressCommand(command, pressed);
    if (command != ID_RECORD && command != ID_LISTEN)
        return;
    if (command == ID_LISTEN)
        UpdateRange();
    // While capturing, the level of each channel and the time since the start.
    const bool capturing = toolBar_ && (toolBar_->IsCommandPressed(ID_RECORD) ||
                                        toolBar_->IsCommandPressed(ID_LISTEN));
    if (pressed) {
        captureClock_.start();
        levelHold_.Reset();
        if (command == ID_RECORD && levelSource_) {
            recordingLevels_.meter.SetBits(ctx.state.header.wBitsPerSample);
            recordingLevels_.meter.Take();
            levelSource_->AddStream(recordingLevels_); // closing the device removes it
        }
    }
    if (!captureMeter_ || !meterTimer_)
        return;
    captureMeter_->setVisible(capturing);
    if (capturing) {
        UpdateCaptureMeter();
        meterTimer_->start();
    } else {
        meterTimer_->stop();
    }
}

void CMeterDlg::SetTitle(std::string_view title) {
    setWindowTitle(FromUtf8(title));
}

BoxAnswer CMeterDlg::MessageBox(std::uint32_t stringId, MessageKind kind) {
    return dialogs_.ShowBox(this, FromUtf8(LoadString(stringId)), kind);
}

BoxAnswer CMeterDlg::MessageBoxText(std::uint32_t, std::string_view text, MessageKind kind) {
    return dialogs_.ShowBox(this, FromUtf8(text), kind);
}

void CMeterDlg::BeginWaitCursor() {
    ++waitCursors_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CMeterDlg::EndWaitCursor() {
    if (waitCursors_ == 0)
        return;
    --waitCursors_;
    QApplication::restoreOverrideCursor();
}

std::optional<FileChoice> CMeterDlg::AskFileName(const FileDialogRequest& request) {
    const std::optional<QString> path = dialogs_.AskFileName(this, request);
    if (!path || path->isEmpty())
        return std::nullopt;
    return MakeFileChoice(*path);
}

PanelValues CMeterDlg::ReadPanel() const {
    PanelValues values;
    values.distance = Edit(IDC_DISTANCE)->text().toStdString();
    values.noise = Edit(IDC_NOISE)->text().toStdString();
    values.skip = Edit(IDC_SKIP)->text().toStdString();
    values.bits = Combo(IDC_BITS)->currentIndex();
    values.rate = Combo(IDC_RATE)->currentIndex();
    values.timeOut = Edit(IDC_TIMEOUT)->text().toStdString();
    values.baseModel = Combo(IDC_BASE_MODEL)->currentIndex();
    return values;
}

void CMeterDlg::ShowPanel(const PanelValues& values) {
    Edit(IDC_DISTANCE)->setText(QString::fromStdString(values.distance));
    Edit(IDC_NOISE)->setText(QString::fromStdString(values.noise));
    Edit(IDC_SKIP)->setText(QString::fromStdString(values.skip));
    Combo(IDC_BITS)->setCurrentIndex(values.bits);
    Combo(IDC_RATE)->setCurrentIndex(values.rate);
    Edit(IDC_TIMEOUT)->setText(QString::fromStdString(values.timeOut));
    Combo(IDC_BASE_MODEL)->setCurrentIndex(values.baseModel);
}

void CMeterDlg::RevealPanel() {
    // As Preferences shows it, but the fields keep what they hold: the refused text included.
    setFixedSize(fullRect_.width(), fullRect_.height());
    SetPanelReachable(true);
    PressCommand(ID_PREFERENCES, true);
}

void CMeterDlg::SetPanelReachable(bool reachable) {
    // A hidden panel lies outside the window: Tab must not carry the focus into it.
    const DialogSpec& layout = MeterDialogLayout();
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const ControlSpec& spec = layout.controls[i];
        if (spec.x >= kPanelLeft && (spec.style & kTabStop))
            controls_.all[qsizetype(i)]->setFocusPolicy(reachable ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void CMeterDlg::PromptInvalidField(const SettingsReadFailure& failure) {
    // A refused value stops the command, so the user must see the field to correct it.
    if (!panelStaysAsItIs_ && width() < fullRect_.width())
        RevealPanel();
    dialogs_.ShowBox(this, QString::fromStdString(failure.prompt), MessageKind::Warning);
    QWidget* field = Control(FieldControl(failure.field));
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

bool CMeterDlg::UpdateData(bool saveAndValidate) {
    if (!saveAndValidate) {
        ShowPanel(ShowSettings(ctx.state.settings));
        return true;
    }
    const std::optional<SettingsReadFailure> failure =
        ReadSettings(ReadPanel(), ctx.state.settings);
    if (failure) {
        PromptInvalidField(*failure);
        return false;
    }
    return true;
}

void CMeterDlg::AddListEntry(std::string_view text) {
    list_->Append(text);
}

void CMeterDlg::AddResultListEntry(std::string_view, std::uint32_t time, float speed) {
    // The record alone: its text is formed again whenever the entry is drawn or read.
    list_->AppendResult(time, speed);
}

void CMeterDlg::ReserveListEntries(std::size_t count) {
    list_->Reserve(count);
}

bool CMeterDlg::AddHistoryListEntries(std::size_t first, std::size_t count) {
    return list_->AppendFollowed(first, count);
}

int CMeterDlg::ListCount() const {
    return list_->EntryCount();
}

std::string CMeterDlg::ListText(int index) const {
    return list_->EntryText(index);
}

void CMeterDlg::RemoveListEntries(const std::vector<int>& indexes) {
    list_->RemoveRows(indexes);
}

void CMeterDlg::SelectListEntries(const std::vector<int>& indexes) {
    list_->SelectRows(indexes);
}

std::vector<int> CMeterDlg::SelectedIndexes() const {
    return list_->SelectedRows();
}

int CMeterDlg::CurrentIndex() const {
    return list_->FocusRow();
}

void CMeterDlg::FocusEditorSelectAll() {
    editor_->selectAll();
    editor_->setFocus(Qt::OtherFocusReason);
}

int CMeterDlg::ProgressPosition() const {
    return progress_->value();
}

void CMeterDlg::SetProgressPosition(int position) {
    progress_->setValue(position);
    // The scans run on this thread: paint now, or the bar would only move at their end.
    progress_->repaint();
}

void CMeterDlg::SetStatusText(std::string_view text) {
    status_->setText(FromUtf8(text));
    // A file name or a description may be longer than any box: the whole of it is the tooltip.
    status_->setToolTip(TextsFit(*status_, {status_->text()}) ? QString()
                                                              : PlainToolTip(status_->text()));
    status_->repaint();
}

} // namespace tarvik
