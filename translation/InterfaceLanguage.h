#pragma once
// The language of the interface: chosen once at start-up from --lang, the window's
// "Interface/Language" setting and the desktop's locale, in that order, and loaded before the first
// text is shown. The English texts are the sources, so English needs no file; another language
// loads the program's translation and Qt's own (its dialogs and buttons).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

inline constexpr std::string_view kEnglish = "en";
// The languages with a translation of their own besides the English sources.
const std::vector<std::string_view>& TranslatedLanguages();

// The language a --lang or setting value names: "en", "ru" from "ru", "ru_RU", "ru_RU.UTF-8";
// empty for a value that names none of ours (or is empty).
std::string LanguageOf(std::string_view value);

// The desktop's language from the POSIX environment: LC_ALL, else LC_MESSAGES, else LANG
// (C and POSIX are English), with GNU LANGUAGE's list taking precedence unless that locale
// is C; English for a language we have no translation for.
std::string DesktopLanguage(const std::function<const char*(const char*)>& getenv);

// --lang when given, else the setting when it names a language, else the desktop's.
std::string ChooseLanguage(std::string_view option, std::string_view setting,
                           const std::function<const char*(const char*)>& getenv);

// Loads the translations of `language` and installs them for the whole program: the string
// table, TranslateText, and, once a QCoreApplication exists, tr() and Qt's dialogs. English
// removes them. False, with the reason in `problem`, when a file is missing: English stays.
bool LoadInterfaceLanguage(const std::string& language, std::string* problem = nullptr);

// The language loaded last ("en" before any).
std::string LoadedLanguage();

} // namespace tarvik
