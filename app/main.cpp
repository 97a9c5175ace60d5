#include "app/CMeterApp.h"
#include "app/DisplayCheck.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (!tarvik::HasDisplay()) {
        std::fputs("Tarvik Meter needs a graphical display: none was found (DISPLAY and "
                   "WAYLAND_DISPLAY are not set).\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    tarvik::CMeterApp::ConfigureApplication(app);
    tarvik::CMeterApp theApp;
    theApp.InitInstance();
    return 0;
}
