#include "cli/CliOptions.h"

#include "core/MeterSettings.h"
#include "listen/ShotDetector.h"
#include "res/ComboLists.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

namespace tarvik::cli {
namespace {

// Applies an option's value; returns the problem, empty when the value was taken.
using ApplyValue = std::function<std::string(const std::string& value, CliOptions& options)>;

struct OptionSpec {
    std::string_view name;
    bool takesValue;
    ApplyValue apply;
};

struct VerbSpec {
    std::string_view name;
    std::string_view synopsis;
    Verb verb;
    std::size_t minFiles;
    std::size_t maxFiles;
    std::vector<OptionSpec> options;
};

constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end)
        return std::nullopt;
    return value;
}

std::string RangeProblem(std::string_view name, const std::string& value, std::int64_t min,
                         std::int64_t max) {
    return std::string(name) + ": " + value + " is outside the range " + std::to_string(min) +
           ".." + std::to_string(max);
}

ApplyValue UnsignedIn(std::string_view name, Range range,
                      std::function<std::uint32_t&(CliOptions&)> field) {
    return [=](const std::string& value, CliOptions& options) -> std::string {
        const auto number = ParseUnsigned(value);
        if (!number)
            return std::string(name) + ": " + value + " is not a whole number";
        if (*number < range.min || *number > range.max)
            return RangeProblem(name, value, range.min, range.max);
        field(options) = *number;
        return {};
    };
}

std::string ApplyModel(const std::string& value, CliOptions& options) {
    const std::int64_t last = static_cast<std::int64_t>(kModelItems.size()) - 1;
    const auto number = ParseInteger(value);
    if (!number)
        return "--model: " + value + " is not a whole number";
    if (*number < -1 || *number > last)
        return RangeProblem("--model", value, -1, last);
    options.analysis.model = static_cast<std::int32_t>(*number);
    return {};
}

// Samples, fractional and signed. Cards skew by a sample or two; the limit only keeps typing
// slips such as 1e300 out.
constexpr double kSkewLimit = 1000;

std::optional<double> ParseDecimal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string ApplySkew(const std::string& value, CliOptions& options) {
    const auto number = ParseDecimal(value);
    if (!number)
        return "--skew: " + value + " is not a number of samples such as 0.75 or -1";
    if (std::abs(*number) > kSkewLimit)
        return "--skew: " + value + " is outside the range -1000..1000";
    options.analysis.skew = *number;
    return {};
}

std::string ApplyBits(const std::string& value, CliOptions& options) {
    for (std::string_view item : kBitsItems)
        if (value == item) {
            options.record.bits = *ParseUnsigned(value);
            return {};
        }
    return "--bits: " + value + " is not one of 8, 16";
}

std::string ApplyRate(const std::string& value, CliOptions& options) {
    std::string choices;
    for (std::string_view item : kRateItems) {
        if (value == item) {
            options.record.rate = *ParseUnsigned(value);
            return {};
        }
        choices += (choices.empty() ? "" : ", ") + std::string(item);
    }
    return "--rate: " + value + " is not one of " + choices;
}

std::string ApplyMean(const std::string& value, CliOptions& options) {
    std::vector<int> indexes;
    std::string_view rest = value;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const auto number = ParseInteger(item);
        if (!number || *number < 0 || *number > INT32_MAX)
            return "--mean: \"" + value + "\" is not a list of entry numbers such as 0,2,5";
        indexes.push_back(static_cast<int>(*number));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    options.mean = std::move(indexes);
    return {};
}

// "0,3-7": entry numbers and inclusive ranges of them, from 0.
std::optional<std::vector<int>> ParseList(std::string_view text) {
    std::vector<int> indexes;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto first = ParseInteger(item.substr(0, dash));
        const auto last =
            dash == std::string_view::npos ? first : ParseInteger(item.substr(dash + 1));
        if (!first || !last || *first < 0 || *last < *first || *last > INT32_MAX)
            return std::nullopt;
        for (std::int64_t i = *first; i <= *last; ++i)
            indexes.push_back(static_cast<int>(i));
        if (comma == std::string_view::npos)
            return indexes;
        text.remove_prefix(comma + 1);
    }
}

ApplyValue ListInto(std::string_view name,
                    std::function<std::optional<std::vector<int>>&(CliOptions&)> field) {
    return [=](const std::string& value, CliOptions& options) -> std::string {
        auto indexes = ParseList(value);
        if (!indexes)
            return std::string(name) + ": \"" + value +
                   "\" is not a list of entry numbers and ranges such as 0,3-7";
        field(options) = std::move(indexes);
        return {};
    };
}

std::string ApplyWeight(const std::string& value, CliOptions& options) {
    options.weight = ParseWeight(value);
    if (!options.weight)
        return "--weight: \"" + value + "\" is not a pellet weight such as 0.547g or 8.44gr";
    return {};
}

ApplyValue SetFlag(std::function<bool&(CliOptions&)> field) {
    return [=](const std::string&, CliOptions& options) -> std::string {
        field(options) = true;
        return {};
    };
}

std::vector<OptionSpec> SettingsOptions() {
    return {
        {"--distance", true,
         UnsignedIn("--distance", kDistanceRange,
                    [](CliOptions& o) -> std::uint32_t& { return o.analysis.distance; })},
        {"--noise", true,
         UnsignedIn("--noise", kNoiseRange,
                    [](CliOptions& o) -> std::uint32_t& { return o.analysis.noise; })},
        {"--skip", true,
         UnsignedIn("--skip", kSkipRange,
                    [](CliOptions& o) -> std::uint32_t& { return o.analysis.skip; })},
        {"--model", true, ApplyModel},
    };
}

inline constexpr Range kShotsRange{1, 1000000};
inline constexpr Range kListenTimeOutRange{1, 86400000};

std::string ApplyKeepWaves(const std::string& value, CliOptions& options) {
    if (value.empty())
        return "--keep-waves needs a folder";
    options.listen.keepWaves = value;
    return {};
}

std::string ApplyLayout(const std::string& value, CliOptions& options) {
    if (value == "shotview")
        options.exchange.layout = ExchangeOptions::Layout::Shotview;
    else if (value == "tarvik")
        options.exchange.layout = ExchangeOptions::Layout::Tarvik;
    else
        return "--layout: " + value + " is not one of shotview, tarvik";
    return {};
}

std::string ApplyUnits(const std::string& value, CliOptions& options) {
    if (value == "mps")
        options.exchange.units = SpeedUnit::MetresPerSecond;
    else if (value == "fps")
        options.exchange.units = SpeedUnit::FeetPerSecond;
    else
        return "--units: " + value + " is not one of mps, fps";
    return {};
}

// The spreadsheet style of a CSV: decimal commas (with `;` between fields) and the UTF-8 mark.
std::vector<OptionSpec> CsvStyleOptions() {
    return {{"--decimal-comma", false,
             SetFlag([](CliOptions& o) -> bool& { return o.exchange.decimalComma; })},
            {"--bom", false, SetFlag([](CliOptions& o) -> bool& { return o.exchange.bom; })}};
}

OptionSpec JsonOption() {
    return {"--json", false, SetFlag([](CliOptions& o) -> bool& { return o.analysis.json; })};
}

// The picture's size and span, and the three settings the analysis reads (no model: the
// picture shows no comparison).
std::vector<OptionSpec> PlotOptionSpecs() {
    std::vector<OptionSpec> options = SettingsOptions();
    options.erase(std::remove_if(options.begin(), options.end(),
                                 [](const OptionSpec& o) { return o.name == "--model"; }),
                  options.end());
    options.push_back({"--width", true,
                       UnsignedIn("--width", kPlotWidthRange,
                                  [](CliOptions& o) -> std::uint32_t& { return o.plot.width; })});
    options.push_back({"--height", true,
                       UnsignedIn("--height", kPlotHeightRange,
                                  [](CliOptions& o) -> std::uint32_t& { return o.plot.height; })});
    options.push_back(
        {"--whole", false, SetFlag([](CliOptions& o) -> bool& { return o.plot.whole; })});
    return options;
}

const std::vector<VerbSpec>& Verbs() {
    static const std::vector<VerbSpec> verbs = [] {
        std::vector<OptionSpec> analyze = SettingsOptions();
        analyze.push_back(JsonOption());
        analyze.push_back(
            {"--record", false, SetFlag([](CliOptions& o) -> bool& { return o.analysis.record; })});
        std::vector<OptionSpec> listen = SettingsOptions();
        listen.insert(
            listen.end(),
            {{"--bits", true, ApplyBits},
             {"--rate", true, ApplyRate},
             {"--min-speed", true,
              UnsignedIn("--min-speed", kMinSpeedRange,
                         [](CliOptions& o) -> std::uint32_t& { return o.listen.minSpeed; })},
             {"--holdoff", true,
              UnsignedIn("--holdoff", kHoldOffRange,
                         [](CliOptions& o) -> std::uint32_t& { return o.listen.holdOff; })},
             {"--shots", true,
              UnsignedIn("--shots", kShotsRange,
                         [](CliOptions& o) -> std::uint32_t& { return o.listen.shots; })},
             {"--timeout", true,
              UnsignedIn("--timeout", kListenTimeOutRange,
                         [](CliOptions& o) -> std::uint32_t& { return o.listen.timeOut; })},
             JsonOption(),
             {"--record", false, SetFlag([](CliOptions& o) -> bool& { return o.analysis.record; })},
             {"--keep-waves", true, ApplyKeepWaves}});
        listen.push_back({"--skew", true, ApplySkew});
        analyze.push_back({"--skew", true, ApplySkew});
        std::vector<OptionSpec> history{
            {"--mean", true, ApplyMean},
            {"--csv", false, SetFlag([](CliOptions& o) -> bool& { return o.csv; })},
            {"--delete", true,
             ListInto("--delete",
                      [](CliOptions& o) -> std::optional<std::vector<int>>& { return o.remove; })},
            {"--weight", true, ApplyWeight}};
        const std::vector<OptionSpec> csvStyle = CsvStyleOptions();
        history.insert(history.end(), csvStyle.begin(), csvStyle.end());
        std::vector<OptionSpec> exportStrings{{"--layout", true, ApplyLayout},
                                              {"--units", true, ApplyUnits}};
        exportStrings.insert(exportStrings.end(), csvStyle.begin(), csvStyle.end());
        const std::vector<OptionSpec> skew = {
            JsonOption(),
            {"--skip", true, UnsignedIn("--skip", kSkipRange, [](CliOptions& o) -> std::uint32_t& {
                 return o.analysis.skip;
             })}};
        return std::vector<VerbSpec>{
            {"info", "info FILE...", Verb::Info, 1, kAnyCount, {}},
            {"analyze", "analyze [OPTIONS] FILE...", Verb::Analyze, 1, kAnyCount, analyze},
            {"history",
             "history [--mean I,J,... | --csv [--weight MASS] [--decimal-comma] [--bom] | "
             "--delete LIST]",
             Verb::History, 0, 0, history},
            {"stats",
             "stats [--select LIST] [--weight MASS] [--json]",
             Verb::Stats,
             0,
             0,
             {{"--select", true,
               ListInto(
                   "--select",
                   [](CliOptions& o) -> std::optional<std::vector<int>>& { return o.select; })},
              {"--weight", true, ApplyWeight},
              JsonOption()}},
            {"calibrate", "calibrate [--json] FILE", Verb::Calibrate, 1, 1, {JsonOption()}},
            {"record",
             "record [--bits 8|16] [--rate HZ] [--timeout MS] OUT.wav",
             Verb::Record,
             1,
             1,
             {{"--bits", true, ApplyBits},
              {"--rate", true, ApplyRate},
              {"--timeout", true,
               UnsignedIn("--timeout", kTimeOutRange,
                          [](CliOptions& o) -> std::uint32_t& { return o.record.timeOut; })}}},
            {"listen", "listen [OPTIONS]", Verb::Listen, 0, 0, listen},
            {"export", "export FILE OUT.txt", Verb::Export, 2, 2, {}},
            {"report", "report [OPTIONS] FILE OUT.txt", Verb::Report, 2, 2, SettingsOptions()},
            {"plot", "plot [OPTIONS] FILE.wav OUT.png", Verb::Plot, 2, 2, PlotOptionSpecs()},
            {"skew", "skew [--json] [--skip MS] FILE [SWAPPED]", Verb::Skew, 1, 2, skew},
            {"import", "import [--json] FILE...", Verb::Import, 1, kAnyCount, {JsonOption()}},
            {"export-strings",
             "export-strings [--layout shotview|tarvik] [--units mps|fps] [--decimal-comma] "
             "[--bom] ID... OUT.csv",
             Verb::ExportStrings, 2, kAnyCount, exportStrings},
        };
    }();
    return verbs;
}

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

std::string FileCountProblem(const VerbSpec& command, std::size_t given) {
    const char* what = given < command.minFiles ? "missing arguments" : "too many arguments";
    return std::string(command.name) + ": " + what + " (usage: tarvik-cli " +
           std::string(command.synopsis) + ")";
}

// Splits "--name=value" into its two halves; value is nullopt for a bare "--name".
std::pair<std::string, std::optional<std::string>> SplitOption(const std::string& arg) {
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos)
        return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

ParseOutcome Fail(std::string error) {
    return ParseOutcome{std::nullopt, std::move(error)};
}

ParseOutcome ParseVerbArguments(const VerbSpec& command, const std::vector<std::string>& args) {
    CliOptions options;
    options.verb = command.verb;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (IsHelp(arg))
            return ParseOutcome{CliOptions{}, {}};
        auto [name, inlineValue] = SplitOption(arg);
        const auto found = std::find_if(command.options.begin(), command.options.end(),
                                        [&](const OptionSpec& o) { return o.name == name; });
        if (found == command.options.end())
            return Fail(std::string(command.name) + ": unknown option " + name);
        std::string value;
        if (found->takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return Fail(name + " needs a value");
            }
        } else if (inlineValue) {
            return Fail(name + " takes no value");
        }
        if (std::string problem = found->apply(value, options); !problem.empty())
            return Fail(std::move(problem));
    }
    if (options.files.size() < command.minFiles || options.files.size() > command.maxFiles)
        return Fail(FileCountProblem(command, options.files.size()));
    if (command.verb == Verb::History) {
        const int uses = options.mean.has_value() + options.csv + options.remove.has_value();
        if (uses > 1)
            return Fail("history: --mean, --csv and --delete cannot be combined");
        if (options.weight && !options.csv)
            return Fail("history: --weight goes with --csv");
        if ((options.exchange.decimalComma || options.exchange.bom) && !options.csv)
            return Fail("history: --decimal-comma and --bom go with --csv");
    }
    return ParseOutcome{std::move(options), {}};
}

} // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& args) {
    if (args.empty())
        return Fail("no command given");
    if (IsHelp(args[0]))
        return ParseOutcome{CliOptions{}, {}};
    for (const VerbSpec& command : Verbs())
        if (args[0] == command.name)
            return ParseVerbArguments(command, args);
    if (args[0].starts_with("-"))
        return Fail("unknown option " + args[0]);
    return Fail("unknown command " + args[0]);
}

std::string HelpText() {
    return R"(Usage: tarvik-cli COMMAND [OPTIONS] ARGUMENTS

Tarvik Meter from the command line: the same measurement, wave files and results
history as the window. Texts are shown exactly as the window shows them.

Commands:
  info FILE...                 the format line of each wave file
  analyze [OPTIONS] FILE...    analyse each wave file and show the results
      --distance MM            distance between the sensors, 100..100000 (1000)
      --noise PCT              noise level in percent, 0..100 (5)
      --skip MS                time skipped at the start, 0..1000 (100)
      --model INDEX            base model 0..25, or -1 for none (1)
      --json                   one JSON object per file and line
      --record                 append each result to tarvik.dat in this folder
      --skew SAMPLES           the card's delay of the 2nd channel behind the 1st,
                               taken off the precise figure (0)
  history [--mean I,J,...]     the results history of this folder; --mean shows the
                               mean speed of the given entries (numbered from 0)
      --csv                    the history as CSV (UTF-8, RFC 4180) on standard output
      --weight MASS            with --csv: energy columns for a pellet of MASS
      --decimal-comma          with --csv: decimal commas, fields separated by ;
      --bom                    with --csv: a UTF-8 byte-order mark first
      --delete LIST            delete the entries of LIST from tarvik.dat and its
                               descriptions, as the window's Delete key does
  stats [OPTIONS]              count, mean, SD (sample), extreme spread, min and max
                               of the history's speeds in m/s and ft/s
      --select LIST            only the entries of LIST (all when not given)
      --weight MASS            pellet weight such as 0.547g or 8.44gr: energies in J
                               and ft·lbf
      --json                   one JSON object
  calibrate [--json] FILE      noise level and skip time from a recording without a shot
  record [OPTIONS] OUT.wav     record from the default input until the time-out or
                               Ctrl+C, then save the wave
      --bits 8|16              bits per sample (8)
      --rate HZ                48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025
                               or 8000 (48000)
      --timeout MS             recording time, 0..60000 (30000)
  listen [OPTIONS]             listen on the default input and measure each shot as it
                               happens, until --shots results, the time-out or Ctrl+C;
                               takes --distance, --noise, --skip, --model and --skew as
                               analyze does, --bits and --rate as record does
      --min-speed M/S          the slowest shot to wait for, 5..2000 (20)
      --holdoff MS             time after a shot in which none starts, 0..10000 (250)
      --shots N                stop after N results, 1..1000000
      --timeout MS             stop after MS milliseconds, 1..86400000
      --json                   one JSON object per shot and line: the keys of analyze
                               with shot and at (seconds); a miss has shot, at, error
                               and kind
      --record                 append each result to tarvik.dat in this folder
      --keep-waves DIR         save each shot's wave into DIR
  export FILE OUT.txt          write the wave as a text table
  report [OPTIONS] FILE OUT.txt
                               analyse FILE and write the results report; takes
                               --distance, --noise, --skip and --model as analyze does
  plot [OPTIONS] FILE.wav OUT.png
                               analyse FILE.wav (--distance, --noise and --skip as
                               analyze takes them) and draw the shot view as it
                               opens: zoomed on the two impulses, or the whole wave
                               when nothing was found; exit status 0 whenever the
                               picture is written, the analysis' message on
                               standard error
      --width W                picture width in pixels, 320..8192 (1200)
      --height H               picture height in pixels, 200..8192 (480)
      --whole                  the whole wave, also after a measurement
  skew [--json] [--skip MS] FILE [SWAPPED]
                               the card's skew in samples from one sensor fed to both
                               inputs (FILE), or from two shots, the second with the
                               two sensors swapped on the path (FILE and SWAPPED)
  import [--json] FILE...      take other chronographs' files (Garmin Xero ShotView,
                               LabRadar report, MagnetoSpeed V3 or XFR, ProChrono) into
                               the shot log tarvik.db of this folder, each string of a
                               file a string of its own; never into tarvik.dat. A file
                               imported before is not imported again; a malformed one
                               is named with its line and nothing of it is imported
      --json                   one JSON object per string created: string, name,
                               source, shots
  export-strings [OPTIONS] ID... OUT.csv
                               write the shot log's strings ID... for other tools
      --layout shotview|tarvik shotview: Garmin Xero's English layout, one file a
                               string (OUT-1.csv, OUT-2.csv, ... for several);
                               tarvik: the history CSV of all of them (shotview)
      --units mps|fps          the speeds of shotview (fps)
      --decimal-comma          decimal commas, fields separated by ;
      --bom                    a UTF-8 byte-order mark first

Besides the threshold figure, analyze shows a precise speed from the cross-correlation
of the two impulses, with its own error, and whether the two figures agree; in JSON as
speedPrecise and speedPreciseErr (m/s), dtPrecise (s) and agrees (null when the wave
holds too little around the impulses for the precise figure).

LIST is entry numbers and ranges as history numbers them from 0, such as 0,3-7.
Options may also be written as --name=VALUE. Exit status: 0 on success, 1 when a file
or an operation failed, 2 for a usage error.
)";
}

std::vector<CommandOptionNames> CommandOptionList() {
    std::vector<CommandOptionNames> list;
    for (const VerbSpec& command : Verbs()) {
        CommandOptionNames& names = list.emplace_back();
        names.command = command.name;
        for (const OptionSpec& option : command.options) {
            names.options.emplace_back(option.name);
            if (option.takesValue)
                names.valueOptions.emplace_back(option.name);
        }
    }
    return list;
}

} // namespace tarvik::cli
