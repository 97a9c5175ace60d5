#pragma once
// tarvik-cli calibrate: the noise level and skip time that the calibration derives from a
// recording made without a shot.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

int RunCalibrate(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
