#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "core/Format.h"
#include "res/Translate.h"
#ifdef TARVIK_TRANSLATION
#include "translation/InterfaceLanguage.h"
#endif

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef TARVIK_TRANSLATION
    // The language is loaded before --lang is taken out for good, so that every problem of the
    // command line, --lang's own among them, is told in it; a --lang naming none of ours is
    // told in the desktop's language.
    {
        std::vector<std::string> peek = args;
        const tarvik::cli::LanguageOption chosen = tarvik::cli::TakeLanguageOption(peek);
        const bool known = chosen.language.empty() || !tarvik::LanguageOf(chosen.language).empty();
        const std::string language =
            tarvik::ChooseLanguage(known ? chosen.language : std::string(), {},
                                   [](const char* name) { return std::getenv(name); });
        std::string missing;
        if (!tarvik::LoadInterfaceLanguage(language, &missing))
            std::cerr << "tarvik-cli: " << missing << '\n';
    }
#endif
    const tarvik::cli::LanguageOption lang = tarvik::cli::TakeLanguageOption(args);
    std::string problem = lang.error;
#ifdef TARVIK_TRANSLATION
    if (problem.empty() && !lang.language.empty() && tarvik::LanguageOf(lang.language).empty())
        problem = tarvik::FormatText(
            tarvik::TranslateText("CliOptions", "%s: %s is not one of %s").c_str(), "--lang",
            lang.language.c_str(), "en, ru");
#endif
    if (!problem.empty()) {
        std::cerr << "tarvik-cli: " << problem << '\n' << tarvik::cli::TryHelpLine() << '\n';
        return 2;
    }
    return tarvik::cli::RunCli(args, tarvik::cli::Console{std::cout, std::cerr});
}
