#pragma once
// The file dialogs the commands ask for: their filters, default extensions and proposed names.
#include "seam/WindowOps.h"

#include <string>

namespace tarvik {

inline constexpr const char* kWaveFilter = "Wave files (*.wav)|*.wav|All Files (*.*)|*.*||";
inline constexpr const char* kTextFilter = "Text files (*.txt)|*.txt|All Files (*.*)|*.*||";

// Open dialog for a wave: only an existing file can be chosen, nothing is proposed.
inline FileDialogRequest WaveOpenDialog() {
    return FileDialogRequest{false, "wav", "", kWaveFilter};
}

// Save dialogs ask before an existing file is replaced.
inline FileDialogRequest WaveSaveDialog(const std::string& initialName) {
    return FileDialogRequest{true, "wav", initialName, kWaveFilter};
}

inline FileDialogRequest TextSaveDialog(const std::string& initialName) {
    return FileDialogRequest{true, "txt", initialName, kTextFilter};
}

} // namespace tarvik
