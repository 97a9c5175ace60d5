#include "app/CMeterApp.h"
#include "app/DisplayCheck.h"
#include "app/QtSettingsStore.h"
#include "app/StartFolder.h"
#include "commands/SettingsStore.h"
#include "core/SettingsCatalogue.h"
#include "res/StringTable.h"
#include "translation/InterfaceLanguage.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// "--lang ru" or "--lang=ru"; empty when not given.
std::string LanguageOption(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--lang") && i + 1 < arguments.size())
            return arguments[i + 1].toStdString();
        if (arg.startsWith(QLatin1String("--lang=")))
            return arg.mid(7).toStdString();
    }
    return {};
}

// Before the first text is made: the string table is translated as it is installed.
void LoadLanguage(const QStringList& arguments) {
    tarvik::QtSettingsStore store;
    const std::string option = LanguageOption(arguments);
    if (!option.empty() && tarvik::LanguageOf(option).empty())
        std::fprintf(stderr, "Tarvik Meter: --lang: %s is not one of en, ru\n", option.c_str());
    const std::string language = tarvik::ChooseLanguage(
        option, tarvik::ReadText(store, tarvik::settings::kInterfaceLanguage),
        [](const char* name) { return std::getenv(name); });
    std::string problem;
    if (!tarvik::LoadInterfaceLanguage(language, &problem))
        std::fprintf(stderr, "Tarvik Meter: %s\n", problem.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (!tarvik::HasDisplay()) {
        std::fputs("Tarvik Meter needs a graphical display: none was found (DISPLAY and "
                   "WAYLAND_DISPLAY are not set).\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // Desktops match the running window to its menu entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("tarvik-meter"));
    tarvik::CMeterApp::ConfigureApplication(app);
    LoadLanguage(app.arguments());
    // Before the window: the history is opened in the working folder as the window starts.
    const tarvik::StartFolderOutcome start = tarvik::ChooseStartFolder(app.arguments());
    if (!start.problem.isEmpty())
        QMessageBox::warning(
            nullptr, QString::fromUtf8(tarvik::kAppName.data(), qsizetype(tarvik::kAppName.size())),
            tarvik::StartFolderMessage(start));
    tarvik::CMeterApp theApp;
    theApp.InitInstance();
    return 0;
}
