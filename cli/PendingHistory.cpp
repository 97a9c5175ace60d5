// Development placeholder until the history library is in the tree.
#include "cli/HistoryCommand.h"
#include "cli/HistoryRecording.h"
#include "cli/ReportCommand.h"

namespace tarvik::cli {
int RunHistory(const CliOptions&, const Console&) {
    return 1;
}
int RunReport(const CliOptions&, const Console&) {
    return 1;
}
HistoryRecorder::HistoryRecorder(const Console& console) : console_(console) {}
bool HistoryRecorder::Record(std::int64_t, float) {
    return false;
}
} // namespace tarvik::cli
