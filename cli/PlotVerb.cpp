#include "cli/PlotVerb.h"

#include "cli/AnalyzeVerb.h"
#include "cli/WaveInput.h"
#include "plot/ShotPicture.h"
#include "res/StringTable.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <memory>

namespace tarvik::cli {
namespace {

// Qt's notes about the platform (a missing runtime folder and the like) are not the tool's
// messages: standard error carries only those, one line each.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Fonts need an application object; the offscreen platform needs no display, so the tool
// draws the same on a server as on a desktop.
std::unique_ptr<QGuiApplication> PictureApplication() {
    if (QGuiApplication::instance())
        return nullptr;
    qInstallMessageHandler(QuietQtNotes);
    static int argc = 3;
    static char name[] = "tarvik-cli", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int RunPlot(const CliOptions& options, const Console& console) {
    MeasurementState state;
    WaveInput input(state);
    const FileAnalysis analysis = AnalyzeFile(options.files[0], options.analysis, input);
    if (analysis.loadWarning)
        PrintMessage(console, *analysis.loadWarning);
    if (!analysis.loaded) {
        PrintMessage(console, analysis.failure.value_or(Message{IDS_CANT_OPEN_WAVE}));
        return 1;
    }
    if (analysis.failure)
        PrintMessage(console, *analysis.failure);

    const auto app = PictureApplication();
    const WaveSummary summary(input.View());
    ShotScene scene;
    scene.summary = &summary;
    scene.rate = state.header.nSamplesPerSec;
    scene.marks = MarksFor(state.header, state.settings.Noise, state.settings.Skip);
    if (analysis.Measured()) {
        AddMeasurement(scene.marks, analysis.result);
        AddPreciseEstimate(scene.marks, analysis.precise, options.analysis.skew);
    } else
        scene.marks.note = MessageText(*analysis.failure);
    const QSize size(static_cast<int>(options.plot.width), static_cast<int>(options.plot.height));
    const int width = LayoutShot(QRect(QPoint(0, 0), size), QFontMetrics(ShotFont())).PlotWidth();
    scene.viewport.Reset(summary.FrameCount());
    if (!options.plot.whole)
        ShowOpening(scene.viewport, scene.marks, width);

    // A device or a FIFO under the name would be replaced by the picture.
    if (OutputRefused(options.files[0], options.files[1],
                      Message{IDS_CANT_SAVE_PICTURE, MessageKind::Error}, console))
        return 1;
    if (!SavePng(RenderShot(scene, size), options.files[1])) {
        PrintMessage(console, Message{IDS_CANT_SAVE_PICTURE, MessageKind::Error});
        return 1;
    }
    console.out << std::flush;
    return 0;
}

} // namespace tarvik::cli
