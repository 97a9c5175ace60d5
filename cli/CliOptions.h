#pragma once
// The command line of tarvik-cli: which subcommand, its files and its options, checked against
// the same ranges the settings panel enforces. Parsing never touches a file.
#include "core/MeterSettings.h"
#include "exchange/ImportedString.h"
#include "history/ShotStatistics.h"
#include "listen/ShotDetector.h"
#include "log/LogHistory.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::cli {

struct CliOptions;
struct Console;
// What carries out a verb: its exit status.
using VerbRun = int (*)(const CliOptions& options, const Console& console);

// The settings panel's part that the analysis reads, with the panel's defaults.
struct AnalysisOptions {
    std::uint32_t distance = MeterSettings{}.Distance; // mm
    std::uint32_t noise = MeterSettings{}.Noise;       // %
    std::uint32_t skip = MeterSettings{}.Skip;         // ms
    std::int32_t model = MeterSettings{}.BaseModel; // index into the model list, -1 = none selected
    double skew = 0;      // samples the card delays channel 1, taken off the precise delay
    double skewErr = 0;   // samples, the skew's own error
    bool skewSet = false; // --skew or --skew-err given: a skew was measured
    // --skew-offset: which extremum a swapped series timed (SkewSetting::onsetOffset).
    double skewOffset = std::numeric_limits<double>::quiet_NaN();
    bool json = false;
    bool record = false; // append each result to the history in the working folder
};

struct RecordOptions {
    std::uint32_t bits = 8;
    std::uint32_t rate = 48000;
    std::uint32_t timeOut = MeterSettings{}.TimeOut; // ms
    std::string device; // the input by name; empty: the server's default input
};

struct ListenOptions {
    std::uint32_t minSpeed = ListenSettings{}.MinSpeed; // m/s
    std::uint32_t holdOff = ListenSettings{}.HoldOff;   // ms
    std::uint32_t maxSpeed = ListenSettings{}.MaxSpeed; // m/s
    bool expectedDirectionOnly = false;                 // --expected-direction
    std::uint32_t shots = 0;                            // results to stop after; 0: no limit
    std::uint32_t timeOut = 0;                          // ms; 0: none
    std::string keepWaves;                              // folder for each shot's wave; empty: none
};
// The picture of a shot, in pixels.
struct PlotOptions {
    std::uint32_t width = 1200;
    std::uint32_t height = 480;
    bool whole = false; // the whole wave even after a measurement
};
inline constexpr Range kPlotWidthRange{320, 8192};
inline constexpr Range kPlotHeightRange{200, 8192};

// export-strings and history --csv: the layout written and its spreadsheet style.
struct ExchangeOptions {
    enum class Layout { Shotview, Tarvik };
    Layout layout = Layout::Shotview;
    SpeedUnit units = SpeedUnit::FeetPerSecond; // shotview only: the Xero's own default
    bool decimalComma = false;
    bool bom = false;
};

// A LIST as given ("0,3-7"): entry numbers and inclusive ranges, kept as ranges so that
// "0-2147483647" costs nothing until it is checked against the history's entry count.
struct EntryList {
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges; // first <= last, in order given
    // The highest entry number named; -1 for none.
    std::int64_t Last() const;
    // Each entry named, once, ascending: only for a list whose Last() is below `count`.
    std::vector<std::size_t> Entries(std::size_t count) const;
    // Every number as listed, ranges expanded, repeats kept (for a short list).
    std::vector<int> Expanded() const;
    bool operator==(const std::vector<int>& numbers) const { return Expanded() == numbers; }
};

struct CliOptions {
    std::string verb;               // the verb's name; empty for --help
    VerbRun run = nullptr;          // the verb's own code; null for --help
    std::vector<std::string> files; // the positional arguments, in order
    AnalysisOptions analysis;
    RecordOptions record;
    ListenOptions listen;
    PlotOptions plot;
    std::optional<std::vector<int>> mean; // history --mean: entry indexes as given
    // history --csv / --delete LIST, stats --select LIST.
    bool csv = false;
    std::optional<EntryList> remove;
    std::optional<EntryList> select;
    std::optional<PelletWeight> weight; // stats and history --csv: --weight MASS
    ExchangeOptions exchange;
    // stats --string ID --figure threshold|precise
    std::optional<std::int64_t> stringId;
    Figure figure = Figure::Threshold;
    // string new NAME --gun G --pellet P (with --weight); string rename ID NAME
    std::string gun, pellet;
    // skew --series FILE... --swapped FILE...: where each group starts among the files.
    std::optional<std::size_t> seriesAt, swappedAt;
};

struct ParseOutcome {
    std::optional<CliOptions> options; // set when the command line is usable
    std::string error;                 // otherwise: what is wrong, for the usage message
};

// args excludes the program name.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string HelpText();

// The tool's own option, taken out of the command line before the command is parsed because
// it chooses the language of everything said from then on, parse errors included: "--lang X"
// or "--lang=X" anywhere before a "--". `language` is X (empty when not given); `error` is set
// for a --lang without its value.
struct LanguageOption {
    std::string language;
    std::string error;
};
LanguageOption TakeLanguageOption(std::vector<std::string>& args);

// Each command with the options its parser takes, in the order of the verb table; the manual
// page and the shell completion are checked against these lists.
struct CommandOptionNames {
    std::string command;
    std::vector<std::string> options;
    std::vector<std::string> valueOptions; // those of `options` that take a value
};
std::vector<CommandOptionNames> CommandOptionList();

} // namespace tarvik::cli
