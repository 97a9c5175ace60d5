// tarvik-cli's main: the commands run here, those that record, listen or draw in
// tarvik-cli-media (MediaCommands.h), and so does every command in a language other than
// English, whose translator needs Qt.
#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "cli/MediaCommands.h"
#include "translation/InterfaceLanguage.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    tarvik::cli::KeepArguments(argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    const tarvik::cli::Console console{std::cout, std::cerr};
    const tarvik::cli::LanguageOption lang = tarvik::cli::TakeLanguageOption(args);
    // A bad --lang is told by tarvik-cli-media, in the one wording its main has.
    const bool badOption = !lang.error.empty() ||
                           (!lang.language.empty() && tarvik::LanguageOf(lang.language).empty());
    if (badOption || tarvik::ChooseLanguage(lang.language, {}, [](const char* name) {
                         return std::getenv(name);
                     }) != tarvik::kEnglish)
        return tarvik::cli::RunInMediaProgram(console);
    return tarvik::cli::RunCli(args, console);
}
