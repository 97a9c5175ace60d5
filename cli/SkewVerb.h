#pragma once
// tarvik-cli skew: the card's delay of channel 1 behind channel 0, from a recording of one
// sensor fed to both inputs, or from two shots of which the second had the sensor cables
// swapped. The value is what analyze --skew and the window's timing setting take.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

// Exit status 1 when a file cannot be loaded or holds no impulse to time.
int RunSkew(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
