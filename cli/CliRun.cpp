#include "cli/CliRun.h"

#include "cli/AnalyzeVerb.h"
#include "cli/CalibrateVerb.h"
#include "cli/CliOptions.h"
#include "cli/ExchangeVerbs.h"
#include "cli/ExportVerb.h"
#include "cli/HistoryVerb.h"
#include "cli/InfoVerb.h"
#include "cli/ListenVerb.h"
#include "cli/PlotVerb.h"
#include "cli/RecordVerb.h"
#include "cli/ReportVerb.h"
#include "cli/SkewVerb.h"

namespace tarvik::cli {

int RunCli(const std::vector<std::string>& args, const Console& console) {
    const ParseOutcome parsed = ParseCommandLine(args);
    if (!parsed.options) {
        console.err << "tarvik-cli: " << parsed.error << '\n'
                    << "Try 'tarvik-cli --help' for more information.\n"
                    << std::flush;
        return 2;
    }
    const CliOptions& options = *parsed.options;
    switch (options.verb) {
    case Verb::Help:
        console.out << HelpText() << std::flush;
        return 0;
    case Verb::Info:
        return RunInfo(options, console);
    case Verb::Analyze:
        return RunAnalyze(options, console);
    case Verb::History:
        return RunHistory(options, console);
    case Verb::Stats:
        return RunStats(options, console);
    case Verb::Calibrate:
        return RunCalibrate(options, console);
    case Verb::Record:
        return RunRecord(options, console);
    case Verb::Listen:
        return RunListen(options, console);
    case Verb::Export:
        return RunExport(options, console);
    case Verb::Report:
        return RunReport(options, console);
    case Verb::Plot:
        return RunPlot(options, console);
    case Verb::Skew:
        return RunSkew(options, console);
    case Verb::Import:
        return RunImport(options, console);
    case Verb::ExportStrings:
        return RunExportStrings(options, console);
    }
    return 2;
}

} // namespace tarvik::cli
