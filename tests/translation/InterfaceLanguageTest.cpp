/*
 * Checks how the interface language is chosen and then loaded. The choosing tests hand in a
 * made-up environment through From, so the machine's own locale has no say in them. The loading
 * test switches the language that LoadString reads from, and finishes in English so that the tests
 * after it find the source texts.
 */
#include "translation/InterfaceLanguage.h"

#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarvik {
namespace {

using Environment = std::map<std::string, std::string>;

// The function returned refers to env and hands out pointers into it, so the map must outlive
// both. An unset name gives null, while one set to nothing gives an empty string.
std::function<const char*(const char*)> From(const Environment& env) {
    return [&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

// LC_ALL outranks LC_MESSAGES, which outranks LANG. LANGUAGE is a list tried from the left:
// "de:ru:en" passes over de and gives ru, but "en_GB:ru" stops at en.
TEST(InterfaceLanguage, TheDesktopsLocaleChoosesAsPosixOrdersItsVariables) {
    const struct {
        Environment env;
        const char* language;
    } cases[] = {
        {{}, "en"},
        {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "ru_UA"}}, "ru"},
        {{{"LANG", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "en"}, // no German: the English sources
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "C"}}, "en"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US"}}, "ru"},
        {{{"LANG", ""}, {"LC_MESSAGES", "ru_RU"}}, "ru"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:ru:en"}}, "ru"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en_GB:ru"}}, "en"},
        {{{"LANG", "C"}, {"LANGUAGE", "ru"}}, "en"}, // gettext too ignores it under C
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.env)
            shown += name + "=" + value + " ";
        // The environment is printed with a failure, since the language alone would not tell which
        // case it was.
        EXPECT_EQ(DesktopLanguage(From(c.env)), c.language) << shown;
    }
}

TEST(InterfaceLanguage, TheOptionComesBeforeTheSettingAndTheSettingBeforeTheDesktop) {
    const Environment russian{{"LANG", "ru_RU.UTF-8"}};
    const Environment english{{"LANG", "en_US.UTF-8"}};
    EXPECT_EQ(ChooseLanguage("en", "ru", From(russian)), "en");
    EXPECT_EQ(ChooseLanguage("ru", "en", From(english)), "ru");
    EXPECT_EQ(ChooseLanguage("", "ru", From(english)), "ru");
    EXPECT_EQ(ChooseLanguage("", "en", From(russian)), "en");
    EXPECT_EQ(ChooseLanguage("", "", From(russian)), "ru");
    // A value that names none of ours is passed over, never an interface without texts.
    EXPECT_EQ(ChooseLanguage("xx", "", From(russian)), "ru");
    EXPECT_EQ(ChooseLanguage("", "klingon", From(english)), "en");
    EXPECT_EQ(LanguageOf("ru_RU.UTF-8"), "ru");
    EXPECT_EQ(LanguageOf("fr"), "");
}

TEST(InterfaceLanguage, RussianLoadsFromBesideTheProgramAndEnglishPutsTheSourcesBack) {
    std::string problem;
    ASSERT_TRUE(LoadInterfaceLanguage("ru", &problem)) << problem;
    EXPECT_EQ(LoadedLanguage(), "ru");
    ASSERT_TRUE(LoadInterfaceLanguage("en"));
    EXPECT_EQ(LoadedLanguage(), "en");
    EXPECT_EQ(LoadString(IDS_STAT_MEAN), "Mean");
    // A failed load must name the file it wanted and leave the texts as they were, here English.
    EXPECT_FALSE(LoadInterfaceLanguage("xx", &problem));
    EXPECT_NE(problem.find("tarvik_xx.qm"), std::string::npos) << problem;
    EXPECT_EQ(LoadString(IDS_STAT_MEAN), "Mean");
}

} // namespace
} // namespace tarvik
