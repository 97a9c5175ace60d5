<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DialogLayout</name>
    <message>
        <source>Step 1: press Load or Record ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance, mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise level, %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip time, ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1st channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2nd channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time, sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout, ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digits, bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate, Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terr/Serr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate sound card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yeah, it&apos;s so cool ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disclamer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program is free for personal use. You may copy it as it is, together with this notice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It comes as it is, without any warranty. The author answers for no damage to your computer, sound card, gun, target or anything else that using the program, or being unable to use it, may cause. Keep to the safety rules of shooting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By using this program you agree to these terms.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About this program...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save .wav file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load .wav file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record/Stop wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvik®: Bullets speed meter. v.0.95b. (%s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading %s ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving %s ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open tarvik.dat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t load wave file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open wave file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enought memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyzing wave (%i%% done)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 2: now press Analyze ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t read head of wave file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file type. Supported only WAV PCM format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need stereo sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCM %u Hz %i bit %i channels (%lu ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open record device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t record wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t save wave file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording wave ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t set audio params for recording device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t found peak in wave channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both peaks are equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 3: you can save results ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%u%% - %4.0f m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create speed file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean speed [%i]: %4.2f m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can calculate mean speed - simply use multi selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bullet mark position in wave file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press to calibrate your sound card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  About %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export .wav file fo .txt format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create export file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t save description&apos;s file...
Exit anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t work with buffer for recording device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t read description&apos;s file. It is kept as a copy beside tarvik.dat, and the descriptions start empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t read description&apos;s file, and no copy of it could be kept. The descriptions start empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listen: every shot measured as it comes (F6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening ... %u measured, %u missed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot %u at %.3f s is a miss: %s (%u missed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%llu frames lost at %.3f s: the sound came faster than it was taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t listen in this format: stereo 8 or 16 bits and a minimum speed that gives a window of at most 4 GB are needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound device stopped, so listening has ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>peaks equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>overrun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Listening settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t save the wave of shot %u as %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder for each shot&apos;s wave (empty: none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum speed, m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold-off after a shot, ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s  L %3u%%  R %3u%%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening ended: %u measured, %u missed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frames were lost in the shot&apos;s window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>faster than a shot can be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise at %.3f s for %.3f s, not a shot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot view (F7)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot view (%s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save picture...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole wave (Home)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1st channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2nd channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise level %u %% (%d)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip time %u ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight time %.3f ms, %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t save picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected entries from the history?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t delete: the descriptions file could not be read at start-up, and deleting would write over it. Nothing was deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t delete: tarvik.dat no longer holds the entries shown (another copy of the program changed it, or a result could not be stored). Nothing was deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t delete: tarvik.dat or its descriptions file could not be replaced (in use by another copy of the program, no room or no access). Nothing was deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export history...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t export history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select today&apos;s shots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the last 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD (sample)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extreme spread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pellet weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%4.2f ± %.2f m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%4.2f ± %.2f m/s  ≠</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cross-correlation of the two impulses: %.3f ± %.3f samples between them, after a channel skew of %.3f samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>≠ The threshold figure lies outside both errors: noise probably triggered it early.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>≠ early trigger?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel s&amp;kew...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel skew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A sound card may record its 2nd channel a little after its 1st. Measure that skew once; the precise figure takes it off every delay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One sensor fed to both inputs (a Y cable)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two shots, the second with the sensors swapped on the path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feed one sensor to both inputs, record or load a shot in the main window, then take it here. The delay measured is the skew.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record or load a shot and take it. Then swap the two sensors on the path (each keeps its cable and input), record or load a second shot and take it as the swapped one. Half the sum of the two delays is the skew, together with the bias of sensors that ring differently.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take the current wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take it as the swapped shot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay: %.3f ± %.3f samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skew found: %.3f ± %.3f samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skew in use: %.3f samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the skew found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the skew to 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%.0f m/s is below the minimum of %u m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%.0f m/s is above the maximum of %u m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the 2nd sensor heard it first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum speed, m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only shots that reach the 1st sensor first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clipped channel (lower the gain)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>echo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensors ring differently (calibrate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a sensor wired the other way round</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no skew measured (calibrate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t use the folder %s for the history (%s).
The history is kept in %s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skew too uncertain (calibrate with more shots)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold figure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precise figure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d of %d without a precise figure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo at %.3f s of shot %u, not a shot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound at %.3f s inside the hold-off of shot %u, not a shot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening stalled for %.1f s at %.3f s: the shots in that time are lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening ... %u measured, %u missed, %u not shots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening ended: %u measured, %u missed, %u not shots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t save the wave of shot %u as %s: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t keep the shots&apos; waves in %s: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input (empty: the sound server&apos;s default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not listening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Armed: fire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot %u taken, armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot %u missed: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no shot yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>precise %.2f ± %.2f %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound on each shot and miss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ft/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>J</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ft·lbf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no wave to take: record or load a shot in the main window first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s  (%.2f µs at %u Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %u of the %u entries from the history?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t import the file: it is not a file of a chronograph this program reads, or it is damaged. The status line names the line. Nothing of it was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t import: the shot log tarvik.db cannot be opened or written (in use, no room or no access).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in doubt: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2nd channel first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skew %.3f ± %.3f</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No skew measured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound card&apos;s channel skew in samples, taken off the precise figure; Channel skew... on the window&apos;s menu measures it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
