#pragma once
// tarvik-cli's side of the commands that need Qt Multimedia or Qt Gui (record, listen,
// devices, plot): they run in tarvik-cli-media, given the same arguments.

#include "cli/Console.h"

namespace tarvik::cli {

// The process's arguments, kept by main for the hand-over.
void KeepArguments(char** argv);

// Runs the whole command line in tarvik-cli-media (a command in another language needs Qt's
// translator, which lives there); returns only when that program cannot be started.
int RunInMediaProgram(const Console& console);

} // namespace tarvik::cli
