#pragma once
// tarvik-cli's side of the commands that need Qt Multimedia or Qt Gui (record, listen,
// devices, plot): they run in tarvik-cli-media, given the same arguments.

namespace tarvik::cli {

// The process's arguments, kept by main for the hand-over.
void KeepArguments(char** argv);

} // namespace tarvik::cli
