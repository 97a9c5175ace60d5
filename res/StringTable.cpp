/*
 * Holds the program's texts in one constant table sorted by number and finds them by binary
 * search. InstallTranslator passes the entries marked for translation through TranslateText and
 * stores the results in a second list that runs parallel to the table. LoadString reads that list
 * when it is filled and the table otherwise, while SourceString reads only the table. The
 * translator and the list are the state these functions share, and InstallTranslator is the one
 * place that changes them. Views from LoadString can point into that list, so they have to be
 * fetched again after a change of language.
 */
#include "res/StringTable.h"
#include "res/Translate.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tarvik {
namespace {

// An aggregate, so a line of the table gives the number and the text and may leave out the last
// member, which then stays true. A new text is therefore sent to the translator unless its line
// says kFileLayout.
struct Entry {
    std::uint32_t id;
    // Views a string literal, so it stays valid for the whole run. InstallTranslator passes its
    // data() on as a C string, which means the view has to reach to the literal's end: a view of
    // part of a longer literal would hand over the rest as well.
    std::string_view text;
    // False for the layouts of files and file names: the same in every language.
    bool translated = true;
};
// Given as an entry's third value, it sets translated to false. IDS_EXPORT_HEAD, for one, then
// comes out of LoadString as t, x1 and x2 with tabs between them whichever translator is
// installed, so a file's column heads do not follow the interface's language.
constexpr bool kFileLayout = false;

// Sorted by number. The texts stand exactly as the program has always shown them, spelling
// included: users and their saved files know them this way. Each one the user reads is marked
// for translation.
constexpr std::array kTable{
    Entry{IDS_ABOUTBOX, TARVIK_TRANSLATE_NOOP("StringTable", "&About this program...")},
    Entry{IDS_SAVE_WAVE, TARVIK_TRANSLATE_NOOP("StringTable", "Save .wav file")},
    Entry{IDS_LOAD_WAVE, TARVIK_TRANSLATE_NOOP("StringTable", "Load .wav file")},
    Entry{IDS_PREFERENCES, TARVIK_TRANSLATE_NOOP("StringTable", "Preferences")},
    Entry{IDS_SAVE_RESULTS, TARVIK_TRANSLATE_NOOP("StringTable", "Save results")},
    Entry{IDS_RECORD, TARVIK_TRANSLATE_NOOP("StringTable", "Record/Stop wave")},
    Entry{IDS_ANALYZE, TARVIK_TRANSLATE_NOOP("StringTable", "Analyze wave")},
    Entry{IDS_TITLE,
          TARVIK_TRANSLATE_NOOP("StringTable", "Tarvik\u00ae: Bullets speed meter. v.0.95b. (%s)")},
    Entry{IDS_LOADING, TARVIK_TRANSLATE_NOOP("StringTable", "Loading %s ...")},
    Entry{IDS_SAVING, TARVIK_TRANSLATE_NOOP("StringTable", "Saving %s ...")},
    Entry{IDS_CANT_OPEN_STORE, TARVIK_TRANSLATE_NOOP("StringTable", "Can't open tarvik.dat")},
    Entry{IDS_CANT_LOAD_WAVE, TARVIK_TRANSLATE_NOOP("StringTable", "Can't load wave file")},
    Entry{IDS_CANT_OPEN_WAVE, TARVIK_TRANSLATE_NOOP("StringTable", "Can't open wave file")},
    Entry{IDS_NO_MEMORY, TARVIK_TRANSLATE_NOOP("StringTable", "Not enought memory")},
    Entry{IDS_PROGRESS, TARVIK_TRANSLATE_NOOP("StringTable", "Analyzing wave (%i%% done)")},
    Entry{IDS_STEP2, TARVIK_TRANSLATE_NOOP("StringTable", "Step 2: now press Analyze ...")},
    Entry{IDS_CANT_READ_HEAD, TARVIK_TRANSLATE_NOOP("StringTable", "Can't read head of wave file")},
    Entry{
        IDS_INVALID_TYPE,
        TARVIK_TRANSLATE_NOOP("StringTable", "Invalid file type. Supported only WAV PCM format.")},
    Entry{IDS_NEED_STEREO, TARVIK_TRANSLATE_NOOP("StringTable", "Need stereo sound")},
    Entry{IDS_INFO_LINE,
          TARVIK_TRANSLATE_NOOP("StringTable", "PCM %u Hz %i bit %i channels (%lu ms)")},
    Entry{IDS_CANT_OPEN_RECORD, TARVIK_TRANSLATE_NOOP("StringTable", "Can't open record device")},
    Entry{IDS_CANT_RECORD, TARVIK_TRANSLATE_NOOP("StringTable", "Can't record wave")},
    Entry{IDS_CANT_SAVE_WAVE, TARVIK_TRANSLATE_NOOP("StringTable", "Can't save wave file")},
    Entry{IDS_RECORDING, TARVIK_TRANSLATE_NOOP("StringTable", "Recording wave ...")},
    Entry{IDS_CANT_SET_PARAMS,
          TARVIK_TRANSLATE_NOOP("StringTable", "Can't set audio params for recording device")},
    Entry{IDS_NO_PEAK, TARVIK_TRANSLATE_NOOP("StringTable", "Can't found peak in wave channel")},
    Entry{IDS_PEAKS_EQUAL, TARVIK_TRANSLATE_NOOP("StringTable", "Both peaks are equal")},
    Entry{IDS_STEP3, TARVIK_TRANSLATE_NOOP("StringTable", "Step 3: you can save results ...")},
    Entry{IDS_ENTRY, "%s - %4.2f", kFileLayout},
    // In m/s in every language, as the report and the tool's JSON carry it; the window shows it
    // with the unit of the interface's language (InShownUnit).
    Entry{IDS_METER, "%u%% - %4.0f m/s", kFileLayout},
    Entry{IDS_CANT_CREATE_SPEED, TARVIK_TRANSLATE_NOOP("StringTable", "Can't create speed file")},
    Entry{IDS_MEAN, TARVIK_TRANSLATE_NOOP("StringTable", "Mean speed [%i]: %4.2f m/s")},
    Entry{IDS_LIST_TIP,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "You can calculate mean speed - simply use multi selection")},
    Entry{IDS_MARK_TIP, TARVIK_TRANSLATE_NOOP("StringTable", "Bullet mark position in wave file")},
    Entry{IDS_CALIBRATE_TIP,
          TARVIK_TRANSLATE_NOOP("StringTable", "Press to calibrate your sound card")},
    Entry{IDS_ABOUT_TITLE, TARVIK_TRANSLATE_NOOP("StringTable", "  About %s")},
    Entry{IDS_REPORT_HEAD, "\tTarvik Results\r\n\r\n\r\nToday time  : %s\r\n\r\n", kFileLayout},
    Entry{IDS_EXPORT_WAVE, TARVIK_TRANSLATE_NOOP("StringTable", "Export .wav file fo .txt format")},
    Entry{IDS_RESULT_NAME, "%s-result", kFileLayout},
    Entry{IDS_CANT_CREATE_EXPORT, TARVIK_TRANSLATE_NOOP("StringTable", "Can't create export file")},
    Entry{IDS_EXPORT_HEAD, "t\tx1\tx2\r\n", kFileLayout},
    Entry{IDS_EXPORT_LINE, "%4.5f\t%u\t%u\r\n", kFileLayout},
    Entry{IDS_CANT_SAVE_DESC,
          TARVIK_TRANSLATE_NOOP("StringTable", "Can't save description's file...\nExit anyway?")},
    Entry{IDS_CANT_WORK_BUFFER,
          TARVIK_TRANSLATE_NOOP("StringTable", "Can't work with buffer for recording device")},
    Entry{IDS_CANT_READ_DESC,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't read description's file. It is kept as a copy beside "
                                "tarvik.dat, and the descriptions start empty.")},
    Entry{IDS_CANT_READ_DESC_UNKEPT,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't read description's file, and no copy of it could be "
                                "kept. The descriptions start empty.")},
    Entry{IDS_LISTEN,
          TARVIK_TRANSLATE_NOOP("StringTable", "Listen: every shot measured as it comes (F6)")},
    Entry{IDS_LISTENING,
          TARVIK_TRANSLATE_NOOP("StringTable", "Listening ... %u measured, %u missed")},
    Entry{IDS_LISTEN_MISS,
          TARVIK_TRANSLATE_NOOP("StringTable", "Shot %u at %.3f s is a miss: %s (%u missed)")},
    Entry{
        IDS_LISTEN_LOSS,
        TARVIK_TRANSLATE_NOOP(
            "StringTable", "%llu frames lost at %.3f s: the sound came faster than it was taken")},
    Entry{IDS_CANT_LISTEN_FORMAT,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't listen in this format: stereo 8 or 16 bits and a "
                                "minimum speed that gives a window of at most 4 GB are needed")},
    Entry{IDS_LISTEN_DEVICE_LOST,
          TARVIK_TRANSLATE_NOOP("StringTable", "The sound device stopped, so listening has ended")},
    Entry{IDS_MISS_ONE_CHANNEL, TARVIK_TRANSLATE_NOOP("StringTable", "one channel")},
    Entry{IDS_MISS_PEAKS_EQUAL, TARVIK_TRANSLATE_NOOP("StringTable", "peaks equal")},
    Entry{IDS_MISS_OVERRUN, TARVIK_TRANSLATE_NOOP("StringTable", "overrun")},
    Entry{IDS_LISTEN_SETTINGS_ITEM, TARVIK_TRANSLATE_NOOP("StringTable", "&Listening settings...")},
    Entry{IDS_CANT_KEEP_WAVE,
          TARVIK_TRANSLATE_NOOP("StringTable", "Can't save the wave of shot %u as %s")},
    Entry{IDS_LISTEN_FOLDER,
          TARVIK_TRANSLATE_NOOP("StringTable", "Folder for each shot's wave (empty: none)")},
    Entry{IDS_LISTEN_MIN_SPEED, TARVIK_TRANSLATE_NOOP("StringTable", "Minimum speed, m/s")},
    Entry{IDS_LISTEN_HOLDOFF, TARVIK_TRANSLATE_NOOP("StringTable", "Hold-off after a shot, ms")},
    Entry{IDS_LISTEN_SETTINGS_TITLE, TARVIK_TRANSLATE_NOOP("StringTable", "Listening settings")},
    Entry{IDS_CAPTURE_LEVELS, TARVIK_TRANSLATE_NOOP("StringTable", "%s  L %3u%%  R %3u%%")},
    Entry{IDS_LISTEN_ENDED,
          TARVIK_TRANSLATE_NOOP("StringTable", "Listening ended: %u measured, %u missed")},
    Entry{IDS_LOST_IN_WINDOW,
          TARVIK_TRANSLATE_NOOP("StringTable", "frames were lost in the shot's window")},
    Entry{IDS_MISS_TOO_FAST, TARVIK_TRANSLATE_NOOP("StringTable", "faster than a shot can be")},
    Entry{IDS_LISTEN_NOISE,
          TARVIK_TRANSLATE_NOOP("StringTable", "Noise at %.3f s for %.3f s, not a shot")},
    Entry{IDS_SHOT_VIEW, TARVIK_TRANSLATE_NOOP("StringTable", "Shot view (F7)")},
    Entry{IDS_SHOT_VIEW_TITLE, TARVIK_TRANSLATE_NOOP("StringTable", "Shot view (%s)")},
    Entry{IDS_SAVE_PICTURE, TARVIK_TRANSLATE_NOOP("StringTable", "Save picture...")},
    Entry{IDS_WHOLE_WAVE, TARVIK_TRANSLATE_NOOP("StringTable", "Whole wave (Home)")},
    Entry{IDS_FIRST_CHANNEL, TARVIK_TRANSLATE_NOOP("StringTable", "1st channel")},
    Entry{IDS_SECOND_CHANNEL, TARVIK_TRANSLATE_NOOP("StringTable", "2nd channel")},
    Entry{IDS_NOISE_LINE, TARVIK_TRANSLATE_NOOP("StringTable", "Noise level %u %% (%d)")},
    Entry{IDS_SKIP_SPAN, TARVIK_TRANSLATE_NOOP("StringTable", "Skip time %u ms")},
    Entry{IDS_FLIGHT_TIME, TARVIK_TRANSLATE_NOOP("StringTable", "Flight time %.3f ms, %s")},
    Entry{IDS_CANT_SAVE_PICTURE, TARVIK_TRANSLATE_NOOP("StringTable", "Can't save picture")},
    Entry{IDS_STATISTICS, TARVIK_TRANSLATE_NOOP("StringTable", "Shot statistics")},
    Entry{IDS_DELETE_QUESTION,
          TARVIK_TRANSLATE_NOOP("StringTable", "Delete the selected entries from the history?")},
    Entry{IDS_CANT_DELETE_ARCHIVE,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't delete: the descriptions file could not be read at "
                                "start-up, and deleting would write over it. Nothing was "
                                "deleted.")},
    Entry{IDS_CANT_DELETE_CHANGED,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't delete: tarvik.dat no longer holds the entries shown "
                                "(another copy of the program changed it, or a result could "
                                "not be stored). Nothing was deleted.")},
    Entry{IDS_CANT_DELETE,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't delete: tarvik.dat or its descriptions file could not be "
                                "replaced (in use by another copy of the program, no room or no "
                                "access). Nothing was deleted.")},
    Entry{IDS_EXPORT_HISTORY, TARVIK_TRANSLATE_NOOP("StringTable", "Export history...")},
    Entry{IDS_CANT_EXPORT_HISTORY, TARVIK_TRANSLATE_NOOP("StringTable", "Can't export history")},
    Entry{IDS_SELECT_TODAY, TARVIK_TRANSLATE_NOOP("StringTable", "Select today's shots")},
    Entry{IDS_SELECT_LAST, TARVIK_TRANSLATE_NOOP("StringTable", "Select the last 10")},
    Entry{IDS_DELETE_ENTRIES, TARVIK_TRANSLATE_NOOP("StringTable", "Delete")},
    Entry{IDS_STAT_SHOTS, TARVIK_TRANSLATE_NOOP("StringTable", "Shots")},
    Entry{IDS_STAT_MEAN, TARVIK_TRANSLATE_NOOP("StringTable", "Mean")},
    Entry{IDS_STAT_SD, TARVIK_TRANSLATE_NOOP("StringTable", "SD (sample)")},
    Entry{IDS_STAT_ES, TARVIK_TRANSLATE_NOOP("StringTable", "Extreme spread")},
    Entry{IDS_STAT_MIN, TARVIK_TRANSLATE_NOOP("StringTable", "Min")},
    Entry{IDS_STAT_MAX, TARVIK_TRANSLATE_NOOP("StringTable", "Max")},
    Entry{IDS_STAT_ENERGY_MEAN, TARVIK_TRANSLATE_NOOP("StringTable", "Mean energy")},
    Entry{IDS_STAT_ENERGY_MAX, TARVIK_TRANSLATE_NOOP("StringTable", "Max energy")},
    Entry{IDS_PELLET_WEIGHT, TARVIK_TRANSLATE_NOOP("StringTable", "Pellet weight")},
    Entry{IDS_ENERGY_LIMIT, TARVIK_TRANSLATE_NOOP("StringTable", "Energy limit")},
    Entry{IDS_PRECISE_LABEL, TARVIK_TRANSLATE_NOOP("StringTable", "Precise")},
    Entry{IDS_PRECISE_SPEED, TARVIK_TRANSLATE_NOOP("StringTable", "%4.2f \u00b1 %.2f m/s")},
    Entry{IDS_PRECISE_DIFFERS,
          TARVIK_TRANSLATE_NOOP("StringTable", "%4.2f \u00b1 %.2f m/s  \u2260")},
    Entry{IDS_PRECISE_TIP,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Cross-correlation of the two impulses: %.3f \u00b1 %.3f samples "
                                "between them, after a channel skew of %.3f samples")},
    Entry{IDS_PRECISE_EARLY,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "\u2260 The threshold figure lies outside both errors: noise "
                                "probably triggered it early.")},
    Entry{IDS_PRECISE_NOTE, TARVIK_TRANSLATE_NOOP("StringTable", "\u2260 early trigger?")},
    Entry{IDS_SKEW_ITEM, TARVIK_TRANSLATE_NOOP("StringTable", "Channel s&kew...")},
    Entry{IDS_SKEW_TITLE, TARVIK_TRANSLATE_NOOP("StringTable", "Channel skew")},
    Entry{IDS_SKEW_INTRO,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "A sound card may record its 2nd channel a little after its 1st. "
                                "Measure that skew once; the precise figure takes it off every "
                                "delay.")},
    Entry{IDS_SKEW_Y_CHOICE,
          TARVIK_TRANSLATE_NOOP("StringTable", "One sensor fed to both inputs (a Y cable)")},
    Entry{IDS_SKEW_PAIR_CHOICE,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Two shots, the second with the sensors swapped on the path")},
    Entry{IDS_SKEW_Y_STEPS,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Feed one sensor to both inputs, record or load a shot in the main "
                                "window, then take it here. The delay measured is the skew.")},
    Entry{IDS_SKEW_PAIR_STEPS,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Record or load a shot and take it. Then swap the two sensors "
                                "on the path (each keeps its cable and input), record or load a "
                                "second shot and take it as the swapped one. Half the sum of the "
                                "two delays is the skew, together with the bias of sensors "
                                "that ring differently.")},
    Entry{IDS_SKEW_TAKE_FIRST, TARVIK_TRANSLATE_NOOP("StringTable", "Take the current wave")},
    Entry{IDS_SKEW_TAKE_SWAPPED,
          TARVIK_TRANSLATE_NOOP("StringTable", "Take it as the swapped shot")},
    Entry{IDS_SKEW_DELAY, TARVIK_TRANSLATE_NOOP("StringTable", "Delay: %.3f \u00b1 %.3f samples")},
    Entry{IDS_SKEW_FOUND,
          TARVIK_TRANSLATE_NOOP("StringTable", "Skew found: %.3f \u00b1 %.3f samples")},
    Entry{IDS_SKEW_IN_USE, TARVIK_TRANSLATE_NOOP("StringTable", "Skew in use: %.3f samples")},
    Entry{IDS_SKEW_KEEP, TARVIK_TRANSLATE_NOOP("StringTable", "Use the skew found")},
    Entry{IDS_SKEW_RESET, TARVIK_TRANSLATE_NOOP("StringTable", "Set the skew to 0")},
    Entry{IDS_IMPLAUSIBLE_SLOW,
          TARVIK_TRANSLATE_NOOP("StringTable", "%.0f m/s is below the minimum of %u m/s")},
    Entry{IDS_IMPLAUSIBLE_FAST,
          TARVIK_TRANSLATE_NOOP("StringTable", "%.0f m/s is above the maximum of %u m/s")},
    Entry{IDS_IMPLAUSIBLE_DIRECTION,
          TARVIK_TRANSLATE_NOOP("StringTable", "the 2nd sensor heard it first")},
    Entry{IDS_LISTEN_MAX_SPEED, TARVIK_TRANSLATE_NOOP("StringTable", "Maximum speed, m/s")},
    Entry{IDS_LISTEN_EXPECTED_ONLY,
          TARVIK_TRANSLATE_NOOP("StringTable", "Only shots that reach the 1st sensor first")},
    Entry{IDS_PRECISE_WARN_CLIPPED,
          TARVIK_TRANSLATE_NOOP("StringTable", "clipped channel (lower the gain)")},
    Entry{IDS_PRECISE_WARN_ECHO, TARVIK_TRANSLATE_NOOP("StringTable", "echo")},
    Entry{IDS_PRECISE_WARN_UNLIKE,
          TARVIK_TRANSLATE_NOOP("StringTable", "sensors ring differently (calibrate)")},
    Entry{IDS_PRECISE_WARN_INVERTED,
          TARVIK_TRANSLATE_NOOP("StringTable", "a sensor wired the other way round")},
    Entry{IDS_PRECISE_WARN_NO_SKEW,
          TARVIK_TRANSLATE_NOOP("StringTable", "no skew measured (calibrate)")},
    Entry{IDS_CANT_USE_DATA_FOLDER,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't use the folder %s for the history (%s).\nThe history "
                                "is kept in %s.")},
    Entry{IDS_PRECISE_WARN_SKEW_ERROR,
          TARVIK_TRANSLATE_NOOP("StringTable", "skew too uncertain (calibrate with more shots)")},
    Entry{IDS_PRECISE_IN_DOUBT, TARVIK_TRANSLATE_NOOP("StringTable", "in doubt: %s")},
    Entry{IDS_PRECISE_REVERSED, TARVIK_TRANSLATE_NOOP("StringTable", "2nd channel first")},
    Entry{IDS_PRECISE_SKEW_USED, TARVIK_TRANSLATE_NOOP("StringTable", "Skew %.3f \u00b1 %.3f")},
    Entry{IDS_PRECISE_NO_SKEW, TARVIK_TRANSLATE_NOOP("StringTable", "No skew measured")},
    Entry{IDS_PRECISE_SKEW_TIP,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "The sound card's channel skew in samples, taken off the precise "
                                "figure; Channel skew... on the window's menu measures it.")},
    Entry{IDS_SKEW_SERIES_SIDE,
          TARVIK_TRANSLATE_NOOP("StringTable", "%u shots, the last: %.3f \u00b1 %.3f samples")},
    Entry{IDS_SKEW_FROM_SHOTS, TARVIK_TRANSLATE_NOOP("StringTable", "from %u + %u shots")},
    Entry{IDS_STAT_THRESHOLD_FIGURE, TARVIK_TRANSLATE_NOOP("StringTable", "Threshold figure")},
    Entry{IDS_STAT_PRECISE_FIGURE, TARVIK_TRANSLATE_NOOP("StringTable", "Precise figure")},
    Entry{IDS_STAT_WITHOUT_PRECISE,
          TARVIK_TRANSLATE_NOOP("StringTable", "%d of %d without a precise figure")},
    Entry{IDS_LISTEN_ECHO,
          TARVIK_TRANSLATE_NOOP("StringTable", "Echo at %.3f s of shot %u, not a shot")},
    Entry{IDS_LISTEN_HELD_OFF,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Sound at %.3f s inside the hold-off of shot %u, not a shot")},
    Entry{IDS_LISTEN_STALL,
          TARVIK_TRANSLATE_NOOP(
              "StringTable",
              "Listening stalled for %.1f s at %.3f s: the shots in that time are lost")},
    Entry{
        IDS_LISTENING_HEARD,
        TARVIK_TRANSLATE_NOOP("StringTable", "Listening ... %u measured, %u missed, %u not shots")},
    Entry{IDS_LISTEN_ENDED_HEARD,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Listening ended: %u measured, %u missed, %u not shots")},
    Entry{IDS_CANT_KEEP_WAVE_WHY,
          TARVIK_TRANSLATE_NOOP("StringTable", "Can't save the wave of shot %u as %s: %s")},
    Entry{IDS_CANT_USE_WAVE_FOLDER,
          TARVIK_TRANSLATE_NOOP("StringTable", "Can't keep the shots' waves in %s: %s")},
    Entry{IDS_LISTEN_INPUT,
          TARVIK_TRANSLATE_NOOP("StringTable", "Input (empty: the sound server's default)")},
    Entry{
        IDS_LISTEN_DEVICE_SILENT,
        TARVIK_TRANSLATE_NOOP(
            "StringTable", "The sound input delivered nothing for %.1f s, so listening has ended")},
    Entry{IDS_LISTEN_ONE_STALL, TARVIK_TRANSLATE_NOOP("StringTable", ", a stall of %.1f s")},
    Entry{IDS_LISTEN_STALLS, TARVIK_TRANSLATE_NOOP("StringTable", ", %u stalls, %.1f s in all")},
    Entry{IDS_LISTEN_NO_SERVER,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "The sound server does not answer, so listening cannot start")},
    Entry{IDS_LISTEN_DEVICE_LOST_WHY,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "The sound device stopped, so listening has ended: %s")},
    Entry{IDS_RANGE_DISPLAY, TARVIK_TRANSLATE_NOOP("StringTable", "Range display")},
    Entry{IDS_RANGE_IDLE, TARVIK_TRANSLATE_NOOP("StringTable", "Not listening")},
    Entry{IDS_RANGE_ARMED, TARVIK_TRANSLATE_NOOP("StringTable", "Armed: fire")},
    Entry{IDS_RANGE_SHOT_TAKEN, TARVIK_TRANSLATE_NOOP("StringTable", "Shot %u taken, armed")},
    Entry{IDS_RANGE_MISS, TARVIK_TRANSLATE_NOOP("StringTable", "Shot %u missed: %s")},
    Entry{IDS_RANGE_NO_SHOT, TARVIK_TRANSLATE_NOOP("StringTable", "no shot yet")},
    Entry{IDS_RANGE_PRECISE, TARVIK_TRANSLATE_NOOP("StringTable", "precise %.2f \u00b1 %.2f %s")},
    Entry{IDS_RANGE_SD, TARVIK_TRANSLATE_NOOP("StringTable", "SD")},
    Entry{IDS_RANGE_ES, TARVIK_TRANSLATE_NOOP("StringTable", "ES")},
    Entry{IDS_RANGE_ENERGY, TARVIK_TRANSLATE_NOOP("StringTable", "Energy")},
    Entry{IDS_RANGE_SOUND, TARVIK_TRANSLATE_NOOP("StringTable", "Sound on each shot and miss")},
    Entry{IDS_RANGE_UNIT, TARVIK_TRANSLATE_NOOP("StringTable", "Unit")},
    Entry{IDS_UNIT_METRES_PER_SECOND, TARVIK_TRANSLATE_NOOP("StringTable", "m/s")},
    Entry{IDS_UNIT_FEET_PER_SECOND, TARVIK_TRANSLATE_NOOP("StringTable", "ft/s")},
    Entry{IDS_UNIT_JOULES, TARVIK_TRANSLATE_NOOP("StringTable", "J")},
    Entry{IDS_UNIT_FOOT_POUNDS, TARVIK_TRANSLATE_NOOP("StringTable", "ft\u00b7lbf")},
    Entry{IDS_SKEW_NO_WAVE,
          TARVIK_TRANSLATE_NOOP(
              "StringTable", "There is no wave to take: record or load a shot in the main window "
                             "first.")},
    Entry{IDS_SKEW_MICROSECONDS,
          TARVIK_TRANSLATE_NOOP("StringTable", "%s  (%.2f \u00b5s at %u Hz)")},
    Entry{IDS_DELETE_COUNT_QUESTION,
          TARVIK_TRANSLATE_NOOP("StringTable", "Delete %u of the %u entries from the history?")},
    Entry{IDS_IMPORT_ITEM, TARVIK_TRANSLATE_NOOP("StringTable", "Import...")},
    Entry{IDS_CANT_IMPORT,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't import the file: it is not a file of a chronograph this "
                                "program reads, or it is damaged. The status line names the line. "
                                "Nothing of it was imported.")},
    Entry{IDS_CANT_IMPORT_LOG,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't import: the shot log tarvik.db cannot be opened or "
                                "written (in use, no room or no access).")},
    Entry{IDS_NEW_STRING_ITEM, TARVIK_TRANSLATE_NOOP("StringTable", "New string")},
    Entry{IDS_STRINGS_ITEM, TARVIK_TRANSLATE_NOOP("StringTable", "Strings...")},
    Entry{IDS_CANT_CHANGE_STRINGS,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't change the strings: the shot log tarvik.db cannot be "
                                "opened or written (in use, no room or no access). The "
                                "history is stored all the same.")},
    Entry{IDS_CANT_EXPORT_STRINGS,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't export the strings: the file cannot be written, or the "
                                "shot log tarvik.db cannot be read.")},
    // The undo of a delete.
    Entry{IDS_UNDO_DELETE, TARVIK_TRANSLATE_NOOP("StringTable", "Undo delete")},
    Entry{IDS_CANT_UNDO_CHANGED,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't undo the delete: tarvik.dat no longer holds the entries "
                                "shown (another copy of the program changed it). Nothing was "
                                "put back.")},
    Entry{IDS_CANT_UNDO_DELETE,
          TARVIK_TRANSLATE_NOOP("StringTable",
                                "Can't undo the delete: tarvik.dat or its descriptions file "
                                "could not be replaced (in use by another copy of the program, "
                                "no room or no access). Nothing was put back.")},
    Entry{IDS_LANGUAGE_ITEM, TARVIK_TRANSLATE_NOOP("StringTable", "Lan&guage...")},
};

// FindEntry's binary search is right only on a sorted table, so an entry put in the wrong place
// stops the build here instead of making some numbers impossible to find at run time. A new text
// goes where its number belongs, not at the end. Equal neighbours satisfy the test too, as neither
// is less than the other, and FindEntry would return the first of them, so each number has to be
// used once.
static_assert(std::is_sorted(kTable.begin(), kTable.end(),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }));

// The one translator of the process, returned by reference so that InstallTranslator can assign to
// it and TranslateText can call it. Until the first install it is default-constructed, which both
// treat as no translator. Nothing here takes a lock, so an install must not run at the same time
// as a lookup on another thread.
Translator& InstalledTranslator() {
    // A static inside the function is built on the first call, so a text asked for while another
    // source file's globals are being initialised finds it ready.
    static Translator translator;
    return translator;
}

// The table's texts in the chosen language, by position in the table; empty: the English.
std::vector<std::string>& TranslatedTable() {
    // Holds either nothing or exactly one text for each entry of kTable, in the table's order.
    // LoadString depends on both: it takes an empty list to mean English, and it uses a position
    // in kTable as an index here without a further check.
    static std::vector<std::string> texts;
    return texts;
}

// Returns a pointer into kTable, or null for a number the table does not hold. LoadString
// subtracts the table's start from that pointer to get a position, so it must point at the entry
// in the table itself and not at a copy.
const Entry* FindEntry(std::uint32_t id) {
    // The comparison takes an entry on the left and a bare number on the right, so no dummy Entry
    // has to be built for the search.
    auto it = std::lower_bound(kTable.begin(), kTable.end(), id,
                               [](const Entry& e, std::uint32_t v) { return e.id < v; });
    // For a missing number, lower_bound stops at the next higher one, or at the end if none is
    // higher. The end has to be tested first, as reading its id would go past the array.
    if (it == kTable.end() || it->id != id)
        return nullptr;
    return &*it;
}

} // namespace

// The English text for a number, whatever language is installed, since the translated list is not
// consulted. The view refers to a literal and so outlives a later InstallTranslator, unlike one
// that LoadString took from the list.
std::string_view SourceString(std::uint32_t id) {
    const Entry* entry = FindEntry(id);
    // A number without an entry gives an empty view, and the data() of such a view is a null
    // pointer, so a caller has to test for it before using it as a C string.
    return entry ? entry->text : std::string_view();
}

// Exchanges a trailing m/s for the unit's text in the interface's language and leaves the figure
// before it as it was. No number is converted; only the letters of the unit change. Without a
// translator the result equals the input, because the table's own unit text is m/s too. The result
// is a string of its own, so it stays good after a later install.
std::string InShownUnit(std::string_view text) {
    // The leading space belongs to the match: a text that is just m/s, or has a digit directly in
    // front of it, is returned unchanged.
    constexpr std::string_view kUnit = " m/s";
    // Only the end is looked at, so m/s in the middle of a text is kept. Passing this test also
    // proves that the text has at least the four characters of kUnit, without which the
    // subtraction below could wrap round.
    if (!text.ends_with(kUnit))
        return std::string(text);
    // The + 1 keeps the space in front of the unit. For 120 m/s, 7 - 4 + 1 = 4 characters are
    // kept: the three digits and the space.
    std::string shown(text.substr(0, text.size() - kUnit.size() + 1));
    shown += LoadString(IDS_UNIT_METRES_PER_SECOND);
    return shown;
}

// The text for a number in the language installed last, or the English one when no translator is
// set. With a translator the view points into a string of TranslatedTable, which the next
// InstallTranslator destroys, so keep a copy and not the view across a change of language. The
// text comes back as stored, with placeholders such as %u or %s still in it for the caller to fill
// in.
std::string_view LoadString(std::uint32_t id) {
    const Entry* it = FindEntry(id);
    // An unknown number has no position to index with, so it has to leave before the subtraction
    // below. It gives an empty view and no error.
    if (!it)
        return {};
    const std::vector<std::string>& translated = TranslatedTable();
    // A filled list is the sign that a translator is installed; kTable is not empty, so such an
    // install cannot leave the list empty. The entry's distance from the table's start is the
    // index: IDS_SAVE_WAVE is the second entry, so its distance is 1 and translated[1] is its
    // text.
    if (!translated.empty())
        return translated[static_cast<std::size_t>(it - kTable.data())];
    return it->text;
}

// Sets the translator and translates the whole table at once, so that LoadString can hand out
// views of stored strings instead of asking the translator each time. Texts fetched earlier are
// not updated; whoever shows them has to load them again. A further call replaces the former
// language completely, and an empty Translator brings back English.
void InstallTranslator(Translator translator) {
    // Stored before the loop below, because TranslateText is not given a translator but reads the
    // installed one; in the other order the list would be filled in the previous language. The
    // parameter must not be relied on after the move, so the test below asks InstalledTranslator()
    // instead.
    InstalledTranslator() = std::move(translator);
    std::vector<std::string>& translated = TranslatedTable();
    // Emptied ahead of the test below, so that an empty translator leaves an empty list, which
    // LoadString reads as English. Without this the former language's texts would stay in front
    // and the new ones would land behind them, where no position reaches.
    translated.clear();
    if (!InstalledTranslator())
        return;
    // Room for one text per entry, so the list does not reallocate while it grows. The loop pushes
    // a string for file layouts too: skipping one would move every later text down a place, and
    // LoadString would return the wrong ones. A translator must not call LoadString itself, since
    // the list is shorter than the table until the loop ends.
    translated.reserve(kTable.size());
    // The texts are string literals, so data() is NUL-terminated.
    for (const Entry& e : kTable)
        translated.push_back(e.translated ? TranslateText("StringTable", e.text.data())
                                          : std::string(e.text));
}

// Translates one text of the given context with the installed translator, or returns the source
// text when there is none. The table's texts pass through here once for each install; a direct
// caller asks the translator anew on each call and so gets the current language without any stored
// list. The source must not be null, as it may become the returned string.
std::string TranslateText(const char* context, const char* source) {
    const Translator& translator = InstalledTranslator();
    if (translator) {
        std::string text = translator(context, source);
        // An empty answer is taken to mean that the translator does not know the text, so the
        // source is shown instead of a blank. If a translation lacks one entry, only that text
        // stays English.
        if (!text.empty())
            return text;
    }
    return source;
}

} // namespace tarvik
