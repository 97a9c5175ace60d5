/*
 * Tests the thin layers between the program and Qt: the check for a display, file dialog filters,
 * stored settings and the application's names. Two things outlive a single test here, the loaded
 * language and the stored settings. The filter test therefore goes back to English, and
 * SettingsStoreTest clears the store around each of its tests.
 */
#include "app/DisplayCheck.h"
#include "app/QtSettingsStore.h"
#include "commands/FileDialogs.h"
#include "tests/ui/MeterWindowFixture.h"
#include "translation/InterfaceLanguage.h"
#include "ui/FileDialogFilter.h"

#include <QSettings>

namespace tarvik::test {
namespace {

TEST(DisplayCheck, NeedsADisplayOrAnExplicitPlatform) {
    struct Case {
        const char* qpa;
        const char* display;
        const char* wayland;
        bool expected;
    };
    // An empty variable counts as unset. A platform named outright is enough without a display, as
    // offscreen needs none.
    for (const Case& c :
         {Case{nullptr, nullptr, nullptr, false}, Case{"", "", "", false},
          Case{nullptr, ":0", nullptr, true}, Case{nullptr, nullptr, "wayland-0", true},
          Case{"offscreen", nullptr, nullptr, true}}) {
        EXPECT_EQ(HasDisplay(c.qpa, c.display, c.wayland), c.expected)
            << (c.qpa ? c.qpa : "-") << " " << (c.display ? c.display : "-");
    }
}

TEST(QtNameFilters, TurnPairsIntoQtFilters) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    for (const Case& c : {
             // The filter is a run of label|pattern pairs. Patterns already in the label are not
             // doubled, *.* becomes *, and semicolons turn into blanks; a label with no pattern
             // after it gives no filter.
             Case{"Wave files (*.wav)|*.wav|All Files (*.*)|*.*||",
                  {"Wave files (*.wav)", "All Files (*)"}},
             Case{"Text files (*.txt)|*.txt||", {"Text files (*.txt)"}},
             Case{"Sound|*.wav;*.wave||", {"Sound (*.wav *.wave)"}},
             Case{"", {}},
             Case{"Broken|", {}},
         }) {
        EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter;
    }
}

// The dialogs' filters as the window shows them: English as given, or the language's words
// with the same patterns.
TEST(QtNameFilters, AreShownInTheInterfacesLanguage) {
    EXPECT_EQ(ShownNameFilters(kCsvFilter), (QStringList{"CSV files (*.csv)", "All Files (*)"}));
    std::string problem;
    ASSERT_TRUE(LoadInterfaceLanguage("ru", &problem)) << problem;
    const QStringList csv = ShownNameFilters(kCsvFilter);
    const QStringList wave = ShownNameFilters(kWaveFilter);
    const QStringList text = ShownNameFilters(kTextFilter);
    // The Russian lists were taken before this, so the checks below compare copies, and a failing
    // one cannot leave Russian loaded for later tests.
    LoadInterfaceLanguage("en");
    EXPECT_EQ(csv, (QStringList{"\u0424\u0430\u0439\u043b\u044b CSV (*.csv)",
                                "\u0412\u0441\u0435 \u0444\u0430\u0439\u043b\u044b (*)"}));
    EXPECT_EQ(wave, (QStringList{"\u0417\u0432\u0443\u043a\u043e\u0432\u044b\u0435 "
                                 "\u0444\u0430\u0439\u043b\u044b (*.wav)",
                                 "\u0412\u0441\u0435 \u0444\u0430\u0439\u043b\u044b (*)"}));
    EXPECT_EQ(text, (QStringList{"\u0422\u0435\u043a\u0441\u0442\u043e\u0432\u044b\u0435 "
                                 "\u0444\u0430\u0439\u043b\u044b (*.txt)",
                                 "\u0412\u0441\u0435 \u0444\u0430\u0439\u043b\u044b (*)"}));
    // A label outside the program's own filters still comes through with its pattern.
    EXPECT_EQ(ShownNameFilters("Sound|*.wav||"), QStringList{"Sound (*.wav)"});
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // Cleared beforehand as well, since a run that was cut short may have left values behind.
    void SetUp() override { ForgetStoredState(); }
    void TearDown() override { ForgetStoredState(); }
};

TEST_F(SettingsStoreTest, MissingAndNonIntegerValuesGiveTheDefault) {
    QtSettingsStore store;
    EXPECT_EQ(store.GetInt("Distance", 1000), 1000);
    // The temporary QSettings is destroyed at the end of the statement, which writes the value out
    // before again is made.
    QSettings("Morvane", "Tarvik Meter").setValue("Noise", "loud");
    QtSettingsStore again;
    EXPECT_EQ(again.GetInt("Noise", 5), 5);
}

TEST_F(SettingsStoreTest, ValuesAreWrittenAtTheTopLevelOfTheProgramsKey) {
    {
        // This store is gone before raw opens the same settings, so the check reads what a
        // finished store leaves behind.
        QtSettingsStore store;
        store.WriteInt("TimeOut", 12345);
        store.WriteInt("Rate", -1);
    }
    QSettings raw("Morvane", "Tarvik Meter");
    // No groups at all: the values sit directly under the program's key.
    EXPECT_EQ(raw.childGroups(), QStringList());
    EXPECT_EQ(raw.value("TimeOut").toInt(), 12345);
    QtSettingsStore store;
    // The default differs from the stored -1, so getting -1 shows that a negative value survives
    // and is not taken for a missing one.
    EXPECT_EQ(store.GetInt("Rate", 0), -1);
}

TEST(CMeterApp, NamesTheApplication) {
    // Works on the running application object, whose names the settings tests also spell out for
    // QSettings.
    CMeterApp::ConfigureApplication(*QCoreApplication::instance());
    EXPECT_EQ(QCoreApplication::applicationName(), "Tarvik Meter");
    EXPECT_EQ(QCoreApplication::organizationName(), "Morvane");
}

} // namespace
} // namespace tarvik::test
