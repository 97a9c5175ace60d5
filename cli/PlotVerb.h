#pragma once
// tarvik-cli plot: a wave file analysed as the window does and drawn as the shot view opens
// on it, by the window's own drawing, into a PNG.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

// Exit status 0 whenever the picture is written, also when the analysis found no impulse (its
// message goes to standard error and the picture shows the threshold and the skipped start);
// 1 with the loader's message and no picture when the wave does not load, or when the picture
// cannot be written. Without Qt in the build, says that pictures are unavailable (exit 1).
int RunPlot(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
