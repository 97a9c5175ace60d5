#pragma once
// The program's string table: every text that the program shows or writes, by number.
// Texts are UTF-8 here; files get them in Windows-1251 through core/Cp1251.
#include "res/Translate.h"

#include <cstdint>
#include <string_view>

namespace tarvik {

enum StringId : std::uint32_t {
    IDS_ABOUTBOX = 101,
    IDS_SAVE_WAVE = 32771,
    IDS_LOAD_WAVE = 32772,
    IDS_PREFERENCES = 32774,
    IDS_SAVE_RESULTS = 32776,
    IDS_RECORD = 32780,
    IDS_ANALYZE = 32781,
    IDS_TITLE = 32782,
    IDS_LOADING = 32783,
    IDS_SAVING = 32784,
    IDS_CANT_OPEN_STORE = 32785,
    IDS_CANT_LOAD_WAVE = 32786,
    IDS_CANT_OPEN_WAVE = 32787,
    IDS_NO_MEMORY = 32788,
    IDS_PROGRESS = 32789,
    IDS_STEP2 = 32790,
    IDS_CANT_READ_HEAD = 32791,
    IDS_INVALID_TYPE = 32792,
    IDS_NEED_STEREO = 32793,
    IDS_INFO_LINE = 32794,
    IDS_CANT_OPEN_RECORD = 32795,
    IDS_CANT_RECORD = 32796,
    IDS_CANT_SAVE_WAVE = 32797,
    IDS_RECORDING = 32798,
    IDS_CANT_SET_PARAMS = 32799,
    IDS_NO_PEAK = 32800,
    IDS_PEAKS_EQUAL = 32801,
    IDS_STEP3 = 32802,
    IDS_ENTRY = 32805,
    IDS_METER = 32806,
    IDS_CANT_CREATE_SPEED = 32807,
    IDS_MEAN = 32808,
    IDS_LIST_TIP = 32809,
    IDS_MARK_TIP = 32810,
    IDS_CALIBRATE_TIP = 32811,
    IDS_ABOUT_TITLE = 32812,
    IDS_REPORT_HEAD = 32813,
    IDS_EXPORT_WAVE = 32814,
    IDS_RESULT_NAME = 32815,
    IDS_CANT_CREATE_EXPORT = 32816,
    IDS_EXPORT_HEAD = 32817,
    IDS_EXPORT_LINE = 32818,
    IDS_CANT_SAVE_DESC = 32819,
    IDS_CANT_WORK_BUFFER = 32820,
    // Texts of our own, for failures the older program did not report.
    IDS_CANT_READ_DESC = 32830,
    IDS_CANT_READ_DESC_UNKEPT = 32831,
    // Listening.
    IDS_LISTEN = 32840,
    IDS_LISTENING = 32841,
    IDS_LISTEN_MISS = 32842,
    IDS_LISTEN_LOSS = 32843,
    IDS_CANT_LISTEN_FORMAT = 32844,
    IDS_LISTEN_DEVICE_LOST = 32845,
    IDS_MISS_ONE_CHANNEL = 32846,
    IDS_MISS_PEAKS_EQUAL = 32847,
    IDS_MISS_OVERRUN = 32848,
    IDS_LISTEN_SETTINGS_ITEM = 32849,
    IDS_CANT_KEEP_WAVE = 32850,
    IDS_LISTEN_FOLDER = 32851,
    IDS_LISTEN_MIN_SPEED = 32852,
    IDS_LISTEN_HOLDOFF = 32853,
    IDS_LISTEN_SETTINGS_TITLE = 32854,
    IDS_CAPTURE_LEVELS = 32855,
    IDS_LISTEN_ENDED = 32856,
    IDS_LOST_IN_WINDOW = 32857,
    IDS_MISS_TOO_FAST = 32858,
    IDS_LISTEN_NOISE = 32859,
    // The shot view and its pictures.
    IDS_SHOT_VIEW = 32860,
    IDS_SHOT_VIEW_TITLE = 32861,
    IDS_SAVE_PICTURE = 32862,
    IDS_WHOLE_WAVE = 32863,
    IDS_FIRST_CHANNEL = 32864,
    IDS_SECOND_CHANNEL = 32865,
    IDS_NOISE_LINE = 32866,
    IDS_SKIP_SPAN = 32867,
    IDS_FLIGHT_TIME = 32868,
    IDS_CANT_SAVE_PICTURE = 32869,
    // Shot strings: statistics, deleting and exporting entries.
    IDS_STATISTICS = 32870, // the statistics window: its command's tooltip and its title
    IDS_DELETE_QUESTION = 32871,
    IDS_CANT_DELETE_ARCHIVE = 32872,
    IDS_CANT_DELETE_CHANGED = 32873,
    IDS_CANT_DELETE = 32874,
    IDS_EXPORT_HISTORY = 32875,
    IDS_CANT_EXPORT_HISTORY = 32876,
    IDS_SELECT_TODAY = 32877,
    IDS_SELECT_LAST = 32878,
    IDS_DELETE_ENTRIES = 32879,
    IDS_STAT_SHOTS = 32880,
    IDS_STAT_MEAN = 32881,
    IDS_STAT_SD = 32882,
    IDS_STAT_ES = 32883,
    IDS_STAT_MIN = 32884,
    IDS_STAT_MAX = 32885,
    IDS_STAT_ENERGY_MEAN = 32886,
    IDS_STAT_ENERGY_MAX = 32887,
    IDS_PELLET_WEIGHT = 32888,
    IDS_ENERGY_LIMIT = 32889,
    // Timing finer than one sample: the precise line and the channel-skew dialog.
    IDS_PRECISE_LABEL = 32890,
    IDS_PRECISE_SPEED = 32891,
    IDS_PRECISE_DIFFERS = 32892,
    IDS_PRECISE_TIP = 32893,
    IDS_PRECISE_EARLY = 32894,
    IDS_PRECISE_NOTE = 32895,
    IDS_SKEW_ITEM = 32896,
    IDS_SKEW_TITLE = 32897,
    IDS_SKEW_INTRO = 32898,
    IDS_SKEW_Y_CHOICE = 32899,
    IDS_SKEW_PAIR_CHOICE = 32900,
    IDS_SKEW_Y_STEPS = 32901,
    IDS_SKEW_PAIR_STEPS = 32902,
    IDS_SKEW_TAKE_FIRST = 32903,
    IDS_SKEW_TAKE_SWAPPED = 32904,
    IDS_SKEW_DELAY = 32905,
    IDS_SKEW_FOUND = 32906,
    IDS_SKEW_IN_USE = 32907,
    IDS_SKEW_KEEP = 32908,
    IDS_SKEW_RESET = 32909,
    // Why a heard shot is not a shot, and the range that says so.
    IDS_IMPLAUSIBLE_SLOW = 32910,
    IDS_IMPLAUSIBLE_FAST = 32911,
    IDS_IMPLAUSIBLE_DIRECTION = 32912,
    IDS_LISTEN_MAX_SPEED = 32913,
    IDS_LISTEN_EXPECTED_ONLY = 32914,
    // Why a precise figure is in doubt, in words the user can act on.
    IDS_PRECISE_WARN_CLIPPED = 32915,
    IDS_PRECISE_WARN_ECHO = 32916,
    IDS_PRECISE_WARN_UNLIKE = 32917,
    IDS_PRECISE_WARN_INVERTED = 32918,
    IDS_PRECISE_WARN_NO_SKEW = 32919,
    // Texts of the installed program.
    IDS_CANT_USE_DATA_FOLDER = 32920,
    // More of the precise figure: its doubts, its notes, the skew it used.
    IDS_PRECISE_WARN_SKEW_ERROR = 32921,
    IDS_PRECISE_IN_DOUBT = 32922,
    IDS_PRECISE_REVERSED = 32923,
    IDS_PRECISE_SKEW_USED = 32924,
    IDS_PRECISE_NO_SKEW = 32925,
    IDS_PRECISE_SKEW_TIP = 32926,
    IDS_SKEW_SERIES_SIDE = 32927,
    IDS_SKEW_FROM_SHOTS = 32928,
    // Listening: what the sounds that were not shots were, and what became of the stream.
    IDS_LISTEN_ECHO = 32940,
    IDS_LISTEN_HELD_OFF = 32941,
    IDS_LISTEN_STALL = 32942,
    IDS_LISTENING_HEARD = 32943,
    IDS_LISTEN_ENDED_HEARD = 32944,
    IDS_CANT_KEEP_WAVE_WHY = 32945,
    IDS_CANT_USE_WAVE_FOLDER = 32946,
    IDS_LISTEN_INPUT = 32947,
    IDS_LISTEN_DEVICE_SILENT = 32948,
    IDS_LISTEN_ONE_STALL = 32949,
    IDS_LISTEN_STALLS = 32950,
    IDS_LISTEN_NO_SERVER = 32951,
    IDS_LISTEN_DEVICE_LOST_WHY = 32952,
    // The statistics of the precise figure.
    IDS_STAT_THRESHOLD_FIGURE = 32930,
    IDS_STAT_PRECISE_FIGURE = 32931,
    IDS_STAT_WITHOUT_PRECISE = 32932,
    // The range display: the last shot and the string, read from a distance.
    IDS_RANGE_DISPLAY = 32960, // its window menu item and its title
    IDS_RANGE_IDLE = 32961,
    IDS_RANGE_ARMED = 32962,
    IDS_RANGE_SHOT_TAKEN = 32963,
    IDS_RANGE_MISS = 32964,
    IDS_RANGE_NO_SHOT = 32965,
    IDS_RANGE_PRECISE = 32966,
    IDS_RANGE_SD = 32967,
    IDS_RANGE_ES = 32968,
    IDS_RANGE_ENERGY = 32969,
    IDS_RANGE_SOUND = 32970,
    IDS_RANGE_UNIT = 32971,
    IDS_UNIT_METRES_PER_SECOND = 32972,
    IDS_UNIT_FEET_PER_SECOND = 32973,
    IDS_UNIT_JOULES = 32974,
    IDS_UNIT_FOOT_POUNDS = 32975,
    IDS_SKEW_NO_WAVE = 32976,
    IDS_SKEW_MICROSECONDS = 32977,
    IDS_DELETE_COUNT_QUESTION = 32978,
    // Other chronographs' files taken into the shot log.
    IDS_IMPORT_ITEM = 33050,
    IDS_CANT_IMPORT = 33051,
    IDS_CANT_IMPORT_LOG = 33052,
    // The strings of the shot log: a new one, the strings window, a change the log refused.
    IDS_NEW_STRING_ITEM = 33053,
    IDS_STRINGS_ITEM = 33054,
    IDS_CANT_CHANGE_STRINGS = 33055,
    IDS_CANT_EXPORT_STRINGS = 33056,
    // The undo of a delete.
    IDS_UNDO_DELETE = 33070,
    IDS_CANT_UNDO_CHANGED = 33071,
    IDS_CANT_UNDO_DELETE = 33072,
    // The interface's language.
    IDS_LANGUAGE_ITEM = 33090,
};

// The text of a string number in the chosen language (res/Translate.h); empty for a number the
// table does not hold.
std::string_view LoadString(std::uint32_t id);
// The English text as the table holds it, for what files carry in every language.
std::string_view SourceString(std::uint32_t id);
// A text of the plain layers that ends in " m/s" as files and the tool's JSON have it (a speed,
// a model's name), with that unit in the chosen language, for the window to show.
std::string InShownUnit(std::string_view text);

// The name given to the framework: message box caption and settings key component.
inline constexpr std::string_view kAppName = "Tarvik Meter";
inline constexpr std::string_view kRegistryKey = "Morvane";
// The rights notice: the about box shows it and saved waves carry it as "ICOP".
inline constexpr std::string_view kCopyright = "1999-2000 Quendry";
// The "%s" of the window title before a file is loaded and after a recording (shown through
// TranslateText).
inline constexpr std::string_view kNoFileTitle = TARVIK_TRANSLATE_NOOP("StringTable", "none");

} // namespace tarvik
