// The window tests need one QApplication for the whole run, a working folder of their own
// (the results store is looked for there) and settings that never touch the user's.
#include "translation/InterfaceLanguage.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::string folder = (std::filesystem::temp_directory_path() / "tarvik-ui-XXXXXX").string();
    if (!mkdtemp(folder.data()) || chdir(folder.c_str()) != 0) {
        std::perror("tarvik ui tests: temporary folder");
        return 1;
    }
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(folder + "/settings"));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik Meter"));
    QApplication::setOrganizationName(QStringLiteral("Morvane"));
    // The layout checks again over the texts of another language.
    if (const char* language = std::getenv("TARVIK_TEST_LANGUAGE")) {
        std::string problem;
        if (!tarvik::LoadInterfaceLanguage(language, &problem)) {
            std::fprintf(stderr, "tarvik ui tests: %s\n", problem.c_str());
            return 1;
        }
    }
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(folder);
    return result;
}
