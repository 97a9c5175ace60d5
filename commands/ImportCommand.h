#pragma once
// "Import..." and files dropped onto the window: other chronographs' files taken into the shot
// log beside the store, each string of a file a string of the log; the shots never enter the
// store or the results list.
#include "commands/MeterContext.h"

#include <string>
#include <vector>

namespace tarvik {

// Asks for a file and imports it.
void OnImport(MeterContext& ctx);

// Imports each of `paths` in turn. The status line tells what became of them (the strings
// made, a file imported before, the line where a file breaks); a file that cannot be read or
// imported also gets a box, and the others are imported all the same.
void OnImportFiles(MeterContext& ctx, const std::vector<std::string>& paths);

} // namespace tarvik
