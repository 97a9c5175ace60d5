#include "app/CMeterApp.h"

#include "capture/CaptureController.h"
#include "capture/QtCaptureService.h"
#include "res/ControlIds.h"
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

} // namespace

CMeterApp::CMeterApp(DialogScript* dialogs, CaptureService* capture)
    : dialogs_(dialogs ? *dialogs : interactive_), ownCapture_(DefaultCapture(capture)),
      captureService_(capture ? *capture : *ownCapture_) {}

CMeterApp::~CMeterApp() {
    DestroyMainWindow();
}

void CMeterApp::ConfigureApplication(QCoreApplication& app) {
    app.setApplicationName(QString::fromUtf8(kAppName.data(), qsizetype(kAppName.size())));
    app.setOrganizationName(QString::fromUtf8(kRegistryKey.data(), qsizetype(kRegistryKey.size())));
}

CMeterDlg& CMeterApp::CreateMainWindow() {
    DestroyMainWindow();
    mainWnd_ = std::make_unique<CMeterDlg>(settings_, dialogs_);
    capture_ = std::make_unique<CaptureController>(captureService_, *mainWnd_, mainWnd_->ctx.state,
                                                   *mainWnd_);
    mainWnd_->ctx.capture = capture_.get();
    connect(mainWnd_.get(), &CMeterDlg::commandRaised, this, &CMeterApp::OnCommand);
    return *mainWnd_;
}

void CMeterApp::DestroyMainWindow() {
    // The controller goes first: it stops a capture still running while the window and its
    // buffer are there.
    if (mainWnd_)
        mainWnd_->ctx.capture = nullptr;
    capture_.reset();
    mainWnd_.reset();
}

bool CMeterApp::InitInstance() {
    CMeterDlg& dlg = CreateMainWindow();
    dlg.exec();
    DestroyMainWindow();
    return false;
}

void CMeterApp::OnCommand(int command) {
    CMeterDlg* dlg = mainWnd_.get();
    if (!dlg)
        return;
    switch (command) {
    case ID_APP_ABOUT:
        OnAppAbout();
        break;
    case ID_PREFERENCES:
        dlg->OnPreferences();
        break;
    case ID_SAVE_RESULTS:
        dlg->OnSaveResults();
        break;
    case ID_LOAD_WAVE:
        dlg->OnLoadWave();
        break;
    case ID_ANALYZE:
        dlg->OnAnalyze();
        break;
    case ID_RECORD:
        dlg->OnRecord();
        break;
    case ID_SAVE_WAVE:
        dlg->OnSaveWave();
        break;
    case ID_EXPORT_WAVE:
        dlg->OnExportWave();
        break;
    case ID_HELP:
        // No help content belongs to the program.
        break;
    default:
        break;
    }
}

void CMeterApp::OnAppAbout() {
    CAboutDlg about(dialogs_);
    about.exec();
}

} // namespace tarvik
