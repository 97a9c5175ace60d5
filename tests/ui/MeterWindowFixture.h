#pragma once
// A main window started the way the program starts it, with settings and results store in
// the test run's own folder and every modal question answered from a script.
#include "app/CMeterApp.h"
#include "tests/support/FakeCaptureService.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/CMeterDlg.h"
#include "ui/MeterToolbar.h"

#include <QAction>
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace tarvik::test {

inline void ForgetStoredState() {
    QSettings("Morvane", "Tarvik Meter").clear();
    std::remove("tarvik.dat");
    std::remove("tarvik.dat.desc");
}

class MeterWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetStoredState();
        Start();
    }

    void TearDown() override { app.reset(); }

    // A fresh program run: a new application object and main window.
    void Start() {
        app.reset();
        app = std::make_unique<CMeterApp>(&dialogs, &capture);
        dlg = &app->CreateMainWindow();
        dlg->show();
    }

    MeterToolbar* Toolbar() const { return dlg->findChild<MeterToolbar*>(); }
    QAction* Command(int id) const { return Toolbar()->Action(id); }
    bool PanelShown() const { return dlg->width() >= dlg->FullRect().width(); }
    template <class W> W* Widget(int id) const { return qobject_cast<W*>(dlg->Control(id)); }

    ScriptedDialogs dialogs;
    FakeCaptureService capture;
    std::unique_ptr<CMeterApp> app;
    CMeterDlg* dlg = nullptr;
};

} // namespace tarvik::test
