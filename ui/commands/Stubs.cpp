// Placeholders so that the window links while the handlers are being written; each moves to
// its own file as it is built.
#include "ui/commands/Commands.h"

namespace tarvik {

void InitializeMeter(MeterContext&, SettingsStore&) {}
void OnAnalyze(MeterContext&) {}
void OnCalibrate(MeterContext&) {}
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

} // namespace tarvik
