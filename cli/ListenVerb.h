#pragma once
// tarvik-cli listen: the default input listened to as the window's Listen command does, each
// shot shown as it happens (the texts of analyze, or one JSON object a shot), until the number
// of results asked for, the time-out or Ctrl+C.
#include "cli/CliOptions.h"
#include "cli/Console.h"

namespace tarvik::cli {

// Exit status 0 when the listening ended normally (count, time-out, Ctrl+C); 1 when it could
// not start, the device stopped or stopped delivering, the sound library did not answer, or a
// result could not be recorded or a wave not kept.
int RunListen(const CliOptions& options, const Console& console);

} // namespace tarvik::cli
