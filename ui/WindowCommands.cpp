#include "ui/WindowCommands.h"

#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/Artwork.h"
#include "ui/CMeterDlg.h"

#include <algorithm>

namespace tarvik {
namespace {

constexpr int Key(QKeyCombination combination) {
    return combination.toCombined();
}

// The desktop's usual keys where a command has a usual one (open, save, preferences,
// refresh-like F5 for the analysis, F1 for the nearest thing to help), a letter of the
// command's name with Ctrl for the rest of the eight, and free function keys for ours.
const WindowCommand kCommands[] = {
    // The older program's eight buttons, with its pictures.
    {.id = ID_LOAD_WAVE,
     .handler = &CMeterDlg::OnLoadWave,
     .text = ID_LOAD_WAVE,
     .key = Key(Qt::CTRL | Qt::Key_O),
     .binding = KeyBinding::Button,
     .keyInTip = true,
     .image = 0,
     .toolbar = Slot::Item},
    {.id = ID_SAVE_WAVE,
     .handler = &CMeterDlg::OnSaveWave,
     .text = ID_SAVE_WAVE,
     .key = Key(Qt::CTRL | Qt::Key_S),
     .binding = KeyBinding::Button,
     .keyInTip = true,
     .image = 1,
     .toolbar = Slot::Item},
    {.id = ID_EXPORT_WAVE,
     .handler = &CMeterDlg::OnExportWave,
     .text = ID_EXPORT_WAVE,
     .key = Key(Qt::CTRL | Qt::Key_E),
     .binding = KeyBinding::Button,
     .keyInTip = true,
     .image = 2,
     .toolbar = Slot::Item},
    {.id = ID_SAVE_RESULTS,
     .handler = &CMeterDlg::OnSaveResults,
     .text = ID_SAVE_RESULTS,
     .key = Key(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
     .binding = KeyBinding::Button,
     .keyInTip = true,
     .image = 3,
     .toolbar = Slot::Item},
    {.id = ID_PREFERENCES,
     .handler = &CMeterDlg::OnPreferences,
     .text = ID_PREFERENCES,
     .key = Key(Qt::CTRL | Qt::Key_Comma),
     .binding = KeyBinding::Button,
     .keyInTip = true,
     .image = 4,
     .toolbar = Slot::AfterSeparator},
    {.id = ID_RECORD,
     .handler = &CMeterDlg::OnRecord,
     .text = ID_RECORD,
     .key = Key(Qt::CTRL | Qt::Key_R),
     .binding = KeyBinding::Button,
     .keyInTip = true,
     .image = 5,
     .toolbar = Slot::AfterSeparator},
    {.id = ID_ANALYZE,
     .handler = &CMeterDlg::OnAnalyze,
     .text = ID_ANALYZE,
     .key = Qt::Key_F5,
     .binding = KeyBinding::Button,
     .keyInTip = true,
     .image = 6,
     .toolbar = Slot::Item},
    // The button's tip is the window menu's item, shown without its accelerator.
    {.id = ID_APP_ABOUT,
     .handler = &CMeterDlg::OnAbout,
     .text = IDS_ABOUTBOX,
     .key = Qt::Key_F1,
     .binding = KeyBinding::Button,
     .keyInTip = true,
     .image = 7,
     .toolbar = Slot::AfterSeparator,
     .windowMenu = Slot::Item},
    // Ours, after the eight. The texts of Listen and the shot view name their keys.
    {.id = ID_LISTEN,
     .handler = &CMeterDlg::OnListen,
     .text = ID_LISTEN,
     .key = Qt::Key_F6,
     .binding = KeyBinding::Window,
     .image = 8,
     .toolbar = Slot::AfterSeparator},
    {.id = ID_SHOT_VIEW,
     .handler = &CMeterDlg::OnShotView,
     .text = IDS_SHOT_VIEW,
     .key = Qt::Key_F7,
     .binding = KeyBinding::Button,
     .picture = &ShotViewImage,
     .toolbar = Slot::Item,
     .windowMenu = Slot::Item},
    // Also from the statistics window, so that F8 hides it again.
    {.id = ID_STATISTICS,
     .handler = &CMeterDlg::OnStatistics,
     .text = IDS_STATISTICS,
     .key = Qt::Key_F8,
     .binding = KeyBinding::Application,
     .keyInTip = true,
     .keyInMenu = true,
     .picture = &StatisticsToolbarImage,
     .toolbar = Slot::Item,
     .windowMenu = Slot::Item},
    {.id = ID_EXPORT_HISTORY,
     .handler = &CMeterDlg::OnExportHistory,
     .text = IDS_EXPORT_HISTORY,
     .windowMenu = Slot::Item},
    {.id = ID_LISTEN_SETTINGS,
     .handler = &CMeterDlg::OnListenSettings,
     .text = IDS_LISTEN_SETTINGS_ITEM,
     .windowMenu = Slot::Item},
    {.id = ID_CHANNEL_SKEW,
     .handler = &CMeterDlg::OnChannelSkew,
     .text = IDS_SKEW_ITEM,
     .windowMenu = Slot::Item},
    {.id = ID_RANGE_DISPLAY,
     .handler = &CMeterDlg::OnRangeDisplay,
     .text = IDS_RANGE_DISPLAY,
     .key = Qt::Key_F9,
     .binding = KeyBinding::Application,
     .keyInMenu = true,
     .windowMenu = Slot::Item},
    {.id = ID_IMPORT,
     .handler = &CMeterDlg::OnImport,
     .text = IDS_IMPORT_ITEM,
     .windowMenu = Slot::Item},
    // New shots join the current string; from the strings window as well.
    {.id = ID_NEW_STRING,
     .handler = &CMeterDlg::OnNewString,
     .text = IDS_NEW_STRING_ITEM,
     .key = Key(Qt::CTRL | Qt::Key_N),
     .binding = KeyBinding::Application,
     .keyInMenu = true,
     .windowMenu = Slot::AfterSeparator},
    {.id = ID_STRINGS,
     .handler = &CMeterDlg::OnStrings,
     .text = IDS_STRINGS_ITEM,
     .key = Qt::Key_F10,
     .binding = KeyBinding::Application,
     .keyInMenu = true,
     .windowMenu = Slot::Item},
    {.id = ID_LANGUAGE,
     .handler = &CMeterDlg::OnLanguage,
     .text = IDS_LANGUAGE_ITEM,
     .windowMenu = Slot::Item},
    // The history list's menu.
    {.id = ID_DELETE_ENTRIES,
     .handler = &CMeterDlg::OnDeleteEntries,
     .text = IDS_DELETE_ENTRIES,
     .key = Qt::Key_Delete,
     .binding = KeyBinding::List,
     .keyInMenu = true,
     .listMenu = Slot::Item,
     .enabled = &CMeterDlg::HasSelection},
    // Read by the window only when no text field took the key for its own undo.
    {.id = ID_UNDO_DELETE,
     .handler = &CMeterDlg::OnUndoDelete,
     .text = IDS_UNDO_DELETE,
     .key = (Qt::CTRL | Qt::Key_Z).toCombined(),
     .binding = KeyBinding::Window,
     .keyInMenu = true,
     .listMenu = Slot::Item,
     .enabled = &CMeterDlg::CanUndoDelete},
    {.id = ID_SELECT_TODAY,
     .handler = &CMeterDlg::OnSelectToday,
     .text = IDS_SELECT_TODAY,
     .listMenu = Slot::AfterSeparator},
    {.id = ID_SELECT_LAST,
     .handler = &CMeterDlg::OnSelectLast,
     .text = IDS_SELECT_LAST,
     .listMenu = Slot::Item},
};

} // namespace

std::span<const WindowCommand> WindowCommands() {
    return kCommands;
}

const WindowCommand* FindWindowCommand(int id) {
    const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [id](const WindowCommand& c) { return c.id == id; });
    return found == std::end(kCommands) ? nullptr : found;
}

} // namespace tarvik
