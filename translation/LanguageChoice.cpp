// The choice of language, apart from the loading: plain code with no Qt in it, so that
// tarvik-cli can choose without loading Qt, and hand over to tarvik-cli-media only when a
// translation is wanted.
#include "translation/InterfaceLanguage.h"

#include <algorithm>

namespace tarvik {
namespace {

// The language part of a locale name: "ru_RU.UTF-8@x" gives "ru".
std::string_view LanguagePart(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_.@");
    return locale.substr(0, end);
}

} // namespace

const std::vector<std::string_view>& TranslatedLanguages() {
    static const std::vector<std::string_view> languages{"ru"};
    return languages;
}

std::string LanguageOf(std::string_view value) {
    const std::string_view language = LanguagePart(value);
    if (language == kEnglish)
        return std::string(kEnglish);
    const auto& ours = TranslatedLanguages();
    if (std::find(ours.begin(), ours.end(), language) != ours.end())
        return std::string(language);
    return {};
}

std::string DesktopLanguage(const std::function<const char*(const char*)>& getenv) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX")
        return std::string(kEnglish);
    // GNU gettext's list of preferences, the first that we have.
    if (const char* list = getenv("LANGUAGE"); list && *list) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (std::string language = LanguageOf(rest.substr(0, colon)); !language.empty())
                return language;
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
    }
    const std::string language = LanguageOf(locale);
    return language.empty() ? std::string(kEnglish) : language;
}

std::string ChooseLanguage(std::string_view option, std::string_view setting,
                           const std::function<const char*(const char*)>& getenv) {
    if (std::string language = LanguageOf(option); !language.empty())
        return language;
    if (std::string language = LanguageOf(setting); !language.empty())
        return language;
    return DesktopLanguage(getenv);
}

} // namespace tarvik
