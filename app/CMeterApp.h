#pragma once
// The application object: names the application for the settings and the message boxes,
// owns what outlives the window (the settings store, the dialogs, the sound input and its
// capture controller), builds the main window over them, runs it modally for the whole life
// of the program and runs the about box when the window asks for it. The window runs its own
// commands.
#include "app/QtSettingsStore.h"
#include "ui/InteractiveDialogs.h"

#include <QObject>
#include <memory>

class QCoreApplication;

namespace tarvik {

class CaptureController;
class CaptureService;
class ListenSession;
class CMeterDlg;

class CMeterApp : public QObject {
    Q_OBJECT
public:
    // `dialogs` answers the modal questions and `capture` records and listens; null means the
    // real dialogs and the default sound input (Qt's for recording; for listening the sound
    // server's own when it answers, see capture_qt/ListeningCaptureService.h).
    explicit CMeterApp(DialogScript* dialogs = nullptr, CaptureService* capture = nullptr);
    ~CMeterApp() override;

    // Application name "Tarvik Meter", organisation "Morvane".
    static void ConfigureApplication(QCoreApplication& app);

    // The whole program: builds the main window, runs it modally, destroys it; false, as
    // there is nothing more to run afterwards.
    bool InitInstance();

    // The steps of InitInstance, apart for those who drive the window themselves.
    CMeterDlg& CreateMainWindow();
    void DestroyMainWindow();

    void OnAppAbout();

private:
    QtSettingsStore settings_;
    InteractiveDialogs interactive_;
    DialogScript& dialogs_;
    std::unique_ptr<CaptureService> ownCapture_;
    CaptureService& captureService_;
    std::unique_ptr<CaptureService> ownListening_;
    std::unique_ptr<CaptureController> capture_;
    std::unique_ptr<ListenSession> listening_;
    std::unique_ptr<CMeterDlg> mainWnd_;
};

} // namespace tarvik
