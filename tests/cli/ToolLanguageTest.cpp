// The tool's own texts in the language chosen (--lang or the locale): its help, its usage
// errors and the kind of each message, while its JSON keeps its keys and kinds in English.
#include "tests/cli/CliFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace tarvik::cli::test {
namespace {

// The locale for one run of the tool; the variables it replaces come back afterwards.
class Locale {
public:
    explicit Locale(const char* value) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            saved_.emplace_back(old ? std::optional<std::string>(old) : std::nullopt);
            ::unsetenv(name);
        }
        if (value)
            ::setenv("LANG", value, 1);
    }
    ~Locale() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i])
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
        }
    }
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

private:
    static constexpr const char* kNames[] = {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"};
    std::vector<std::optional<std::string>> saved_;
};

std::string EnglishHelp() {
    std::ifstream file(TARVIK_ENGLISH_HELP, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Cyrillic letters are two UTF-8 bytes led by 0xD0 or 0xD1; English has none.
bool HasCyrillic(const std::string& text) {
    return text.find('\xd0') != std::string::npos || text.find('\xd1') != std::string::npos;
}

struct HelpCase {
    std::vector<std::string> args;
    const char* locale;
    bool russian;
};

class ToolHelp : public testing::TestWithParam<HelpCase> {};

// English takes the tool's own start, Russian the media program's: the help is the kept
// English text byte for byte in the one, and Russian throughout in the other.
TEST_P(ToolHelp, IsInTheChosenLanguage) {
    TempFolder folder;
    const Locale locale(GetParam().locale);
    const ToolRun run = RunTool(GetParam().args, folder.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    if (!GetParam().russian) {
        EXPECT_EQ(run.out, EnglishHelp());
        return;
    }
    EXPECT_TRUE(HasCyrillic(run.out)) << run.out;
    EXPECT_NE(run.out.find("\u041a\u043e\u043c\u0430\u043d\u0434\u044b:\n"), std::string::npos)
        << "\"Commands:\" in Russian: " << run.out;
    // The commands and options keep their names, and each English sentence is gone.
    for (const char* kept : {"  analyze [OPTIONS] FILE...", "--distance MM", "--skew-err SAMPLES",
                             "export-strings [OPTIONS] ID... OUT.csv", "[--lang LANG]"})
        EXPECT_NE(run.out.find(kept), std::string::npos) << kept;
    for (const char* gone : {"Commands:", "distance between the sensors", "Exit status",
                             "one JSON object per file and line", "picture width in pixels"})
        EXPECT_EQ(run.out.find(gone), std::string::npos) << gone;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToolHelp,
    testing::Values(HelpCase{{"--help"}, nullptr, false}, HelpCase{{"--help"}, "C", false},
                    HelpCase{{"--help"}, "en_GB.UTF-8", false},
                    HelpCase{{"analyze", "--help"}, "C.UTF-8", false},
                    HelpCase{{"--lang", "en", "--help"}, "ru_RU.UTF-8", false},
                    HelpCase{{"--lang", "ru", "--help"}, "C", true},
                    HelpCase{{"-h"}, "ru_RU.UTF-8", true},
                    HelpCase{{"listen", "--help", "--lang=ru"}, nullptr, true}));

struct UsageCase {
    std::vector<std::string> args; // given after --lang ru, or alone for English
    std::string english;           // the whole of standard error in English
    std::string russianPart;       // a part of it in Russian
};

class ToolUsageError : public testing::TestWithParam<UsageCase> {};

TEST_P(ToolUsageError, IsToldInTheChosenLanguageWithThePointerToHelp) {
    TempFolder folder;
    const Locale locale("C");
    const ToolRun english = RunTool(GetParam().args, folder.Path());
    EXPECT_EQ(english.status, 2);
    EXPECT_EQ(english.err, "tarvik-cli: " + GetParam().english +
                               "\nTry 'tarvik-cli --help' for more information.\n");

    std::vector<std::string> args{"--lang", "ru"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ToolRun russian = RunTool(args, folder.Path());
    EXPECT_EQ(russian.status, 2);
    EXPECT_EQ(russian.out, "");
    EXPECT_TRUE(russian.err.starts_with("tarvik-cli: ")) << russian.err;
    EXPECT_NE(russian.err.find(GetParam().russianPart), std::string::npos) << russian.err;
    EXPECT_EQ(russian.err.find("Try 'tarvik-cli --help'"), std::string::npos) << russian.err;
    EXPECT_NE(russian.err.find("tarvik-cli --help"), std::string::npos) << russian.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToolUsageError,
    testing::Values(
        UsageCase{{"analyze", "--noise", "101", "a.wav"},
                  "--noise: 101 is outside the range 0..100",
                  "--noise: 101 \u0432\u043d\u0435 \u0434\u0438\u0430\u043f\u0430\u0437\u043e"
                  "\u043d\u0430 0..100"},
        UsageCase{{"info"},
                  "info: missing arguments (usage: tarvik-cli info FILE...)",
                  "tarvik-cli info FILE...)"},
        UsageCase{{"measure"}, "unknown command measure", "measure"},
        UsageCase{{"stats", "--weight", "heavy"},
                  "--weight: \"heavy\" is not a pellet weight such as 0.547g or 8.44gr",
                  "heavy"},
        // The value a user typed stays as typed, even where it looks like a format.
        UsageCase{{"export-strings", "--layout", "%s%n", "1", "out.csv"},
                  "--layout: %s%n is not one of shotview, tarvik",
                  "%s%n"},
        UsageCase{{"--lang"}, "--lang needs a value", "--lang"}));

// What the commands find wrong once the command line was taken: Russian throughout, with the
// numbers and names given.
TEST(ToolLanguage, TheCommandsProblemsAreToldInTheChosenLanguage) {
    TempFolder folder;
    const Locale locale("C");
    WriteBytes(folder / "strange.csv", "Hello,world\n");
    WriteBytes(folder / "fast.csv", "Synced on:,2024-05-01 10:22:00\n1,845.2,fps\n2,fast,fps\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string english; // the whole of standard error
        std::string kept;    // in the Russian line
    };
    for (const Case& c :
         {Case{{"history", "--mean", "0,3"},
               2,
               "tarvik-cli: history --mean: there is no entry 3 (the history holds 0 entries, "
               "numbered from 0)\n",
               "history --mean: "},
          Case{{"export-strings", "x7", "out.csv"},
               2,
               "tarvik-cli: export-strings: \"x7\" is not a string number\n",
               "x7"},
          Case{{"import", "missing.csv"},
               1,
               "tarvik-cli: missing.csv: cannot be read: No such file or directory\n",
               "missing.csv: "},
          // The readers' reasons, with the line and the field they name.
          Case{{"import", "strange.csv"},
               1,
               "tarvik-cli: strange.csv: line 1: not a file of a chronograph this program reads "
               "(Garmin Xero, LabRadar, MagnetoSpeed, ProChrono); nothing imported from it\n",
               "strange.csv: \u0441\u0442\u0440\u043e\u043a\u0430 1: \u044d\u0442\u043e "
               "\u043d\u0435 \u0444\u0430\u0439\u043b "
               "\u0445\u0440\u043e\u043d\u043e\u0433\u0440\u0430\u0444\u0430"},
          Case{{"import", "fast.csv"},
               1,
               "tarvik-cli: fast.csv: line 3: the speed \"fast\" is not a speed; nothing imported "
               "from it\n",
               "fast.csv: \u0441\u0442\u0440\u043e\u043a\u0430 3: "
               "\u0441\u043a\u043e\u0440\u043e\u0441\u0442\u044c \"fast\" \u2014 \u043d\u0435 "
               "\u0441\u043a\u043e\u0440\u043e\u0441\u0442\u044c; "}}) {
        SCOPED_TRACE(c.args.back());
        const ToolRun english = RunTool(c.args, folder.Path());
        EXPECT_EQ(english.status, c.status);
        EXPECT_EQ(english.err, c.english);
        std::vector<std::string> args{"--lang=ru"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun russian = RunTool(args, folder.Path());
        EXPECT_EQ(russian.status, c.status);
        EXPECT_TRUE(HasCyrillic(russian.err)) << russian.err;
        EXPECT_NE(russian.err.find(c.kept), std::string::npos) << russian.err;
    }
}

// The kind that leads a message line follows the language; the JSON's texts are data and stay
// English.
TEST(ToolLanguage, AMessageIsLedByItsKindInTheChosenLanguageAndTheJsonStaysEnglish) {
    TempFolder folder;
    const Locale locale("ru_RU.UTF-8");
    const ToolRun text = RunTool({"info", "missing.wav"}, folder.Path());
    EXPECT_EQ(text.status, 1);
    EXPECT_TRUE(text.err.starts_with("\u043e\u0448\u0438\u0431\u043a\u0430: ")) << text.err;

    const ToolRun json = RunTool({"analyze", "--json", "missing.wav"}, folder.Path());
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.out.find("\"error\":\"Can't open wave file\",\"kind\":\"error\""),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"file\":\"missing.wav\""), std::string::npos) << json.out;

    // A measured shot's texts are the data of the JSON: in m/s, the meter's among them.
    WriteBytes(folder / "shot.wav", ShotWave());
    const ToolRun measured = RunTool({"analyze", "--json", "shot.wav"}, folder.Path());
    EXPECT_EQ(measured.status, 0) << measured.err;
    EXPECT_NE(measured.out.find(" m/s\",\"model\":"), std::string::npos) << measured.out;
    EXPECT_FALSE(HasCyrillic(measured.out)) << measured.out;

    const Locale english("C");
    EXPECT_TRUE(RunTool({"info", "missing.wav"}, folder.Path())
                    .err.starts_with("error: Can't open wave file\n"));
}

} // namespace
} // namespace tarvik::cli::test
