// The window in Russian where the plain layers' texts carry English units: the speed, the meter
// and the model names end in m/s as the measurement reads them and the report keeps them, and
// the window shows them in the unit of the interface's language.
#include "commands/ImportCommand.h"
#include "res/ControlIds.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaveBytes.h"
#include "tests/ui/MeterWindowFixture.h"
#include "translation/InterfaceLanguage.h"

#include <QComboBox>
#include <QLabel>

#include <cstdio>

namespace tarvik::test {
namespace {

using testsupport::Impulse;
using testsupport::StereoFrames;
using testsupport::StereoWave;

class RussianWindow : public MeterWindowTest {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(LoadInterfaceLanguage("ru", &problem)) << problem;
        MeterWindowTest::SetUp();
    }
    void TearDown() override {
        MeterWindowTest::TearDown();
        LoadInterfaceLanguage(previous_);
    }

private:
    const std::string previous_ = LoadedLanguage();
};

TEST_F(RussianWindow, ResultsShowTheUnitInRussianWhileTheMeasurementAndTheReportKeepMetres) {
    const std::string kRussianUnit = "\u043c/\u0441";
    auto* models = Widget<QComboBox>(IDC_BASE_MODEL);
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(models->itemText(0).toStdString(), "Izh-38S");
    EXPECT_EQ(models->itemText(1).toStdString(), "Izh-60 ~ 120 " + kRussianUnit);
    EXPECT_EQ(models->itemText(19).toStdString(), "Izh-46\u041c - 135 " + kRussianUnit);
    EXPECT_EQ(dlg->GetDlgItemText(IDC_BASE_MODEL), "Izh-60 ~ 120 m/s");

    // 132 frames at 44100 Hz over 1000 mm: 334.09 m/s against the model's 120.
    ASSERT_TRUE(testsupport::WriteBytes(
        "ru-model.wav",
        StereoWave(44100, 16,
                   StereoFrames(16, 8820, {Impulse{4410, 0, 20000}, Impulse{4542, 1, 20000}}))));
    dialogs.files.push_back(QStringLiteral("ru-model.wav"));
    Command(ID_LOAD_WAVE)->trigger();
    Command(ID_ANALYZE)->trigger();
    std::remove("ru-model.wav");
    EXPECT_EQ(Widget<QLabel>(IDC_MODEL_NAME)->text().toStdString(), "Izh-60 ~ 120 " + kRussianUnit);
    // The comparison reads the nominal speed from the name as given, and the report takes it.
    EXPECT_EQ(dlg->GetDlgItemText(IDC_MODEL_NAME), "Izh-60 ~ 120 m/s");
    EXPECT_EQ(Widget<QLabel>(IDC_SPEED)->text().toStdString(), "334.09 " + kRussianUnit);
    EXPECT_EQ(Widget<QLabel>(IDC_METER)->text().toStdString(), "278% -  334 " + kRussianUnit);
    EXPECT_NE(Widget<QLabel>(IDC_SPEED)->toolTip().toStdString().find(kRussianUnit),
              std::string::npos);

    dialogs.files.push_back(QStringLiteral("ru-model-result.txt"));
    Command(ID_SAVE_RESULTS)->trigger();
    const std::string report = testsupport::ReadBytes("ru-model-result.txt");
    std::remove("ru-model-result.txt");
    for (const char* line : {"Speed       : 334.09 m/s\r\n", "Speed meter : 278% -  334 m/s\r\n",
                             "Base model  : Izh-60 ~ 120 m/s\r\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << report;
}

// What became of each imported file, the readers' reasons among it, in Russian; the string's
// name and device are the file's and stay as it gives them.
TEST_F(RussianWindow, TheImportsStatusAndTheReadersReasonsAreRussian) {
    testsupport::TempFolder folder;
    dlg->ctx.storeName = folder.Path() + "/tarvik.dat";
    const std::string good = folder.Path() + "/sync.csv";
    const std::string fast = folder.Path() + "/fast.csv";
    ASSERT_TRUE(testsupport::WriteBytes(good, "Synced on:,2024-05-01 10:22:00\n1,845.2,fps\n"
                                              "2,850.9,fps\n"));
    ASSERT_TRUE(testsupport::WriteBytes(fast, "Synced on:,2024-05-01 10:22:00\n1,fast,fps\n"));
    OnImportFiles(dlg->ctx, {good, fast, good, folder.Path() + "/gone.csv"});
    EXPECT_EQ(dlg->GetDlgItemText(IDC_STATUS),
              "\u0418\u043c\u043f\u043e\u0440\u0442\u0438\u0440\u043e\u0432\u0430\u043d\u0430 "
              "\u0441\u0435\u0440\u0438\u044f Synced on 2024-05-01 10:22:00 (MagnetoSpeed, "
              "\u0432\u044b\u0441\u0442\u0440\u0435\u043b\u043e\u0432: 2); fast.csv: "
              "\u0441\u0442\u0440\u043e\u043a\u0430 2: "
              "\u0441\u043a\u043e\u0440\u043e\u0441\u0442\u044c \"fast\" \u2014 \u043d\u0435 "
              "\u0441\u043a\u043e\u0440\u043e\u0441\u0442\u044c; sync.csv: \u0443\u0436\u0435 "
              "\u0438\u043c\u043f\u043e\u0440\u0442\u0438\u0440\u043e\u0432\u0430\u043d "
              "(\u0441\u0435\u0440\u0438\u044f 1); gone.csv: \u043d\u0435 "
              "\u0443\u0434\u0430\u0451\u0442\u0441\u044f "
              "\u043f\u0440\u043e\u0447\u0438\u0442\u0430\u0442\u044c");
}

} // namespace
} // namespace tarvik::test
