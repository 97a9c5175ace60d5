/*
 * Turns the command line into a CliOptions and forms the --help text, both from one table of
 * verbs. ParseCommandLine finds the verb's row and ParseVerbArguments walks the rest from left to
 * right, handing each option's text to its row's `apply`, which stores the value or returns a
 * problem. File counts come next, and the row's `check` of combinations last, so a check may rely
 * on the counts. An empty string means no problem. HelpText and CommandOptionList read the same
 * rows. TakeLanguageOption works on the raw arguments instead and removes --lang from them.
 */
#include "cli/CliOptions.h"

#include "cli/AnalyzeVerb.h"
#include "cli/CalibrateVerb.h"
#include "cli/ExchangeVerbs.h"
#include "cli/ExportVerb.h"
#include "cli/HistoryVerb.h"
#include "cli/InfoVerb.h"
#include "cli/ListenVerb.h"
#include "cli/PlotVerb.h"
#include "cli/RecordVerb.h"
#include "cli/ReportVerb.h"
#include "cli/SkewVerb.h"
#include "cli/StringsVerb.h"
#include "core/Format.h"
#include "core/MeterSettings.h"
#include "listen/ShotDetector.h"
#include "res/ComboLists.h"
#include "res/Translate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

namespace tarvik::cli {
namespace {

// Applies an option's value; returns the problem, empty when the value was taken.
using ApplyValue = std::function<std::string(const std::string& value, CliOptions& options)>;

// The table's texts are English sources, marked for the translation and looked up when --help
// or a problem is formed, so that they follow the language chosen at start-up.
std::string Said(const char* source) {
    return TranslateText("CliOptions", source);
}

// One option of one verb. Its --help line is "--name VALUE", `help` and `helpTail`; an option
// without help text is named in its verb's own text instead ("takes --distance ... as analyze
// does").
struct OptionSpec {
    // A view of a string literal, compared whole with the argument's part before '='.
    std::string_view name;
    std::string_view valueName; // empty for an option without a value
    const char* help;           // lines separated by '\n'; empty for none
    // A flag's `apply` gets an empty string, which it ignores.
    ApplyValue apply;
    std::string helpTail = {}; // the same in every language: a range and a default
};

// One verb: what runs it, how --help and a usage error show it, its files and its options.
struct VerbSpec {
    std::string_view name;
    VerbRun run;
    std::string_view synopsis; // in a usage error
    std::string_view head;     // the left column of --help; the synopsis when empty
    const char* help;          // lines separated by '\n'
    // Both bounds are inclusive and count the arguments that are neither options nor their values,
    // so names and IDs as well as files: string takes 2 to 3.
    std::size_t minFiles;
    std::size_t maxFiles;
    std::vector<OptionSpec> options;
    // Options that cannot go together; returns the problem, empty when there is none.
    std::function<std::string(const CliOptions&)> check = {};
};

// The largest size_t, so the test for too many files cannot succeed.
constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);

// The defaults every option's field starts from, shown in --help.
const CliOptions& Defaults() {
    // Built once on first use. UnsignedOption reads its numbers from here, so a changed default
    // shows in --help by itself.
    static const CliOptions defaults;
    return defaults;
}

// Blanks around a number are allowed as the window's panel allows them, so that every
// option's number reads the same way (--noise ' 5' and --model ' 5' alike).
std::string_view WithoutBlanks(std::string_view text) {
    // Blanks inside the text stay, and the parsers then refuse it: " 5 " becomes "5", while "1 0"
    // is left alone.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Takes the text as a whole or not at all: "12" gives 12, while "12x" stops before `end`, "+5" has
// no form that from_chars takes, and a number too large for 64 bits sets `ec`. These give nullopt;
// the range is left to the caller.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    text = WithoutBlanks(text);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end)
        return std::nullopt;
    return value;
}

// Quotes the value as it was typed: ApplySkew with 2000 gives "--skew: 2000 is outside the range
// -1000..1000".
std::string RangeProblem(std::string_view name, const std::string& value, std::int64_t min,
                         std::int64_t max) {
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    // A string_view need not end in a null character, so the name is copied before %s sees it; the
    // copy lives until the call is over.
    return FormatText(TranslateText("CliOptions", "%s: %s is outside the range %s").c_str(),
                      std::string(name).c_str(), value.c_str(), range.c_str());
}

std::string NotOneOf(std::string_view name, const std::string& value, std::string_view choices) {
    return FormatText(TranslateText("CliOptions", "%s: %s is not one of %s").c_str(),
                      std::string(name).c_str(), value.c_str(), std::string(choices).c_str());
}

// The wrong count of files (or other arguments), with the verb's synopsis to show the right one.
std::string FileCountProblem(std::string_view verb, std::string_view synopsis, bool tooFew) {
    // The text picked by `tooFew` is a temporary that lives until FormatText returns, so its
    // c_str() stays valid for the call.
    return FormatText(
        tooFew
            ? TranslateText("CliOptions", "%s: missing arguments (usage: tarvik-cli %s)").c_str()
            : TranslateText("CliOptions", "%s: too many arguments (usage: tarvik-cli %s)").c_str(),
        std::string(verb).c_str(), std::string(synopsis).c_str());
}

// No leaves the bracketed default out: --shots shows ", 1..1000000" and nothing after it.
enum class ShowDefault { No, Yes };

// A whole number in `range` into `field`. With `help`, its --help line gives the range and,
// when asked, the default: "noise level in percent, 0..100 (5)".
std::string NotWholeNumber(std::string_view name, const std::string& value) {
    return FormatText(TranslateText("CliOptions", "%s: %s is not a whole number").c_str(),
                      std::string(name).c_str(), value.c_str());
}

// Builds the row for a number in a range. `field` picks the member of CliOptions and serves twice:
// here it reads the default for --help, and in `apply` it says where the number goes. The name is
// kept as a view, so callers pass literals.
OptionSpec UnsignedOption(std::string_view name, std::string_view valueName, Range range,
                          std::uint32_t& (*field)(CliOptions&), const char* help = "",
                          ShowDefault showDefault = ShowDefault::Yes) {
    std::string tail;
    // Without help text the option gets no line in --help, so a tail would go unused.
    if (*help != '\0') {
        tail = ", " + std::to_string(range.min) + ".." + std::to_string(range.max);
        // `field` wants a mutable object. The cast is for reading alone, and the shared defaults
        // must not be written through it.
        if (showDefault == ShowDefault::Yes)
            tail += " (" + std::to_string(field(const_cast<CliOptions&>(Defaults()))) + ")";
    }
    // Captured by copy: the closure lives in the table long after these parameters are gone.
    ApplyValue apply = [=](const std::string& value, CliOptions& options) -> std::string {
        const auto number = ParseUnsigned(value);
        // Two separate problems: text that is no number, and a number outside the range, whose two
        // ends count as inside.
        if (!number)
            return NotWholeNumber(name, value);
        if (*number < range.min || *number > range.max)
            return RangeProblem(name, value, range.min, range.max);
        field(options) = *number;
        return {};
    };
    return {name, valueName, help, std::move(apply), std::move(tail)};
}

// The empty value name marks a flag, which makes the parser refuse --json=1 and leave the next
// argument alone. Giving a flag twice changes nothing.
OptionSpec FlagOption(std::string_view name, bool& (*field)(CliOptions&), const char* help = "") {
    return {name, {}, help, [=](const std::string&, CliOptions& options) {
                field(options) = true;
                return std::string();
            }};
}

// -1 is a valid choice here and stands for no model, so the signed parser is used rather than the
// one in UnsignedOption.
std::string ApplyModel(const std::string& value, CliOptions& options) {
    // Signed, as it is compared with a number that may be -1. A list of 26 items gives 25.
    const std::int64_t last = static_cast<std::int64_t>(kModelItems.size()) - 1;
    const auto number = ParseInteger(value);
    if (!number)
        return NotWholeNumber("--model", value);
    if (*number < -1 || *number > last)
        return RangeProblem("--model", value, -1, last);
    // The range check above keeps the narrowing to 32 bits exact.
    options.analysis.model = static_cast<std::int32_t>(*number);
    return {};
}

// Samples, fractional and signed. Cards skew by a sample or two; the limit only keeps typing
// slips such as 1e300 out.
constexpr double kSkewLimit = 1000;

// Reads a decimal point whatever the locale, as from_chars does: "0.75" is taken, while "0,75"
// stops at the comma and is refused. The finite test is there since from_chars also accepts "inf"
// and "nan".
std::optional<double> ParseDecimal(std::string_view text) {
    text = WithoutBlanks(text);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Sets `skewSet` along with the value, so that a given --skew 0 can be told from no --skew.
std::string ApplySkew(const std::string& value, CliOptions& options) {
    const auto number = ParseDecimal(value);
    if (!number)
        return FormatText(
            TranslateText("CliOptions", "--skew: %s is not a number of samples such as 0.75 or -1")
                .c_str(),
            value.c_str());
    // The limits in the message are kSkewLimit written out as whole numbers and have to change
    // with it. -1000 itself passes, 1000.5 does not.
    if (std::abs(*number) > kSkewLimit)
        return RangeProblem("--skew", value, -1000, 1000);
    options.analysis.skew = *number;
    options.analysis.skewSet = true;
    return {};
}

// An error has no sign, so a negative number gets the same message as text that is no number. This
// option sets `skewSet` too, even without --skew, and the skew then stays at its default.
std::string ApplySkewErr(const std::string& value, CliOptions& options) {
    const auto number = ParseDecimal(value);
    if (!number || *number < 0)
        return FormatText(
            TranslateText("CliOptions", "--skew-err: %s is not a number of samples such as 0.05")
                .c_str(),
            value.c_str());
    if (*number > kSkewLimit)
        return RangeProblem("--skew-err", value, 0, 1000);
    options.analysis.skewErr = *number;
    options.analysis.skewSet = true;
    return {};
}

// Signed like the skew, but it leaves `skewSet` as it was: the offset travels in a member of its
// own.
std::string ApplySkewOffset(const std::string& value, CliOptions& options) {
    const auto number = ParseDecimal(value);
    if (!number)
        return FormatText(
            TranslateText("CliOptions", "--skew-offset: %s is not a number of samples such as 1.5")
                .c_str(),
            value.c_str());
    if (std::abs(*number) > kSkewLimit)
        return RangeProblem("--skew-offset", value, -1000, 1000);
    options.analysis.skewOffset = *number;
    return {};
}

OptionSpec SkewOffset() {
    return {"--skew-offset", "SAMPLES",
            TARVIK_TRANSLATE_NOOP("CliOptions",
                                  "the onset offset a swapped series gave: every shot\n"
                                  "timed on the extremum that series timed (none)"),
            ApplySkewOffset};
}

// --series and --swapped mark where their group of files begins.
OptionSpec GroupStart(const char* name, std::optional<std::size_t> CliOptions::*at,
                      const char* help) {
    // Stores how many files came before the option, which is the index of its group's first file:
    // in "--series a b --swapped c" the two marks are 0 and 2. The member pointer lets both
    // options share this code. A second use is refused, as it would move the mark.
    return {name, {}, help, [name, at](const std::string&, CliOptions& o) -> std::string {
                if (o.*at)
                    return FormatText(TranslateText("CliOptions", "%s given twice").c_str(), name);
                o.*at = o.files.size();
                return {};
            }};
}

// One text for the table's row and for SkewForms, so both usage errors show the same.
constexpr std::string_view kSkewSynopsis =
    "skew [--json] [--skip MS] FILE [SWAPPED] | --series FILE... --swapped FILE...";

// One file, two, or a series each way.
std::string SkewForms(const CliOptions& options) {
    if (options.seriesAt.has_value() != options.swappedAt.has_value())
        return Said(
            TARVIK_TRANSLATE_NOOP("CliOptions", "skew: --series and --swapped go together"));
    if (options.seriesAt) {
        // The files of both groups are in one list, so three things must hold: no file before
        // --series, at least one between the marks and at least one after the second. "--series a
        // --swapped" gives marks 0 and 1 with one file and fails the last; marks in the other
        // order fail the first or the second.
        if (*options.seriesAt != 0 || *options.swappedAt <= *options.seriesAt ||
            *options.swappedAt >= options.files.size())
            return Said(TARVIK_TRANSLATE_NOOP("CliOptions",
                                              "skew: --series FILE... --swapped FILE..., each "
                                              "with one file or more and no file before --series"));
    } else if (options.files.size() > 2) {
        // The row allows any count for the sake of the series, so the plain form's limit of two is
        // set here.
        return FileCountProblem("skew", kSkewSynopsis, false);
    }
    return {};
}

std::string ApplyBits(const std::string& value, CliOptions& options) {
    // Compared as text, so "08" and " 8" are refused although their numbers would fit.
    for (std::string_view item : kBitsItems)
        if (value == item) {
            // Dereferenced without a test: the list's items have to be plain numbers that
            // ParseUnsigned takes.
            options.record.bits = *ParseUnsigned(value);
            return {};
        }
    // The choices are written out by hand, unlike those in ApplyRate, so they have to follow
    // kBitsItems.
    return NotOneOf("--bits", value, "8, 16");
}

std::string ApplyRate(const std::string& value, CliOptions& options) {
    // Gathers the items passed on the way. It is complete when the loop ends without a match and
    // is dropped otherwise.
    std::string choices;
    for (std::string_view item : kRateItems) {
        if (value == item) {
            options.record.rate = *ParseUnsigned(value);
            return {};
        }
        choices += (choices.empty() ? "" : ", ") + std::string(item);
    }
    return NotOneOf("--rate", value, choices);
}

// Keeps the numbers in the order given, repeats included, and sets `options.mean` after the last
// one has been read, so a bad item leaves it untouched.
std::string ApplyMean(const std::string& value, CliOptions& options) {
    std::vector<int> indexes;
    std::string_view rest = value;
    while (true) {
        const std::size_t comma = rest.find(',');
        // With no comma left, `comma` is npos and the item is the whole rest. An empty item, as in
        // "0,,2" or after a trailing comma, parses to nothing and is refused.
        const std::string_view item = rest.substr(0, comma);
        const auto number = ParseInteger(item);
        // The upper bound keeps the cast to int below exact.
        if (!number || *number < 0 || *number > INT32_MAX)
            return FormatText(
                TranslateText("CliOptions",
                              "--mean: \"%s\" is not a list of entry numbers such as 0,2,5")
                    .c_str(),
                value.c_str());
        indexes.push_back(static_cast<int>(*number));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    options.mean = std::move(indexes);
    return {};
}

// "0,3-7": entry numbers and inclusive ranges of them, from 0.
std::optional<EntryList> ParseList(std::string_view text) {
    // Ranges are kept as pairs and not expanded: "0,3-7" becomes (0,0) and (3,7), and a very long
    // range costs no more than a short one.
    EntryList list;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        // A minus sign in front is taken for the dash, which leaves the first half empty: "-3" is
        // refused and does not become a negative number.
        const auto first = ParseInteger(item.substr(0, dash));
        // A single number is a range from itself to itself. For "3-" the second half is empty and
        // parses to nothing.
        const auto last =
            dash == std::string_view::npos ? first : ParseInteger(item.substr(dash + 1));
        // The tests for a value come before the ones that read it. "7-3" fails as its end lies
        // before its start, while "5-5" passes.
        if (!first || !last || *first < 0 || *last < *first || *last > INT32_MAX)
            return std::nullopt;
        list.ranges.emplace_back(*first, *last);
        if (comma == std::string_view::npos)
            return list;
        text.remove_prefix(comma + 1);
    }
}

OptionSpec ListOption(std::string_view name, std::optional<EntryList>& (*field)(CliOptions&),
                      const char* help) {
    // The list is checked for its form alone; which entries exist is not known while parsing.
    return {name, "LIST", help, [=](const std::string& value, CliOptions& options) -> std::string {
                auto indexes = ParseList(value);
                if (!indexes)
                    return FormatText(
                        TranslateText(
                            "CliOptions",
                            "%s: \"%s\" is not a list of entry numbers and ranges such as 0,3-7")
                            .c_str(),
                        std::string(name).c_str(), value.c_str());
                // A second use of the option replaces the first list and does not add to it.
                field(options) = std::move(indexes);
                return {};
            }};
}

std::string ApplyWeight(const std::string& value, CliOptions& options) {
    // Assigned before the test. A failed parse ends the whole command line, so the emptied field
    // goes no further.
    options.weight = ParseWeight(value);
    if (!options.weight)
        return FormatText(
            TranslateText("CliOptions",
                          "--weight: \"%s\" is not a pellet weight such as 0.547g or 8.44gr")
                .c_str(),
            value.c_str());
    return {};
}

std::string ApplyString(const std::string& value, CliOptions& options) {
    const auto number = ParseInteger(value);
    // Numbers start at 1, so 0 is refused here; whether the string exists is not checked while
    // parsing.
    if (!number || *number < 1)
        return FormatText(
            TranslateText("CliOptions",
                          "--string: %s is not a string's number (tarvik-cli strings lists them)")
                .c_str(),
            value.c_str());
    options.stringId = *number;
    return {};
}

std::string ApplyFigure(const std::string& value, CliOptions& options) {
    if (value == "threshold")
        options.figure = Figure::Threshold;
    else if (value == "precise")
        options.figure = Figure::Precise;
    else
        return NotOneOf("--figure", value, "threshold, precise");
    return {};
}

// Takes the text unchanged, an empty one included. `field` is captured by copy, as the closure
// outlives this call.
ApplyValue TextInto(std::string& (*field)(CliOptions&)) {
    return [=](const std::string& value, CliOptions& options) -> std::string {
        field(options) = value;
        return {};
    };
}

// string new NAME, or string rename ID NAME; the details go with new only.
std::string StringCommandLine(const CliOptions& options) {
    // Runs after the row's count of 2 to 3 was checked, so files[0] and files[1] exist.
    const std::string& action = options.files[0];
    const bool rename = action == "rename";
    if (action != "new" && !rename)
        return NotOneOf("string", action, "new, rename");
    // The row's bounds serve both actions; here the count becomes exact: 3 for rename (the word,
    // ID, NAME) and 2 for new (the word, NAME).
    if (options.files.size() != (rename ? 3u : 2u))
        return rename
                   ? Said(TARVIK_TRANSLATE_NOOP("CliOptions", "string rename: needs ID and NAME"))
                   : Said(TARVIK_TRANSLATE_NOOP("CliOptions", "string new: needs NAME alone"));
    if (rename && (!options.gun.empty() || !options.pellet.empty() || options.weight))
        return Said(TARVIK_TRANSLATE_NOOP(
            "CliOptions", "string rename: --gun, --pellet and --weight go with string new"));
    if (rename) {
        // Parsed to check it and then dropped: the ID goes on as text in files[1].
        const auto id = ParseInteger(options.files[1]);
        if (!id || *id < 1)
            return FormatText(
                TranslateText("CliOptions", "string rename: %s is not a string's number").c_str(),
                options.files[1].c_str());
    }
    // The name is the last argument in both forms. An empty one can get this far, since the parser
    // takes "" as a file.
    if (options.files.back().empty())
        return Said(TARVIK_TRANSLATE_NOOP("CliOptions", "string: a string needs a name"));
    return {};
}

std::string ApplyKeepWaves(const std::string& value, CliOptions& options) {
    // Refused while parsing, so `--keep-waves=` gets a message of its own; whether the folder
    // exists is not looked at.
    if (value.empty())
        return Said(TARVIK_TRANSLATE_NOOP("CliOptions", "--keep-waves needs a folder"));
    options.listen.keepWaves = value;
    return {};
}

std::string ApplyLayout(const std::string& value, CliOptions& options) {
    if (value == "shotview")
        options.exchange.layout = ExchangeOptions::Layout::Shotview;
    else if (value == "tarvik")
        options.exchange.layout = ExchangeOptions::Layout::Tarvik;
    else
        return NotOneOf("--layout", value, "shotview, tarvik");
    return {};
}

std::string ApplyUnits(const std::string& value, CliOptions& options) {
    if (value == "mps")
        options.exchange.units = SpeedUnit::MetresPerSecond;
    else if (value == "fps")
        options.exchange.units = SpeedUnit::FeetPerSecond;
    else
        return NotOneOf("--units", value, "mps, fps");
    return {};
}

// Starts at 1, so a typed 0 is a usage error.
inline constexpr Range kShotsRange{1, 1000000};
// The upper end is one day: 24 x 60 x 60 x 1000 ms = 86400000.
inline constexpr Range kListenTimeOutRange{1, 86400000};

// The options many verbs share. Each verb's row takes them with its own help text, or with
// none where its text names them.
OptionSpec Distance(const char* help = "") {
    // The lambda captures nothing and so converts to the plain function pointer that
    // UnsignedOption takes; one with a capture would not compile.
    return UnsignedOption(
        "--distance", "MM", kDistanceRange,
        [](CliOptions& o) -> std::uint32_t& { return o.analysis.distance; }, help);
}
OptionSpec Noise(const char* help = "") {
    return UnsignedOption(
        "--noise", "PCT", kNoiseRange,
        [](CliOptions& o) -> std::uint32_t& { return o.analysis.noise; }, help);
}
OptionSpec Skip(const char* help = "") {
    return UnsignedOption(
        "--skip", "MS", kSkipRange, [](CliOptions& o) -> std::uint32_t& { return o.analysis.skip; },
        help);
}
OptionSpec Model(const char* help = "") {
    // Unlike with UnsignedOption, the range and default in this option's help are part of the text
    // in Verbs, and have to be edited there when the model list or the default changes.
    return {"--model", "INDEX", help, ApplyModel};
}
OptionSpec Device() {
    return {"--device", "NAME",
            TARVIK_TRANSLATE_NOOP("CliOptions",
                                  "the input to record from, as devices lists it (the\n"
                                  "sound server's default input)"),
            [](const std::string& value, CliOptions& options) -> std::string {
                // Tested for emptiness alone; the name is not compared with the server's inputs at
                // this point.
                if (value.empty())
                    return Said(TARVIK_TRANSLATE_NOOP(
                        "CliOptions",
                        "--device needs an input's name (tarvik-cli devices lists them)"));
                options.record.device = value;
                return {};
            }};
}
OptionSpec Skew(const char* help = "") {
    return {"--skew", "SAMPLES", help, ApplySkew};
}
OptionSpec Json(const char* help = "") {
    // Without help text a verb still accepts the option; HelpText merely gives it no line.
    return FlagOption(
        "--json", [](CliOptions& o) -> bool& { return o.analysis.json; }, help);
}
OptionSpec Record(const char* help = "") {
    return FlagOption(
        "--record", [](CliOptions& o) -> bool& { return o.analysis.record; }, help);
}
OptionSpec Bits(const char* help = "") {
    return {"--bits", "8|16", help, ApplyBits};
}
OptionSpec Rate(const char* help = "") {
    return {"--rate", "HZ", help, ApplyRate};
}
OptionSpec Weight(const char* help) {
    return {"--weight", "MASS", help, ApplyWeight};
}
// The spreadsheet style of a CSV: decimal commas (with `;` between fields) and the UTF-8 mark.
OptionSpec DecimalComma(const char* help) {
    // This and --bom write into `exchange`, which history and export-strings share; history ties
    // them to --csv in HistoryCombinations.
    return FlagOption(
        "--decimal-comma", [](CliOptions& o) -> bool& { return o.exchange.decimalComma; }, help);
}
OptionSpec Bom(const char* help) {
    return FlagOption(
        "--bom", [](CliOptions& o) -> bool& { return o.exchange.bom; }, help);
}

std::string HistoryCombinations(const CliOptions& options) {
    // Each term counts as 0 or 1: "--mean 0 --csv" adds up to 2 and is refused, while one or none
    // passes.
    const int uses = options.mean.has_value() + options.csv + options.remove.has_value();
    if (uses > 1)
        return Said(TARVIK_TRANSLATE_NOOP(
            "CliOptions", "history: --mean, --csv and --delete cannot be combined"));
    if (options.weight && !options.csv)
        return Said(TARVIK_TRANSLATE_NOOP("CliOptions", "history: --weight goes with --csv"));
    if ((options.exchange.decimalComma || options.exchange.bom) && !options.csv)
        return Said(TARVIK_TRANSLATE_NOOP("CliOptions",
                                          "history: --decimal-comma and --bom go with --csv"));
    return {};
}

// The verbs in the order of --help. A new verb or option is a row here; parsing, --help and
// the checks of the manual page and the completion all follow from it.
const std::vector<VerbSpec>& Verbs() {
    // Built on the first call and kept, so the rows' views and function objects stay valid while
    // arguments are parsed. The braces fill VerbSpec in its declared order: name, run, synopsis,
    // head, help, smallest and largest count, options, check. `{}` as the head shows the synopsis
    // in --help, and a row that ends after its options has no check.
    static const std::vector<VerbSpec> verbs{
        {"info",
         RunInfo,
         "info FILE...",
         {},
         TARVIK_TRANSLATE_NOOP("CliOptions", "the format line of each wave file"),
         1,
         kAnyCount,
         {}},
        {"analyze",
         RunAnalyze,
         "analyze [OPTIONS] FILE...",
         {},
         TARVIK_TRANSLATE_NOOP("CliOptions", "analyse each wave file and show the results"),
         1,
         kAnyCount,
         {Distance(TARVIK_TRANSLATE_NOOP("CliOptions", "distance between the sensors")),
          Noise(TARVIK_TRANSLATE_NOOP("CliOptions", "noise level in percent")),
          Skip(TARVIK_TRANSLATE_NOOP("CliOptions", "time skipped at the start")),
          Model(TARVIK_TRANSLATE_NOOP("CliOptions", "base model 0..25, or -1 for none (1)")),
          Json(TARVIK_TRANSLATE_NOOP("CliOptions", "one JSON object per file and line")),
          Record(TARVIK_TRANSLATE_NOOP("CliOptions",
                                       "append each result to tarvik.dat in this folder and\n"
                                       "its row (precise figure, settings) to the shot log\n"
                                       "tarvik.db, in the current string")),
          Skew(TARVIK_TRANSLATE_NOOP("CliOptions",
                                     "the card's delay of the 2nd channel behind the 1st,\n"
                                     "taken off the precise figure (0, none measured)")),
          {"--skew-err", "SAMPLES",
           TARVIK_TRANSLATE_NOOP("CliOptions",
                                 "that skew's own error, joining the precise figure's (0)"),
           ApplySkewErr},
          SkewOffset()}},
        {"history",
         RunHistory,
         "history [--mean I,J,... | --csv [--weight MASS] [--decimal-comma] [--bom] | "
         "--delete LIST]",
         "history [--mean I,J,...]",
         TARVIK_TRANSLATE_NOOP("CliOptions",
                               "the results history of this folder; --mean shows the\n"
                               "mean speed of the given entries (numbered from 0)"),
         0,
         0,
         {{"--mean", "I,J,...", "", ApplyMean},
          FlagOption(
              "--csv", [](CliOptions& o) -> bool& { return o.csv; },
              TARVIK_TRANSLATE_NOOP("CliOptions",
                                    "the history as CSV (UTF-8, RFC 4180) on standard output,\n"
                                    "with the shot log's precise figure, its error, warning\n"
                                    "and string after the history's own columns")),
          Weight(TARVIK_TRANSLATE_NOOP("CliOptions",
                                       "with --csv: energy columns for a pellet of MASS")),
          DecimalComma(TARVIK_TRANSLATE_NOOP("CliOptions",
                                             "with --csv: decimal commas, fields separated by ;")),
          Bom(TARVIK_TRANSLATE_NOOP("CliOptions", "with --csv: a UTF-8 byte-order mark first")),
          ListOption(
              "--delete", [](CliOptions& o) -> std::optional<EntryList>& { return o.remove; },
              TARVIK_TRANSLATE_NOOP("CliOptions",
                                    "delete the entries of LIST from tarvik.dat and its\n"
                                    "descriptions, as the window's Delete key does"))},
         HistoryCombinations},
        {"stats",
         RunStats,
         "stats [--select LIST] [--string ID] [--figure threshold|precise] [--weight MASS] "
         "[--json]",
         "stats [OPTIONS]",
         TARVIK_TRANSLATE_NOOP("CliOptions",
                               "count, mean, SD (sample), extreme spread, min and max\n"
                               "of the history's speeds in m/s and ft/s"),
         0,
         0,
         {ListOption(
              "--select", [](CliOptions& o) -> std::optional<EntryList>& { return o.select; },
              TARVIK_TRANSLATE_NOOP("CliOptions", "only the entries of LIST (all when not given)")),
          Weight(TARVIK_TRANSLATE_NOOP("CliOptions",
                                       "pellet weight such as 0.547g or 8.44gr: energies in J\n"
                                       "and ft·lbf")),
          {"--string", "ID",
           TARVIK_TRANSLATE_NOOP("CliOptions", "only the shots of string ID (tarvik-cli strings)"),
           ApplyString},
          {"--figure", "threshold|precise",
           TARVIK_TRANSLATE_NOOP("CliOptions",
                                 "the stored threshold figure (the default) or the\n"
                                 "precise one of the shot log; shots without it are left\n"
                                 "out"),
           ApplyFigure},
          Json(TARVIK_TRANSLATE_NOOP("CliOptions", "one JSON object"))}},
        {"strings",
         RunStrings,
         "strings [--json]",
         {},
         TARVIK_TRANSLATE_NOOP("CliOptions",
                               "the strings of shots in the shot log tarvik.db: number,\n"
                               "name, shots, and mean, SD and ES of both figures"),
         0,
         0,
         {Json(TARVIK_TRANSLATE_NOOP("CliOptions",
                                     "one JSON object a string and line: id, name, shots,\n"
                                     "mean, sd, es, meanPrecise, sdPrecise, esPrecise"))}},
        {"string",
         RunString,
         "string new NAME [--gun G] [--pellet P] [--weight MASS] | string rename ID NAME",
         "string new NAME [OPTIONS] | rename ID NAME",
         TARVIK_TRANSLATE_NOOP("CliOptions",
                               "start a new string that the shots recorded from now on\n"
                               "join, or give string ID a new name"),
         2,
         3,
         {{"--gun", "G", TARVIK_TRANSLATE_NOOP("CliOptions", "the gun it is shot with"),
           TextInto([](CliOptions& o) -> std::string& { return o.gun; })},
          {"--pellet", "P", TARVIK_TRANSLATE_NOOP("CliOptions", "the pellet's name"),
           TextInto([](CliOptions& o) -> std::string& { return o.pellet; })},
          Weight(
              TARVIK_TRANSLATE_NOOP("CliOptions", "the pellet's weight such as 0.547g or 8.44gr"))},
         StringCommandLine},
        {"calibrate",
         RunCalibrate,
         "calibrate [--json] FILE",
         {},
         TARVIK_TRANSLATE_NOOP("CliOptions",
                               "noise level and skip time from a recording without a shot"),
         1,
         1,
         {Json()}},
        {"record",
         RunRecord,
         "record [--device NAME] [--bits 8|16] [--rate HZ] [--timeout MS] OUT.wav",
         "record [OPTIONS] OUT.wav",
         TARVIK_TRANSLATE_NOOP("CliOptions", "record from the chosen input until the time-out or\n"
                                             "Ctrl+C, then save the wave"),
         1,
         1,
         {Device(), Bits(TARVIK_TRANSLATE_NOOP("CliOptions", "bits per sample (8)")),
          Rate(TARVIK_TRANSLATE_NOOP("CliOptions",
                                     "48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025\n"
                                     "or 8000 (48000)")),
          UnsignedOption(
              "--timeout", "MS", kTimeOutRange,
              [](CliOptions& o) -> std::uint32_t& { return o.record.timeOut; },
              TARVIK_TRANSLATE_NOOP("CliOptions", "recording time"))}},
        {"listen",
         RunListen,
         "listen [OPTIONS]",
         {},
         TARVIK_TRANSLATE_NOOP("CliOptions",
                               "listen on the chosen input and measure each shot as it\n"
                               "happens, until --shots results, the time-out or Ctrl+C;\n"
                               "takes --distance, --noise, --skip, --model, --skew and\n"
                               "--skew-err as analyze does, --device, --bits and --rate\n"
                               "as record does; a shot above --max-speed, or from the\n"
                               "2nd sensor with --expected-direction, is a miss"),
         0,
         0,
         {Distance(),
          Noise(),
          Skip(),
          Model(),
          Device(),
          Bits(),
          Rate(),
          UnsignedOption(
              "--min-speed", "M/S", kMinSpeedRange,
              [](CliOptions& o) -> std::uint32_t& { return o.listen.minSpeed; },
              TARVIK_TRANSLATE_NOOP("CliOptions", "the slowest shot to wait for")),
          UnsignedOption(
              "--max-speed", "M/S", kMaxSpeedRange,
              [](CliOptions& o) -> std::uint32_t& { return o.listen.maxSpeed; },
              TARVIK_TRANSLATE_NOOP("CliOptions", "a shot faster than this is a miss")),
          FlagOption(
              "--expected-direction",
              [](CliOptions& o) -> bool& { return o.listen.expectedDirectionOnly; },
              TARVIK_TRANSLATE_NOOP("CliOptions",
                                    "a shot that reaches the 2nd sensor first is a miss")),
          UnsignedOption(
              "--holdoff", "MS", kHoldOffRange,
              [](CliOptions& o) -> std::uint32_t& { return o.listen.holdOff; },
              TARVIK_TRANSLATE_NOOP("CliOptions", "time after a shot in which none starts")),
          UnsignedOption(
              "--shots", "N", kShotsRange,
              [](CliOptions& o) -> std::uint32_t& { return o.listen.shots; },
              TARVIK_TRANSLATE_NOOP("CliOptions", "stop after N results"), ShowDefault::No),
          UnsignedOption(
              "--timeout", "MS", kListenTimeOutRange,
              [](CliOptions& o) -> std::uint32_t& { return o.listen.timeOut; },
              TARVIK_TRANSLATE_NOOP("CliOptions", "stop after MS milliseconds"), ShowDefault::No),
          Json(TARVIK_TRANSLATE_NOOP("CliOptions",
                                     "one JSON object per shot and line: the keys of analyze\n"
                                     "with shot and at (seconds); a miss has shot, at, error\n"
                                     "and kind")),
          Record(TARVIK_TRANSLATE_NOOP("CliOptions",
                                       "append each result to tarvik.dat in this folder")),
          {"--keep-waves", "DIR",
           TARVIK_TRANSLATE_NOOP("CliOptions", "save each shot's wave into DIR"), ApplyKeepWaves},
          Skew(),
          {"--skew-err", "SAMPLES",
           TARVIK_TRANSLATE_NOOP("CliOptions",
                                 "that skew's own error, joining the precise figure's (0)"),
           ApplySkewErr},
          SkewOffset()}},
        {"devices",
         RunDevices,
         "devices",
         {},
         TARVIK_TRANSLATE_NOOP("CliOptions",
                               "the sound server's inputs, one a line: the name that\n"
                               "record and listen take, a tab and the description; the\n"
                               "default input's line ends with a tab and default"),
         0,
         0,
         {}},
        {"export",
         RunExport,
         "export FILE OUT.txt",
         {},
         TARVIK_TRANSLATE_NOOP("CliOptions", "write the wave as a text table"),
         2,
         2,
         {}},
        {"report",
         RunReport,
         "report [OPTIONS] FILE OUT.txt",
         {},
         TARVIK_TRANSLATE_NOOP("CliOptions",
                               "analyse FILE and write the results report; takes\n"
                               "--distance, --noise, --skip and --model as analyze does"),
         2,
         2,
         {Distance(), Noise(), Skip(), Model()}},
        {"plot",
         RunPlot,
         "plot [OPTIONS] FILE.wav OUT.png",
         {},
         TARVIK_TRANSLATE_NOOP("CliOptions",
                               "analyse FILE.wav (--distance, --noise and --skip as\n"
                               "analyze takes them) and draw the shot view as it\n"
                               "opens: zoomed on the two impulses, or the whole wave\n"
                               "when nothing was found; exit status 0 whenever the\n"
                               "picture is written, the analysis' message on\n"
                               "standard error"),
         2,
         2,
         // No model: the picture shows no comparison.
         {Distance(), Noise(), Skip(),
          UnsignedOption(
              "--width", "W", kPlotWidthRange,
              [](CliOptions& o) -> std::uint32_t& { return o.plot.width; },
              TARVIK_TRANSLATE_NOOP("CliOptions", "picture width in pixels")),
          UnsignedOption(
              "--height", "H", kPlotHeightRange,
              [](CliOptions& o) -> std::uint32_t& { return o.plot.height; },
              TARVIK_TRANSLATE_NOOP("CliOptions", "picture height in pixels")),
          FlagOption(
              "--whole", [](CliOptions& o) -> bool& { return o.plot.whole; },
              TARVIK_TRANSLATE_NOOP("CliOptions", "the whole wave, also after a measurement"))}},
        {"skew",
         RunSkew,
         kSkewSynopsis,
         "skew [--json] [--skip MS] FILE [SWAPPED]",
         TARVIK_TRANSLATE_NOOP("CliOptions",
                               "the card's skew in samples from one sensor fed to both\n"
                               "inputs (FILE), or from two shots, the second with the\n"
                               "two sensors swapped on the path (FILE and SWAPPED)"),
         1,
         kAnyCount,
         {Json(), Skip(),
          GroupStart("--series", &CliOptions::seriesAt,
                     TARVIK_TRANSLATE_NOOP("CliOptions",
                                           "the shots of a series, one way; then --swapped")),
          GroupStart("--swapped", &CliOptions::swappedAt,
                     TARVIK_TRANSLATE_NOOP("CliOptions",
                                           "the same series with the sensors swapped on the path:\n"
                                           "the skew with an error from the two sides' spread"))},
         SkewForms},
        {"import",
         RunImport,
         "import [--json] FILE...",
         {},
         TARVIK_TRANSLATE_NOOP("CliOptions",
                               "take other chronographs' files (Garmin Xero ShotView,\n"
                               "LabRadar report, MagnetoSpeed V3 or XFR, ProChrono) into\n"
                               "the shot log tarvik.db of this folder, each string of a\n"
                               "file a string of its own; never into tarvik.dat. A file\n"
                               "imported before is not imported again; a malformed one\n"
                               "is named with its line and nothing of it is imported"),
         1,
         kAnyCount,
         {Json(TARVIK_TRANSLATE_NOOP("CliOptions",
                                     "one JSON object per string created: string, name,\n"
                                     "source, shots"))}},
        {"export-strings",
         RunExportStrings,
         "export-strings [--layout shotview|tarvik] [--units mps|fps] [--decimal-comma] "
         "[--bom] ID... OUT.csv",
         "export-strings [OPTIONS] ID... OUT.csv",
         TARVIK_TRANSLATE_NOOP("CliOptions", "write the shot log's strings ID... for other tools"),
         2,
         kAnyCount,
         {{"--layout", "shotview|tarvik",
           TARVIK_TRANSLATE_NOOP("CliOptions",
                                 "shotview: Garmin Xero's English layout, one file a\n"
                                 "string (OUT-1.csv, OUT-2.csv, ... for several);\n"
                                 "tarvik: the history CSV of all of them (shotview)"),
           ApplyLayout},
          {"--units", "mps|fps",
           TARVIK_TRANSLATE_NOOP("CliOptions", "the speeds of shotview (fps)"), ApplyUnits},
          DecimalComma(
              TARVIK_TRANSLATE_NOOP("CliOptions", "decimal commas, fields separated by ;")),
          Bom(TARVIK_TRANSLATE_NOOP("CliOptions", "a UTF-8 byte-order mark first"))}},
    };
    return verbs;
}

// The text around the "Commands:" block.
constexpr const char* kHelpTop = TARVIK_TRANSLATE_NOOP(
    "CliOptions",
    "Usage: tarvik-cli [--lang LANG] COMMAND [OPTIONS] ARGUMENTS\n"
    "\n"
    "Tarvik Meter from the command line: the same measurement, wave files and results\n"
    "history as the window. Texts are shown exactly as the window shows them, in the\n"
    "language of --lang (en, ru), else of the locale (LC_ALL, LC_MESSAGES, LANG).\n"
    "\n"
    "Commands:\n");

// Appended after the last verb as it stands, so its leading empty line is what separates it from
// the block.
constexpr const char* kHelpEnd = TARVIK_TRANSLATE_NOOP(
    "CliOptions",
    "\n"
    "Besides the threshold figure, analyze shows a precise speed from the cross-correlation\n"
    "of the two impulses, with its own error, and whether the two figures agree; in JSON as\n"
    "speedPrecise and speedPreciseErr (m/s), dtPrecise (s) and agrees (null when the wave\n"
    "holds too little around the impulses for the precise figure), then warning (why the\n"
    "precise figure is in doubt, or null) and reversed (true when the 2nd channel heard the\n"
    "shot first).\n"
    "\n"
    "LIST is entry numbers and ranges as history numbers them from 0, such as 0,3-7.\n"
    "Options may also be written as --name=VALUE. Exit status: 0 on success, 1 when a file\n"
    "or an operation failed, 2 for a usage error.\n");

// One entry of the "Commands:" block: `head` indented, its text's lines from the text column
// on, the first beside the head when there is room for it.
void AddHelpEntry(std::string& out, std::size_t indent, std::string_view head,
                  std::string_view text) {
    // Columns count from 0, so a head with its indent may take up to 30 characters and still leave
    // one blank. size() counts bytes, which matches the columns as long as heads are plain ASCII.
    constexpr std::size_t kTextColumn = 31;
    std::string line = std::string(indent, ' ') + std::string(head);
    // "analyze [OPTIONS] FILE..." with its indent of 2 is 27 long and gets 4 blanks.
    // "export-strings [OPTIONS] ID... OUT.csv" comes to 40, so it takes a line of its own and its
    // text starts below.
    if (line.size() >= kTextColumn) {
        out += line + '\n';
        line.clear();
    }
    while (true) {
        const std::size_t nl = text.find('\n');
        // Pads the head on the first round; on later rounds `line` is empty and becomes 31 blanks.
        line.resize(kTextColumn, ' ');
        line += text.substr(0, nl);
        out += line + '\n';
        line.clear();
        // Tested after the write, so a text without a line break still gets its one line.
        if (nl == std::string_view::npos)
            break;
        text.remove_prefix(nl + 1);
    }
}

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

// Splits "--name=value" into its two halves; value is nullopt for a bare "--name".
std::pair<std::string, std::optional<std::string>> SplitOption(const std::string& arg) {
    // Splits at the first '=', so a value may hold more of them: "--gun=a=b" gives "a=b". "--gun="
    // yields an empty value, which differs from nullopt and is not filled from the next argument.
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos)
        return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

ParseOutcome Fail(std::string error) {
    // No options together with a text means a usage error; the help case returns options and an
    // empty text.
    return ParseOutcome{std::nullopt, std::move(error)};
}

ParseOutcome ParseVerbArguments(const VerbSpec& command, const std::vector<std::string>& args) {
    // Starts from the defaults, which the options then overwrite one by one. A repeated option
    // overwrites as well, except for --series and --swapped.
    CliOptions options;
    options.verb = command.name;
    options.run = command.run;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a lone "-" count as files. A file name that starts with '-' has to
        // follow "--", which makes the rest files whatever they look like.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help wins over what was collected so far: a fresh CliOptions goes back, without verb or
        // run. A mistake further left has already returned its problem by now.
        if (IsHelp(arg))
            return ParseOutcome{CliOptions{}, {}};
        auto [name, inlineValue] = SplitOption(arg);
        const auto found = std::find_if(command.options.begin(), command.options.end(),
                                        [&](const OptionSpec& o) { return o.name == name; });
        if (found == command.options.end())
            return Fail(FormatText(TranslateText("CliOptions", "%s: unknown option %s").c_str(),
                                   std::string(command.name).c_str(), name.c_str()));
        std::string value;
        if (!found->valueName.empty()) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like, so "--skew -1" works; in "--skew
                // --json" it is ApplySkew that refuses "--json". The index moves on, so the value
                // is not read again as a file or an option.
                value = args[++i];
            } else {
                return Fail(FormatText(TranslateText("CliOptions", "%s needs a value").c_str(),
                                       name.c_str()));
            }
        } else if (inlineValue) {
            return Fail(
                FormatText(TranslateText("CliOptions", "%s takes no value").c_str(), name.c_str()));
        }
        // Runs at once and in the order typed, which GroupStart depends on: it reads the number of
        // files pushed so far.
        if (std::string problem = found->apply(value, options); !problem.empty())
            return Fail(std::move(problem));
    }
    // Waits until the loop is done, as options may stand after the files.
    if (options.files.size() < command.minFiles || options.files.size() > command.maxFiles)
        return Fail(FileCountProblem(command.name, command.synopsis,
                                     options.files.size() < command.minFiles));
    // Comes last, so that a check can index `files` up to the row's smallest count.
    if (command.check)
        if (std::string problem = command.check(options); !problem.empty())
            return Fail(std::move(problem));
    return ParseOutcome{std::move(options), {}};
}

} // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& args) {
    // Has to come first, as the tests below read args[0].
    if (args.empty())
        return Fail(Said(TARVIK_TRANSLATE_NOOP("CliOptions", "no command given")));
    // Here --help stands in the verb's place; after a verb, ParseVerbArguments looks for it.
    if (IsHelp(args[0]))
        return ParseOutcome{CliOptions{}, {}};
    for (const VerbSpec& command : Verbs())
        if (args[0] == command.name)
            return ParseVerbArguments(command, args);
    // Reached when no verb matched, so it just chooses the wording: an option in the verb's place,
    // or an unknown word.
    if (args[0].starts_with("-"))
        return Fail(
            FormatText(TranslateText("CliOptions", "unknown option %s").c_str(), args[0].c_str()));
    return Fail(
        FormatText(TranslateText("CliOptions", "unknown command %s").c_str(), args[0].c_str()));
}

std::string HelpText() {
    std::string text = Said(kHelpTop);
    for (const VerbSpec& command : Verbs()) {
        // `head` is the shorter form for the left column; where it is set, the full synopsis is
        // left to usage errors.
        AddHelpEntry(text, 2, command.head.empty() ? command.synopsis : command.head,
                     Said(command.help));
        for (const OptionSpec& option : command.options) {
            // Such an option is left out here since its verb's text or synopsis names it, as
            // calibrate's does with --json.
            if (*option.help == '\0')
                continue;
            std::string head(option.name);
            // Piece by piece: GCC 12 at -O3 takes " " + string for an overlapping copy.
            if (!option.valueName.empty()) {
                head += ' ';
                head += option.valueName;
            }
            // The tail lands on the last line of a help text with several lines, as it is appended
            // before AddHelpEntry splits the text.
            AddHelpEntry(text, 6, head, Said(option.help) + option.helpTail);
        }
    }
    text += Said(kHelpEnd);
    return text;
}

// Finds --lang in either form at any place up to "--" and removes what it used. It has to run
// before ParseCommandLine, whose table has no row for --lang and would refuse it. With two uses
// the last one counts.
LanguageOption TakeLanguageOption(std::vector<std::string>& args) {
    LanguageOption taken;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // What follows "--" is a file, so one named --lang is left in place.
        if (args[i] == "--")
            break;
        if (args[i] == "--lang") {
            // Keeps args[i + 1] and the erase up to i + 2 in bounds. The lone option is removed as
            // well, so that later parsing does not meet it.
            if (i + 1 == args.size()) {
                taken.error =
                    FormatText(TranslateText("CliOptions", "%s needs a value").c_str(), "--lang");
                args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
            taken.language = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i + 2));
            // The next argument has moved to index i. At i = 0 the unsigned index wraps around and
            // the loop's ++i brings it back to 0, which is well defined.
            --i;
        } else if (args[i].starts_with("--lang=")) {
            // 7 is the length of "--lang="; with nothing after it the language is an empty string.
            taken.language = args[i].substr(7);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
        }
    }
    return taken;
}

std::vector<CommandOptionNames> CommandOptionList() {
    std::vector<CommandOptionNames> list;
    for (const VerbSpec& command : Verbs()) {
        // The reference stays valid for this round, as `list` does not grow again before the next
        // one.
        CommandOptionNames& names = list.emplace_back();
        names.command = command.name;
        for (const OptionSpec& option : command.options) {
            // Options without help text are listed too, and those that take a value appear in both
            // lists.
            names.options.emplace_back(option.name);
            if (!option.valueName.empty())
                names.valueOptions.emplace_back(option.name);
        }
    }
    return list;
}

std::int64_t EntryList::Last() const {
    // -1 lies below the entry numbers that ParseList lets through, so it stands for a list without
    // ranges. Comparing the result with a count shows whether the list reaches too far: "0,3-7"
    // gives 7, which needs 8 entries.
    std::int64_t last = -1;
    for (const auto& range : ranges)
        last = std::max(last, range.second);
    return last;
}

std::vector<std::size_t> EntryList::Entries(std::size_t count) const {
    // One mark for each existing entry gives a result in rising order without repeats, whatever
    // the order of the ranges: with 5 entries, "3-7,0,3" gives 0, 3, 4. Numbers beyond the count
    // are dropped silently.
    std::vector<bool> named(count, false);
    // The test against `count` ends a long range at the last entry. The casts rely on ranges that
    // start at 0 or above, as ParseList makes them.
    for (const auto& [first, last] : ranges)
        for (std::int64_t i = first; i <= last && static_cast<std::size_t>(i) < count; ++i)
            named[static_cast<std::size_t>(i)] = true;
    std::vector<std::size_t> entries;
    for (std::size_t i = 0; i < count; ++i)
        if (named[i])
            entries.push_back(i);
    return entries;
}

std::vector<int> EntryList::Expanded() const {
    // Keeps the order and the repeats of the list, unlike Entries, and knows no count: "3-5,3"
    // gives 3, 4, 5, 3. Its size follows from the numbers typed, so compare Last with the entries
    // first.
    std::vector<int> numbers;
    // The 64-bit counter can step past INT32_MAX without overflow, and the values fit an int
    // because ParseList bounds them.
    for (const auto& [first, last] : ranges)
        for (std::int64_t i = first; i <= last; ++i)
            numbers.push_back(static_cast<int>(i));
    return numbers;
}

} // namespace tarvik::cli
