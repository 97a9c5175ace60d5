#pragma once
// The file dialogs the commands ask for: their filters, default extensions and proposed names.
#include "res/Translate.h"
#include "seam/WindowOps.h"

#include <string>

namespace tarvik {

// Marked for translation: the window shows them in its language.
inline constexpr const char* kWaveFilter =
    TARVIK_TRANSLATE_NOOP("FileDialogs", "Wave files (*.wav)|*.wav|All Files (*.*)|*.*||");
inline constexpr const char* kTextFilter =
    TARVIK_TRANSLATE_NOOP("FileDialogs", "Text files (*.txt)|*.txt|All Files (*.*)|*.*||");
inline constexpr const char* kCsvFilter =
    TARVIK_TRANSLATE_NOOP("FileDialogs", "CSV files (*.csv)|*.csv|All Files (*.*)|*.*||");

// The dialogs' kinds: each opens in the folder its last file was chosen in.
inline constexpr const char* kLoadWaveKind = "LoadWave";
inline constexpr const char* kSaveWaveKind = "SaveWave";
inline constexpr const char* kExportWaveKind = "ExportWave";
inline constexpr const char* kSaveResultsKind = "SaveResults";
inline constexpr const char* kExportHistoryKind = "ExportHistory";
inline constexpr const char* kShotPictureKind = "ShotPicture";

// Open dialog for a wave: only an existing file can be chosen, nothing is proposed.
inline FileDialogRequest WaveOpenDialog() {
    return FileDialogRequest{false, "wav", "", kWaveFilter, kLoadWaveKind};
}

// Save dialogs ask before an existing file is replaced.
inline FileDialogRequest WaveSaveDialog(const std::string& initialName) {
    return FileDialogRequest{true, "wav", initialName, kWaveFilter, kSaveWaveKind};
}

// The text export and the results report: both text files, each in a folder of its own.
inline FileDialogRequest TextSaveDialog(const std::string& initialName, const char* kind) {
    return FileDialogRequest{true, "txt", initialName, kTextFilter, kind};
}

} // namespace tarvik
