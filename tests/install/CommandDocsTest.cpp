// The manual page and the bash completion of tarvik-cli against --help, and --help against the
// options the parser takes: the same commands, each with the same long options. A new command
// or option that is missing from one of them fails here with the place to add it.
#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "res/ComboLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace tarvik::cli {
namespace {

using OptionsByCommand = std::map<std::string, std::set<std::string>>;

const std::string kSourceDir = TARVIK_SOURCE_DIR;
const std::string kManPage = "cli/tarvik-cli.1";
const std::string kRussianManPage = "cli/ru/tarvik-cli.1";
const std::string kCompletion = "cli/tarvik-cli.bash";

std::string ReadSource(const std::string& relative) {
    std::ifstream in(kSourceDir + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The long options a piece of text names; --help belongs to every command and is left out.
std::set<std::string> LongOptions(const std::string& text) {
    static const std::regex option("--[a-z0-9][a-z0-9-]*");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        if (it->str() != "--help")
            found.insert(it->str());
    return found;
}

std::string FirstWord(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\"");
    if (start == std::string::npos)
        return {};
    return text.substr(start, text.find_first_of(" \t\"", start) - start);
}

OptionsByCommand FromParser() {
    OptionsByCommand table;
    for (const CommandOptionNames& command : CommandOptionList())
        table[command.command].insert(command.options.begin(), command.options.end());
    return table;
}

std::string HelpOutput() {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"--help"}, Console{out, err}), 0);
    return out.str();
}

// The "Commands:" block of --help: a command starts a line indented by two spaces; its options
// are the long options on that line and on the deeper-indented lines after it.
OptionsByCommand FromHelp(const std::string& help) {
    OptionsByCommand table;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line) && line != "Commands:") {
    }
    std::string command;
    while (std::getline(lines, line) && !line.empty()) {
        if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ') {
            command = FirstWord(line);
            table[command];
        }
        if (!command.empty())
            for (const std::string& option : LongOptions(line))
                table[command].insert(option);
    }
    return table;
}

// The COMMANDS section of the manual page (`section` in the page's language): one ".SS name"
// subsection per command, naming its options as \-\-name. Font changes and escaped hyphens
// are taken out first.
OptionsByCommand FromManPage(const std::string& page, const std::string& section = "COMMANDS") {
    static const std::regex fonts(R"(\\f[BIRP]|\\f\(..|\\f\[[A-Z]*\])");
    std::string plain = std::regex_replace(page, fonts, "");
    for (std::size_t at = 0; (at = plain.find("\\-", at)) != std::string::npos;)
        plain.replace(at, 2, "-");
    OptionsByCommand table;
    std::istringstream lines(plain);
    std::string line;
    bool inCommands = false;
    std::string command;
    while (std::getline(lines, line)) {
        if (line.starts_with(".SH")) {
            inCommands = FirstWord(line.substr(3)) == section;
            command.clear();
            continue;
        }
        if (!inCommands)
            continue;
        if (line.starts_with(".SS")) {
            command = FirstWord(line.substr(3));
            table[command];
            continue;
        }
        if (!command.empty())
            for (const std::string& option : LongOptions(line))
                table[command].insert(option);
    }
    return table;
}

// Runs bash with the completion loaded; `script` calls it and prints. Empty when bash failed.
std::string RunCompletion(const std::string& script) {
    // Run in cli/, so that a completion of file names offers that folder's files.
    const std::string command = "cd \"" + kSourceDir +
                                "/cli\" && bash --norc --noprofile -c "
                                "'source \"$0\"; " +
                                script + "' " + "\"" + kSourceDir + "/" + kCompletion + "\" 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string out;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    EXPECT_EQ(::pclose(pipe), 0) << "bash with " << kCompletion << ": " << out;
    return out;
}

// What the completion offers after "tarvik-cli words... <cur>", one word a line.
std::set<std::string> Offered(const std::vector<std::string>& words) {
    std::string array;
    for (const std::string& word : words)
        array += " \"" + word + "\"";
    const std::string out = RunCompletion("COMP_WORDS=(tarvik-cli" + array +
                                          "); COMP_CWORD=" + std::to_string(words.size()) +
                                          "; _tarvik_cli; printf \"%s\\n\" \"${COMPREPLY[@]}\"");
    std::set<std::string> offered;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            offered.insert(line);
    return offered;
}

// The commands the completion offers after "tarvik-cli ", each with the options it offers
// after "tarvik-cli command --".
OptionsByCommand FromCompletion() {
    OptionsByCommand table;
    for (const std::string& command : Offered({""})) {
        // The tool's own options, which choose no command.
        if (command == "--help" || command == "--lang")
            continue;
        std::set<std::string>& options = table[command];
        for (const std::string& option : Offered({command, "--"}))
            if (option != "--help")
                options.insert(option);
    }
    return table;
}

// One line per difference, saying what `other` lacks or has in excess of `reference` and how
// `other` writes a command and an option (NAME in `optionForm` stands for the option's name).
std::vector<std::string> Differences(const OptionsByCommand& reference, const std::string& refName,
                                     const OptionsByCommand& other, const std::string& otherName,
                                     const std::string& commandForm,
                                     const std::string& optionForm) {
    std::vector<std::string> lines;
    for (const auto& [command, options] : reference) {
        const auto found = other.find(command);
        if (found == other.end()) {
            lines.push_back(refName + " has the command '" + command + "', but " + otherName +
                            " lacks it: add " + commandForm + " for '" + command +
                            "' with its options " + [&] {
                                std::string all;
                                for (const std::string& option : options)
                                    all += (all.empty() ? "" : ", ") + option;
                                return all.empty() ? std::string("(none)") : all;
                            }());
            continue;
        }
        for (const std::string& option : options)
            if (!found->second.contains(option)) {
                std::string form = optionForm;
                if (const std::size_t at = form.find("NAME"); at != std::string::npos)
                    form.replace(at, 4, option.substr(2));
                lines.push_back(refName + " gives '" + command + "' the option " + option +
                                ", but " + otherName + " lacks it there: add it " + form +
                                " for '" + command + "'");
            }
        for (const std::string& option : found->second)
            if (!options.contains(option))
                lines.push_back(otherName + " gives '" + command + "' the option " + option +
                                ", which " + refName + " does not have for that command");
    }
    for (const auto& [command, options] : other)
        if (!reference.contains(command))
            lines.push_back(otherName + " has the command '" + command + "', which " + refName +
                            " does not have");
    return lines;
}

void ExpectNoDifferences(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        ADD_FAILURE() << line;
}

TEST(CommandDocs, HelpListsEveryCommandWithTheOptionsItsParserTakes) {
    const OptionsByCommand help = FromHelp(HelpOutput());
    ASSERT_FALSE(help.empty()) << "no \"Commands:\" block in tarvik-cli --help";
    ExpectNoDifferences(Differences(FromParser(), "the parser (cli/CliOptions.cpp)", help,
                                    "tarvik-cli --help",
                                    "a line in the \"Commands:\" block indented by two spaces",
                                    "on the command's line or on a deeper-indented line under it"));
}

TEST(CommandDocs, ManualPageDescribesEveryCommandWithItsOptions) {
    const std::string page = ReadSource(kManPage);
    ASSERT_FALSE(page.empty()) << kManPage << " is missing or empty";
    ExpectNoDifferences(Differences(FromHelp(HelpOutput()), "tarvik-cli --help", FromManPage(page),
                                    "the manual page " + kManPage,
                                    "a subsection \".SS <command>\" under \".SH COMMANDS\"",
                                    "as \\-\\-NAME in the \".SS\" subsection"));
    EXPECT_NE(page.find(".SH EXIT STATUS"), std::string::npos) << kManPage;
    EXPECT_NE(page.find(".SH EXAMPLES"), std::string::npos) << kManPage;
    EXPECT_NE(page.find("\"Tarvik Meter " TARVIK_VERSION "\""), std::string::npos)
        << "the .TH line of " << kManPage << " should name \"Tarvik Meter " TARVIK_VERSION "\"";
}

// The Russian page is the whole English one in Russian: the same commands with the same options.
TEST(CommandDocs, RussianManualPageDescribesEveryCommandWithItsOptions) {
    const std::string page = ReadSource(kRussianManPage);
    ASSERT_FALSE(page.empty()) << kRussianManPage << " is missing or empty";
    ExpectNoDifferences(Differences(
        FromHelp(HelpOutput()), "tarvik-cli --help",
        FromManPage(page, "\u041a\u041e\u041c\u0410\u041d\u0414\u042b"),
        "the manual page " + kRussianManPage,
        "a subsection \".SS <command>\" under \".SH \u041a\u041e\u041c\u0410\u041d\u0414\u042b\"",
        "as \\-\\-NAME in the \".SS\" subsection"));
    EXPECT_NE(page.find("\"Tarvik Meter " TARVIK_VERSION "\""), std::string::npos)
        << "the .TH line of " << kRussianManPage << " should name \"Tarvik Meter " TARVIK_VERSION
        << "\"";
}

TEST(CommandDocs, BashCompletionOffersEveryCommandAndItsOptions) {
    const OptionsByCommand completion = FromCompletion();
    ASSERT_FALSE(completion.empty()) << kCompletion << " offers no command after 'tarvik-cli '";
    ExpectNoDifferences(Differences(FromHelp(HelpOutput()), "tarvik-cli --help", completion,
                                    "the bash completion " + kCompletion,
                                    "the word to 'commands=' and a branch to the 'case'",
                                    "to opts= in the 'case' branch"));
}

TEST(CommandDocs, BashCompletionOffersNoFileNameWhereAnOptionWantsItsValue) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSourceDir + "/cli"))
        files.insert(entry.path().filename().string());
    ASSERT_TRUE(Offered({"info", ""}) == files) << "file names are offered in cli/";
    for (const CommandOptionNames& command : CommandOptionList())
        for (const std::string& option : command.valueOptions) {
            const std::set<std::string> offered = Offered({command.command, option, ""});
            const auto file = std::find_if(offered.begin(), offered.end(),
                                           [&](const std::string& w) { return files.contains(w); });
            if (file != offered.end())
                ADD_FAILURE() << "after 'tarvik-cli " << command.command << " " << option
                              << "' the bash completion offers file names (" << *file
                              << "...): add " << option
                              << " to the value options under 'case $prev' in " << kCompletion;
        }
}

TEST(CommandDocs, BashCompletionOffersThePanelsRecordingFormatsAndFileNames) {
    const std::set<std::string> bits(kBitsItems.begin(), kBitsItems.end());
    const std::set<std::string> rates(kRateItems.begin(), kRateItems.end());
    EXPECT_EQ(Offered({"record", "--bits", ""}), bits);
    EXPECT_EQ(Offered({"record", "--rate", ""}), rates);
    EXPECT_EQ(Offered({"record", "--rate", "44"}), std::set<std::string>{"44100"});
    // A number of the user's: neither options nor file names.
    EXPECT_EQ(Offered({"analyze", "--distance", ""}), std::set<std::string>{});
    EXPECT_EQ(Offered({"an"}), std::set<std::string>{"analyze"});
    const std::string stem = kSourceDir + "/cli/tarvik-cli.";
    EXPECT_EQ(Offered({"info", stem}), (std::set<std::string>{stem + "1", stem + "bash"}));
}

} // namespace
} // namespace tarvik::cli
