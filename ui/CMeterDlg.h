#pragma once
// The main window: builds its controls from the layout table, owns the toolbar, the
// tooltips, the settings panel and the measurement context, and carries out the window
// operations on real widgets. The commands themselves live in ui/commands; every handler
// here only forwards to them, through the window's own command table. Only About leaves the
// window, as aboutRequested(), for the application object. The settings store, the dialogs
// and the capture controller are given to it; it is the capture's end-notice target.
#include "capture/CaptureService.h"
#include "commands/LevelHold.h"
#include "commands/ListenDisplay.h"
#include "commands/MeterContext.h"
#include "core/MeterSettings.h"
#include "listen/ChannelLevels.h"
#include "models/Publisher.h"
#include "seam/WindowOps.h"
#include "ui/ControlFactory.h"
#include "ui/DialogUnits.h"
#include "ui/WindowCommands.h"

#include <QElapsedTimer>

#include <QDialog>
#include <QRect>

#include <cstdint>
#include <optional>

class QComboBox;
class QLineEdit;
class QLabel;
class QProgressBar;
class QTimer;

namespace tarvik {

class DialogScript;
class LevelBars;
class ListenSession;
class MeterToolbar;
class RangeDisplay;
class RangeSounds;
class ResultsList;
class SettingsStore;
class SkewDialog;
class StatisticsWindow;
class StringsWindow;
class ShotView;

class CMeterDlg : public QDialog, public WindowOps, public CaptureNotice {
    Q_OBJECT
public:
    // `capture` may be null: the Record command then does nothing; `listening` likewise for
    // Listen. `levels`, the sound input behind them, gives the levels shown while recording.
    CMeterDlg(SettingsStore& settings, DialogScript& dialogs, CaptureController* capture,
              ListenSession* listening = nullptr, CaptureService* levels = nullptr,
              QWidget* parent = nullptr);
    // A capture still running is stopped before the measurement state goes.
    ~CMeterDlg() override;

    MeterContext ctx{*this};

    // A command of the window's command table (ui/WindowCommands.h) by its number: its
    // handler runs; unknown numbers do nothing.
    void OnCommand(int command);
    // About: asked of the application object.
    void OnAbout();
    // Whether the history list selects an entry: the list menu's Delete.
    bool HasSelection() const;
    bool CanUndoDelete() const;
    // Where the status box and the history list are on the screen: what the windows opened
    // beside this one must leave in sight.
    QRect ResultsColumn() const;
    // Toolbar commands.
    void OnLoadWave();
    void OnSaveWave();
    void OnExportWave();
    void OnSaveResults();
    void OnPreferences();
    void OnRecord();
    void OnAnalyze();
    // Opens the shot view (F7), or brings it to the front.
    void OnShotView();
    void OnListen();
    // The window menu's listening settings: the dialog, and the values stored when accepted.
    void OnListenSettings();
    // The window's own notifications.
    void OnCalibrate();
    void OnResultSelChange();
    void OnResultDblClk();
    void OnOK();
    void OnSysCommand(int id);
    // Shot strings: the statistics window shown or hidden (F8), deleting the selected entries
    // (Delete), the history as CSV, and the list's selection helpers.
    void OnStatistics();
    void OnDeleteEntries();
    void OnUndoDelete();
    void OnExportHistory();
    // Other chronographs' files into the shot log: chosen (window menu) or dropped.
    void OnImport();
    void OnLanguage();
    void ImportFiles(const std::vector<std::string>& paths);
    // The shot log's strings: a new one that the next shots join (Ctrl+N).
    void OnNewString();
    // The strings window shown, or hidden when it is shown (F10); null until first shown.
    void OnStrings();
    StringsWindow* Strings() const { return strings_; }
    // The statistics window on one string of the log, until the list's selection changes.
    void ShowStringStatistics(std::int64_t id);
    void OnSelectToday();
    void OnSelectLast();
    // The statistics window; null until it is first shown.
    StatisticsWindow* Statistics() const { return statistics_; }
    // The channel-skew dialog of the window menu, shown (non-modal); null until first shown.
    void OnChannelSkew();
    SkewDialog* ChannelSkewDialog() const { return skewDialog_; }
    // The range display shown, or hidden when it is shown (F9, the window menu); null until
    // first shown.
    void OnRangeDisplay();
    RangeDisplay* RangeDisplayWindow() const { return rangeDisplay_; }
    // The close request: true when the window closed.
    bool OnClose();

    // The capture's notice target: may be called from any thread. The end is handled on the
    // window's thread by the Record command, also while a message box or file dialog runs its
    // own loop.
    void PostCaptureDone() override;

    // The shot view, once it has been opened; null before.
    ShotView* ShotViewWindow() const { return shotView_; }

    // A control by its number, null for none.
    QWidget* Control(int id) const {
        QWidget* widget = controls_.Find(id);
        return widget ? widget : strip_.Find(id);
    }
    // The window's rectangle at full width, taken at start-up; hiding the panel narrows it.
    QRect FullRect() const { return fullRect_; }

    // WindowOps
    void SetDlgItemText(int id, std::string_view text) override;
    std::string GetDlgItemText(int id) const override;
    void AddTool(int id, std::string_view text) override;
    void EnableControl(int id, bool enable) override;
    void ShowControl(int id, bool show) override;
    bool IsControlVisible(int id) const override;
    void ResizeControl(int id, int width, int height) override;
    int ControlHeight(int id) const override;
    void EnableCommand(int command, bool enable) override;
    void PressCommand(int command, bool pressed) override;
    void SetTitle(std::string_view title) override;
    BoxAnswer MessageBox(std::uint32_t stringId, MessageKind kind) override;
    BoxAnswer MessageBoxText(std::uint32_t stringId, std::string_view text,
                             MessageKind kind) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    std::optional<FileChoice> AskFileName(const FileDialogRequest& request) override;
    bool UpdateData(bool saveAndValidate) override;
    void AddListEntry(std::string_view text) override;
    void AddResultListEntry(std::string_view text, std::uint32_t time, float speed) override;
    bool WantsResultTexts() const override { return false; }
    void ReserveListEntries(std::size_t count) override;
    bool AddHistoryListEntries(std::size_t first, std::size_t count) override;
    int ListCount() const override;
    std::string ListText(int index) const override;
    std::vector<int> SelectedIndexes() const override;
    int CurrentIndex() const override;
    void FocusEditorSelectAll() override;
    void RemoveListEntries(const std::vector<int>& indexes) override;
    void SelectListEntries(const std::vector<int>& indexes) override;
    // ProgressDisplay
    int ProgressPosition() const override;
    void SetProgressPosition(int position) override;
    void SetStatusText(std::string_view text) override;

signals:
    // The about box is asked for (toolbar, window menu); the application object runs it.
    void aboutRequested();

public slots:
    void accept() override; // Enter never ends the window
    void reject() override; // Escape keeps the descriptions but not the settings

protected:
    bool OnInitDialog();
    void OnCaptureDone();
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The input of the settings given to recording and listening.
    void ChooseInput();
    void CreateToolbar();
    void CreateShortcuts();
    void ShowListMenu(const QPoint& where);
    void RunMenu(Slot WindowCommand::*place, const QPoint& where);
    // Gives the statistics window (when shown) and the range display the string the list now
    // selects: on the history's notices and the list's selection changes.
    void FollowString();
    // The statistics window's shots: the string it was given, or the list's selection.
    void ShowStatisticsShots();
    // The strings model is read after each change while the strings window or the statistics of
    // one string are shown.
    void WatchStrings();
    void PlaceStatistics();
    // Gives the range display the window's reading, when it is shown.
    void UpdateRange();
    void KeepRangePlace();
    void CreateCaptureMeter();
    void WatchShotLogCheck();
    void UpdateCaptureMeter();
    void AddStartupTooltips();
    void FillLists();
    void FitLayout();
    void OpenStatusSecondLine();
    void PlaceOnPointer();
    void RevealPanel();
    void SetPanelReachable(bool reachable);
    void PromptInvalidField(const SettingsReadFailure& failure);
    void OnNoiseChosen(std::uint32_t noise);
    std::uint32_t PanelValue(int id, std::uint32_t fallback, Range range) const;
    PanelValues ReadPanel() const;
    void ShowPanel(const PanelValues& values);
    QLineEdit* Edit(int id) const;
    QComboBox* Combo(int id) const;

    SettingsStore& settings_;
    DialogScript& dialogs_;
    DialogUnits units_;
    BuiltControls controls_;
    MeterToolbar* toolBar_ = nullptr;
    ResultsList* list_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLineEdit* editor_ = nullptr;
    StatisticsWindow* statistics_ = nullptr;
    StringsWindow* strings_ = nullptr;
    std::optional<std::int64_t> statisticsString_; // the string the statistics show, if one
    SkewDialog* skewDialog_ = nullptr;
    RangeDisplay* rangeDisplay_ = nullptr;
    RangeSounds* rangeSounds_ = nullptr;
    std::uint32_t rangeShot_ = 0; // the last shot the range display was given
    BuiltControls strip_;         // the precise figure's line below the template's controls
    QRect fullRect_;
    int waitCursors_ = 0;
    // While the panel is being hidden or the window closes, a refused value does not open it.
    bool panelStaysAsItIs_ = false;
    ShotView* shotView_ = nullptr;
    ListenDisplay listenDisplay_;
    // The level and time shown while recording or listening, beside the Part's controls.
    LevelBars* captureMeter_ = nullptr;
    LevelHold levelHold_;
    QTimer* meterTimer_ = nullptr;
    // Asks, until it has finished, after the shot log's page check begun at start-up.
    QTimer* logCheckTimer_ = nullptr;
    QElapsedTimer captureClock_;
    CaptureService* levelSource_ = nullptr;
    LevelTap recordingLevels_;
    // The window's own subscriptions to the models; they end before the context does.
    Subscription historyNotices_, waveNotices_, stringsNotices_;
};

} // namespace tarvik
