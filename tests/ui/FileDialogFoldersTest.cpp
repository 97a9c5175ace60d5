// The real file dialog opens, for each kind of dialog, in the folder its last file was
// chosen in.
#include "ui/FileDialogFolders.h"
#include "app/QtSettingsStore.h"
#include "commands/FileDialogs.h"
#include "ui/InteractiveDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tarvik::test {
namespace {

class FileDialogFolders : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings("Morvane", "Tarvik Meter").remove("FileDialogs");
        for (const char* folder : {"shots", "kept"})
            ASSERT_TRUE(QDir().mkpath(QString::fromLatin1(folder)));
        QFile wave(QStringLiteral("shots/one.wav"));
        ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    }
    void TearDown() override {
        QDir(QStringLiteral("shots")).removeRecursively();
        QDir(QStringLiteral("kept")).removeRecursively();
        QSettings("Morvane", "Tarvik Meter").remove("FileDialogs");
    }

    // Runs the dialog; `choose` (a path, or empty to cancel) answers it once it is up. Returns
    // the folder the dialog opened in.
    QString Ask(const FileDialogRequest& request, const QString& choose) {
        QString openedIn;
        std::function<void()> answer = [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(1, answer);
                return;
            }
            openedIn = dialog->directory().absolutePath();
            if (choose.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(QDir::current().absoluteFilePath(choose));
                QMetaObject::invokeMethod(dialog, "accept");
            }
        };
        QTimer::singleShot(0, answer);
        InteractiveDialogs dialogs(store);
        chosen = dialogs.AskFileName(nullptr, request);
        return openedIn;
    }

    QtSettingsStore store;
    std::optional<QString> chosen;
    const QString here = QDir::currentPath();
};

TEST_F(FileDialogFolders, EachKindOpensWhereItsLastFileWasChosen) {
    EXPECT_EQ(Ask(WaveOpenDialog(), "shots/one.wav"), here);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, QDir::current().absoluteFilePath("shots/one.wav"));

    EXPECT_EQ(Ask(WaveOpenDialog(), ""), here + "/shots");
    EXPECT_FALSE(chosen);
    // Another kind keeps its own folder; a save remembers the folder of a file not yet there.
    EXPECT_EQ(Ask(WaveSaveDialog("out"), "kept/out.wav"), here);
    EXPECT_EQ(Ask(TextSaveDialog("out", kExportWaveKind), ""), here);
    EXPECT_EQ(Ask(WaveSaveDialog("out"), ""), here + "/kept");
    EXPECT_EQ(Ask(WaveOpenDialog(), ""), here + "/shots");

    // Kept for the next run, in a group of its own.
    EXPECT_EQ(QSettings("Morvane", "Tarvik Meter").value("FileDialogs/LoadWave").toString(),
              here + "/shots");
}

TEST_F(FileDialogFolders, AFolderThatIsGoneGivesTheWorkingFolder) {
    Ask(WaveOpenDialog(), "shots/one.wav");
    ASSERT_TRUE(QDir(QStringLiteral("shots")).removeRecursively());
    EXPECT_EQ(StartFolder(store, kLoadWaveKind), here);
    EXPECT_EQ(Ask(WaveOpenDialog(), ""), here);
}

} // namespace
} // namespace tarvik::test
