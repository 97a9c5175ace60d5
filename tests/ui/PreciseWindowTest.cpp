// The precise figure in the real window: its strip below the template's controls, the line
// after an analysis, and the channel-skew dialog taking the current wave and keeping the skew
// in the settings group "Timing".
#include "core/Format.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "tests/ui/MeterWindowFixture.h"
#include "ui/DialogLayout.h"
#include "ui/SkewDialog.h"

#include <QLabel>

#include <cmath>
#include <numbers>

namespace tarvik::test {
namespace {

constexpr std::uint32_t kRate = 48000;

// A 16-bit stereo wave into the window's state: a 4 kHz impulse decaying over 0.4 ms on
// channel 0 at `arrival`, on channel 1 `delay` frames later.
void PutRingingShot(MeasurementState& state, double arrival, double delay) {
    const std::uint32_t frames = 24000;
    state.header = WaveHeader{};
    state.header.nChannels = 2;
    state.header.wBitsPerSample = 16;
    state.header.nSamplesPerSec = kRate;
    state.header.nAvgBytesPerSec = kRate * 4;
    state.header.nBlockAlign = 4;
    ASSERT_TRUE(state.AllocateWave(std::size_t{frames} * 4));
    std::uint8_t* data = state.SampleData();
    std::fill(data, data + std::size_t{frames} * 4, 0);
    for (int c = 0; c < 2; ++c) {
        const double at = arrival + (c == 0 ? 0 : delay);
        for (auto f = static_cast<std::uint32_t>(std::ceil(at)); f < at + 240; ++f) {
            const double t = (f - at) / kRate;
            const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(
                20000 * std::exp(-t / 0.4e-3) * std::sin(2 * std::numbers::pi * 4000 * t))));
            data[std::size_t{f} * 4 + 2 * c] = static_cast<std::uint8_t>(v);
            data[std::size_t{f} * 4 + 2 * c + 1] = static_cast<std::uint8_t>(v >> 8);
        }
    }
    state.SetDataLength(frames * 4);
}

using PreciseWindow = MeterWindowTest;

// The strip lies below every control of the template, which keep their places; the window is
// taller by the strip alone.
TEST_F(PreciseWindow, TheStripLiesBelowTheTemplatesControls) {
    int templateBottom = 0;
    for (const ControlSpec& c : MeterDialogLayout().controls)
        if (c.id != kNoControlId && dlg->Control(c.id))
            templateBottom = std::max(templateBottom, dlg->Control(c.id)->geometry().bottom());
    for (int id : {IDC_PRECISE, IDC_PRECISE_NOTE, IDC_PRECISE_LABEL}) {
        ASSERT_NE(dlg->Control(id), nullptr) << id;
        EXPECT_GT(dlg->Control(id)->geometry().top(), templateBottom) << id;
        EXPECT_LE(dlg->Control(id)->geometry().bottom(), dlg->height()) << id;
    }
    EXPECT_EQ(Widget<QLabel>(IDC_PRECISE_LABEL)->text().toStdString(),
              LoadString(IDS_PRECISE_LABEL));
    EXPECT_EQ(Widget<QLabel>(IDC_PRECISE)->geometry().left(),
              Widget<QLabel>(IDC_SPEED)->geometry().left());
}

TEST_F(PreciseWindow, AnAnalysisShowsThePreciseLine) {
    PutRingingShot(dlg->ctx.state, 9600.3, 144.4);
    dlg->OnAnalyze();
    EXPECT_EQ(Widget<QLabel>(IDC_SPEED)->text().toStdString(), "333.33 m/s");
    EXPECT_EQ(Widget<QLabel>(IDC_PRECISE)->text().toStdString().rfind("332.41 \u00b1 0.", 0), 0u)
        << Widget<QLabel>(IDC_PRECISE)->text().toStdString();
    EXPECT_TRUE(Widget<QLabel>(IDC_PRECISE_NOTE)->text().isEmpty());
    EXPECT_FALSE(Widget<QLabel>(IDC_PRECISE)->toolTip().isEmpty());
}

// One signal on both inputs, 0.6 samples apart: taken from the current wave, kept, stored, and
// used by the next analysis; the next program run reads it back.
TEST_F(PreciseWindow, TheSkewDialogMeasuresKeepsAndStoresTheSkew) {
    dlg->OnChannelSkew();
    SkewDialog* dialog = dlg->ChannelSkewDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->TakeFirst(); // no wave yet: nothing taken
    dialog->KeepFound();
    EXPECT_EQ(dlg->ctx.skew, 0.0);

    PutRingingShot(dlg->ctx.state, 9600.3, 0.6);
    dialog->TakeFirst();
    dialog->KeepFound();
    EXPECT_NEAR(dlg->ctx.skew, 0.6, 0.02);
    EXPECT_NEAR(QSettings("Morvane", "Tarvik Meter").value("Timing/Skew").toDouble(), 0.6, 0.02);

    PutRingingShot(dlg->ctx.state, 9600.3, 144.4 + dlg->ctx.skew);
    dlg->OnAnalyze();
    EXPECT_EQ(Widget<QLabel>(IDC_PRECISE)->text().toStdString().rfind("332.41 \u00b1 0.", 0), 0u)
        << Widget<QLabel>(IDC_PRECISE)->text().toStdString();

    const double kept = dlg->ctx.skew;
    Start();
    EXPECT_DOUBLE_EQ(dlg->ctx.skew, kept);
    dlg->OnChannelSkew();
    dlg->ChannelSkewDialog()->ResetSkew();
    EXPECT_EQ(dlg->ctx.skew, 0.0);
    EXPECT_EQ(QSettings("Morvane", "Tarvik Meter").value("Timing/Skew").toDouble(), 0.0);
}

// A swapped series in the dialog: three shots one way at slightly different flights, three
// swapped; the skew found says from how many shots, and once kept its error is in use, shown
// in the dialog and below the precise figure, and stored beside the skew.
TEST_F(PreciseWindow, TheSkewDialogTakesASwappedSeries) {
    dlg->OnChannelSkew();
    SkewDialog* dialog = dlg->ChannelSkewDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->InUseErrorLine().toStdString().rfind("None measured", 0), 0u);
    dialog->ChooseSwappedSeries();
    const double skew = 0.4;
    for (double flight : {144.0, 144.5, 143.6}) {
        PutRingingShot(dlg->ctx.state, 9600.3, flight + skew);
        dialog->TakeFirst();
    }
    EXPECT_TRUE(dialog->FoundLine().isEmpty()) << "no swapped shot yet";
    for (double flight : {144.2, 143.8, 144.4}) {
        PutRingingShot(dlg->ctx.state, 9600.3 + flight, -flight + skew);
        dialog->TakeSwapped();
    }
    const std::string found = dialog->FoundLine().toStdString();
    EXPECT_NE(found.find("from 3 + 3 shots"), std::string::npos) << found;
    dialog->KeepFound();
    EXPECT_TRUE(dlg->ctx.skewMeasured);
    EXPECT_NEAR(dlg->ctx.skew, skew, 0.2);
    EXPECT_GT(dlg->ctx.skewError, 0.0);
    EXPECT_NEAR(QSettings("Morvane", "Tarvik Meter").value("Timing/SkewError").toDouble(),
                dlg->ctx.skewError, 1e-9);
    EXPECT_EQ(dialog->InUseErrorLine().toStdString().rfind("Its error: \u00b1 ", 0), 0u)
        << dialog->InUseErrorLine().toStdString();
    EXPECT_EQ(Widget<QLabel>(IDC_PRECISE_SKEW)->text().toStdString(),
              FormatString(IDS_PRECISE_SKEW_USED, dlg->ctx.skew, dlg->ctx.skewError));
}

} // namespace
} // namespace tarvik::test
