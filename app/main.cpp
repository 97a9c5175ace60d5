#include "app/CMeterApp.h"
#include "app/DisplayCheck.h"
#include "app/StartFolder.h"
#include "res/StringTable.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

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
