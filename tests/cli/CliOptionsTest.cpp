/*
 * Feeds argument lists, without the program name, to ParseCommandLine and reads back the options
 * it fills. A ParseOutcome carries options for an accepted line and an error text for a refused
 * one, so a test normally asserts the options before it reads through them. Refused lines and the
 * help also go through RunCli with string streams, which fixes the exit status and the stream: 2
 * and standard error for a wrong line, 0 and standard output for the help. The language option is
 * taken out of the arguments by a separate function, tested at the end.
 */
#include "cli/CliOptions.h"
#include "cli/AnalyzeVerb.h"
#include "cli/CalibrateVerb.h"
#include "cli/CliRun.h"
#include "cli/ExchangeVerbs.h"
#include "cli/ExportVerb.h"
#include "cli/HistoryVerb.h"
#include "cli/InfoVerb.h"
#include "cli/ListenVerb.h"
#include "cli/PlotVerb.h"
#include "cli/RecordVerb.h"
#include "cli/ReportVerb.h"
#include "cli/SkewVerb.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tarvik::cli {
namespace {

// One row of the table below: a command line that must be refused and the words that its message
// must hold. Only a part is compared, so the rest of a message can be reworded without touching
// the table.
struct RefusedCase {
    std::vector<std::string> args;
    std::string problem; // part of the usage message
};

class RefusedCommandLine : public testing::TestWithParam<RefusedCase> {};

// Takes each line through the parser alone and then through the whole program. The second pass
// shows that the parser's message reaches standard error with a hint at --help, that the status is
// 2, and that nothing lands on standard output, where a script would take it for a result.
TEST_P(RefusedCommandLine, IsAUsageErrorNamingTheProblem) {
    const ParseOutcome parsed = ParseCommandLine(GetParam().args);
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find(GetParam().problem), std::string::npos) << parsed.error;

    std::ostringstream out, err;
    EXPECT_EQ(RunCli(GetParam().args, Console{out, err}), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(GetParam().problem), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("--help"), std::string::npos);
}

// Numbers are tried one step beyond a limit, such as 99 and 100001 for 100..100000. The message
// depends on the option: --noise refuses -1 as no whole number, while --model, whose range starts
// at -1, reads -2 and calls it out of range. An option that needs a value takes the next word
// whatever it is, so "--skew a.wav" complains of the number and not of a missing file. In lists, a
// range running backwards (3-1), one open at an end (1-, -2) and an empty item (0,,1) are refused
// as a whole.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommandLine,
    testing::Values(
        RefusedCase{{}, "no command"}, RefusedCase{{"measure", "a.wav"}, "unknown command measure"},
        RefusedCase{{"--verbose"}, "unknown option --verbose"},
        RefusedCase{{"info"}, "missing arguments"},
        RefusedCase{{"analyze", "--json"}, "missing arguments"},
        RefusedCase{{"analyze", "--fast", "a.wav"}, "unknown option --fast"},
        RefusedCase{{"info", "--json", "a.wav"}, "unknown option --json"},
        RefusedCase{{"analyze", "a.wav", "--distance"}, "--distance needs a value"},
        RefusedCase{{"analyze", "--distance", "99", "a.wav"}, "outside the range 100..100000"},
        RefusedCase{{"analyze", "--distance=100001", "a.wav"}, "outside the range 100..100000"},
        RefusedCase{{"analyze", "--distance", "1e3", "a.wav"}, "not a whole number"},
        RefusedCase{{"analyze", "--noise", "101", "a.wav"}, "outside the range 0..100"},
        RefusedCase{{"analyze", "--noise", "-1", "a.wav"}, "not a whole number"},
        RefusedCase{{"analyze", "--skip", "1001", "a.wav"}, "outside the range 0..1000"},
        RefusedCase{{"analyze", "--model", "26", "a.wav"}, "outside the range -1..25"},
        RefusedCase{{"analyze", "--model", "-2", "a.wav"}, "outside the range -1..25"},
        RefusedCase{{"analyze", "--json=yes", "a.wav"}, "--json takes no value"},
        RefusedCase{{"calibrate", "a.wav", "b.wav"}, "too many arguments"},
        RefusedCase{{"export", "a.wav"}, "usage: tarvik-cli export FILE OUT.txt"},
        RefusedCase{{"report", "--record", "a.wav", "r.txt"}, "unknown option --record"},
        RefusedCase{{"history", "extra"}, "too many arguments"},
        RefusedCase{{"history", "--mean", "1,x"}, "not a list of entry numbers"},
        RefusedCase{{"history", "--mean", "1,,2"}, "not a list of entry numbers"},
        RefusedCase{{"record", "--bits", "24", "o.wav"}, "not one of 8, 16"},
        RefusedCase{{"record", "--rate", "96000", "o.wav"}, "not one of 48000, 44100"},
        RefusedCase{{"record", "--timeout", "60001", "o.wav"}, "outside the range 0..60000"},
        RefusedCase{{"record"}, "missing arguments"},
        RefusedCase{{"stats", "--select", "3-1"}, "not a list of entry numbers and ranges"},
        RefusedCase{{"stats", "--select", "1-"}, "not a list of entry numbers and ranges"},
        RefusedCase{{"stats", "--select", "-2"}, "not a list of entry numbers and ranges"},
        RefusedCase{{"history", "--delete", "0,,1"}, "not a list of entry numbers and ranges"},
        RefusedCase{{"stats", "--weight", "0.547"}, "not a pellet weight"},
        RefusedCase{{"stats", "--weight", "0,547g"}, "not a pellet weight"},
        RefusedCase{{"stats", "--weight", "0gr"}, "not a pellet weight"},
        RefusedCase{{"stats", "a.wav"}, "too many arguments"},
        RefusedCase{{"history", "--csv", "--delete", "1"}, "cannot be combined"},
        RefusedCase{{"history", "--mean", "0,1", "--csv"}, "cannot be combined"},
        RefusedCase{{"history", "--weight", "1g"}, "--weight goes with --csv"},
        RefusedCase{{"listen", "a.wav"}, "too many arguments"},
        RefusedCase{{"listen", "--min-speed", "4"}, "outside the range 5..2000"},
        RefusedCase{{"listen", "--holdoff", "10001"}, "outside the range 0..10000"},
        RefusedCase{{"listen", "--shots", "0"}, "outside the range 1..1000000"},
        RefusedCase{{"listen", "--timeout", "0"}, "outside the range 1..86400000"},
        RefusedCase{{"listen", "--bits", "12"}, "not one of 8, 16"},
        RefusedCase{{"listen", "--keep-waves="}, "--keep-waves needs a folder"},
        RefusedCase{{"listen", "--mean", "1"}, "unknown option --mean"},
        RefusedCase{{"plot", "a.wav"}, "usage: tarvik-cli plot [OPTIONS] FILE.wav OUT.png"},
        RefusedCase{{"plot", "--width", "319", "a.wav", "a.png"}, "outside the range 320..8192"},
        RefusedCase{{"plot", "--height=8193", "a.wav", "a.png"}, "outside the range 200..8192"},
        RefusedCase{{"plot", "--model", "3", "a.wav", "a.png"}, "unknown option --model"},
        RefusedCase{{"plot", "--whole=1", "a.wav", "a.png"}, "--whole takes no value"},
        RefusedCase{{"analyze", "--skew", "a.wav"}, "not a number of samples"},
        RefusedCase{{"analyze", "--skew", "0.5x", "a.wav"}, "not a number of samples"},
        RefusedCase{{"analyze", "--skew=1e9", "a.wav"}, "outside the range -1000..1000"},
        RefusedCase{{"analyze", "--skew", "nan", "a.wav"}, "not a number of samples"},
        RefusedCase{{"report", "--skew", "1", "a.wav", "r.txt"}, "unknown option --skew"},
        RefusedCase{{"skew"}, "missing arguments"},
        RefusedCase{{"skew", "--noise", "5", "a.wav"}, "unknown option --noise"}));

// With no option given, each field must hold its default, and the files must keep the order of the
// command line. The ASSERT ends the test when parsing failed, before the reference to the options
// is taken.
TEST(CommandLine, AnalyzeTakesThePanelDefaults) {
    const ParseOutcome parsed = ParseCommandLine({"analyze", "a.wav", "b.wav"});
    ASSERT_TRUE(parsed.options);
    const AnalysisOptions& a = parsed.options->analysis;
    EXPECT_EQ(parsed.options->verb, "analyze");
    EXPECT_EQ(parsed.options->files, (std::vector<std::string>{"a.wav", "b.wav"}));
    EXPECT_EQ(a.distance, 1000u);
    EXPECT_EQ(a.noise, 5u);
    EXPECT_EQ(a.skip, 100u);
    EXPECT_EQ(a.model, 1);
    EXPECT_FALSE(a.json);
    EXPECT_FALSE(a.record);
    EXPECT_EQ(a.skew, 0.0);
}

// The counterpart of the refused table: 100000, 0, 1000 and -1 are the last values inside their
// ranges. "--model -1" and "--skew -0.75" also show that a value may begin with a dash, and
// "--noise=0" that the joined spelling means the same as two words. After "--" even a word that
// looks like an option is a file.
TEST(CommandLine, TakesTheRangeEndsBothSpellingsAndFilesAfterDoubleDash) {
    const ParseOutcome parsed = ParseCommandLine(
        {"analyze", "--distance", "100000", "--noise=0", "--skip", "1000", "--model", "-1",
         "--json", "--record", "--skew", "-0.75", "--", "--odd.wav"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const AnalysisOptions& a = parsed.options->analysis;
    EXPECT_EQ(a.distance, 100000u);
    EXPECT_EQ(a.noise, 0u);
    EXPECT_EQ(a.skip, 1000u);
    EXPECT_EQ(a.model, -1);
    EXPECT_TRUE(a.json);
    EXPECT_TRUE(a.record);
    // -0.75 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(a.skew, -0.75);
    EXPECT_EQ(parsed.options->files, std::vector<std::string>{"--odd.wav"});
}

// A time-out of 0 is accepted for record, whose range is 0..60000, although listen refuses the
// same value for its own --timeout. The second parse leaves out the three options to show what
// each falls back to.
TEST(CommandLine, RecordAndHistoryOptions) {
    const ParseOutcome record =
        ParseCommandLine({"record", "--bits", "16", "--rate", "8000", "--timeout=0", "o.wav"});
    ASSERT_TRUE(record.options) << record.error;
    EXPECT_EQ(record.options->record.bits, 16u);
    EXPECT_EQ(record.options->record.rate, 8000u);
    EXPECT_EQ(record.options->record.timeOut, 0u);

    const ParseOutcome defaults = ParseCommandLine({"record", "o.wav"});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->record.bits, 8u);
    EXPECT_EQ(defaults.options->record.rate, 48000u);
    EXPECT_EQ(defaults.options->record.timeOut, 30000u);

    const ParseOutcome mean = ParseCommandLine({"history", "--mean", "3,0,12"});
    ASSERT_TRUE(mean.options);
    // The parser keeps the order as typed and does not sort; putting a selection into list order
    // is left to the history command.
    EXPECT_EQ(mean.options->mean, (std::vector<int>{3, 0, 12}));
    // Without --mean the field is empty, which is how a plain listing differs from a request for a
    // mean.
    EXPECT_FALSE(ParseCommandLine({"history"}).options->mean);
}

// listen draws on three groups of options: the analysis ones, the recording ones and its own. They
// are checked first as defaults and then all set at once.
TEST(CommandLine, ListenOptionsAndTheirDefaults) {
    const ParseOutcome defaults = ParseCommandLine({"listen"});
    ASSERT_TRUE(defaults.options) << defaults.error;
    const CliOptions& d = *defaults.options;
    EXPECT_EQ(d.verb, "listen");
    EXPECT_EQ(d.listen.minSpeed, 20u);
    EXPECT_EQ(d.listen.holdOff, 250u);
    // Zero can only come from leaving --shots or --timeout out: typed as a value, the parser
    // refuses it for both, since their ranges start at 1.
    EXPECT_EQ(d.listen.shots, 0u);   // no limit
    EXPECT_EQ(d.listen.timeOut, 0u); // none
    EXPECT_EQ(d.listen.keepWaves, "");
    EXPECT_EQ(d.record.bits, 8u);
    EXPECT_EQ(d.record.rate, 48000u);
    EXPECT_EQ(d.analysis.distance, 1000u);
    EXPECT_FALSE(d.analysis.json);
    EXPECT_FALSE(d.analysis.record);

    const ParseOutcome all =
        ParseCommandLine({"listen",      "--distance", "1500",         "--noise",     "7",
                          "--skip",      "0",          "--model",      "3",           "--bits",
                          "16",          "--rate",     "44100",        "--min-speed", "5",
                          "--holdoff=0", "--shots",    "10",           "--timeout",   "86400000",
                          "--json",      "--record",   "--keep-waves", "waves"});
    // The values differ from the defaults checked above, so an option that was read but stored
    // nowhere, or in the wrong field, shows up. Several also sit on the end of a range: 5 for
    // --min-speed, 0 for --holdoff and 86400000 for --timeout.
    ASSERT_TRUE(all.options) << all.error;
    const CliOptions& a = *all.options;
    EXPECT_EQ(a.analysis.distance, 1500u);
    EXPECT_EQ(a.analysis.noise, 7u);
    EXPECT_EQ(a.analysis.skip, 0u);
    EXPECT_EQ(a.analysis.model, 3);
    EXPECT_EQ(a.record.bits, 16u);
    EXPECT_EQ(a.record.rate, 44100u);
    EXPECT_EQ(a.listen.minSpeed, 5u);
    EXPECT_EQ(a.listen.holdOff, 0u);
    EXPECT_EQ(a.listen.shots, 10u);
    EXPECT_EQ(a.listen.timeOut, 86400000u);
    EXPECT_TRUE(a.analysis.json);
    EXPECT_TRUE(a.analysis.record);
    EXPECT_EQ(a.listen.keepWaves, "waves");
    // Neither of these two was on the long command line, so they must still hold their defaults.
    EXPECT_EQ(a.listen.maxSpeed, 500u);
    EXPECT_FALSE(a.listen.expectedDirectionOnly);

    const ParseOutcome range =
        ParseCommandLine({"listen", "--max-speed", "320", "--expected-direction", "--skew", "0.5",
                          "--skew-err", "0.1", "--skew-offset", "-2.5"});
    ASSERT_TRUE(range.options) << range.error;
    EXPECT_EQ(range.options->analysis.skewOffset, -2.5);
    EXPECT_EQ(range.options->listen.maxSpeed, 320u);
    EXPECT_TRUE(range.options->listen.expectedDirectionOnly);
    // 0.1 has no exact binary form; the check passes because the typed text and the literal round
    // to the same double.
    EXPECT_EQ(range.options->analysis.skewErr, 0.1);
    // The skew defaults to 0.0, so the number alone could not tell a skew of zero that was given
    // from none at all.
    EXPECT_TRUE(range.options->analysis.skewSet);
    // The lower limits differ: 5 is the least that --min-speed takes, but --max-speed starts at
    // 10, so the same number is refused here.
    const ParseOutcome slow = ParseCommandLine({"listen", "--max-speed", "5"});
    EXPECT_FALSE(slow.options);
    EXPECT_NE(slow.error.find("outside the range 10..5000"), std::string::npos) << slow.error;
}

// Lists for --select and --delete accept ranges, unlike the list for --mean in the tests above.
// Weights must carry a unit, gr or g, written directly after the number.
TEST(CommandLine, StatsAndHistoryListsTakeNumbersAndRanges) {
    const ParseOutcome stats =
        ParseCommandLine({"stats", "--select", "0,3-7,5,9-9", "--weight=8.44gr", "--json"});
    ASSERT_TRUE(stats.options) << stats.error;
    EXPECT_EQ(stats.options->verb, "stats");
    // Ranges include both ends and are expanded where they stand: 0, then 3 to 7, then the second
    // 5, then 9-9 as a single 9. Repeats stay in the list, so whoever uses it has to cope with
    // them.
    EXPECT_EQ(stats.options->select, (std::vector<int>{0, 3, 4, 5, 6, 7, 5, 9}));
    // The weight is kept in the unit it was typed in. 8.44 grains and 0.547 grams are nearly the
    // same mass, yet they are stored as different pairs of number and unit.
    EXPECT_EQ(stats.options->weight, (PelletWeight{8.44, MassUnit::Grains}));
    EXPECT_TRUE(stats.options->analysis.json);
    EXPECT_FALSE(ParseCommandLine({"stats"}).options->select) << "no --select: every entry";

    const ParseOutcome remove = ParseCommandLine({"history", "--delete", "2-3"});
    ASSERT_TRUE(remove.options);
    // The numbers to delete are only collected here; parsing does not open the history.
    EXPECT_EQ(remove.options->remove, (std::vector<int>{2, 3}));
    const ParseOutcome csv = ParseCommandLine({"history", "--csv", "--weight", "0.547g"});
    ASSERT_TRUE(csv.options);
    EXPECT_TRUE(csv.options->csv);
    EXPECT_EQ(csv.options->weight, (PelletWeight{0.547, MassUnit::Grams}));
}

// Blanks and tabs around a number are skipped, for unsigned options, for the signed --model and
// for the items of a list alike. Numbers that come out of a script or a padded column therefore
// need no trimming first.
TEST(CommandLine, NumbersWithBlanksAroundReadAlikeInEveryOption) {
    const ParseOutcome blanks = ParseCommandLine(
        {"analyze", "--noise", " 5", "--model", " 5 ", "--distance", "\t200 ", "a.wav"});
    ASSERT_TRUE(blanks.options) << blanks.error;
    EXPECT_EQ(blanks.options->analysis.noise, 5u);
    EXPECT_EQ(blanks.options->analysis.model, 5);
    const ParseOutcome list = ParseCommandLine({"stats", "--select", " 1, 3-4 "});
    ASSERT_TRUE(list.options) << list.error;
    EXPECT_EQ(list.options->select, (std::vector<int>{1, 3, 4}));
}

// plot shares --noise, --skip and --distance with analyze, and they end up in the same analysis
// fields. The table above shows that --model is not among the shared ones.
TEST(CommandLine, PlotOptions) {
    const ParseOutcome plot =
        ParseCommandLine({"plot", "--width", "1920", "--height=600", "--noise", "12", "--skip", "0",
                          "--distance", "500", "--whole", "a.wav", "a.png"});
    ASSERT_TRUE(plot.options) << plot.error;
    EXPECT_EQ(plot.options->verb, "plot");
    EXPECT_EQ(plot.options->plot.width, 1920u);
    EXPECT_EQ(plot.options->plot.height, 600u);
    EXPECT_TRUE(plot.options->plot.whole);
    EXPECT_EQ(plot.options->analysis.noise, 12u);
    EXPECT_EQ(plot.options->analysis.skip, 0u);
    EXPECT_EQ(plot.options->analysis.distance, 500u);
    // The order carries meaning: the wave to read comes first and the picture to write second.
    EXPECT_EQ(plot.options->files, (std::vector<std::string>{"a.wav", "a.png"}));

    const ParseOutcome defaults = ParseCommandLine({"plot", "a.wav", "a.png"});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->plot.width, 1200u);
    EXPECT_EQ(defaults.options->plot.height, 480u);
    EXPECT_FALSE(defaults.options->plot.whole);
    EXPECT_EQ(defaults.options->analysis.noise, 5u);
}

// Compares the function pointer that the parser chose with the one expected, without calling it,
// so none of the files named has to exist. A new verb needs a row here with enough arguments to be
// accepted. For a line with --help the pointer is null, so it must be tested before it is called.
TEST(CommandLine, EachVerbRunsItsOwnCode) {
    const std::pair<std::vector<std::string>, VerbRun> cases[] = {
        {{"info", "a.wav"}, RunInfo},
        {{"analyze", "a.wav"}, RunAnalyze},
        {{"history"}, RunHistory},
        {{"stats"}, RunStats},
        {{"calibrate", "a.wav"}, RunCalibrate},
        {{"record", "a.wav"}, RunRecord},
        {{"listen"}, RunListen},
        {{"export", "a.wav", "a.txt"}, RunExport},
        {{"report", "a.wav", "a.txt"}, RunReport},
        {{"plot", "a.wav", "a.png"}, RunPlot},
        {{"skew", "a.wav"}, RunSkew},
        {{"import", "a.csv"}, RunImport},
        {{"export-strings", "1", "out.csv"}, RunExportStrings},
    };
    for (const auto& [args, run] : cases) {
        const ParseOutcome parsed = ParseCommandLine(args);
        // args[0] is printed with a failure because all rows share these lines. The ASSERT ends
        // the whole test at the first line that does not parse, so later rows are then not tried.
        ASSERT_TRUE(parsed.options) << args[0] << ": " << parsed.error;
        EXPECT_EQ(parsed.options->verb, args[0]);
        EXPECT_EQ(parsed.options->run, run) << args[0];
    }
    // --help anywhere is no verb of its own.
    EXPECT_EQ(ParseCommandLine({"analyze", "--help"}).options->run, nullptr);
}

// The English help is the source of its translations and what scripts and users know: it
// stays byte for byte as it is kept here. A change to it is made here too, on purpose.
TEST(CommandLine, TheEnglishHelpIsKeptByteForByte) {
    // Opened in binary mode so that no line ending is converted before the comparison.
    std::ifstream file(TARVIK_ENGLISH_HELP, std::ios::binary);
    std::ostringstream kept;
    kept << file.rdbuf();
    // A file that is absent or cannot be opened leaves the copy empty. Stopping here names the
    // path, instead of reporting the whole help as a difference.
    ASSERT_FALSE(kept.str().empty()) << TARVIK_ENGLISH_HELP;
    EXPECT_EQ(HelpText(), kept.str());
}

// "analyze --help" has no file, yet it is no usage error: the request for help wins over the
// missing argument, and the status is 0 and not 2.
TEST(CommandLine, HelpAnywhereShowsTheHelpAndSucceeds) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"analyze", "--help"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(args, Console{out, err}), 0);
        EXPECT_EQ(out.str(), HelpText());
        EXPECT_EQ(err.str(), "");
    }
    // Looks for verbs, options and two further words by name. When one is dropped from both the
    // help and its kept copy, the byte comparison above still passes, but this loop fails and says
    // which word is gone.
    for (const char* verb :
         {"info",        "analyze",      "history",      "calibrate", "record",   "listen",
          "export",      "report",       "--distance",   "--mean",    "--bits",   "--timeout",
          "--min-speed", "--keep-waves", "plot",         "--width",   "--height", "--whole",
          "skew",        "--skew",       "speedPrecise", "agrees"})
        EXPECT_NE(HelpText().find(verb), std::string::npos) << verb;
}

} // namespace
} // namespace tarvik::cli

namespace tarvik::cli {
namespace {

// TakeLanguageOption edits the list it is given: it removes the option together with its value and
// returns the language apart, so that what is left reads like a line on which --lang never stood.
TEST(CommandLine, LangIsTakenOutWhereverItStandsBeforeTheDoubleDash) {
    using Args = std::vector<std::string>;
    // Each row holds the words before and after, the language found and the error. "--lang ru"
    // takes two words away and "--lang=en" one. Behind "--" both words stay, as they are files
    // there. A last "--lang" without a value is removed as well, but reports an error and no
    // language.
    const struct {
        Args given;
        Args left;
        const char* language;
        const char* error;
    } cases[] = {
        {{"--lang", "ru", "stats"}, {"stats"}, "ru", ""},
        {{"stats", "--lang=en", "--json"}, {"stats", "--json"}, "en", ""},
        {{"info", "a.wav", "--lang", "ru"}, {"info", "a.wav"}, "ru", ""},
        {{"info", "--", "--lang", "ru"}, {"info", "--", "--lang", "ru"}, "", ""},
        {{"stats"}, {"stats"}, "", ""},
        {{"stats", "--lang"}, {"stats"}, "", "--lang needs a value"},
    };
    for (const auto& c : cases) {
        // A copy, because the function changes its argument and the rows are const.
        Args args = c.given;
        const LanguageOption taken = TakeLanguageOption(args);
        EXPECT_EQ(args, c.left) << c.given.size();
        EXPECT_EQ(taken.language, c.language);
        EXPECT_EQ(taken.error, c.error);
    }
}

} // namespace
} // namespace tarvik::cli
