// The window in Russian where the plain layers' texts carry English units: the speed, the meter
// and the model names end in m/s as the measurement reads them and the report keeps them, and
// the window shows them in the unit of the interface's language.
#include "res/ControlIds.h"
#include "tests/support/FileBytes.h"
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

} // namespace
} // namespace tarvik::test
