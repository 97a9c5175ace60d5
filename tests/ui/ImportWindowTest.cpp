// Other chronographs' files into the shot log from the window: "Import..." on the window menu,
// and files dropped onto the window; the results list stays as it was.
#include "log/ShotLog.h"
#include "res/ControlIds.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/MeterWindowFixture.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

// One header line with the sync time and two shot rows. The import status texts expected below
// take their date and "2 shots" from here, so a change here means changing those too.
const std::string kXfr = "Synced on:,2024-05-01 10:22:00\n1,845.2,fps\n2,850.9,fps\n";

// Gives each test a temporary folder that holds both the file to import and the shot log, so the
// log starts empty and a count of 1 can only come from the import under test.
class ImportInTheWindow : public MeterWindowTest {
protected:
    void SetUp() override {
        // The base goes first, because the window whose context is changed next exists only after
        // it.
        MeterWindowTest::SetUp();
        // The log goes beside the store: a folder of this test's own.
        dlg->ctx.storeName = folder_.Path() + "/tarvik.dat";
        path_ = folder_.Path() + "/sync.csv";
        ASSERT_TRUE(testsupport::WriteBytes(path_, kXfr));
    }
    // Counts the strings by opening the log afresh from disk, read-only, so it sees what was
    // written and not what the window holds. A log that can't be opened or read counts as 0.
    std::size_t LogStrings() {
        ShotLog log = ShotLog::Open(folder_.Path() + "/tarvik.db", ShotLog::Mode::ReadOnly, 0);
        return log.IsOpen() ? log.Strings().value_or(std::vector<LogString>{}).size() : 0;
    }
    std::string Status() const { return dlg->GetDlgItemText(IDC_STATUS); }

    testsupport::TempFolder folder_;
    std::string path_;
};

TEST_F(ImportInTheWindow, FilesDroppedOntoTheWindowAreImported) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path_))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dlg, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dlg, &drop);
    EXPECT_EQ(Status(), "Imported Synced on 2024-05-01 10:22:00 (MagnetoSpeed, 2 shots)");
    EXPECT_EQ(LogStrings(), 1u);
    EXPECT_EQ(dlg->ListCount(), 0) << "imported shots never join the results list";
    EXPECT_TRUE(dialogs.boxes.empty());

    // Text that is no file is not taken.
    QMimeData text;
    text.setText("1,845.2,fps");
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Cleared by hand, so that an accepted event afterwards could only be the window's doing.
    refused.setAccepted(false);
    QApplication::sendEvent(dlg, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(ImportInTheWindow, TheWindowMenusImportAsksForAFile) {
    dialogs.files.push_back(QString::fromStdString(path_));
    // The menu runs its own event loop inside the context menu event, so the choice is queued
    // beforehand and made from within that loop. An ASSERT here leaves only the lambda, not the
    // test.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* import = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == "Import...")
                import = action;
        ASSERT_NE(import, nullptr);
        // Return triggers the menu's active action, so it has to be set before the key is sent.
        menu->setActiveAction(import);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), dlg->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(dlg, &event);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_FALSE(dialogs.requests[0].save);
    EXPECT_EQ(LogStrings(), 1u);
    EXPECT_EQ(Status(), "Imported Synced on 2024-05-01 10:22:00 (MagnetoSpeed, 2 shots)");
}

} // namespace
} // namespace tarvik::test
