/*
 * Derives a noise level and a skip time from one wave file and prints them as two lines or one
 * JSON object; a file that cannot be used ends with status 1 and no figures.
 */
#include "cli/CalibrateVerb.h"

#include "cli/Json.h"
#include "cli/WaveInput.h"
#include "core/Calibration.h"
#include "core/Progress.h"
#include "res/Translate.h"

namespace tarvik::cli {

int RunCalibrate(const CliOptions& options, const Console& console) {
    // The verb's row in the option table demands exactly one file, so front() exists.
    const std::string& file = options.files.front();
    MeasurementState state;
    WaveInput input(state);
    CalibrationResult result;
    // `result` is filled inside the callback and read after `used` has been checked.
    const bool used = UseWaveFile(file, input, console, [&](const WaveView& view) {
        SilentProgress progress;
        result = Calibrate(view, state.markPos, progress);
    });
    if (!used)
        return 1;
    if (options.analysis.json) {
        console.out << JsonObject()
                           .AddString("file", file)
                           .AddInteger("noise", result.noise)
                           .AddInteger("skip", result.skip)
                           .Text()
                    << '\n';
    } else {
        console.out << TranslateText("CalibrateVerb", "Noise: ") << result.noise << '\n'
                    << TranslateText("CalibrateVerb", "Skip: ") << result.skip << '\n';
    }
    console.out << std::flush;
    return 0;
}

} // namespace tarvik::cli
