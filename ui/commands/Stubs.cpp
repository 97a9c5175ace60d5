// Placeholders so that the window links while the handlers are being written; each moves to
// its own file as it is built.
#include "ui/commands/Commands.h"

namespace tarvik {

void InitializeMeter(MeterContext&, SettingsStore&) {}
void OnLoadWave(MeterContext&) {}
void OnAnalyze(MeterContext&) {}
void OnCalibrate(MeterContext&) {}
void OnSaveWave(MeterContext&) {}
void OnExportWave(MeterContext&) {}
void OnSaveResults(MeterContext&) {}
void OnResultSelChange(MeterContext&) {}
void OnResultDblClk(MeterContext&) {}
void OnOK(MeterContext&) {}
void LoadResultsStore(MeterContext&) {}
void AddResultEntry(MeterContext&, std::uint32_t, float) {}
void LoadDescriptions(MeterContext&) {}
bool SaveDescriptions(MeterContext&) {
    return true;
}
bool OnClose(MeterContext&, SettingsStore&) {
    return true;
}
void OnCancel(MeterContext&) {}
void ReadStoredSettings(SettingsStore&, MeterSettings&) {}
void WriteStoredSettings(SettingsStore&, const MeterSettings&) {}

} // namespace tarvik
