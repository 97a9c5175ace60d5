#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#ifdef TARVIK_TRANSLATION
#include "translation/InterfaceLanguage.h"
#endif

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const tarvik::cli::LanguageOption lang = tarvik::cli::TakeLanguageOption(args);
    std::string problem = lang.error;
#ifdef TARVIK_TRANSLATION
    if (problem.empty() && !lang.language.empty() && tarvik::LanguageOf(lang.language).empty())
        problem = "--lang: " + lang.language + " is not one of en, ru";
    if (problem.empty()) {
        const std::string language = tarvik::ChooseLanguage(
            lang.language, {}, [](const char* name) { return std::getenv(name); });
        std::string missing;
        if (!tarvik::LoadInterfaceLanguage(language, &missing))
            std::cerr << "tarvik-cli: " << missing << '\n';
    }
#endif
    if (!problem.empty()) {
        std::cerr << "tarvik-cli: " << problem << '\n'
                  << "Try 'tarvik-cli --help' for more information.\n";
        return 2;
    }
    return tarvik::cli::RunCli(args, tarvik::cli::Console{std::cout, std::cerr});
}
