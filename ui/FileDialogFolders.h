#pragma once
// The folder each kind of file dialog opens in: the folder of the file last chosen in a dialog
// of that kind, kept in the settings group "FileDialogs" (one value per kind), so that loading
// the day's recordings does not start in the working folder each time. Before the first
// choice, and when the remembered folder is gone, the working folder.
#include "commands/SettingsStore.h"

#include <QString>
#include <string>

namespace tarvik {

QString StartFolder(SettingsStore& settings, const std::string& kind);
void RememberFolder(SettingsStore& settings, const std::string& kind, const QString& chosenPath);

} // namespace tarvik
