#include "res/StringTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvik {
namespace {

struct Entry {
    std::uint32_t id;
    std::string_view text;
};

// Sorted by number. The texts stand exactly as the program has always shown them, spelling
// included: users and their saved files know them this way.
constexpr std::array kTable{
    Entry{IDS_ABOUTBOX, "&About this program..."},
    Entry{IDS_SAVE_WAVE, "Save .wav file"},
    Entry{IDS_LOAD_WAVE, "Load .wav file"},
    Entry{IDS_PREFERENCES, "Preferences"},
    Entry{IDS_SAVE_RESULTS, "Save results"},
    Entry{IDS_RECORD, "Record/Stop wave"},
    Entry{IDS_ANALYZE, "Analyze wave"},
    Entry{IDS_TITLE, "Tarvik\u00ae: Bullets speed meter. v.0.95b. (%s)"},
    Entry{IDS_LOADING, "Loading %s ..."},
    Entry{IDS_SAVING, "Saving %s ..."},
    Entry{IDS_CANT_OPEN_STORE, "Can't open tarvik.dat"},
    Entry{IDS_CANT_LOAD_WAVE, "Can't load wave file"},
    Entry{IDS_CANT_OPEN_WAVE, "Can't open wave file"},
    Entry{IDS_NO_MEMORY, "Not enought memory"},
    Entry{IDS_PROGRESS, "Analyzing wave (%i%% done)"},
    Entry{IDS_STEP2, "Step 2: now press Analyze ..."},
    Entry{IDS_CANT_READ_HEAD, "Can't read head of wave file"},
    Entry{IDS_INVALID_TYPE, "Invalid file type. Supported only WAV PCM format."},
    Entry{IDS_NEED_STEREO, "Need stereo sound"},
    Entry{IDS_INFO_LINE, "PCM %u Hz %i bit %i channels (%lu ms)"},
    Entry{IDS_CANT_OPEN_RECORD, "Can't open record device"},
    Entry{IDS_CANT_RECORD, "Can't record wave"},
    Entry{IDS_CANT_SAVE_WAVE, "Can't save wave file"},
    Entry{IDS_RECORDING, "Recording wave ..."},
    Entry{IDS_CANT_SET_PARAMS, "Can't set audio params for recording device"},
    Entry{IDS_NO_PEAK, "Can't found peak in wave channel"},
    Entry{IDS_PEAKS_EQUAL, "Both peaks are equal"},
    Entry{IDS_STEP3, "Step 3: you can save results ..."},
    Entry{IDS_ENTRY, "%s - %4.2f"},
    Entry{IDS_METER, "%u%% - %4.0f m/s"},
    Entry{IDS_CANT_CREATE_SPEED, "Can't create speed file"},
    Entry{IDS_MEAN, "Mean speed [%i]: %4.2f m/s"},
    Entry{IDS_LIST_TIP, "You can calculate mean speed - simply use multi selection"},
    Entry{IDS_MARK_TIP, "Bullet mark position in wave file"},
    Entry{IDS_CALIBRATE_TIP, "Press to calibrate your sound card"},
    Entry{IDS_ABOUT_TITLE, "  About %s"},
    Entry{IDS_REPORT_HEAD, "\tTarvik Results\r\n\r\n\r\nToday time  : %s\r\n\r\n"},
    Entry{IDS_EXPORT_WAVE, "Export .wav file fo .txt format"},
    Entry{IDS_RESULT_NAME, "%s-result"},
    Entry{IDS_CANT_CREATE_EXPORT, "Can't create export file"},
    Entry{IDS_EXPORT_HEAD, "t\tx1\tx2\r\n"},
    Entry{IDS_EXPORT_LINE, "%4.5f\t%u\t%u\r\n"},
    Entry{IDS_CANT_SAVE_DESC, "Can't save description's file...\nExit anyway?"},
    Entry{IDS_CANT_WORK_BUFFER, "Can't work with buffer for recording device"},
    Entry{IDS_CANT_READ_DESC, "Can't read description's file. It is kept as a copy beside "
                              "tarvik.dat, and the descriptions start empty."},
    Entry{IDS_CANT_READ_DESC_UNKEPT, "Can't read description's file, and no copy of it could be "
                                     "kept. The descriptions start empty."},
    Entry{IDS_LISTEN, "Listen: every shot measured as it comes (F6)"},
    Entry{IDS_LISTENING, "Listening ... %u measured, %u missed"},
    Entry{IDS_LISTEN_MISS, "Shot %u at %.3f s is a miss: %s (%u missed)"},
    Entry{IDS_LISTEN_LOSS, "%llu frames lost at %.3f s: the sound came faster than it was taken"},
    Entry{IDS_CANT_LISTEN_FORMAT, "Can't listen in this format: stereo 8 or 16 bits and a "
                                  "minimum speed that gives a window of at most 4 GB are needed"},
    Entry{IDS_LISTEN_DEVICE_LOST, "The sound device stopped, so listening has ended"},
    Entry{IDS_MISS_ONE_CHANNEL, "one channel"},
    Entry{IDS_MISS_PEAKS_EQUAL, "peaks equal"},
    Entry{IDS_MISS_OVERRUN, "overrun"},
    Entry{IDS_LISTEN_SETTINGS_ITEM, "&Listening settings..."},
    Entry{IDS_CANT_KEEP_WAVE, "Can't save the wave of shot %u as %s"},
    Entry{IDS_LISTEN_FOLDER, "Folder for each shot's wave (empty: none)"},
    Entry{IDS_LISTEN_MIN_SPEED, "Minimum speed, m/s"},
    Entry{IDS_LISTEN_HOLDOFF, "Hold-off after a shot, ms"},
    Entry{IDS_LISTEN_SETTINGS_TITLE, "Listening settings"},
    Entry{IDS_CAPTURE_LEVELS, "%s  L %3u%%  R %3u%%"},
    Entry{IDS_LISTEN_ENDED, "Listening ended: %u measured, %u missed"},
    Entry{IDS_LOST_IN_WINDOW, "frames were lost in the shot's window"},
    Entry{IDS_MISS_TOO_FAST, "faster than a shot can be"},
    Entry{IDS_LISTEN_NOISE, "Noise at %.3f s for %.3f s, not a shot"},
    Entry{IDS_SHOT_VIEW, "Shot view (F7)"},
    Entry{IDS_SHOT_VIEW_TITLE, "Shot view (%s)"},
    Entry{IDS_SAVE_PICTURE, "Save picture..."},
    Entry{IDS_WHOLE_WAVE, "Whole wave (Home)"},
    Entry{IDS_FIRST_CHANNEL, "1st channel"},
    Entry{IDS_SECOND_CHANNEL, "2nd channel"},
    Entry{IDS_NOISE_LINE, "Noise level %u %% (%d)"},
    Entry{IDS_SKIP_SPAN, "Skip time %u ms"},
    Entry{IDS_FLIGHT_TIME, "Flight time %.3f ms, %s"},
    Entry{IDS_CANT_SAVE_PICTURE, "Can't save picture"},
    Entry{IDS_STATISTICS, "Shot statistics"},
    Entry{IDS_DELETE_QUESTION, "Delete the selected entries from the history?"},
    Entry{IDS_CANT_DELETE_ARCHIVE, "Can't delete: the descriptions file could not be read at "
                                   "start-up, and deleting would write over it. Nothing was "
                                   "deleted."},
    Entry{IDS_CANT_DELETE_CHANGED, "Can't delete: tarvik.dat no longer holds the entries shown "
                                   "(another copy of the program changed it, or a result could "
                                   "not be stored). Nothing was deleted."},
    Entry{IDS_CANT_DELETE, "Can't delete: tarvik.dat or its descriptions file could not be "
                           "replaced (in use by another copy of the program, no room or no "
                           "access). Nothing was deleted."},
    Entry{IDS_EXPORT_HISTORY, "Export history..."},
    Entry{IDS_CANT_EXPORT_HISTORY, "Can't export history"},
    Entry{IDS_SELECT_TODAY, "Select today's shots"},
    Entry{IDS_SELECT_LAST, "Select the last 10"},
    Entry{IDS_DELETE_ENTRIES, "Delete"},
    Entry{IDS_STAT_SHOTS, "Shots"},
    Entry{IDS_STAT_MEAN, "Mean"},
    Entry{IDS_STAT_SD, "SD (sample)"},
    Entry{IDS_STAT_ES, "Extreme spread"},
    Entry{IDS_STAT_MIN, "Min"},
    Entry{IDS_STAT_MAX, "Max"},
    Entry{IDS_STAT_ENERGY_MEAN, "Mean energy"},
    Entry{IDS_STAT_ENERGY_MAX, "Max energy"},
    Entry{IDS_PELLET_WEIGHT, "Pellet weight"},
    Entry{IDS_ENERGY_LIMIT, "Energy limit"},
    Entry{IDS_PRECISE_LABEL, "Precise"},
    Entry{IDS_PRECISE_SPEED, "%4.2f \u00b1 %.2f m/s"},
    Entry{IDS_PRECISE_DIFFERS, "%4.2f \u00b1 %.2f m/s  \u2260"},
    Entry{IDS_PRECISE_TIP, "Cross-correlation of the two impulses: %.3f \u00b1 %.3f samples "
                           "between them, after a channel skew of %.3f samples"},
    Entry{IDS_PRECISE_EARLY, "\u2260 The threshold figure lies outside both errors: noise "
                             "probably triggered it early."},
    Entry{IDS_PRECISE_NOTE, "\u2260 early trigger?"},
    Entry{IDS_SKEW_ITEM, "Channel s&kew..."},
    Entry{IDS_SKEW_TITLE, "Channel skew"},
    Entry{IDS_SKEW_INTRO, "A sound card may record its 2nd channel a little after its 1st. "
                          "Measure that skew once; the precise figure takes it off every "
                          "delay."},
    Entry{IDS_SKEW_Y_CHOICE, "One sensor fed to both inputs (a Y cable)"},
    Entry{IDS_SKEW_PAIR_CHOICE, "Two shots, the second with the sensors swapped on the path"},
    Entry{IDS_SKEW_Y_STEPS, "Feed one sensor to both inputs, record or load a shot in the main "
                            "window, then take it here. The delay measured is the skew."},
    Entry{IDS_SKEW_PAIR_STEPS, "Record or load a shot and take it. Then swap the two sensors "
                               "on the path (each keeps its cable and input), record or load a "
                               "second shot and take it as the swapped one. Half the sum of the "
                               "two delays is the skew, together with the bias of sensors "
                               "that ring differently."},
    Entry{IDS_SKEW_TAKE_FIRST, "Take the current wave"},
    Entry{IDS_SKEW_TAKE_SWAPPED, "Take it as the swapped shot"},
    Entry{IDS_SKEW_DELAY, "Delay: %.3f \u00b1 %.3f samples"},
    Entry{IDS_SKEW_FOUND, "Skew found: %.3f \u00b1 %.3f samples"},
    Entry{IDS_SKEW_IN_USE, "Skew in use: %.3f samples"},
    Entry{IDS_SKEW_KEEP, "Use the skew found"},
    Entry{IDS_SKEW_RESET, "Set the skew to 0"},
    Entry{IDS_IMPLAUSIBLE_SLOW, "%.0f m/s is below the minimum of %u m/s"},
    Entry{IDS_IMPLAUSIBLE_FAST, "%.0f m/s is above the maximum of %u m/s"},
    Entry{IDS_IMPLAUSIBLE_DIRECTION, "the 2nd sensor heard it first"},
    Entry{IDS_LISTEN_MAX_SPEED, "Maximum speed, m/s"},
    Entry{IDS_LISTEN_EXPECTED_ONLY, "Only shots that reach the 1st sensor first"},
    Entry{IDS_PRECISE_WARN_CLIPPED, "clipped channel (lower the gain)"},
    Entry{IDS_PRECISE_WARN_ECHO, "echo"},
    Entry{IDS_PRECISE_WARN_UNLIKE, "sensors ring differently (calibrate)"},
    Entry{IDS_PRECISE_WARN_INVERTED, "a sensor wired the other way round"},
    Entry{IDS_PRECISE_WARN_NO_SKEW, "no skew measured (calibrate)"},
    Entry{IDS_CANT_USE_DATA_FOLDER, "Can't use the folder %s for the history (%s).\nThe history "
                                    "is kept in %s."},
    Entry{IDS_PRECISE_WARN_SKEW_ERROR, "skew too uncertain (calibrate with more shots)"},
    Entry{IDS_PRECISE_IN_DOUBT, "in doubt: %s"},
    Entry{IDS_PRECISE_REVERSED, "2nd channel first"},
    Entry{IDS_PRECISE_SKEW_USED, "Skew %.3f \u00b1 %.3f"},
    Entry{IDS_PRECISE_NO_SKEW, "No skew measured"},
    Entry{IDS_PRECISE_SKEW_TIP, "The sound card's channel skew in samples, taken off the precise "
                                "figure; Channel skew... on the window's menu measures it."},
    Entry{IDS_STAT_THRESHOLD_FIGURE, "Threshold figure"},
    Entry{IDS_STAT_PRECISE_FIGURE, "Precise figure"},
    Entry{IDS_STAT_WITHOUT_PRECISE, "%d of %d without a precise figure"},
    Entry{IDS_LISTEN_ECHO, "Echo at %.3f s of shot %u, not a shot"},
    Entry{IDS_LISTEN_HELD_OFF, "Sound at %.3f s inside the hold-off of shot %u, not a shot"},
    Entry{IDS_LISTEN_STALL,
          "Listening stalled for %.1f s at %.3f s: the shots in that time are lost"},
    Entry{IDS_LISTENING_HEARD, "Listening ... %u measured, %u missed, %u not shots"},
    Entry{IDS_LISTEN_ENDED_HEARD, "Listening ended: %u measured, %u missed, %u not shots"},
    Entry{IDS_CANT_KEEP_WAVE_WHY, "Can't save the wave of shot %u as %s: %s"},
    Entry{IDS_CANT_USE_WAVE_FOLDER, "Can't keep the shots' waves in %s: %s"},
    Entry{IDS_LISTEN_INPUT, "Input (empty: the sound server's default)"},
    Entry{IDS_RANGE_DISPLAY, "Range display"},
    Entry{IDS_RANGE_IDLE, "Not listening"},
    Entry{IDS_RANGE_ARMED, "Armed: fire"},
    Entry{IDS_RANGE_SHOT_TAKEN, "Shot %u taken, armed"},
    Entry{IDS_RANGE_MISS, "Shot %u missed: %s"},
    Entry{IDS_RANGE_NO_SHOT, "no shot yet"},
    Entry{IDS_RANGE_PRECISE, "precise %.2f \u00b1 %.2f %s"},
    Entry{IDS_RANGE_SD, "SD"},
    Entry{IDS_RANGE_ES, "ES"},
    Entry{IDS_RANGE_ENERGY, "Energy"},
    Entry{IDS_RANGE_SOUND, "Sound on each shot and miss"},
    Entry{IDS_RANGE_UNIT, "Unit"},
    Entry{IDS_UNIT_METRES_PER_SECOND, "m/s"},
    Entry{IDS_UNIT_FEET_PER_SECOND, "ft/s"},
    Entry{IDS_UNIT_JOULES, "J"},
    Entry{IDS_UNIT_FOOT_POUNDS, "ft\u00b7lbf"},
    Entry{IDS_SKEW_NO_WAVE, "There is no wave to take: record or load a shot in the main window "
                            "first."},
    Entry{IDS_SKEW_MICROSECONDS, "%s  (%.2f \u00b5s at %u Hz)"},
    Entry{IDS_DELETE_COUNT_QUESTION, "Delete %u of the %u entries from the history?"},
    Entry{IDS_IMPORT_ITEM, "Import..."},
    Entry{IDS_CANT_IMPORT, "Can't import the file: it is not a file of a chronograph this "
                           "program reads, or it is damaged. The status line names the line. "
                           "Nothing of it was imported."},
    Entry{IDS_CANT_IMPORT_LOG, "Can't import: the shot log tarvik.db cannot be opened or "
                               "written (in use, no room or no access)."},
};

static_assert(std::is_sorted(kTable.begin(), kTable.end(),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }));

} // namespace

std::string_view LoadString(std::uint32_t id) {
    auto it = std::lower_bound(kTable.begin(), kTable.end(), id,
                               [](const Entry& e, std::uint32_t v) { return e.id < v; });
    if (it == kTable.end() || it->id != id)
        return {};
    return it->text;
}

} // namespace tarvik
