#pragma once
// The command handlers of the main window, free of any widget toolkit: each works on the
// MeterContext and changes the window only through its WindowOps. CMeterDlg's handlers of the
// same names forward here.
#include "commands/MeterContext.h"
#include "commands/SettingsStore.h"
#include "core/Analysis.h"
#include "core/ShotMeasurement.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// Start-up steps that are logic rather than widgets: commands 32771, 32814, 32776, 32781
// disabled, the title with "none", the stored settings read and shown, the results store and
// the descriptions archive loaded.
void InitializeMeter(MeterContext& ctx, SettingsStore& settings);

void OnLoadWave(MeterContext& ctx);
void OnAnalyze(MeterContext& ctx);
void OnCalibrate(MeterContext& ctx);
void OnSaveWave(MeterContext& ctx);
void OnExportWave(MeterContext& ctx);
void OnSaveResults(MeterContext& ctx);

// Command 32780: starts a capture from the panel's bits, rate and time-out, or stops the
// running one. OnCaptureDone is the end notice, delivered on the window's thread; a notice
// that finds no capture to end is ignored.
void OnRecord(MeterContext& ctx);
void OnCaptureDone(MeterContext& ctx);

// Command 32840: starts listening with the panel's bits, rate and settings (ending a running
// recording first), or stops it. OnListenData takes what the device delivered, on the window's
// thread; each shot is shown and stored as it is found. StopListening ends it for the commands
// that need the device or replace the wave, and for closing.
void OnListen(MeterContext& ctx);
void OnListenData(MeterContext& ctx);
void StopListening(MeterContext& ctx);

// What Analyze shows and stores of a successful analysis: the texts and tooltips, the list
// entry with its empty description, the comparison, the status line, "Save results", the
// precise figure's line and the store's new record; then the current wave is told of the
// analysis, whose figures were measured after `skipMs`. `waveFile` names the shot's wave where
// it was kept, for the shot log.
void ShowMeasuredResult(MeterContext& ctx, const ShotMeasurement& shot, std::uint32_t skipMs,
                        const std::string& waveFile = {});

// Results list behaviour.
void OnResultSelChange(MeterContext& ctx);
void OnResultDblClk(MeterContext& ctx);
void OnOK(MeterContext& ctx);

// Results history glue.
void LoadResultsStore(MeterContext& ctx);
// A new entry with an empty description (and its precise speed when one was measured), in
// memory; the list follows the history.
void AddResultEntry(MeterContext& ctx, std::uint32_t time, float speed,
                    std::optional<float> preciseSpeed = std::nullopt);
void LoadDescriptions(MeterContext& ctx);
bool SaveDescriptions(MeterContext& ctx);

// The close request: archive first (false: the user chose to stay, nothing else done), then
// the settings read and written, the capture stopped, the buffer released. True when the
// window may close.
bool OnClose(MeterContext& ctx, SettingsStore& settings);
// Escape: the archive is written as at a close (false: the user chose to stay), the settings
// are not; a running capture is stopped before the buffer goes. True when the window may end.
// While listening, Escape only stops the listening (false: the window stays).
bool OnCancel(MeterContext& ctx);

} // namespace tarvik
