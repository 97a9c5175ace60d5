#pragma once
// The application object: names the application for the settings and the message boxes,
// runs the main window modally for the whole life of the program, and holds the command
// table that routes the toolbar's commands to the main window (and About to itself). It
// also puts the capture controller beside the window, on the sound input it is given.
#include "app/QtSettingsStore.h"
#include "ui/InteractiveDialogs.h"

#include <QObject>
#include <memory>

class QCoreApplication;

namespace tarvik {

class CaptureController;
class CaptureService;
class CMeterDlg;

class CMeterApp : public QObject {
    Q_OBJECT
public:
    // `dialogs` answers the modal questions and `capture` records; null means the real
    // dialogs and the default sound input.
    explicit CMeterApp(DialogScript* dialogs = nullptr, CaptureService* capture = nullptr);
    ~CMeterApp() override;

    // Application name "Tarvik Meter", organisation "Morvane".
    static void ConfigureApplication(QCoreApplication& app);

    // The whole program: builds the main window, runs it modally, destroys it; false, as
    // there is nothing more to run afterwards.
    bool InitInstance();

    // The steps of InitInstance, apart for those who drive the window themselves.
    CMeterDlg& CreateMainWindow();
    CMeterDlg* MainWindow() const { return mainWnd_.get(); }
    void DestroyMainWindow();

    // The command table.
    void OnCommand(int command);
    void OnAppAbout();

private:
    QtSettingsStore settings_;
    InteractiveDialogs interactive_;
    DialogScript& dialogs_;
    std::unique_ptr<CaptureService> ownCapture_;
    CaptureService& captureService_;
    std::unique_ptr<CMeterDlg> mainWnd_;
    std::unique_ptr<CaptureController> capture_;
};

} // namespace tarvik
