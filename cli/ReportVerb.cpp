#include "cli/ReportVerb.h"

#include "cli/AnalyzeVerb.h"
#include "cli/WaveInput.h"
#include "history/ResultsReport.h"
#include "res/StringTable.h"

#include <ctime>

namespace tarvik::cli {
namespace {

// The seven result fields of the window after the analysis.
ReportFields FieldsOf(const FileAnalysis& analysis) {
    const AnalysisResult& r = analysis.result;
    return ReportFields{r.time1Text,
                        r.time2Text,
                        r.terrText,
                        r.serrText,
                        r.speedText,
                        analysis.comparison.meterText,
                        analysis.comparison.modelText};
}

} // namespace

int RunReport(const CliOptions& options, const Console& console) {
    const FileAnalysis analysis = AnalyzeFile(options.files[0], options.analysis);
    if (analysis.loadWarning)
        PrintMessage(console, *analysis.loadWarning);
    if (analysis.failure) {
        PrintMessage(console, *analysis.failure);
        return 1;
    }
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const Message failed{IDS_CANT_CREATE_SPEED, MessageKind::Error};
    if (OutputRefused(options.files[0], options.files[1], failed, console))
        return 1;
    // A failed write has no text of its own: it is the report's failure as well.
    if (WriteReport(options.files[1], FieldsOf(analysis), now) != ReportResult::Written) {
        PrintMessage(console, Message{IDS_CANT_CREATE_SPEED, MessageKind::Error});
        return 1;
    }
    return 0;
}

} // namespace tarvik::cli
