#pragma once
// Numbers of the main window's controls and of the toolbar commands. The command logic names
// controls only by these numbers; the window maps them to its widgets.
namespace tarvik {

enum ControlId : int {
    IDOK_BUTTON = 1, // the about box's OK button
    IDC_STATUS = 1000,
    IDC_ABOUT_MAIL = 1001,
    IDC_ABOUT_HOME = 1002,
    IDC_ABOUT_PILCROW = 1003,
    IDC_ABOUT_LINKS_FRAME = 1004,
    IDC_PROGRESS = 1005,
    IDC_PANEL_FRAME = 1006,
    IDC_DISTANCE = 1007,
    IDC_NOISE = 1008,
    IDC_SKIP = 1009,
    IDC_RESULTS = 1013,
    IDC_FILE_INFO = 1015,
    IDC_SPEED = 1016,
    IDC_TIME1 = 1017,
    IDC_TIME2 = 1018,
    IDC_TIMEOUT = 1019,
    IDC_BITS = 1020,
    IDC_RATE = 1021,
    IDC_TERR = 1022,
    IDC_SERR = 1023,
    IDC_ABOUT_PICTURE = 1024,
    IDC_BASE_MODEL = 1026,
    IDC_MEASURED_BAR = 1029,
    IDC_REFERENCE_BAR = 1030,
    IDC_METER = 1031,
    IDC_MODEL_NAME = 1032,
    IDC_CALIBRATE = 1033,
    IDC_DESCRIPTION = 1034,
    // Beside the Part's controls: the level of each channel and the time while capturing.
    IDC_CAPTURE_LEVELS = 1040,
    // The precise figure's line of our own, below the threshold figure's layout.
    IDC_PRECISE = 1060,
    IDC_PRECISE_NOTE = 1061,
    IDC_PRECISE_LABEL = 1062,
    IDC_PRECISE_WARNING = 1063,
    IDC_PRECISE_SKEW = 1064,
    // The shot view's window.
    IDC_SHOT_PICTURE = 1050,
    IDC_SHOT_WHOLE = 1051,
    IDC_SHOT_SAVE = 1052,
    IDC_SHOT_POINTER = 1053,
};

enum CommandId : int {
    ID_SAVE_WAVE = 32771,
    ID_LOAD_WAVE = 32772,
    ID_PREFERENCES = 32774,
    ID_SAVE_RESULTS = 32776,
    ID_RECORD = 32780,
    ID_ANALYZE = 32781,
    ID_EXPORT_WAVE = 32814,
    ID_LISTEN = 32840,
    ID_SHOT_VIEW = 32860,  // opens the shot view; its string is the tooltip
    ID_STATISTICS = 32870, // the statistics window, shown and hidden (F8)
    // The menus' own items, numbered as their texts.
    ID_LISTEN_SETTINGS = 32849,
    ID_EXPORT_HISTORY = 32875,
    ID_SELECT_TODAY = 32877,
    ID_SELECT_LAST = 32878,
    ID_DELETE_ENTRIES = 32879,
    ID_CHANNEL_SKEW = 32896,
    ID_RANGE_DISPLAY = 32960,
    ID_IMPORT = 33050,
    ID_NEW_STRING = 33053,
    ID_STRINGS = 33054,
    ID_UNDO_DELETE = 33070,
    ID_LANGUAGE = 33090,
    ID_APP_ABOUT = 57664,
    IDM_ABOUTBOX = 16, // the window menu's about item
};

} // namespace tarvik
