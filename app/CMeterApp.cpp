/*
 * Wires the sound services, the capture controller, the listening session and the main window
 * together, then runs the window as a modal dialog. A service handed to the constructor serves
 * both recording and listening; otherwise two separate ones are made and owned here. The window
 * holds pointers into these objects, so it has to go before they do.
 */
#include "app/CMeterApp.h"

#include "capture/CaptureController.h"
#include "capture_qt/ListeningCaptureService.h"
#include "capture_qt/QtCaptureService.h"
#include "listen/ListenSession.h"
#include "res/StringTable.h"
#include "ui/CAboutDlg.h"
#include "ui/CMeterDlg.h"

#include <QCoreApplication>

namespace tarvik {

namespace {

std::unique_ptr<CaptureService> DefaultCapture(CaptureService* given) {
    if (given)
        return nullptr;
    return std::make_unique<QtCaptureService>();
}

std::unique_ptr<CaptureService> DefaultListening(CaptureService* given) {
    if (given)
        return nullptr;
    return std::make_unique<ListeningCaptureService>();
}

} // namespace

// Members initialise in their declared order, and this relies on it: `ownCapture_` must exist
// before `captureService_` binds to it, and both services before the objects built over them.
CMeterApp::CMeterApp(DialogScript* dialogs, CaptureService* capture)
    : interactive_(settings_), dialogs_(dialogs ? *dialogs : interactive_),
      ownCapture_(DefaultCapture(capture)), captureService_(capture ? *capture : *ownCapture_),
      ownListening_(DefaultListening(capture)),
      capture_(std::make_unique<CaptureController>(captureService_)),
      listening_(std::make_unique<ListenSession>(capture ? *capture : *ownListening_)) {}

CMeterApp::~CMeterApp() {
    DestroyMainWindow();
}

void CMeterApp::ConfigureApplication(QCoreApplication& app) {
    app.setApplicationName(QString::fromUtf8(kAppName.data(), qsizetype(kAppName.size())));
    app.setOrganizationName(QString::fromUtf8(kRegistryKey.data(), qsizetype(kRegistryKey.size())));
}

CMeterDlg& CMeterApp::CreateMainWindow() {
    // Without this, a second call would build the new window while the old one still stood.
    // References returned earlier dangle after it.
    DestroyMainWindow();
    mainWnd_ = std::make_unique<CMeterDlg>(settings_, dialogs_, capture_.get(), listening_.get(),
                                           &captureService_);
    connect(mainWnd_.get(), &CMeterDlg::aboutRequested, this, &CMeterApp::OnAppAbout);
    return *mainWnd_;
}

void CMeterApp::DestroyMainWindow() {
    // The window stops a capture still running into its buffer as it goes.
    mainWnd_.reset();
}

bool CMeterApp::InitInstance() {
    CMeterDlg& dlg = CreateMainWindow();
    dlg.exec();
    DestroyMainWindow();
    return false;
}

void CMeterApp::OnAppAbout() {
    CAboutDlg about(dialogs_);
    about.exec();
}

} // namespace tarvik
