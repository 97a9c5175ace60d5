#pragma once
// tarvik-cli analyze: each wave file loaded and analysed as the window does, the result texts
// shown as labelled lines or as one JSON object per file. The load-and-analyse step is shared
// with the report command.
#include "cli/CliOptions.h"
#include "cli/Console.h"
#include "cli/Json.h"
#include "core/Analysis.h"
#include "core/MeasurementState.h"
#include "core/Message.h"
#include "core/ModelComparison.h"
#include "core/PreciseTiming.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik::cli {

class WaveInput;

struct FileAnalysis {
    bool loaded = false;                // the file's wave was read (also after a short read)
    std::optional<Message> loadWarning; // a short read: the analysis went on with what was read
    std::optional<Message> failure;     // the message that ended the file's run
    std::string openReason;             // why the file could not be opened, the system's words
    AnalysisResult result;
    Comparison comparison;
    PreciseResult precise;            // measured only beside a measured result
    std::uint32_t rate = 0, bits = 0; // of the wave, once loaded

    bool Measured() const { return !failure; }
};

// The settings panel's values of the options, for the analysis.
MeterSettings SettingsFor(const AnalysisOptions& options);

// The model list's text for an index, empty for -1 (nothing selected).
std::string_view ModelText(std::int32_t model);

// Loads `path` and analyses it with the options' settings, then compares the speed with the
// chosen model and forms the precise figure with the options' skew.
FileAnalysis AnalyzeFile(const std::string& path, const AnalysisOptions& options);
// As above, leaving the wave (mapped or read) and the settings in `input` for the caller.
FileAnalysis AnalyzeFile(const std::string& path, const AnalysisOptions& options, WaveInput& input);

// The labelled text lines of a measured file, each ending in a newline and led by `prefix`.
std::string ResultLines(const FileAnalysis& analysis, std::string_view prefix);
// The text of the precise figure's line: the speed with its own error, and a note when the
// threshold figure lies outside both errors.
std::string PreciseText(const PreciseResult& precise);
// The JSON line of a file: the texts of a measurement and the precise figure, or its failure.
std::string ResultJson(const std::string& file, const FileAnalysis& analysis);
// The same as an object that more members can be added to.
JsonObject ResultJsonObject(const std::string& file, const FileAnalysis& analysis);

// Exit status 1 when any file failed (also when its result could not be recorded), else 0.
int RunAnalyze(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
