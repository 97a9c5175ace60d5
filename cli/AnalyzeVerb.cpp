/*
 * Measures wave files for the analyze command and turns the outcome into labelled lines or JSON.
 * RunAnalyze takes the files in turn: AnalyzeFile loads one into a WaveInput, Measure fills a
 * FileAnalysis, and PrintFileResult shows it. A set `failure` marks a file without a measurement,
 * and the printing, the JSON and the exit status branch on it. The AnalyzeFile that takes a
 * WaveInput lets a caller keep the wave after the analysis.
 */
#include "cli/AnalyzeVerb.h"

#include "cli/HistoryRecording.h"
#include "cli/Json.h"
#include "cli/WaveInput.h"
#include "core/Progress.h"
#include "core/ShotMeasurement.h"
#include "res/ComboLists.h"
#include "res/StringTable.h"
#include "res/Translate.h"
#include "wavefile/WaveLoader.h"

#include <ctime>
#include <utility>
#include <vector>

namespace tarvik::cli {

MeterSettings SettingsFor(const AnalysisOptions& options) {
    MeterSettings settings;
    settings.Distance = options.distance;
    settings.Noise = options.noise;
    settings.Skip = options.skip;
    settings.BaseModel = options.model;
    return settings;
}

namespace {

// Each label with the text it names, in the order the window sets them. The labels are the
// tool's own and follow the language; the texts are the window's figures as it shows them.
std::vector<std::pair<const char*, const std::string*>> LabelledTexts(const FileAnalysis& a) {
    // The pairs point into `a`, which has to outlive the vector.
    const AnalysisResult& r = a.result;
    const Comparison& c = a.comparison;
    return {
        {TARVIK_TRANSLATE_NOOP("AnalyzeVerb", "1st channel"), &r.time1Text},
        {TARVIK_TRANSLATE_NOOP("AnalyzeVerb", "2nd channel"), &r.time2Text},
        {TARVIK_TRANSLATE_NOOP("AnalyzeVerb", "Speed"), &r.speedText},
        {TARVIK_TRANSLATE_NOOP("AnalyzeVerb", "Speed tip"), &r.speedTip},
        {TARVIK_TRANSLATE_NOOP("AnalyzeVerb", "Time error"), &r.terrText},
        {TARVIK_TRANSLATE_NOOP("AnalyzeVerb", "Time error tip"), &r.terrTip},
        {TARVIK_TRANSLATE_NOOP("AnalyzeVerb", "Speed error"), &r.serrText},
        {TARVIK_TRANSLATE_NOOP("AnalyzeVerb", "Speed error tip"), &r.serrTip},
        {TARVIK_TRANSLATE_NOOP("AnalyzeVerb", "Speed meter"), &c.meterText},
        {TARVIK_TRANSLATE_NOOP("AnalyzeVerb", "Base model"), &c.modelText},
    };
}

void PrintFileResult(const Console& console, const std::string& file, const FileAnalysis& a,
                     const AnalysisOptions& options, std::string_view prefix) {
    // Results written so far go out before anything on console.err, so the two keep their order on
    // a shared terminal.
    console.out << std::flush;
    // The JSON has no member for this warning, so it is shown with --json as well.
    if (a.loadWarning)
        PrintMessage(console, *a.loadWarning, prefix);
    if (options.json) {
        console.out << ResultJson(file, a) << '\n';
    } else if (a.failure) {
        PrintMessage(console, *a.failure, prefix);
    } else {
        console.out << ResultLines(a, prefix);
    }
    // The message keeps its text; the file and the system's reason follow it.
    if (!a.openReason.empty() && !options.json)
        console.err << file << ": " << a.openReason << '\n' << std::flush;
}

} // namespace

std::string_view ModelText(std::int32_t model) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (model < 0 || static_cast<std::size_t>(model) >= kModelItems.size())
        return {};
    return kModelItems[static_cast<std::size_t>(model)];
}

FileAnalysis AnalyzeFile(const std::string& path, const AnalysisOptions& options) {
    // A fresh state for this call alone, so nothing in it carries over from one file to the next.
    MeasurementState state;
    WaveInput input(state);
    return AnalyzeFile(path, options, input);
}

namespace {

void Measure(FileAnalysis& analysis, const WaveView& view, MeasurementState& state,
             const AnalysisOptions& options) {
    SilentProgress progress;
    const ShotMeasurement shot =
        MeasureShot(view, state.settings, state.markPos,
                    SkewSetting{options.skew, options.skewErr, options.skewSet, options.skewOffset},
                    ModelText(options.model), progress);
    analysis.result = shot.threshold;
    // No message means that the shot was measured; this is what Measured() tests.
    analysis.failure = shot.threshold.message;
    analysis.comparison = shot.comparison;
    analysis.precise = shot.precise;
}

} // namespace

FileAnalysis AnalyzeFile(const std::string& path, const AnalysisOptions& options,
                         WaveInput& input) {
    FileAnalysis analysis;
    MeasurementState& state = input.State();
    state.settings = SettingsFor(options);
    LoadOutcome load = input.Open(path);
    // At most two passes: if StillIntact returns false after the second as well, that pass's
    // figures are returned.
    for (int pass = 0; pass < 2; ++pass) {
        if (!HasWave(load)) {
            // Clearing matters on the second pass, where `analysis` still holds the first pass's
            // figures.
            analysis = FileAnalysis{};
            // A load without a message of its own still needs a failure, or Measured() would
            // report success.
            analysis.failure =
                load.message.value_or(Message{IDS_CANT_OPEN_WAVE, MessageKind::Error});
            analysis.openReason = load.reason;
            return analysis;
        }
        analysis.loaded = true;
        analysis.loadWarning = load.message;
        analysis.rate = input.View().header.nSamplesPerSec;
        analysis.bits = input.View().header.wBitsPerSample;
        // Measure gets the marks through `state`, so each pass starts with them at zero, whatever
        // the one before left there.
        state.markPos = {0, 0};
        Measure(analysis, input.View(), state, options);
        // A file cut short under the map is measured again as it is now, as a read would.
        if (input.StillIntact(path, load))
            break;
    }
    return analysis;
}

// The notes add up in a fixed order, so one text may carry several: the speed, then the
// disagreement, the doubt and the reversed channels.
std::string PreciseText(const PreciseResult& precise) {
    if (!precise.measured)
        return TranslateText("AnalyzeVerb", "none (too little of the wave around the impulses)");
    std::string text = precise.speedText;
    if (!precise.agrees)
        text += TranslateText("AnalyzeVerb",
                              ", disagrees: noise probably set the threshold figure off early");
    if (!precise.warning.empty())
        text += TranslateText("AnalyzeVerb", ", in doubt: ") + precise.warning;
    if (precise.reversed)
        text += TranslateText("AnalyzeVerb", ", 2nd channel first");
    return text;
}

std::string ResultLines(const FileAnalysis& analysis, std::string_view prefix) {
    std::string lines;
    auto add = [&](const std::string& label, const std::string& text) {
        lines += prefix;
        lines += label;
        lines += ": ";
        lines += text;
        lines += '\n';
    };
    // The labels are translated here, while the texts are taken as they stand.
    for (const auto& [label, text] : LabelledTexts(analysis))
        add(TranslateText("AnalyzeVerb", label), *text);
    add(TranslateText("AnalyzeVerb", "Precise speed"), PreciseText(analysis.precise));
    return lines;
}

std::string ResultJson(const std::string& file, const FileAnalysis& analysis) {
    return ResultJsonObject(file, analysis).Text();
}

JsonObject ResultJsonObject(const std::string& file, const FileAnalysis& analysis) {
    JsonObject json;
    json.AddString("file", file);
    // A failed file yields just file, error and kind, so a reader can tell the two forms apart by
    // the error member.
    if (analysis.failure) {
        json.AddString("error", SourceString(analysis.failure->id))
            .AddString("kind", KindName(analysis.failure->kind));
        return json;
    }
    const AnalysisResult& r = analysis.result;
    const Comparison& c = analysis.comparison;
    json.AddString("t1", r.time1Text)
        .AddString("t2", r.time2Text)
        .AddString("speed", r.speedText)
        .AddString("speedTip", r.speedTip)
        .AddString("terr", r.terrText)
        .AddString("terrTip", r.terrTip)
        .AddString("serr", r.serrText)
        .AddString("serrTip", r.serrTip)
        .AddString("meter", c.meterText)
        .AddString("model", c.modelText)
        .AddString("barTip", c.measuredTip)
        .AddInteger("measuredBar", c.measuredBar)
        .AddInteger("referenceBar", c.referenceBar);
    const PreciseResult& p = analysis.precise;
    // Both branches add the same six keys, null when there is no precise figure, so a measured
    // file's object has one shape.
    if (p.measured) {
        json.AddNumber("speedPrecise", p.speed)
            .AddNumber("speedPreciseErr", p.speedError)
            .AddNumber("dtPrecise", p.dt)
            .AddBool("agrees", p.agrees);
        // The JSON's texts are data, in English in every language.
        if (p.warningId == 0)
            json.AddNull("warning");
        else
            json.AddString("warning", SourceString(p.warningId));
        json.AddBool("reversed", p.reversed);
    } else {
        json.AddNull("speedPrecise")
            .AddNull("speedPreciseErr")
            .AddNull("dtPrecise")
            .AddNull("agrees")
            .AddNull("warning")
            .AddNull("reversed");
    }
    return json;
}

int RunAnalyze(const CliOptions& options, const Console& console) {
    std::optional<HistoryRecorder> history;
    // One recorder serves the whole run; without --record none is made.
    if (options.analysis.record)
        history.emplace(console);
    int status = 0;
    for (const std::string& file : options.files) {
        const std::string prefix = FilePrefix(file, options.files.size());
        const FileAnalysis analysis = AnalyzeFile(file, options.analysis);
        PrintFileResult(console, file, analysis, options.analysis, prefix);
        if (!analysis.Measured()) {
            // The status sticks: of three files with the second failing, the third is still
            // measured and the run ends with 1.
            status = 1;
            continue;
        }
        const ShotConditions conditions =
            ConditionsOf(options.analysis, analysis.rate, analysis.bits);
        // The time passed is the moment of this run, not one taken from the file. A result that
        // could not be recorded does not stop the files after it.
        if (history && !history->Record(static_cast<std::int64_t>(std::time(nullptr)),
                                        analysis.result.speed, analysis.precise, conditions))
            status = 1;
    }
    console.out << std::flush;
    return status;
}

} // namespace tarvik::cli
